// Pickups and extra lives.
#pragma once

extern int speedShoes;
extern int speedBoostUntil;
extern int chicoryCount;   // heads taken in this run
extern int extraLifeTime;  // time of the last extra life, -1 none

void CollectPickups();
void ResetPickupState();
