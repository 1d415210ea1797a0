/*
 * Spawns, moves and draws birds from a pool of parallel slot arrays. UpdateBirds watches the last
 * visible column: each spawner cell in a column that newly comes into view sends one bird from
 * just beyond the right screen edge. Birds then drift left by their speed times the elapsed time
 * until they age out or leave the screen. DrawBirds works out the wave height and the wing frame
 * from each bird's age alone.
 */
#include "game/birds.h"

#include <cmath>

#include "game/images.h"
#include "game/level_grid.h"
#include "game/player.h"
#include "game/startup.h"

IntArray birdAlive;
FloatArray birdX, birdBaseY, birdSpeed, birdPhase, birdAmplitude, birdFrequency;
IntArray birdSpawnTime;
int birdScanColumn;
int birdLastTime;

void ResetBirdState() {
    // -1 makes the next UpdateBirds adopt the current view without spawning anything.
    birdScanColumn = -1;
    birdLastTime = 0;
}

void ResetBirds() {
    for (int i = 0; i < BIRD_SLOTS; i++) birdAlive[i] = 0;
    // Columns already on screen count as seen, so their spawners send no birds.
    birdScanColumn = LastVisibleColumn();
    birdLastTime = TickMilliseconds();
}

// Height, speed and wave are random: the spawner's row plays no part.
void SpawnBird() {
    int slot = -1;
    for (int i = 0; i < BIRD_SLOTS; i++) {
        if (birdAlive[i] == 0) {
            slot = i;
            break;
        }
    }
    if (slot < 0) return;
    birdAlive[slot] = 1;
    birdX[slot] = (float)(screenWidth + scrollX + RandomInt(5, 42));
    birdBaseY[slot] = (float)RandomInt(85, 250);
    birdSpeed[slot] = (float)RandomInt(90, 145);
    birdPhase[slot] = (float)RandomInt(0, 359);
    birdAmplitude[slot] = (float)RandomInt(8, 24);
    birdFrequency[slot] = (float)RandomInt(75, 140);
    birdSpawnTime[slot] = TickMilliseconds();
}

void UpdateBirds() {
    int now = TickMilliseconds();
    int dt = now - birdLastTime;
    // Clamped to 0..60 ms, so a stall or a clock jump moves birds by at most 60 ms worth; e.g. 120
    // px/s over 16 ms is 1.92 px.
    if (dt < 0) dt = 0;
    if (dt > 60) dt = 60;
    birdLastTime = now;
    float seconds = (float)dt * 0.001f;
    int last = LastVisibleColumn();
    if (birdScanColumn < 0) {
        birdScanColumn = last;
    } else if (birdScanColumn < last) {
        for (int c = birdScanColumn + 1; c <= last && c < columnCount; c++)
            for (int row = 0; row < GRID_ROWS; row++)
                if (levelTiles[row][c] == TILE_BIRD_SPAWNER) SpawnBird();
        birdScanColumn = last;
    }
    float offLeft = -(float)(ImageWidth(birdFrames[0]) + 4);
    for (int i = 0; i < BIRD_SLOTS; i++) {
        if (birdAlive[i] != 1) continue;
        if (now - birdSpawnTime[i] > BIRD_LIFE_MS) {
            birdAlive[i] = 0;
            continue;
        }
        birdX[i] -= birdSpeed[i] * seconds;
        if (birdX[i] - (float)scrollX < offLeft) birdAlive[i] = 0;
    }
}

void DrawBirds() {
    SetColor(255, 255, 255);
    SetAlpha(1.0f);
    int now = TickMilliseconds();
    for (int i = 0; i < BIRD_SLOTS; i++) {
        if (birdAlive[i] != 1) continue;
        int age = now - birdSpawnTime[i];
        if (age > BIRD_LIFE_MS) {
            birdAlive[i] = 0;
            continue;
        }
        // Wings through frames 0, 1, 0, 2, 115 ms each.
        int k = (age / 115) % 4;
        int frame = k == 1 ? 1 : k == 3 ? 2 : 0;
        // Wave angle in degrees: e.g. frequency 100 after 900 ms adds 90 to the phase. The
        // constant turns degrees into radians for sin.
        float degrees = birdFrequency[i] * 0.001f * (float)age + birdPhase[i];
        float y = (float)((double)birdBaseY[i] +
                          (double)birdAmplitude[i] * std::sin((double)degrees * 0.017453292519943295));
        DrawImage(birdFrames[frame], birdX[i] - (float)scrollX, y, 0);
    }
}
