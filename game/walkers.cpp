#include "game/walkers.h"

IntArray walkerAlive, walkerScored;
FloatArray walkerX, walkerY, walkerSpeed;
IntArray walkerSpawnTime, walkerDirection, walkerKind, walkerBig;
int walkerScanColumn;

void ResetWalkerState() { walkerScanColumn = -1; }

// Walker behaviour arrives with the creatures.
void ResetWalkers() {}
void UpdateWalkers() {}
void DrawWalkers() {}
