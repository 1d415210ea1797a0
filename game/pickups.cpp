#include "game/pickups.h"

int speedShoes;
int speedBoostUntil;
int chicoryCount;
int extraLifeTime;

void ResetPickupState() {
    speedShoes = speedBoostUntil = 0;
    chicoryCount = 0;
    extraLifeTime = -1;
}
