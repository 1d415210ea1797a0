/*
 * Keeps the checkpoint the player last stood in as the respawn point and drives the warp. Five
 * plus presses in one stretch of play pick the next checkpoint column ahead. UpdateWarp then
 * slides scrollX toward it one step per frame while the drawn player hops and spins, and on
 * arrival makes that checkpoint the respawn point. The touched cell pair follows where the player
 * stands now, apart from the saved checkpoint, so walking back into the saved one still resets
 * respawnKind. ResetCheckpointState puts every field back to its no-checkpoint value.
 */
#include "game/checkpoints.h"

#include <algorithm>
#include <cstdlib>

#include "game/images.h"
#include "game/level_grid.h"
#include "game/hits.h"
#include "game/player.h"
#include "game/score.h"
#include "game/sound.h"
#include "game/startup.h"

int respawnKind;
int checkpointSet;
int checkpointColumn, checkpointRow;
int checkpointScrollX;
float checkpointPlayerY;
int touchedCheckpointColumn, touchedCheckpointRow;

int warpTargetColumn, warpTargetRow;
int warpStartScrollX, warpTargetScrollX;
float warpHop;
float warpSpin;
int warpKeyCount;

constexpr int WARP_STEP = 20;         // px of scroll per frame
constexpr int SPIN_STEP = 22;         // degrees per frame
constexpr float HOP_SCALE = 400.0f;   // (1 - c) c peaks at 1/4: a 100 px hop
constexpr int KEY_PLUS = 187;
constexpr int KEY_PAD_PLUS = 107;
constexpr int WARP_PRESSES = 5;

void ResetCheckpointState() {
    respawnKind = 0;
    checkpointSet = 0;
    checkpointColumn = checkpointRow = -1;
    checkpointScrollX = 0;
    checkpointPlayerY = 0;
    touchedCheckpointColumn = touchedCheckpointRow = -1;
    warpTargetColumn = warpTargetRow = -1;
    warpStartScrollX = warpTargetScrollX = 0;
    warpHop = warpSpin = 0;
    warpKeyCount = 0;
}

static int FrameZeroHeight() {
    if (!playerFramesR || playerFramesR->empty()) return 0;
    return ImageHeight((*playerFramesR)[0]);
}

static int FindCheckpointInColumn(int column, int firstRow, int lastRow) {
    for (int r = std::max(firstRow, 0); r <= std::min(lastRow, GRID_ROWS - 1); r++)
        if (levelTiles[r][column] == TILE_CHECKPOINT) return r;
    return -1;
}

void CheckCheckpointTouch() {
    if (dying || falling) return;
    int x = PlayerCentreX();
    int column = x / 32;
    int row = -1;
    // x >= -31 keeps the truncating division at column 0 or above. The rows searched span the
    // standing picture, inset 20 px at the top and 10 px at the feet, in field coordinates.
    if (x >= -31 && column < columnCount) {
        int h = FrameZeroHeight();
        int top = FEET_LINE_OFFSET + (int)playerY + (int)fallDistance - jumpHeight - h;
        row = FindCheckpointInColumn(column, (top + 20) / 32, (top + h - 10) / 32);
    }
    if (row < 0) {
        touchedCheckpointColumn = touchedCheckpointRow = -1;
        return;
    }
    if (column != touchedCheckpointColumn || row != touchedCheckpointRow) {
        // Back into the current checkpoint after a rune: it is the respawn point again.
        respawnKind = 1;
        touchedCheckpointColumn = column;
        touchedCheckpointRow = row;
    }
    // Standing in the same saved checkpoint makes no new save and plays no cue, so the sound plays
    // once per checkpoint.
    if (checkpointSet == 1 && column == checkpointColumn && row == checkpointRow) return;
    checkpointColumn = column;
    checkpointRow = row;
    checkpointSet = 1;
    checkpointScrollX = scrollX;
    checkpointPlayerY = playerY;
    PlayCue(checkpointSound);
}

// The count starts again whenever the warp can't be asked for, so five presses must all
// fall within one stretch of play.
void CountWarpKey() {
    if (playMode != 1 || dying || warping || flightMode) {
        warpKeyCount = 0;
        return;
    }
    if (KeyHitCount(KEY_PLUS) == 0 && KeyHitCount(KEY_PAD_PLUS) == 0) return;
    // Each call that sees any plus hit counts one press, and the fifth press starts the warp;
    // frames with no press leave the count as it is.
    if (warpKeyCount + 1 >= WARP_PRESSES) {
        warpKeyCount = 0;
        WarpToNextCheckpoint();
    } else {
        warpKeyCount++;
    }
}

void WarpToNextCheckpoint() {
    int x = PlayerCentreX();
    // Only columns past the player's own are searched; with no checkpoint ahead, nothing changes
    // and no cue plays.
    int first = x < 0 ? 0 : x / 32 + 1;
    for (int c = first; c < columnCount; c++) {
        int r = FindCheckpointInColumn(c, 0, GRID_ROWS - 1);
        if (r < 0) continue;
        warpTargetRow = r;
        warpTargetColumn = c;
        warpSpin = 0;
        warpHop = 0;
        warping = 1;
        jumpStartTime = -1;
        jumpHeight = 0;
        falling = 0;
        fallDistance = 0;
        // Puts the middle of the checkpoint cell at the centre of the screen, clamped so that the
        // scroll never goes below 0.
        warpTargetScrollX = std::max(0, c * 32 + 16 - screenWidth / 2 + fieldLeft);
        warpStartScrollX = scrollX;
        PlayCue(warpSound);
        return;
    }
}

void UpdateWarp() {
    // Moves by at most 20 px a frame in either direction and lands exactly on the target.
    int step = std::clamp(warpTargetScrollX - scrollX, -WARP_STEP, WARP_STEP);
    scrollX += step;
    scrollColumn = scrollX / 32;

    if (warpTargetScrollX == warpStartScrollX) {
        warpHop = 0;
    } else {
        // c is the fraction of the way travelled; e.g. c 0.25 gives 0.75 × 0.25 × 400 = 75 px. The
        // case where start equals target skips this division by zero.
        float c = std::min(1.0f, (float)std::abs(scrollX - warpStartScrollX) /
                                     (float)std::abs(warpTargetScrollX - warpStartScrollX));
        warpHop = (1.0f - c) * c * HOP_SCALE;
    }
    // Adds 22 degrees and wraps past 360; e.g. 330 becomes 352, and then 352 becomes 14.
    if (warpSpin >= 360 - SPIN_STEP)
        warpSpin -= 360 - SPIN_STEP;
    else
        warpSpin += SPIN_STEP;

    if (scrollColumn + visibleColumns + 1 >= columnCount)
        EnsureColumns(scrollColumn + visibleColumns + 2);
    if (scrollX != warpTargetScrollX) return;

    checkpointScrollX = scrollX;
    warping = 0;
    warpSpin = 0;
    warpHop = 0;
    checkpointSet = 1;
    checkpointColumn = touchedCheckpointColumn = warpTargetColumn;
    checkpointRow = touchedCheckpointRow = warpTargetRow;
    respawnKind = 1;
    // A negative result means no floor was found in the target column, and playerY stays as it
    // was.
    int f = FloorYInColumn(warpTargetColumn);
    if (f >= 0) playerY = (float)(f - (fieldTop + FEET_LINE_OFFSET));
    checkpointPlayerY = playerY;
    // Every warp shows it; only the hidden bonus pays the points.
    SpawnScorePopupAtCell(warpTargetColumn, warpTargetRow, "+1000 BONUS");
}

void DrawWarpSpinner() {
    if ((int)tileImages.size() <= TILE_HIDDEN_BONUS) return;
    TImage spinner = tileImages[TILE_HIDDEN_BONUS];
    if (!spinner) return;
    float h = (float)ImageHeight(CurrentPlayerPicture());
    SetColor(255, 255, 255);
    SetAlpha(1.0f);
    // Rotates about the spinner's centre; the handle and the rotation are set back to zero
    // afterwards so that later draws are not turned.
    SetImageHandle(spinner, (float)(ImageWidth(spinner) / 2), (float)(ImageHeight(spinner) / 2));
    SetRotation(-warpSpin);
    float x = (float)screenWidth * 0.5f + deathDX - 38.0f;
    float y = (float)(fieldTop + FEET_LINE_OFFSET) - h - (float)jumpHeight + h * 0.5f - warpHop +
              playerY + fallDistance + deathDY - 18.0f;
    DrawImage(spinner, x, y, 0);
    SetRotation(0);
    SetImageHandle(spinner, 0, 0);
}
