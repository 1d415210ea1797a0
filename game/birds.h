// Birds: harmless flyers crossing the sky.
#pragma once

#include "game/types.h"

constexpr int BIRD_SLOTS = 10;

extern IntArray birdAlive;
extern FloatArray birdX, birdBaseY, birdSpeed, birdPhase, birdAmplitude, birdFrequency;
extern IntArray birdSpawnTime;
extern int birdScanColumn;

void ResetBirds();
void UpdateBirds();
void DrawBirds();
void ResetBirdState();
