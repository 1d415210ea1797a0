// Terrain steps and column offsets: a step marker lowers everything left of it by 32 px once
// it has come into view, sliding the level down into place.
#pragma once

extern int stepScanColumn;
extern int stepFlagsUpTo;
extern float stepShiftY;
extern int stepDecayTime;
extern int stepDecayScrollX;
extern float lastFeetColumnOffset;

void UpdateTerrainSteps();
void UpdateColumnOffsets();
void FollowColumnOffset();
void ResetTerrainSteps();  // what every level read starts from
void ResetTerrainState();
