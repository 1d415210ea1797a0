/*
 * UpdateTerrainSteps tracks columns entering and leaving view, adding each marker's 32 px to the
 * columns left of it together with an equal opposite lift. UpdateColumnOffsets decays that lift by
 * time and scrolling and rebuilds every column's offset as shift plus lift. FollowColumnOffset
 * then moves the player by the change in its own column's offset. The three share the scan column,
 * the lift and the decay baselines.
 */
#include "game/terrain.h"

#include <algorithm>
#include <cmath>

#include "game/level_grid.h"
#include "game/player.h"
#include "game/startup.h"

int stepScanColumn;
int stepFlagsUpTo;
float stepShiftY;
// 0 here and -1 for the scroll baseline mean no baseline yet, so the first UpdateColumnOffsets
// applies no decay.
int stepDecayTime;
int stepDecayScrollX;
float lastFeetColumnOffset;

static const float DECAY_PER_MS = 0.11f;
static const float DECAY_PER_SCROLL_PIXEL = 1.25f;

void ResetTerrainSteps() {
    stepFlagsUpTo = stepScanColumn = -1;
    lastFeetColumnOffset = 0;
    stepShiftY = 0;
    stepDecayTime = 0;
    stepDecayScrollX = -1;
    std::fill(columnShift.begin(), columnShift.end(), 0);
    std::fill(columnOffsetY.begin(), columnOffsetY.end(), 0.0f);
    std::fill(columnHasStep.begin(), columnHasStep.end(), 0);
}

void ResetTerrainState() { ResetTerrainSteps(); }

// A lift taller than the canvas already hides the whole level; a file of thousands of
// markers must not keep it hidden for hours while the lift decays.
static const float MAX_STEP_LIFT = 24 * 32.0f;

// Every marker column in from..to moves each column left of it by amount: one pass from the
// rightmost marker down, whatever the number of markers.
static void ShiftColumnsLeftOfMarkers(int from, int to, int amount) {
    // With markers at 10 and 12 and amount 32, columns 11 and 10 get 32 (a marker doesn't move
    // itself), and columns 9 down to 0 get 64.
    int highest = to;
    while (highest >= from && !columnHasStep[highest]) highest--;
    if (highest < from) return;
    int markers = 0;
    for (int c = highest; c >= 0; c--) {
        columnShift[c] += amount * markers;
        if (c >= from && columnHasStep[c]) markers++;
    }
}

void UpdateTerrainSteps() {
    int end = std::min(LastVisibleColumn(), columnCount - 1);
    if (end < 0 || end == stepScanColumn) return;
    if (stepScanColumn < 0) stepScanColumn = end - 1;
    if (end > stepScanColumn) {
        for (int i = stepScanColumn + 1; i <= end; i++) {
            if (i > stepFlagsUpTo) {
                columnHasStep[i] = 0;
                for (int r = 0; r < GRID_ROWS; r++)
                    if (levelTiles[r][i] == TILE_TERRAIN_STEP) columnHasStep[i] = 1;
                stepFlagsUpTo = i;
            }
            // The lift cancels the new shift for the columns left of the marker, so at first they
            // show 0 and those right of it -32. As the lift decays to 0, the left side settles 32
            // px lower.
            if (columnHasStep[i]) stepShiftY -= 32.0f;
        }
        ShiftColumnsLeftOfMarkers(stepScanColumn + 1, end, 32);
    } else {
        // Moving back undoes the columns leaving view, using their cached flags.
        for (int i = stepScanColumn; i > end; i--)
            if (columnHasStep[i]) stepShiftY += 32.0f;
        ShiftColumnsLeftOfMarkers(end + 1, stepScanColumn, -32);
    }
    stepShiftY = std::clamp(stepShiftY, -MAX_STEP_LIFT, MAX_STEP_LIFT);
    stepScanColumn = end;
}

void UpdateColumnOffsets() {
    int now = TickMilliseconds();
    float decay = 0;
    // Decay is the larger of elapsed time (capped at 100 ms, 0.11 px per ms) and scroll distance
    // (1.25 px per pixel). A 16 ms frame that scrolls 4 px takes 5 px off a -32 lift, leaving -27;
    // snapping to 0 below keeps it from overshooting.
    if (stepDecayTime != 0) decay = (float)std::clamp(now - stepDecayTime, 0, 100) * DECAY_PER_MS;
    float scrollTerm = 0;
    if (stepDecayScrollX >= 0) scrollTerm = (float)std::abs(scrollX - stepDecayScrollX) * DECAY_PER_SCROLL_PIXEL;
    stepDecayTime = now;
    stepDecayScrollX = scrollX;
    float m = std::max(decay, scrollTerm);
    if (m >= std::fabs(stepShiftY))
        stepShiftY = 0;
    else
        stepShiftY += stepShiftY > 0 ? -m : m;
    for (int c = 0; c < columnCount; c++) columnOffsetY[c] = (float)columnShift[c] + stepShiftY;
}

void FollowColumnOffset() {
    if (playMode != 1 || flightMode || dying) return;
    int x = PlayerCentreX();
    if (x < 0 || x / 32 >= columnCount) return;
    float e = columnOffsetY[x / 32];
    // The player moves by the change since the last applied offset, so it rides its column;
    // walking into a column with another offset moves it by the difference too.
    if (std::fabs(e - lastFeetColumnOffset) > 0.001f) {
        playerY += e - lastFeetColumnOffset;
        lastFeetColumnOffset = e;
    }
}
