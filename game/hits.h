// Hits, power forms, death and the death screen.
#pragma once

extern int knockUpActive;
extern int fallActive;
extern float deathDX, deathDY;  // drawn offsets of the death animations

void UpdateKnockUpAnimation();
void UpdateFallAnimation();
void DrawDeathScreen();
void ResetHitState();
