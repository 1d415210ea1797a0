// Walkers: ghosts that cross the screen along a row.
#pragma once

#include "game/types.h"

constexpr int WALKER_SLOTS = 4;

extern IntArray walkerAlive, walkerScored;
extern FloatArray walkerX, walkerY, walkerSpeed;
extern IntArray walkerSpawnTime, walkerDirection, walkerKind, walkerBig;
extern int walkerScanColumn;

void ResetWalkers();
void UpdateWalkers();
void DrawWalkers();
void ResetWalkerState();
