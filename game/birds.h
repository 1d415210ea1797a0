// Birds: harmless flyers crossing the sky.
#pragma once

#include "game/types.h"

constexpr int BIRD_SLOTS = 10;
constexpr int BIRD_LIFE_MS = 59999;  // older than this and the slot is freed

extern IntArray birdAlive;
// World x of the picture's left edge, canvas y of its top at mid-wave, px/s to the left,
// wave start in degrees, wave height in px, wave speed in degrees/s.
extern FloatArray birdX, birdBaseY, birdSpeed, birdPhase, birdAmplitude, birdFrequency;
extern IntArray birdSpawnTime;
extern int birdScanColumn;
extern int birdLastTime;

void ResetBirds();
void SpawnBird();
void UpdateBirds();
void DrawBirds();
void ResetBirdState();
