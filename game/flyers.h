// Flyers released by their generators.
#pragma once

#include "game/types.h"

constexpr int FLYER_SLOTS = 16;

extern IntArray flyerAlive;
// x: world x of the left edge before the wobble; y: canvas y of the top; phase in degrees.
extern FloatArray flyerX, flyerY, flyerSpeed, flyerPhase, flyerAmplitude;
extern int flyerScanColumn;
extern int flyerSoundTime;
extern int flyerScanStarted;  // 0 until the first scan of a play stretch

void SpawnFlyersFromColumns();
// y: canvas y of the top of the 32-px band the flyer is centred in. 1 spawned, 0 no picture
// or the pool is full.
int SpawnFlyer(float y);
void UpdateFlyers();
void DrawFlyers();
void ClearFlyers();
void ResetFlyerState();
