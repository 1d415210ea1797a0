// Sky colour and night stars.
#pragma once

#include "game/types.h"

constexpr int STAR_COUNT = 20;

extern IntArray starX, starY;

void UpdateSky();
void ResetSky();
