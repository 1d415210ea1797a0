/*
 * Runs two kinds of secret cells. A hidden bonus cell scores when one probe point near the top of
 * the player overlaps its picture, and only when the cell lies well behind the furthest progress;
 * it then warps the player to the next checkpoint. A hidden trip cell is revealed by a random roll
 * when the player jumps over a new column, and it scores when the player overlaps it again at
 * least TRIP_HOLD_MS after the reveal. Every TRIPS_PER_LIFE-th scored trip also grants a life. A
 * separate hint routine makes the player lean when a trip column lies under them, and also on a
 * timer while powered.
 */
#include "game/hidden.h"

#include <algorithm>

#include "game/images.h"
#include "game/checkpoints.h"
#include "game/level_grid.h"
#include "game/pickups.h"
#include "game/player.h"
#include "game/player_draw.h"
#include "game/score.h"
#include "game/sound.h"
#include "game/startup.h"

int hiddenTripCount;
int hiddenTripLastColumn;
int tripHintColumn;
int tripHintTimer;
int tripHintSoundTime;

// Used by IsFarBehindProgress: with furthestX 3200 the progress column is 100, so column 76
// qualifies (76 + 23 = 99 < 100) and column 77 does not.
constexpr int FAR_BEHIND_COLUMNS = 23;
constexpr int REVEAL_ODDS = 8;
constexpr int TRIP_HOLD_MS = 1000;  // a revealed trip must still be touched this long after
constexpr int LEAN_PERIOD_MS = 5000;
constexpr int HINT_SOUND_GAP_MS = 20000;

void ResetHiddenState() {
    hiddenTripCount = 0;
    hiddenTripLastColumn = -1;
    tripHintColumn = -1;
    tripHintTimer = -1;
    tripHintSoundTime = -1;
}

// Yields the first right-facing picture of the current walking set, or null when no set is chosen
// or it is empty; its width sizes the probe box.
static TImage FrameZero() {
    if (!playerFramesR || playerFramesR->empty()) return nullptr;
    return (*playerFramesR)[0];
}

// World x of the left edge of a picture this wide, centred on the screen.
static int PictureLeft(int w) { return (screenWidth - w) / 2 + scrollX - fieldLeft; }

int IsFarBehindProgress(int column) { return column + FAR_BEHIND_COLUMNS < furthestX / 32 ? 1 : 0; }

// Only the first matching cell counts, because the function returns after scoring it. The scan
// does nothing while dying or falling, or when the bonus tile has no picture.
void CheckHiddenBonus() {
    if (dying || falling) return;
    if ((int)tileImages.size() <= TILE_HIDDEN_BONUS || !tileImages[TILE_HIDDEN_BONUS]) return;
    TImage bonus = tileImages[TILE_HIDDEN_BONUS];
    int bw = ImageWidth(bonus), bh = ImageHeight(bonus);
    int w = ImageWidth(FrameZero());
    int x = PictureLeft(w) + w / 2;
    int y = 304 + (int)playerY + (int)fallDistance - jumpHeight;  // 60 px above the feet

    // The scan starts 63 px before the probe so that a picture up to 64 px, anchored at its cell's
    // top-left corner, can still cover the point; for example y = 200 scans rows 4 to 6.
    for (int r = (y - 63) / 32; r <= y / 32; r++) {
        if (r < 0 || r >= GRID_ROWS) continue;
        for (int c = (x - 63) / 32; c <= x / 32; c++) {
            if (c < 0 || c >= columnCount) continue;
            if (levelTiles[r][c] != TILE_HIDDEN_BONUS || cellTouched[r][c] != 0) continue;
            if (!IsFarBehindProgress(c)) continue;
            // The exact test uses the bonus picture's own size measured from the cell corner, so a
            // small picture only counts where it is actually drawn.
            if (x < c * 32 || x >= c * 32 + bw || y < r * 32 || y >= r * 32 + bh) continue;

            // Marking the cell stops it scoring again on later frames.
            cellTouched[r][c] = 1;
            hiddenBonusPoints += HIDDEN_BONUS_POINTS;
            PlayCue(shoeSound);
            if (playMode == 1) UpdateScore();
            WarpToNextCheckpoint();
            // With a warp the popup waits for its arrival.
            if (!warping) SpawnScorePopupAtCell(c, r, "+1000 BONUS");
            return;
        }
    }
}

// State 2 marks a scored trip. State 3 marks the one that also gave a life; with TRIPS_PER_LIFE 5
// that is the 5th, the 10th and so on.
static void ScoreTrip(int column, int row) {
    cellState[row][column] = 2;
    hiddenTripPoints += HIDDEN_TRIP_POINTS;
    hiddenTripCount++;
    if (hiddenTripCount % TRIPS_PER_LIFE == 0) {
        cellState[row][column] = 3;
        GainLife();
    }
    SpawnScorePopupAtCell(column, row, "+2000");
    if (playMode == 1) UpdateScore();
    PlayCue(bonusSound);
}

// Builds the box of the current walking picture, trimmed by 14 to 15 px at the sides, 12 px at the
// top and 5 px above the feet. Each trip cell inside it either rolls for a reveal or scores if it
// has been revealed long enough.
void UpdateHiddenTrips() {
    if (playMode != 1 || dying || warping) return;
    if (!playerFramesR || playerAnimFrame < 0 || playerAnimFrame >= (int)playerFramesR->size())
        return;
    TImage picture = (*playerFramesR)[playerAnimFrame];
    int w = ImageWidth(picture), h = ImageHeight(picture);
    int left = PictureLeft(w);
    int top = FEET_LINE_OFFSET + (int)playerY + (int)fallDistance - jumpHeight - h;
    int feet = top + h;
    // Nothing happens while the trimmed box lies wholly left of the field or below y 512.
    if (left + w - 15 < 0 || top + 12 > 512) return;

    // Clamping before the division keeps the first column at 0 or above when left is far negative.
    int firstColumn = std::max(0, left + 14) / 32;
    int lastColumn = std::min((left + w - 15) / 32, columnCount - 1);
    int firstRow = std::max(0, (top + 12) / 32);
    // Feet lower than 516 clamp the last row to the bottom grid row, so a player sinking below the
    // field still reaches it.
    int lastRow = feet > 516 ? GRID_ROWS - 1 : (feet - 5) / 32;
    // With no rows in range the remembered column is cleared, so the next visit rolls again.
    if (firstRow > lastRow) {
        hiddenTripLastColumn = -1;
        return;
    }
    int now = TickMilliseconds();
    int found = 0;
    for (int r = firstRow; r <= lastRow; r++) {
        for (int c = firstColumn; c <= lastColumn; c++) {
            if (levelTiles[r][c] != TILE_HIDDEN_TRIP) continue;
            found = 1;
            int state = cellState[r][c];
            if (state == 0) {
                // One roll per column and visit, and only for a jump.
                if (jumpStartTime >= 0 && c != hiddenTripLastColumn) {
                    hiddenTripLastColumn = c;
                    if (RandomInt(1, REVEAL_ODDS) == 1) {
                        cellState[r][c] = 1;
                        cellTimer[r][c] = now;
                    }
                }
            } else if (state == 1 && now - cellTimer[r][c] >= TRIP_HOLD_MS) {
                ScoreTrip(c, r);
            }
        }
    }
    // Leaving every trip cell clears the remembered column, so coming back to the same column
    // gives a fresh roll.
    if (!found) hiddenTripLastColumn = -1;
}

static int ColumnHoldsTrip(int column) {
    for (int r = 0; r < GRID_ROWS; r++)
        if (levelTiles[r][column] == TILE_HIDDEN_TRIP) return 1;
    return 0;
}

// Runs two independent leans. The periodic lean fires every LEAN_PERIOD_MS while not in flight and
// powerLevel is not 0. The hint lean fires once when a moving player enters a column holding a
// trip.
void UpdateHiddenTripHint(int moving) {
    if (playMode != 1 || dying || warping) {
        tripHintTimer = -1;
        tripHintColumn = -1;
        return;
    }
    int now = TickMilliseconds();
    if (flightMode || powerLevel == 0) {
        tripHintTimer = -1;
    } else if (tripHintTimer == -1) {
        tripHintTimer = now;
    } else if (now - tripHintTimer >= LEAN_PERIOD_MS) {
        leanStart = now;
        leanPeriodic = 1;
        tripHintTimer = now;
    }

    int w = ImageWidth(FrameZero());
    int left = PictureLeft(w);
    // A left edge so far left that the division would give a negative column clamps to column 0.
    int first = left + 12 < -31 ? 0 : (left + 12) / 32;
    int last = std::min((left + w - 13) / 32, columnCount - 1);
    int column = -1;
    // Picks the leftmost trip column under the player's trimmed span.
    for (int c = first; c <= last && column < 0; c++)
        if (ColumnHoldsTrip(c)) column = c;
    if (column < 0) {
        tripHintColumn = -1;
        return;
    }
    // Standing still, or staying in the column already hinted, adds no lean. Clearing
    // tripHintColumn when no trip column is under the player lets the same column hint again
    // later.
    if (moving == 0 || column == tripHintColumn) return;

    leanPeriodic = 0;
    leanStart = now;
    tripHintColumn = column;
    // The sound is limited to once per HINT_SOUND_GAP_MS, here 20 s, even when leans happen more
    // often.
    if (hintSound && (tripHintSoundTime == -1 || now - tripHintSoundTime >= HINT_SOUND_GAP_MS)) {
        PlayCue(hintSound);
        tripHintSoundTime = now;
    }
}
