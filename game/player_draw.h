// Drawing of the player and the player's effects.
#pragma once

#include "game/types.h"

constexpr int BURST_STARS = 15;

extern FloatArray burstAngle, burstDistance, burstSpeed, burstSpin;
extern int burstStart;

void DrawPlayer();
void DrawOneUpRise();
void DrawPowerUpBurst();
void ResetPlayerDrawState();
