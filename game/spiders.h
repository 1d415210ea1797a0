// Spiders: jump out of their generators at the player.
#pragma once

#include "game/types.h"

constexpr int SPIDER_SLOTS = 8;
constexpr int SPIDER_LIFE_MS = 59999;  // older than this and the slot is freed
constexpr float SPIDER_GRAVITY = 1100.0f;  // px/s²

extern IntArray spiderAlive;
// Left edge in level pixels, top edge in canvas y, speeds in px/s (down and right positive).
extern FloatArray spiderX, spiderY, spiderVY, spiderVX;
extern IntArray spiderSpawnTime;
extern int spiderScanColumn;
extern int spiderScanStarted;
extern int spiderLastTime;

void ResetSpiders();
void UpdateSpiders();
void SpawnSpider();
void LaunchSpiderJump(int slot);
float NearestSurfaceY(float x);
float FindSpiderLanding(float x, float yFrom, float yTo);  // -1 when nothing was crossed
int SpiderTouchesPlayer(int slot);
void KillPlayerBySpider();
void DrawSpiders();
void ResetSpiderState();
