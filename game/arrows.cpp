/*
 * Runs the arrow traps: a trap cell that the player's box overlaps launches one arrow from a pool
 * of parallel slot arrays, and the arrow then flies left one step per update until it hits the
 * player, leaves the field's left edge or grows too old. CheckArrowTraps and UpdateArrows both
 * measure the player through MeasurePlayer, so they agree on where the player stands. DrawArrows
 * and ExpireArrows free stale slots by the same age test. A dodged arrow scores once; a hit either
 * uses up a hit or starts a death.
 */
#include "game/arrows.h"

#include "game/hits.h"
#include "game/images.h"
#include "game/level_grid.h"
#include "game/player.h"
#include "game/score.h"
#include "game/sound.h"
#include "game/startup.h"

IntArray arrowAlive, arrowPassed;
FloatArray arrowX, arrowY, arrowSpeed;
IntArray arrowSpawnTime;

// Age limit in ms; the test is strictly greater, so an arrow survives an age of exactly 59999 ms.
static const int ARROW_LIFETIME_MS = 59999;

// The traps and the arrows measure the player by the first right-facing walking frame,
// whatever it is showing: the box doesn't jump as the walk animates.
struct ArrowPlayerBox {
    int w, h, imgLeft, feet, top;
};

// Fills the box in canvas coordinates and returns 1, or returns 0 when there is no first walking
// frame, and then callers skip their work for the frame. The feet line moves down with playerY and
// fallDistance and up with the jump.
static int MeasurePlayer(ArrowPlayerBox& b) {
    if (!playerFramesR || playerFramesR->empty() || !(*playerFramesR)[0]) return 0;
    TImage picture = (*playerFramesR)[0];
    b.w = ImageWidth(picture);
    b.h = ImageHeight(picture);
    b.imgLeft = (screenWidth - b.w) / 2;
    b.feet = fieldTop + FEET_LINE_OFFSET + (int)playerY + (int)fallDistance - jumpHeight;
    b.top = b.feet - b.h;
    return 1;
}

void CheckArrowTraps() {
    if (dying == 1) return;
    ArrowPlayerBox b;
    if (!MeasurePlayer(b)) return;
    int left = b.imgLeft + scrollX - fieldLeft;
    // Field x of the box, inset 9 px on the left and 10 px on the right; e.g. left 100 and width
    // 60 cover columns 3 to 4.
    int firstColumn = (left + 9) / 32, lastColumn = (left + b.w - 10) / 32;
    int firstRow = (b.top + 10 - fieldTop) / 32, lastRow = (b.feet - 5 - fieldTop) / 32;
    for (int r = firstRow; r <= lastRow; r++) {
        if (r < 0 || r >= GRID_ROWS) continue;
        for (int c = firstColumn; c <= lastColumn; c++) {
            if (c < 0 || c >= columnCount) continue;
            // cellTouched marks a trap as fired, so each trap launches only once until that mark
            // is cleared.
            if (levelTiles[r][c] != TILE_ARROW_TRAP || cellTouched[r][c] != 0) continue;
            // A full pool leaves the trap armed for a later frame.
            if (SpawnArrow((float)(b.feet - 34))) cellTouched[r][c] = 1;
        }
    }
}

int SpawnArrow(float y) {
    int slot = -1;
    for (size_t i = 0; i < arrowAlive.size(); i++) {
        if (arrowAlive[i] == 0) {
            slot = (int)i;
            break;
        }
    }
    if (slot < 0) return 0;
    arrowAlive[slot] = 1;
    arrowPassed[slot] = 0;
    // Starts at the right edge of the visible field, in the world x that the updater subtracts
    // scrollX from. Height is jittered by up to 4 px and speed is 6 to 9 px per update.
    arrowX[slot] = (float)(fieldLeft + scrollX + visibleColumns * 32 - ImageWidth(arrowImage));
    arrowY[slot] = (float)RandomInt(-4, 4) + y;
    arrowSpeed[slot] = (float)RandomInt(6, 9);
    arrowSpawnTime[slot] = TickMilliseconds();
    PlayCue(arrowSound);
    return 1;
}

static void ExpireOldArrows(int now) {
    for (size_t i = 0; i < arrowAlive.size(); i++)
        if (arrowAlive[i] == 1 && now - arrowSpawnTime[i] > ARROW_LIFETIME_MS) arrowAlive[i] = 0;
}

void ExpireArrows() { ExpireOldArrows(TickMilliseconds()); }

void UpdateArrows() {
    int now = TickMilliseconds();
    // Old arrows go even while the rest stands still.
    ExpireOldArrows(now);
    if (dying == 1 || flightMode == 1) return;
    ArrowPlayerBox b;
    if (!MeasurePlayer(b)) return;

    int crouching = IsCrouching();
    int boxTop;
    // The top of the hit box depends on the power form: crouching lowers it in forms 1 and 2,
    // while any other form puts it 70 px above the feet whatever the crouch.
    if (powerLevel == 1)
        boxTop = b.top + (crouching ? 70 : 33);
    else if (powerLevel == 2)
        boxTop = b.top + (crouching ? 57 : 28);
    else
        boxTop = b.feet - 70;
    float boxLeft = (float)(b.imgLeft + 18), boxRight = (float)(b.imgLeft + b.w - 18);
    float boxBottom = (float)(b.feet - 3), boxTopF = (float)boxTop;
    float wa = (float)ImageWidth(arrowImage), ha = (float)ImageHeight(arrowImage);

    for (size_t j = 0; j < arrowAlive.size(); j++) {
        if (arrowAlive[j] != 1) continue;
        arrowX[j] -= arrowSpeed[j];
        float sx = arrowX[j] - (float)scrollX;
        // sx is canvas x; an arrow whose right end has passed the field's left edge frees its
        // slot.
        if (sx + wa < (float)fieldLeft) {
            arrowAlive[j] = 0;
            continue;
        }
        int hit = boxRight > sx && sx + wa > boxLeft && boxBottom > arrowY[j] && arrowY[j] + ha > boxTopF;
        if (hit) {
            if (godMode == 1) continue;  // flies on through, scored once it is past
            arrowAlive[j] = 0;
            // A nonzero TakeHit means the hit was absorbed. Either way the loop stops here, so
            // later slots are not moved until the next update.
            if (TakeHit()) return;
            StartKnockUpDeath();
            PlayCue(deathSound);
            return;
        }
        // Over or under the player counts as dodged too.
        if (arrowPassed[j] == 0 && boxLeft > sx + wa) {
            arrowPassed[j] = 1;
            arrowPoints += 150;
            SpawnScorePopup((float)(scrollX + b.imgLeft + b.w / 2 - fieldLeft), (float)(b.top + 18), "+150");
            if (playMode == 1) UpdateScore();
        }
    }
}

void ClearArrows() {
    for (size_t i = 0; i < arrowAlive.size(); i++) {
        arrowAlive[i] = 0;
        arrowPassed[i] = 0;
        arrowSpawnTime[i] = 0;
    }
}

void DrawArrows() {
    int now = TickMilliseconds();
    SetAlpha(1.0f);
    SetColor(255, 255, 255);
    for (size_t i = 0; i < arrowAlive.size(); i++) {
        if (arrowAlive[i] != 1) continue;
        if (now - arrowSpawnTime[i] > ARROW_LIFETIME_MS) {
            arrowAlive[i] = 0;
            continue;
        }
        DrawImage(arrowImage, (float)(int)(arrowX[i] - (float)scrollX), (float)(int)arrowY[i], 0);
    }
}
