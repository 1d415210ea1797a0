// Arrow traps and their arrows.
#pragma once

#include "game/types.h"

constexpr int ARROW_SLOTS = 16;

extern IntArray arrowAlive, arrowPassed;
extern FloatArray arrowX, arrowY, arrowSpeed;
extern IntArray arrowSpawnTime;

void CheckArrowTraps();
void UpdateArrows();
void ClearArrows();
void DrawArrows();
