/*
 * Spiders live in fixed slots of parallel arrays. A generator tile spawns one just left of the
 * view as its column scrolls in, and the spider hops rightward in ballistic arcs, relaunching
 * whenever a downward move crosses a solid surface. UpdateSpiders steps the physics on a clamped
 * clock, frees spiders that age out or leave the field, and settles contact with the player
 * through TakeHit or a fall death. ResetSpiders writes every slot, so CreatePoolArrays must have
 * sized the arrays first.
 */
#include "game/spiders.h"

#include <algorithm>
#include <cmath>

#include "game/hits.h"
#include "game/images.h"
#include "game/level_grid.h"
#include "game/player.h"
#include "game/sound.h"
#include "game/startup.h"

IntArray spiderAlive;
FloatArray spiderX, spiderY, spiderVY, spiderVX;
IntArray spiderSpawnTime;
int spiderScanColumn;
int spiderScanStarted;
int spiderLastTime;

void ResetSpiderState() {
    spiderScanColumn = -1;
    spiderScanStarted = 0;
    spiderLastTime = 0;
}

// Leaving the scan unstarted makes the next active update search the two rightmost visible
// columns, so generators already in view spawn at once.
void ResetSpiders() {
    for (int i = 0; i < SPIDER_SLOTS; i++) {
        spiderAlive[i] = 0;
        spiderVY[i] = 0.0f;
    }
    spiderScanStarted = 0;
    spiderScanColumn = LastVisibleColumn();
    spiderLastTime = TickMilliseconds();
}

void LaunchSpiderJump(int slot) {
    // v² = 2gh: the jump rises h pixels.
    int h = RandomInt(185, 235);
    // 2200 is twice SPIDER_GRAVITY; h = 200 gives √440000 ≈ 663 px/s upward.
    spiderVY[slot] = -(float)std::sqrt((double)((float)h * 2200.0f));
    spiderVX[slot] = (float)RandomInt(165, 235);
    PlayCue(spiderJumpSound);
}

// The surface of this column nearest to the player's standing feet line; the upper one on a tie.
float NearestSurfaceY(float x) {
    // Multiplying by 0.03125 divides by the 32 px column width; a column off the level, or one
    // with no solid tile, yields the feet line itself.
    int c = (int)(x * 0.03125f);
    float feet = (float)(fieldTop + FEET_LINE_OFFSET) + playerY;
    if (c < 0 || c >= columnCount) return feet;
    float best = 99999.0f, result = feet;
    for (int r = 0; r < GRID_ROWS; r++) {
        if (!IsSolidTile(levelTiles[r][c])) continue;
        float s = TileSurfaceY(c, r);
        float d = std::fabs(s - feet);
        if (d < best) {
            best = d;
            result = s;
        }
    }
    return result;
}

static float HighestLandingIn(int column, float yFrom, float yTo, float result) {
    for (int r = 0; r < GRID_ROWS; r++) {
        if (!IsSolidTile(levelTiles[r][column])) continue;
        float s = TileSurfaceY(column, r);
        // Accepts surfaces from 12 px above the old bottom to 2 px below the new one and keeps the
        // highest. With 300 and 310, a surface at 295 counts and one at 313 does not; a result
        // below 0 means none found yet.
        if (s >= yFrom - 12.0f && s <= yTo + 2.0f && (result < 0.0f || s < result)) result = s;
    }
    return result;
}

// Probes 5 px inside either edge of the spider's feet; walls and rising passes go unnoticed.
float FindSpiderLanding(float x, float yFrom, float yTo) {
    float w = (float)ImageWidth(spiderImage);
    float result = -1.0f;
    // The probe point must not be negative, since truncating toward zero would fold points just
    // left of the level into column 0.
    if (x >= -5.0f) {
        int left = (int)((x + 5.0f) * 0.03125f);
        if (left >= 0 && left < columnCount) result = HighestLandingIn(left, yFrom, yTo, result);
    }
    if (x + w - 5.0f >= 0.0f) {
        int right = (int)((x + w - 5.0f) * 0.03125f);
        if (right >= 0 && right < columnCount) result = HighestLandingIn(right, yFrom, yTo, result);
    }
    return result;
}

void SpawnSpider() {
    if (!spiderImage) return;
    int slot = -1;
    for (int i = 0; i < SPIDER_SLOTS; i++) {
        if (spiderAlive[i] == 0) {
            slot = i;
            break;
        }
    }
    if (slot < 0) return;
    spiderAlive[slot] = 1;
    // Behind the player, wholly outside the left edge, on the surface nearest its feet.
    spiderX[slot] = (float)(scrollX - ImageWidth(spiderImage) - RandomInt(6, 20));
    spiderY[slot] = NearestSurfaceY((float)(scrollX + 16)) - (float)ImageHeight(spiderImage);
    spiderSpawnTime[slot] = TickMilliseconds();
    LaunchSpiderJump(slot);
}

// Nothing touches the player in the editor, in god, flight or warp mode, or while dying; the
// spider's box is inset 4 px at the sides and bottom and 3 px at the top.
int SpiderTouchesPlayer(int slot) {
    if (playMode == 0 || godMode == 1 || flightMode == 1 || dying == 1 || warping == 1) return 0;
    int crouching = IsCrouching();
    TImage picture = crouching && powerLevel > 0 ? CrouchPicture() : CurrentPlayerPicture();
    if (!picture) return 0;
    int w = ImageWidth(picture), h = ImageHeight(picture);
    float top = (float)(fieldTop + FEET_LINE_OFFSET - h) - (float)jumpHeight + (playerY + fallDistance);
    int left = (screenWidth - w) / 2;
    float boxLeft = (float)(left + 14), boxRight = (float)(left + w - 14);
    if (boxLeft >= boxRight) return 0;
    float rawTop;
    if (powerLevel == 1)
        rawTop = top + (crouching ? 70.0f : 33.0f);
    else if (powerLevel == 2)
        rawTop = top + (crouching ? 57.0f : 28.0f);
    else
        rawTop = top + (float)h - 60.0f;
    float boxBottom = top + (float)h - 5.0f;
    // The box top stays at least 8 px below the picture top and 6 px above the box bottom. At
    // power level 0 with h = 50 the raw top is 10 px above the picture, so the box runs from top +
    // 8 to top + 45.
    float boxTop = std::min(std::max(top + 8.0f, rawTop), boxBottom - 6.0f);
    float sx = (float)(fieldLeft - scrollX) + spiderX[slot], sy = spiderY[slot];
    float sw = (float)ImageWidth(spiderImage), sh = (float)ImageHeight(spiderImage);
    bool across = boxRight > sx + 4.0f && sx + sw - 4.0f > boxLeft;
    bool within = sy + sh - 4.0f > boxTop && boxBottom > sy + 3.0f;
    return across && within ? 1 : 0;
}

void KillPlayerBySpider() {
    if (dying == 1) return;
    StartFallDeath();
    PlayCue(deathSound);
}

// Searches at most the two rightmost visible columns, each once as it enters the view; the
// scan follows the view back, so a generator that re-enters spawns again.
static void ScanSpiderGenerators(int lastVisible) {
    // Going from 42 to 43 searches only 43; a jump from 42 to 50 searches 49 and 50 and never 43
    // to 48.
    if (spiderScanStarted == 0) {
        spiderScanStarted = 1;
        spiderScanColumn = lastVisible - 2;
    }
    for (int c = std::max(lastVisible - 1, spiderScanColumn + 1); c <= lastVisible; c++) {
        if (c < 0 || c >= columnCount) continue;
        for (int r = 0; r < GRID_ROWS; r++)
            if (levelTiles[r][c] == TILE_SPIDER_SPAWNER) SpawnSpider();
    }
    spiderScanColumn = lastVisible;
}

void UpdateSpiders() {
    int now = TickMilliseconds();
    int last = spiderLastTime;
    spiderLastTime = now;  // paused time is never made up
    int lastVisible = LastVisibleColumn();
    // Paused spiders stay frozen. The scan follows the view and is marked unstarted, so on resume
    // the two rightmost visible columns are searched again.
    if (playMode == 0 || dying == 1 || flightMode == 1 || warping == 1) {
        spiderScanColumn = lastVisible;
        spiderScanStarted = 0;
        return;
    }
    ScanSpiderGenerators(lastVisible);
    // After a 100 ms stall spiders move as if 60 ms had passed, gaining 66 px/s of fall speed.
    float dt = (float)std::min(std::max(now - last, 0), 60) * 0.001f;
    float dv = SPIDER_GRAVITY * dt;
    float sh = (float)ImageHeight(spiderImage);
    for (int j = 0; j < SPIDER_SLOTS; j++) {
        if (spiderAlive[j] != 1) continue;
        if (now - spiderSpawnTime[j] > SPIDER_LIFE_MS) {
            spiderAlive[j] = 0;
            continue;
        }
        float oldBottom = spiderY[j] + sh;
        spiderX[j] += spiderVX[j] * dt;
        spiderVY[j] += dv;
        spiderY[j] += spiderVY[j] * dt;
        if (spiderVY[j] >= 0.0f) {
            float landing = FindSpiderLanding(spiderX[j], oldBottom, spiderY[j] + sh);
            if (landing >= 0.0f) {
                spiderY[j] = landing - sh;
                LaunchSpiderJump(j);
            }
        }
        if (SpiderTouchesPlayer(j) == 1) {
            // An absorbed hit removes only this spider; otherwise the player dies. Either way,
            // later slots wait for the next call.
            if (TakeHit() == 1)
                spiderAlive[j] = 0;
            else
                KillPlayerBySpider();
            return;
        }
        float canvasX = (float)(fieldLeft - scrollX) + spiderX[j];
        // Spiders only move right, so they are culled 90 px past the visible columns, or once
        // their top is 592 px below the field top.
        if (canvasX > (float)(fieldLeft + visibleColumns * 32 + 90) || spiderY[j] > (float)(fieldTop + 592))
            spiderAlive[j] = 0;
    }
}

// Clipped to the field's columns but open 116 px above it, so high jumps stay in sight.
void DrawSpiders() {
    if (!spiderImage) return;
    SetViewport(fieldLeft, 62, visibleColumns * 32, fieldTop + 450);
    SetColor(255, 255, 255);
    SetAlpha(1.0f);
    int now = TickMilliseconds();
    for (int j = 0; j < SPIDER_SLOTS; j++) {
        if (spiderAlive[j] != 1) continue;
        // Expiry applies here too, so old spiders vanish even while updates are paused.
        if (now - spiderSpawnTime[j] > SPIDER_LIFE_MS) {
            spiderAlive[j] = 0;
            continue;
        }
        DrawImage(spiderImage, (float)(fieldLeft - scrollX) + spiderX[j], spiderY[j], 0);
    }
    SetViewport(0, 0, screenWidth, screenHeight);
}
