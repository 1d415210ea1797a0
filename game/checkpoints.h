// Checkpoints and the warp to the next one.
#pragma once

extern int respawnKind;  // 0 level start, 1 checkpoint, 2 rune
extern int checkpointSet;
extern int checkpointColumn, checkpointRow;
extern int checkpointScrollX;  // the checkpoint respawn point
extern float checkpointPlayerY;
extern int touchedCheckpointColumn, touchedCheckpointRow;  // the checkpoint cell stood in now

extern int warpTargetColumn, warpTargetRow;
extern int warpStartScrollX, warpTargetScrollX;
extern float warpHop;   // the warp lifts the drawn player by this much
extern float warpSpin;  // rotation of the player during the warp, degrees
extern int warpKeyCount;

void CheckCheckpointTouch();
void CountWarpKey();
void WarpToNextCheckpoint();
void UpdateWarp();
void DrawWarpSpinner();
void ResetCheckpointState();
