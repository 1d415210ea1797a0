#include "game/player.h"

int scrollX;
int scrollColumn;
int playerFacing;
int jumpDirection;
int jumpStartTime;
int idleFrames;
int powerLevel;
int playerAnimFrame;
float playerY;
float fallDistance;
int jumpHeight;
float walkRemainder;
int inWater;
int lastWaterCheck;
TChannel waterChannel;

void ResetPlayerState() {
    scrollX = scrollColumn = 0;
    playerFacing = 1;
    jumpDirection = 1;
    jumpStartTime = -1;
    idleFrames = 3;
    powerLevel = 0;
    playerAnimFrame = 0;
    playerY = fallDistance = 0;
    jumpHeight = 0;
    walkRemainder = 0;
    inWater = lastWaterCheck = 0;
    waterChannel = NULL_CHANNEL;
}

// Movement arrives with the player.
void UpdatePlayer() {}
