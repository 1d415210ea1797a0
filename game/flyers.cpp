#include "game/flyers.h"

#include <algorithm>

IntArray flyerAlive;
FloatArray flyerX, flyerY, flyerSpeed, flyerPhase, flyerAmplitude;
int flyerScanColumn;
int flyerSoundTime;
int flyerScanStarted;

void ResetFlyerState() {
    flyerScanColumn = -1;
    flyerSoundTime = -1;
    flyerScanStarted = 0;
}

// Flyer behaviour arrives with the creatures.
void SpawnFlyersFromColumns() {}
void UpdateFlyers() {}
void DrawFlyers() {}

void ClearFlyers() { std::fill(flyerAlive.begin(), flyerAlive.end(), 0); }
