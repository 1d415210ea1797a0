#include "game/terrain.h"

int stepScanColumn;
int stepFlagsUpTo;
int stepDecayScrollX;
float lastFeetColumnOffset;
float stepShiftY;
int stepDecayTime;

void ResetTerrainState() {
    stepScanColumn = stepFlagsUpTo = stepDecayScrollX = -1;
    lastFeetColumnOffset = stepShiftY = 0;
    stepDecayTime = 0;
}
