/*
 * Loads level 1 or 2 into the grid and resets play for a fresh run. Level 1 comes from its file,
 * on disk or embedded; level 2 from c64_level02.txt when present, else from the built-in
 * LEVEL_TWO_COLUMNS table. After that, level 2 gets a strip of ground under the start column if
 * nothing there can be stood on. LoadLevel then resets the run, birds, walkers, lives and the
 * scroll trackers; editorUnlocked and levelOneLocked carry the F1 state that decides whether level
 * 1 may load.
 */
#include "game/levels.h"

#include <algorithm>

#include "game/birds.h"
#include "game/editor.h"
#include "game/level_files.h"
#include "game/level_grid.h"
#include "game/pickups.h"
#include "game/hidden.h"
#include "game/player.h"
#include "game/run_reset.h"
#include "game/score.h"
#include "game/sound.h"
#include "game/startup.h"
#include "game/terrain.h"
#include "game/walkers.h"

int editorUnlocked;
int editorKeyCount;
int levelOneLocked;

// Each string is one column, top row first, with 16 values, the same layout ReadColumnLines reads
// from a file.
static const char* const LEVEL_TWO_COLUMNS[] = {
    "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,6,7,7,-1,-1",   "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,6,7,7,-1,-1",
    "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,50,6,7,7,-1,-1",   "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,6,7,7,-1,-1",
    "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,6,7,7,-1,-1",   "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,6,7,7,-1,-1",
    "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,6,7,7,-1,-1",   "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,17,6,7,7,-1,-1",
    "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,28,6,16,16,16,16", "-1,-1,-1,-1,-1,-1,-1,-1,-1,28,30,6,16,16,16,16",
    "-1,-1,-1,-1,-1,-1,-1,-1,-1,29,30,6,11,-1,-1,8",  "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,6,6,11,-1,-1,8",
    "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,6,6,11,-1,-1,8",   "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,6,6,11,-1,-1,8",
    "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,6,6,11,-1,-1,10",  "-1,-1,-1,-1,-1,-1,-1,-1,31,-1,6,6,11,-1,-1,9",
    "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,6,6,11,-1,-1,8",   "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,7,7,11,-1,-1,8",
    "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,6,6,11,-1,-1,8",   "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,7,7,11,-1,-1,8",
    "-1,-1,-1,-1,-1,-1,-1,-1,23,23,23,6,11,-1,-1,8",  "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,6,6,11,-1,-1,8",
    "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,6,7,11,-1,-1,8",   "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,5,6,27,-1,-1,8",
    "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,5,27,-1,-1,8",  "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,5,27,-1,8",
    "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,5,27,8",  "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,6,27",
    "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,6,14", "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,6,14",
    "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,6,14", "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,6,14",
    "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,6,14", "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,4,27",
    "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,1,27", "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,4,27,16",
    "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,1,27,16", "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,58,15,16,16",
    "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,15,16,16", "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,58,15,16,16,16",
    "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,15,16,16,16", "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,15,16,16,16,16",
    "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,16,16,16,16,16", "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,16,16,16,16,16",
    "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,61,16,16,16,16,16", "-1,-1,-1,-1,-1,-1,-1,-1,-1,63,-1,16,16,16,16,16",
    "-1,-1,-1,-1,-1,-1,-1,-1,-1,21,-1,16,16,16,16,16", "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,22,16,16,16,16,16",
    "-1,-1,-1,-1,62,-1,-1,-1,-1,32,-1,15,16,16,16,16",
};
static const int LEVEL_TWO_WIDTH = sizeof LEVEL_TWO_COLUMNS / sizeof LEVEL_TWO_COLUMNS[0];

void ResetLevelsState() { editorUnlocked = editorKeyCount = levelOneLocked = 0; }

static void ClearTiles() {
    for (int r = 0; r < GRID_ROWS; r++) std::fill(levelTiles[r].begin(), levelTiles[r].end(), TILE_EMPTY);
}

void LoadDemoLevel() {
    // Touched marks are cleared, and columns past the table stay empty.
    EnsureColumns(LEVEL_TWO_WIDTH);
    ClearTiles();
    for (int r = 0; r < GRID_ROWS; r++) std::fill(cellTouched[r].begin(), cellTouched[r].end(), 0);
    for (int c = 0; c < LEVEL_TWO_WIDTH; c++) {
        std::vector<std::string> pieces = StringSplit(LEVEL_TWO_COLUMNS[c], ",");
        for (int r = 0; r < GRID_ROWS && r < (int)pieces.size(); r++) levelTiles[r][c] = StringToInt(pieces[r]);
    }
    // Marks the tiles as level 2's, so a save may write them to level 2's file.
    gridLevel = 2;
}

static bool IsStandingCell(int row, int id) {
    // In rows 11 and 12 any id outside the list counts as ground; in other rows only floor tiles
    // do.
    if (row == 11 || row == 12) {
        static const int NOT_STANDING[] = {-1, 12, 17, 84, 85, 86, 87, 90, 91, 92, 93, 94, 96, 98, 99, 100, 101};
        return std::find(std::begin(NOT_STANDING), std::end(NOT_STANDING), id) == std::end(NOT_STANDING);
    }
    return IsFloorTile(id) != 0;
}

void EnsureStartFloor() {
    // The start column lies at half the screen width, e.g. 1366/64 = 21.
    int col = screenWidth / 64;
    if (col >= columnCount) return;
    for (int r = 0; r < GRID_ROWS; r++)
        if (IsStandingCell(r, levelTiles[r][col])) return;
    // With nothing to stand on there, rows 11 and 12 get ids 6 over 7 from nine columns left to
    // twelve right of it, clipped to the grid.
    for (int c = std::max(0, col - 9); c <= col + 12 && c < columnCount; c++) {
        levelTiles[11][c] = 6;
        levelTiles[12][c] = 7;
    }
}

void LoadLevel(int level) {
    // Ids other than 1 and 2 are ignored; scrollTarget is cleared before the lock check, so a
    // refused level-1 load still clears it.
    if (level != 1 && level != 2) return;
    scrollTarget = -1;
    if (level == 1 && levelOneLocked) return;
    levelNumber = level;
    if (level == 2) {
        // Loading level 2 unlocks the editor and restarts the F1 count.
        editorUnlocked = 1;
        editorKeyCount = 0;
        if (GetFileType("c64_level02.txt") == 1) {
            LoadLevelText("c64_level02.txt");
        } else {
            ClearTiles();
            LoadDemoLevel();
        }
        EnsureStartFloor();
    } else {
        // A missing level 1 file leaves the grid as it was.
        LoadLevelText(LevelOneSource());
    }

    ResetRun(0);
    ResetBirds();
    ResetWalkers();
    musicZoneScanColumn = -1;
    robotScanColumn = -1;
    lives = 3;
    bonusLifeGiven = 0;
    hiddenTripCount = 0;
    extraLifeTime = -1;
    levelKeysUntil = 0;
    fieldTop = 178;
    ResetTerrainSteps();
    // Runs after the scroll has been reset, so the start and furthest columns come from the first
    // view; furthestX sits half a screen past scrollX.
    startColumn = furthestColumn = LastVisibleColumn();
    furthestX = scrollX + screenWidth / 2;
}
