/*
 * Flyers live in a fixed pool of parallel arrays indexed by slot, with flyerAlive marking the used
 * slots. SpawnFlyersFromColumns watches columns as they enter the view and calls SpawnFlyer for
 * each generator tile found. UpdateFlyers moves live flyers left with a sine wobble, frees those
 * past the field's left edge, and tests them against the ship in flight or the player's box on
 * foot. DrawFlyers draws them at the same wobbled x. ResetFlyerState restarts the column scan and
 * the sound throttle; ClearFlyers empties the pool.
 */
#include "game/flyers.h"

#include <algorithm>
#include <cmath>

#include "game/hits.h"
#include "game/images.h"
#include "game/level_grid.h"
#include "game/player.h"
#include "game/ship.h"
#include "game/sound.h"
#include "game/startup.h"

// SpawnFlyer only reuses existing slots, so an empty array means no flyer ever spawns.
IntArray flyerAlive;
FloatArray flyerX, flyerY, flyerSpeed, flyerPhase, flyerAmplitude;
// Last column already scanned for generators; -1 after a reset.
int flyerScanColumn;
// Time of the last flyer sound, -1 when none has played yet.
int flyerSoundTime;
int flyerScanStarted;

static const int FLYER_SOUND_GAP_MS = 5999;
static const double DEGREES = 0.017453292519943295;

void ResetFlyerState() {
    flyerScanColumn = -1;
    flyerSoundTime = -1;
    flyerScanStarted = 0;
}

// Horizontal offset of amplitude × sin(phase); update and draw both use it, so hit tests match the
// picture.
static double Wobble(int j) { return (double)flyerAmplitude[j] * std::sin((double)flyerPhase[j] * DEGREES); }

// Searches at most the two rightmost visible columns, each once as it enters the view; the
// scan follows the view back, so a generator that re-enters spawns again.
void SpawnFlyersFromColumns() {
    int lastVisible = LastVisibleColumn();
    // Outside active play the scan only follows the view. The next active frame restarts it two
    // columns back, so the two rightmost visible columns are scanned then.
    if (playMode == 0 || dying == 1 || flightMode == 1 || warping == 1) {
        flyerScanColumn = lastVisible;
        flyerScanStarted = 0;
        return;
    }
    if (flyerScanStarted == 0) {
        flyerScanStarted = 1;
        flyerScanColumn = lastVisible - 2;
    } else if (flyerScanColumn >= lastVisible) {
        flyerScanColumn = lastVisible;
        return;
    }
    // For example, a first active frame with lastVisible 40 sets the scan to 38 and checks 39 and
    // 40. While the view stays put the early return skips. A step to 41 checks only 41, and a jump
    // to 45 checks 44 and 45.
    for (int c = std::max(lastVisible - 1, flyerScanColumn + 1); c <= lastVisible; c++) {
        if (c < 0 || c >= columnCount) continue;
        // The release height mirrors the generator's row: row 0 releases at the field's bottom.
        for (int r = 0; r < GRID_ROWS; r++)
            if (levelTiles[r][c] == TILE_FLYER_SPAWNER) SpawnFlyer((float)(fieldTop + 480 - 32 * r));
    }
    flyerScanColumn = lastVisible;
}

int SpawnFlyer(float y) {
    // Without the picture nothing spawns, since the start position and the hit tests need its
    // size.
    if (!flyerImage) return 0;
    int j = -1;
    for (size_t i = 0; i < flyerAlive.size(); i++) {
        if (flyerAlive[i] == 0) {
            j = (int)i;
            break;
        }
    }
    if (j < 0) return 0;
    int now = TickMilliseconds();
    flyerAlive[j] = 1;
    // Starts with its right edge at the right edge of the visible field.
    flyerX[j] = (float)(fieldLeft + scrollX + visibleColumns * 32 - ImageWidth(flyerImage));
    // A flyer 20 px high gets (32 - 20) / 2 = 6, so its top is y + 6, give or take 3.
    flyerY[j] = (float)((32 - ImageHeight(flyerImage)) / 2) + ((float)RandomInt(-3, 3) + y);
    flyerSpeed[j] = (float)RandomInt(4, 11);
    flyerPhase[j] = (float)RandomInt(0, 359);
    flyerAmplitude[j] = (float)RandomInt(3, 7);
    // One sound for a whole swarm.
    if (flyerSound && (flyerSoundTime < 0 || now - flyerSoundTime > FLYER_SOUND_GAP_MS)) {
        // Played only the first time or when more than FLYER_SOUND_GAP_MS have passed since the
        // last one.
        PlaySound(flyerSound, NULL_CHANNEL);
        flyerSoundTime = now;
    }
    return 1;
}

// Starts the ship's death: music fade, crash time and position, explosion cue, and all knock-up,
// fall and rotation state cleared.
static void CrashShip(int sx0, int sy0, int now) {
    dying = 1;
    StartMusicFade();
    shipCrashTime = now;
    shipCrashX = (float)sx0;
    shipCrashY = (float)sy0;
    PlayCue(explosionSound);
    knockUpActive = 0;
    fallActive = 0;
    fallDistance = 0;
    deathRotation = 0;
    fallSpeed = 0;
}

// The picture the player shows now: the crouch picture replaces the walk only in forms 1 and 2.
static TImage FlyerTestPicture(int crouching) {
    if (crouching && (powerLevel == 1 || powerLevel == 2)) return CrouchPicture();
    return CurrentPlayerPicture();
}

void UpdateFlyers() {
    if (playMode != 1 || !flyerImage) return;
    int now = TickMilliseconds();
    TImage ship = CurrentShipFrame();
    if (!ship) return;
    int sx0 = ShipScreenX(), sy0 = (int)shipY;
    int shipW = ImageWidth(ship), shipH = ImageHeight(ship);
    // Ship box: 35% of the width trimmed on the left, 12 px on the right, 8 px at the top and
    // bottom.
    int shipLeft = sx0 + (int)((float)shipW * 0.35f), shipRight = sx0 + shipW - 12;
    int shipTop = sy0 + 8, shipBottom = sy0 + shipH - 8;
    float wf = (float)ImageWidth(flyerImage), hf = (float)ImageHeight(flyerImage);

    for (size_t i = 0; i < flyerAlive.size(); i++) {
        if (flyerAlive[i] != 1) continue;
        int j = (int)i;
        // On foot, speed 4 moves 5.12 px per call and speed 11 moves 11.0; in flight the step is
        // 0.64 × speed, from 2.56 to 7.04.
        if (flightMode == 0)
            flyerX[j] -= (flyerSpeed[j] - 4.0f) * 0.84f + 5.12f;
        else
            flyerX[j] -= flyerSpeed[j] * 0.64f;
        float x = (float)((double)(flyerX[j] - (float)scrollX) + Wobble(j));
        // Adds 7° per call and wraps, e.g. 355 becomes 2.
        flyerPhase[j] = flyerPhase[j] >= 353.0f ? flyerPhase[j] - 353.0f : flyerPhase[j] + 7.0f;
        if (x + wf < (float)fieldLeft) {
            flyerAlive[j] = 0;
            continue;
        }
        float fy = flyerY[j];
        if (flightMode == 1) {
            // In god mode flyers pass through the ship.
            if (godMode == 1) continue;
            if ((float)shipRight > x && x + wf > (float)shipLeft && (float)shipBottom > fy &&
                fy + hf > (float)shipTop) {
                flyerAlive[j] = 0;
                CrashShip(sx0, sy0, now);
                // Returns after a crash, so no other flyer is moved or tested this frame.
                return;
            }
            continue;
        }
        if (godMode == 1 || dying == 1 || warping == 1) continue;
        int crouching = IsCrouching();
        TImage picture = FlyerTestPicture(crouching);
        if (!picture) continue;
        int w = ImageWidth(picture), h = ImageHeight(picture);
        int imgLeft = (screenWidth - w) / 2;
        int top = fieldTop + FEET_LINE_OFFSET - h - jumpHeight + (int)playerY + (int)fallDistance;
        int feet = top + h;
        int boxTop = top + 10;
        // Crouch tops use the same offsets as the editor's crouch overlay.
        if (crouching && powerLevel == 1) boxTop = top + 70;
        if (crouching && powerLevel == 2) boxTop = top + 57;
        float boxLeft = (float)(imgLeft + 12), boxRight = (float)(imgLeft + w - 12);
        float boxBottom = (float)(feet - 5);
        // Each flyer edge gets 3 px of grace before it counts as touching.
        if (boxRight > x + 3.0f && x + wf - 3.0f > boxLeft && boxBottom > fy + 3.0f &&
            fy + hf - 3.0f > (float)boxTop) {
            flyerAlive[j] = 0;
            // When TakeHit returns nonzero the handling ends there; otherwise the player starts a
            // fall death with the death cue.
            if (TakeHit()) return;
            StartFallDeath();
            PlayCue(deathSound);
            return;
        }
    }
}

void DrawFlyers() {
    if (!flyerImage) return;
    SetAlpha(1.0f);
    SetColor(255, 255, 255);
    for (size_t i = 0; i < flyerAlive.size(); i++) {
        if (flyerAlive[i] != 1) continue;
        int j = (int)i;
        double x = (double)(flyerX[j] - (float)scrollX) + Wobble(j);
        DrawImage(flyerImage, (float)(int)x, (float)(int)flyerY[j], 0);
    }
}

// Only frees the slots; positions stay until SpawnFlyer reuses them.
void ClearFlyers() { std::fill(flyerAlive.begin(), flyerAlive.end(), 0); }
