// Arrow traps and their arrows.
#pragma once

#include "game/types.h"

constexpr int ARROW_SLOTS = 16;

extern IntArray arrowAlive, arrowPassed;
extern FloatArray arrowX, arrowY, arrowSpeed;  // x: world x of the left edge; y: canvas y of the top
extern IntArray arrowSpawnTime;

void CheckArrowTraps();
int SpawnArrow(float y);  // 1 launched, 0 the pool is full
void UpdateArrows();
void ExpireArrows();  // frees every arrow older than its 60 s
void ClearArrows();
void DrawArrows();
