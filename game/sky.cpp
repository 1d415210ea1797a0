/*
 * Tracks the sky colour and the night stars. UpdateSky scans the columns that come into view for
 * sun and moon tiles and calls SetDayZone, which starts a 10-second linear fade from the current
 * colour to blue for zone 1 or black for zone 0. Stars are scattered on entering night and
 * switched off when a day fade ends outside flight.
 */
#include "game/sky.h"

#include <algorithm>

#include "game/level_grid.h"
#include "game/player.h"
#include "game/startup.h"

int dayZone;
int skyFading;
int skyFadeStart;
float skyFadeFromR, skyFadeFromG, skyFadeFromB;
float skyColourR, skyColourG, skyColourB;
int skyScanColumn;
int starsOn;
int starsStartTime;
int starsStartScroll;
IntArray starX, starY;

void ResetSkyState() { ResetSky(); }

void ResetSky() {
    skyFadeFromR = skyFadeFromG = skyFadeFromB = 0;
    skyFadeStart = 0;
    dayZone = 0;
    skyFading = 0;
    skyColourR = skyColourG = skyColourB = 0;
    // -1 makes the next UpdateSky only record the visible edge.
    skyScanColumn = -1;
    starsOn = 0;
    starsStartTime = 0;
    starsStartScroll = 0;
}

void ScatterNightStars() {
    starsOn = 1;
    starsStartTime = TickMilliseconds();
    starsStartScroll = scrollX;
    for (int i = 0; i < STAR_COUNT; i++) {
        // Fresh positions for each star: x from 8 to 1357 and y from 72 to 250; StartFlight later
        // spreads the y values over the whole field.
        starX[i] = RandomInt(8, 1357);
        starY[i] = RandomInt(72, 250);
    }
}

void SetDayZone(int zone) {
    if (zone == dayZone) {
        // Repeating the current zone does nothing, except that night without stars still gets
        // them; this happens after a reset, where dayZone is already 0.
        if (zone == 0 && starsOn == 0) ScatterNightStars();
        return;
    }
    dayZone = zone;
    if (zone == 0) ScatterNightStars();
    // The fade starts from the colour shown now, so a change in the middle of a fade carries on
    // smoothly.
    skyFadeFromR = skyColourR;
    skyFadeFromG = skyColourG;
    skyFadeFromB = skyColourB;
    skyFading = 1;
    skyFadeStart = TickMilliseconds();
}

void UpdateSky() {
    int last = LastVisibleColumn();
    if (last >= columnCount) last = columnCount - 1;
    if (skyScanColumn < 0) {
        skyScanColumn = last;
    } else if (skyScanColumn < last) {
        for (int c = skyScanColumn + 1; c <= last; c++) {
            for (int r = 0; r < GRID_ROWS; r++) {
                // Every sun or moon tile in the scanned columns is applied in order, so the last
                // one found decides the zone.
                if (levelTiles[r][c] == TILE_SUN) SetDayZone(1);
                else if (levelTiles[r][c] == TILE_MOON) SetDayZone(0);
            }
        }
        skyScanColumn = last;
    }
    if (skyFading) {
        float d = (float)(TickMilliseconds() - skyFadeStart);
        // At 2500 ms f is 0.25; after 10 s it is held at 1.
        float f = d > 10000.0f ? 1.0f : std::max(0.0f, d * 0.0001f);
        float targetR = dayZone ? 44.0f : 0.0f, targetG = dayZone ? 141.0f : 0.0f,
              targetB = dayZone ? 222.0f : 0.0f;
        skyColourR = skyFadeFromR + (targetR - skyFadeFromR) * f;
        skyColourG = skyFadeFromG + (targetG - skyFadeFromG) * f;
        skyColourB = skyFadeFromB + (targetB - skyFadeFromB) * f;
        if (f >= 1.0f) {
            skyFading = 0;
            // During flight the stars stay on even when the day has fully faded in.
            if (dayZone == 1 && flightMode == 0) starsOn = 0;
        }
    }
}
