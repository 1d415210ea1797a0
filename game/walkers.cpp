/*
 * Walkers are pooled ghosts spawned by generator tiles as new columns scroll into view. Each
 * generator sends one walker in from the right and, one time in three, a bobbing walker in from
 * the left on the same row. UpdateWalkers moves them on a clamped clock and frees them when they
 * leave the screen or age out. It also hits or kills the player on contact with their inner box,
 * and scores each walker once when it has fully passed the player. ResetWalkers writes every slot,
 * so the pools must be sized first.
 */
#include "game/walkers.h"

#include <cmath>

#include "game/hits.h"
#include "game/images.h"
#include "game/level_grid.h"
#include "game/player.h"
#include "game/score.h"
#include "game/sound.h"
#include "game/startup.h"

IntArray walkerAlive, walkerScored;
FloatArray walkerX, walkerY, walkerSpeed;
// Direction is +1 (right) or -1 (left); kind 1 is the single-picture bobbing walker and kind 0 the
// two-frame one, the only kind that can be big.
IntArray walkerSpawnTime, walkerDirection, walkerKind, walkerBig;
int walkerScanColumn;
int walkerLastTime;
int walkerSoundPlayed;

void ResetWalkerState() {
    walkerScanColumn = -1;
    walkerLastTime = 0;
    walkerSoundPlayed = 0;
}

void ResetWalkers() {
    for (int i = 0; i < WALKER_SLOTS; i++) {
        walkerAlive[i] = 0;
        walkerScored[i] = 0;
        walkerDirection[i] = -1;
        walkerKind[i] = 0;
        walkerBig[i] = 0;
    }
    // Generators already in view at reset count as seen and spawn nothing.
    walkerScanColumn = LastVisibleColumn();
    walkerSoundPlayed = 0;
    walkerLastTime = TickMilliseconds();
}

static TImage WalkerPicture(int slot, int now) {
    if (walkerKind[slot] == 1) return walkerBobImage;
    const ImageArray& frames = walkerBig[slot] == 1 ? walkerBigFrames : walkerFrames;
    // Two frames alternate every 230 ms: 500 ms after spawning, 500 / 230 = 2 gives frame 0.
    int frame = ((now - walkerSpawnTime[slot]) / 230) % 2;
    if (frame < 0) frame = -frame;  // a clock read before the spawn
    return frames[frame];
}

void SpawnWalker(int kind, int row) {
    int slot = -1;
    for (int i = 0; i < WALKER_SLOTS; i++) {
        if (walkerAlive[i] == 0) {
            slot = i;
            break;
        }
    }
    // With every slot in use the walker is dropped, and no cue plays.
    if (slot < 0) return;
    walkerAlive[slot] = 1;
    walkerScored[slot] = 0;
    walkerKind[slot] = kind;
    walkerBig[slot] = 0;
    TImage first;
    if (kind == 1) {
        // Behind the player, just outside the left edge.
        walkerDirection[slot] = 1;
        walkerX[slot] = (float)(scrollX - ImageWidth(walkerBobImage) - RandomInt(0, 50));
        first = walkerBobImage;
    } else {
        walkerDirection[slot] = -1;
        walkerX[slot] = (float)(screenWidth + scrollX + RandomInt(0, 50));
        // Big walkers appear only at power level 2, for two of the three possible draws.
        if (powerLevel == 2 && RandomInt(1, 3) <= 2) walkerBig[slot] = 1;
        first = walkerBig[slot] == 1 ? walkerBigFrames[0] : walkerFrames[0];
    }
    // The picture is centred in its 32 px row: a 24 px picture on row 5 sits at fieldTop + 164.
    // Big walkers are raised 25 px and bobbing ones up to 4 px.
    float y = (float)(fieldTop + 32 * row) + (float)(32 - ImageHeight(first)) * 0.5f;
    if (walkerBig[slot] == 1) y -= 25.0f;
    if (kind == 1) y -= (float)RandomInt(0, 4);
    walkerY[slot] = y;
    if (kind == 1)
        walkerSpeed[slot] = (float)RandomInt(45, 90);
    else
        walkerSpeed[slot] = (float)RandomInt(30, 60) * (walkerBig[slot] == 1 ? 1.5f : 1.0f);
    walkerSpawnTime[slot] = TickMilliseconds();
    // Only the first walker after a reset announces itself.
    if (walkerSoundPlayed == 0) {
        walkerSoundPlayed = 1;
        PlayCue(walkerSound);
    }
}

// A 5 px swing once every 2600 ms for the bobbing kind.
float WalkerBobY(int slot, int now) {
    if (walkerKind[slot] != 1) return walkerY[slot];
    // 0.13846154 is 360 / 2600, turning elapsed ms into degrees; 650 ms gives 90° and the full 5
    // px downward offset.
    float degrees = (float)((now - walkerSpawnTime[slot]) % 2600) * 0.13846154f;
    return (float)((double)walkerY[slot] + 5.0 * std::sin((double)degrees * 0.017453292519943295));
}

struct PlayerBox {
    float left, right, top, bottom;
    int screenLeft, width, pictureTop;
};

// The walking picture's box; in the editor a held crouch key doesn't lower its top.
static PlayerBox WalkerPlayerBox() {
    TImage picture = CurrentPlayerPicture();
    int w = ImageWidth(picture), h = ImageHeight(picture);
    int px = (screenWidth - w) / 2;
    int feet = FeetLine();
    int top = feet - h;
    PlayerBox box;
    box.screenLeft = px;
    box.width = w;
    box.pictureTop = top;
    box.left = (float)(px + 14);
    box.right = (float)(px + w - 14);
    box.bottom = (float)(feet - 5);
    if (powerLevel <= 0)
        box.top = (float)(feet - 60);
    else if (IsCrouching())
        box.top = (float)(top + (powerLevel == 1 ? 70 : 57));
    else
        box.top = (float)(top + (powerLevel == 1 ? 33 : 28));
    return box;
}

static void ScanWalkerSpawners() {
    int last = LastVisibleColumn();
    if (walkerScanColumn < 0) {
        walkerScanColumn = last;
        return;
    }
    // Only rightward progress scans. After moving back, generators spawn again only past the
    // furthest column already seen, and every newly seen column is searched however far the view
    // jumped.
    if (walkerScanColumn >= last) return;
    for (int c = walkerScanColumn + 1; c <= last && c < columnCount; c++) {
        for (int row = 0; row < GRID_ROWS; row++) {
            if (levelTiles[row][c] != TILE_WALKER_SPAWNER) continue;
            SpawnWalker(0, row);
            if (RandomInt(1, 3) == 1) SpawnWalker(1, row);
        }
    }
    walkerScanColumn = last;
}

void UpdateWalkers() {
    int now = TickMilliseconds();
    int dt = now - walkerLastTime;
    if (dt < 0) dt = 0;
    if (dt > 60) dt = 60;
    walkerLastTime = now;
    float seconds = (float)dt * 0.001f;
    ScanWalkerSpawners();
    for (int i = 0; i < WALKER_SLOTS; i++) {
        if (walkerAlive[i] != 1) continue;
        if (now - walkerSpawnTime[i] > WALKER_LIFE_MS) {
            walkerAlive[i] = 0;
            continue;
        }
        walkerX[i] += (float)walkerDirection[i] * walkerSpeed[i] * seconds;
        float sx = walkerX[i] - (float)scrollX;
        TImage picture = WalkerPicture(i, now);
        float iw = (float)ImageWidth(picture), ih = (float)ImageHeight(picture);
        float y = WalkerBobY(i, now);
        // A walker is freed once it is wholly past the screen edge it is heading for.
        bool gone = walkerDirection[i] > 0 ? sx > (float)screenWidth : sx + iw < 0.0f;
        if (gone) {
            walkerAlive[i] = 0;
            continue;
        }
        // While the player is dying, walkers still move but neither hit nor score.
        if (dying == 1) continue;
        PlayerBox box = WalkerPlayerBox();
        if (warping == 0 && godMode == 0 && flightMode == 0) {
            // Only the middle 64 % of the ghost's picture is solid.
            float left = sx + 0.18f * iw, right = sx + 0.82f * iw;
            float top = y + 0.18f * ih, bottom = y + 0.82f * ih;
            // The walker is removed before the hit is settled. An absorbed hit leaves the player
            // alive; otherwise a knock-up death starts. Either way, the remaining slots wait for
            // the next frame.
            if (box.right > left && right > box.left && box.bottom > top && bottom > box.top) {
                walkerAlive[i] = 0;
                if (TakeHit() == 1) return;
                StartKnockUpDeath();
                PlayCue(walkerDeathSound);
                return;
            }
        }
        if (walkerScored[i] != 0) continue;
        // Passed means wholly beyond the player's box in the walker's direction; the scored flag
        // limits each walker to one award.
        bool passed = walkerDirection[i] > 0 ? sx > box.right : sx + iw < box.left;
        if (!passed) continue;
        walkerScored[i] = 1;
        int points = walkerBig[i] == 1 ? BIG_WALKER_POINTS : WALKER_POINTS;
        walkerPoints += points;
        // The popup sits at the player's horizontal centre in level pixels, 18 px below the
        // picture top.
        float popupWorldX = (float)(scrollX + box.screenLeft + box.width / 2 - fieldLeft);
        SpawnScorePopup(popupWorldX, (float)(box.pictureTop + 18), StringConcat("+", StringFromInt(points)));
        if (playMode == 1) UpdateScore();
    }
}

// See-through ghosts, placed on whole pixels.
void DrawWalkers() {
    // Walkers are drawn at 60 % opacity, and alpha is set back to 1 afterwards for later drawing.
    SetAlpha(0.6f);
    SetColor(255, 255, 255);
    int now = TickMilliseconds();
    for (int i = 0; i < WALKER_SLOTS; i++) {
        if (walkerAlive[i] != 1) continue;
        // Expiry applies here too, so aged walkers vanish even without an update.
        if (now - walkerSpawnTime[i] > WALKER_LIFE_MS) {
            walkerAlive[i] = 0;
            continue;
        }
        int x = (int)(walkerX[i] - (float)scrollX), y = (int)WalkerBobY(i, now);
        DrawImage(WalkerPicture(i, now), (float)x, (float)y, 0);
    }
    SetAlpha(1.0f);
}
