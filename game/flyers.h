// Flyers released by their generators.
#pragma once

#include "game/types.h"

constexpr int FLYER_SLOTS = 16;

extern IntArray flyerAlive;
extern FloatArray flyerX, flyerY, flyerSpeed, flyerPhase, flyerAmplitude;
extern int flyerScanColumn;
extern int flyerSoundTime;
extern int flyerScanStarted;  // 0 until the first scan of a play stretch

void SpawnFlyersFromColumns();
void UpdateFlyers();
void DrawFlyers();
void ClearFlyers();
void ResetFlyerState();
