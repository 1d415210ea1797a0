#include "game/checkpoints.h"

int checkpointSet;
int checkpointColumn, checkpointRow;
int touchedCheckpointColumn, touchedCheckpointRow;
int respawnKind;
int checkpointScrollX;
float checkpointPlayerY;
float warpHop;
float warpSpin;

void ResetCheckpointState() {
    checkpointSet = 0;
    checkpointColumn = checkpointRow = -1;
    touchedCheckpointColumn = touchedCheckpointRow = -1;
    respawnKind = 0;
    checkpointScrollX = 0;
    checkpointPlayerY = 0;
    warpHop = warpSpin = 0;
}

// Checkpoints and the warp arrive with their own work.
void CountWarpKey() {}
void UpdateWarp() {}
void CheckCheckpointTouch() {}
void DrawWarpSpinner() {}
