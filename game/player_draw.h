// Drawing of the player (or the ship) and the player's effects.
#pragma once

#include "game/types.h"

constexpr int BURST_STARS = 15;

extern int leanStart;     // start of the 3000 ms lean, -1 none
extern int leanPeriodic;  // the periodic lean leans half as far in power form 2
extern FloatArray burstAngle, burstDistance, burstSpeed, burstSpin;
extern int burstStart;    // start of the 1500 ms power-up burst, -1 none

void DrawPlayer();
int PlayerBlinkedOut();  // the hidden half of the blink after a hit; play only
float PlayerLeanAngle();
void DrawOneUpRise();
void DrawPowerUpBurst();
void FillBurstStars();  // the burst's fresh random stars
void ResetPlayerDrawState();
