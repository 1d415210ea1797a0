// Walkers: ghosts that cross the screen along a row.
#pragma once

#include "game/types.h"

constexpr int WALKER_SLOTS = 4;
constexpr int WALKER_LIFE_MS = 59999;  // older than this and the slot is freed
constexpr int WALKER_POINTS = 300;
constexpr int BIG_WALKER_POINTS = 600;

extern IntArray walkerAlive, walkerScored;
extern FloatArray walkerX, walkerY, walkerSpeed;  // world x of the left edge, canvas y of the top, px/s
extern IntArray walkerSpawnTime, walkerDirection, walkerKind, walkerBig;  // kind 0 walks, 1 bobs
extern int walkerScanColumn;
extern int walkerLastTime;
extern int walkerSoundPlayed;

void ResetWalkers();
void SpawnWalker(int kind, int row);
float WalkerBobY(int slot, int now);
void UpdateWalkers();
void DrawWalkers();
void ResetWalkerState();
