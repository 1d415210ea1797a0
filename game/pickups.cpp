#include "game/pickups.h"

int speedShoes;
int speedBoostUntil;
int chicoryCount;
int extraLifeTime;

// Pickups arrive with the items.
void CollectPickups() {}

void ResetPickupState() {
    speedShoes = speedBoostUntil = 0;
    chicoryCount = 0;
    extraLifeTime = -1;
}
