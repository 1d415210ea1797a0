// The player on foot: movement, jumps, falls and the touch tests.
#pragma once

#include "game/types.h"

extern int scrollX;       // world x of the play field's left edge
extern int scrollColumn;  // scrollX / 32
extern int playerFacing;
extern int jumpDirection;
extern int jumpStartTime;
extern int idleFrames;
extern int powerLevel;
extern int playerAnimFrame;
extern float playerY;       // standing line below fieldTop + 364
extern float fallDistance;
extern int jumpHeight;
extern float walkRemainder;  // fraction of a pixel carried to the next frame
extern int inWater;
extern int lastWaterCheck;
extern TChannel waterChannel;

void UpdatePlayer();
void ResetPlayerState();
