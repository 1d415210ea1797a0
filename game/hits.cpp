#include "game/hits.h"

int knockUpActive;
int fallActive;
float deathDX, deathDY;

void ResetHitState() {
    knockUpActive = fallActive = 0;
    deathDX = deathDY = 0;
}

// Deaths arrive with the hazards.
void UpdateKnockUpAnimation() {}
void UpdateFallAnimation() {}
void DrawDeathScreen() {}
