// Pickups and extra lives.
#pragma once

constexpr int SPEED_BOOST_MS = 2000;
constexpr int HEADS_PER_LIFE = 40;

extern int speedShoes;
extern int speedBoostUntil;
extern int chicoryCount;   // heads taken in this run, on foot and in flight
extern int extraLifeTime;  // time of the last extra life, -1 none

void CollectPickups();
int CountChicory();  // 1 when this head gave an extra life
void GainLife();     // the one way a life is added
void ResetPickupState();
