// Sky colour and night stars: sun tiles start a day zone, moon tiles a night zone.
#pragma once

#include "game/types.h"

constexpr int STAR_COUNT = 20;
constexpr int SKY_FADE_MS = 10000;

extern int dayZone;
extern int skyFading;
extern int skyFadeStart;
extern float skyFadeFromR, skyFadeFromG, skyFadeFromB;
extern float skyColourR, skyColourG, skyColourB;
extern int skyScanColumn;
extern int starsOn;
extern int starsStartTime;
extern int starsStartScroll;
extern IntArray starX, starY;

void UpdateSky();
void SetDayZone(int zone);
void ResetSky();
void ScatterNightStars();
void ResetSkyState();
