// The player on foot: movement, jumps, falls, the ground and water probes and the touch tests.
#pragma once

#include "game/types.h"

constexpr int FEET_LINE_OFFSET = 364;

extern int scrollX;       // world x of the play field's left edge
extern int scrollColumn;  // scrollX / 32
extern float playerY;     // standing line below fieldTop + FEET_LINE_OFFSET
extern int jumpStartTime;  // -1 when no jump runs
extern int jumpStartScrollX;
extern int jumpDirection;
extern int jumpHeight;
extern int playerFacing;  // 1 right, -1 left
extern int idleFrames;
extern int lastScrollX;
extern float walkRemainder;  // fraction of a pixel carried to the next frame
extern int wallBumped;
extern float fallSpeed;
extern float fallDistance;
extern int powerLevel;
extern int playerAnimFrame;
extern int playerAnimTime;
extern int lastStepSound;
extern int inWater;
extern int lastWaterCheck;
extern TChannel waterChannel;

void UpdatePlayer();
float WalkSpeed();
int MoveScrollToward(int target);
int WallAhead(int scroll, int direction);
int IsOnGround();
int IsCrouching();          // play only
int IsCrouchHeld();         // the same test without the play-mode condition
int PlayerColumn();
int PlayerFrameWidth();     // width of frame 0 of the right-facing walk set
int PlayerCentreX();        // world x of the player's centre, frame-0 width
TImage CurrentPlayerPicture();  // the walk frame shown now
TImage CrouchPicture();         // the crouch picture of forms 1 and 2 by facing; null in form 0
int FeetLine();             // integer form
float FeetLineFloat();
float StandingLine();
int GroundYUnderPlayer();
int HasGroundUnderPlayer();
int FloorYUnderPlayer();
int TileUnderFeet();
void UpdateWaterState();
void RefreshScrollColumn();  // scrollColumn from scrollX, and the grid grown ahead of the view
void ResetPlayerState();
