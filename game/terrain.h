// Terrain steps and column offsets.
#pragma once

extern int stepScanColumn;
extern int stepFlagsUpTo;
extern int stepDecayScrollX;
extern float lastFeetColumnOffset;
extern float stepShiftY;
extern int stepDecayTime;

void ResetTerrainState();
