#include "game/hits.h"

int invulnerableUntil;
int knockUpActive, knockUpStart;
int fallActive, fallAnimStart;
int deathDirection;
float deathDX, deathDY;
float deathRotation;

void ResetHitState() {
    invulnerableUntil = 0;
    knockUpActive = knockUpStart = 0;
    fallActive = fallAnimStart = 0;
    deathDirection = 1;
    deathDX = deathDY = deathRotation = 0;
}

// Hits and deaths arrive with the hazards.
void RaisePowerLevel() {}
int TakeHit() { return 0; }
int IsInvulnerable() { return 0; }
int TouchesHazardTile() { return 0; }
void StartFallDeath() {}
void StartKnockUpDeath() {}
void UpdateKnockUpAnimation() {}
void UpdateFallAnimation() {}
void DrawDeathScreen() {}
