#include "game/hits.h"

int knockUpActive;
int fallActive;

void ResetHitState() { knockUpActive = fallActive = 0; }

// Deaths arrive with the hazards.
void UpdateKnockUpAnimation() {}
void UpdateFallAnimation() {}
void DrawDeathScreen() {}
