// Hits, power forms, death and the death screen.
#pragma once

extern int knockUpActive;
extern int fallActive;

void UpdateKnockUpAnimation();
void UpdateFallAnimation();
void DrawDeathScreen();
void ResetHitState();
