#include "game/spiders.h"

IntArray spiderAlive;
FloatArray spiderX, spiderY, spiderVY, spiderVX;
IntArray spiderSpawnTime;
int spiderScanColumn;

void ResetSpiderState() { spiderScanColumn = -1; }

// Spider behaviour arrives with the creatures.
void ResetSpiders() {}
void UpdateSpiders() {}
void DrawSpiders() {}
