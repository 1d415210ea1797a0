/*
 * Every discharge trap shares one 7000 ms clock: DischargeActive starts it on its first call and
 * reports the sparks as live for the last 2000 ms of each cycle. While the sparks are live,
 * CheckDischargeHit tests the player's drawn box against the arc to the left of each trap cell and
 * starts a death outright. DrawDischargeTraps draws the two-frame arc for traps near the view and
 * plays the cue once per cycle.
 */
#include "game/discharge.h"

#include "game/checkpoints.h"
#include "game/hits.h"
#include "game/images.h"
#include "game/level_grid.h"
#include "game/player.h"
#include "game/sound.h"
#include "game/startup.h"
#include "platform/platform.h"

int trapCycleStart;
int trapSoundCycle;

static const int TRAP_CYCLE_MS = 7000;

void ResetDischargeState() { trapCycleStart = trapSoundCycle = -1; }

// One clock for every trap, started by the first look and never restarted.
int DischargeActive() {
    int now = TickMilliseconds();
    if (trapCycleStart < 0) {
        trapCycleStart = now;
        return 0;
    }
    // e.g. 12500 ms after the start is 5500 ms into the second cycle, so the sparks are live. The
    // first call always answers 0.
    return ((now - trapCycleStart) % TRAP_CYCLE_MS) > 4999 ? 1 : 0;
}

// The arc ends 5 px left of the trap's cell, centred on its row and lifted by 4 px.
static int ArcLeft(int column, int arcWidth) { return 32 * column + fieldLeft - scrollX - arcWidth - 5; }
static int ArcTop(int column, int row, int arcHeight) {
    return fieldTop + 32 * row + (int)columnOffsetY[column] + (32 - arcHeight) / 2 - 4;
}

void CheckDischargeHit() {
    if (playMode != 1) return;
    if (dying == 1 || godMode == 1 || flightMode == 1 || warping == 1) return;
    int now = TickMilliseconds();
    if (now < invulnerableUntil) return;
    if (!DischargeActive()) return;
    // The walking picture where it is drawn; crouching makes no difference here.
    TImage picture = CurrentPlayerPicture();
    if (!picture || trapFrames.empty()) return;
    int w = ImageWidth(picture), h = ImageHeight(picture);
    int x = (screenWidth - w) / 2 + (int)deathDX;
    int boxLeft = x + 16, boxRight = x + w - 16;
    // The box follows the drawn player, death offsets and warp hop included, inset 16 px at the
    // sides, 18 at the top and 5 at the feet.
    int top = fieldTop + FEET_LINE_OFFSET - h - jumpHeight + (int)playerY + (int)fallDistance + (int)deathDY -
              (int)warpHop;
    int boxTop = top + 18, boxBottom = top + h - 5;
    int sw = ImageWidth(trapFrames[0]), sh = ImageHeight(trapFrames[0]);
    // The arc lies to the left of its cell, so the range of columns is widened by the arc's width
    // and by two columns on each side.
    int firstColumn = (boxLeft + scrollX - fieldLeft) / 32 - 2;
    int lastColumn = (boxRight + scrollX - fieldLeft + sw) / 32 + 2;
    for (int r = 0; r < GRID_ROWS; r++) {
        for (int c = firstColumn; c <= lastColumn; c++) {
            if (c < 0 || c >= columnCount || levelTiles[r][c] != TILE_DISCHARGE) continue;
            int arcLeft = ArcLeft(c, sw), arcTop = ArcTop(c, r, sh);
            if (boxRight > arcLeft && boxLeft < arcLeft + sw && boxBottom > arcTop && boxTop < arcTop + sh) {
                // No hit to absorb: the arc kills whatever the power form.
                StartFallDeath();
                PlayCue(deathSound);
                return;
            }
        }
    }
}

void DrawDischargeTraps() {
    if (playMode != 1 || trapFrames.size() < 2 || !trapFrames[0]) return;
    if (!DischargeActive()) return;
    int now = TickMilliseconds();
    // Switches between the two frames every 32 ms.
    TImage picture = trapFrames[(now / 32) % 2];
    int sw = ImageWidth(picture), sh = ImageHeight(picture);
    SetViewport(fieldLeft, 62, visibleColumns * 32, 628);
    SetColor(255, 255, 255);
    SetAlpha(1.0f);
    int first = scrollX / 32;
    for (int r = 0; r < GRID_ROWS; r++) {
        // Starts three columns left of the view because an arc reaches leftward out of its own
        // cell; the viewport set above clips the arcs to the field.
        for (int c = first - 3; c <= first + visibleColumns; c++) {
            if (c < 0 || c >= columnCount || levelTiles[r][c] != TILE_DISCHARGE) continue;
            DrawImage(picture, (float)ArcLeft(c, sw), (float)ArcTop(c, r, sh), 0);
            // Once per cycle, with its first drawn arc.
            int cycle = (now - trapCycleStart) / TRAP_CYCLE_MS;
            if (cycle != trapSoundCycle) {
                trapSoundCycle = cycle;
                PlayCue(dischargeSound);
            }
        }
    }
    SetViewport(0, 0, screenWidth, screenHeight);
}
