// Checkpoints and the warp to the next one.
#pragma once

extern int checkpointSet;
extern int checkpointColumn, checkpointRow;
extern int touchedCheckpointColumn, touchedCheckpointRow;
extern int respawnKind;
extern int checkpointScrollX;  // the checkpoint respawn point
extern float checkpointPlayerY;
extern float warpHop;
extern float warpSpin;  // rotation of the player during the warp  // the warp lifts the drawn player by this much  // 0 level start, 1 checkpoint, 2 rune

void CountWarpKey();
void UpdateWarp();
void CheckCheckpointTouch();
void DrawWarpSpinner();
void ResetCheckpointState();
