#include "game/flyers.h"

IntArray flyerAlive;
FloatArray flyerX, flyerY, flyerSpeed, flyerPhase, flyerAmplitude;
int flyerScanColumn;
int flyerSoundTime;

void ResetFlyerState() {
    flyerScanColumn = -1;
    flyerSoundTime = -1;
}

// Flyer behaviour arrives with the creatures.
void SpawnFlyersFromColumns() {}
void UpdateFlyers() {}
void DrawFlyers() {}
