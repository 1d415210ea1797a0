#include "game/birds.h"

IntArray birdAlive;
FloatArray birdX, birdBaseY, birdSpeed, birdPhase, birdAmplitude, birdFrequency;
IntArray birdSpawnTime;
int birdScanColumn;

void ResetBirdState() { birdScanColumn = -1; }

// Bird behaviour arrives with the creatures.
void ResetBirds() {}
void UpdateBirds() {}
void DrawBirds() {}
