// Spiders: jump out of their generators at the player.
#pragma once

#include "game/types.h"

constexpr int SPIDER_SLOTS = 8;

extern IntArray spiderAlive;
extern FloatArray spiderX, spiderY, spiderVY, spiderVX;
extern IntArray spiderSpawnTime;
extern int spiderScanColumn;

void ResetSpiders();
void UpdateSpiders();
void DrawSpiders();
void ResetSpiderState();
