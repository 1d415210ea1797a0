/*
 * Exercises LoadLevel after a full GameStartup: the built-in level two used when no file exists,
 * the start floor laid under column 21, the run state every load resets, level one loaded from the
 * editor, the level lock and a rejected file. Tests that need a file write c64_level02.txt with
 * WriteLevelTwo before LoadLevel(2). Looping tests call SetUp again so each case starts over.
 */
#include <fstream>

#include "game/editor.h"
#include "game/hidden.h"
#include "game/level_files.h"
#include "game/level_grid.h"
#include "game/levels.h"
#include "game/pickups.h"
#include "game/player.h"
#include "game/run_reset.h"
#include "game/score.h"
#include "game/sound.h"
#include "game/startup.h"
#include "game/terrain.h"
#include "game_fixture.h"

namespace {

class LevelsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        GameStartup();
    }
    // Writes one line per column of 16 comma-separated ids, −1 for an empty cell, each ending in
    // CRLF. Only column 21 receives the given (row, id) cells. Binary mode keeps the CRLF
    // untranslated.
    static void WriteLevelTwo(const std::vector<std::pair<int, int>>& cellsOfColumn21, int columns) {
        std::ofstream out("c64_level02.txt", std::ios::binary);
        for (int c = 0; c < columns; c++) {
            for (int r = 0; r < 16; r++) {
                int v = -1;
                for (auto [row, id] : cellsOfColumn21)
                    if (c == 21 && row == r) v = id;
                out << (r ? "," : "") << v;
            }
            out << "\r\n";
        }
    }
};

TEST_F(LevelsTest, BuiltInLevelTwoWithoutItsFile) {
    int columns = columnCount;
    LoadLevel(2);
    EXPECT_EQ(levelNumber, 2);
    EXPECT_EQ(columnCount, columns);  // the grid never shrinks
    struct Cell {
        int column, row, id;
    };
    // Spot checks of the built-in lines, each given as column, row and expected id.
    for (Cell c : {Cell{2, 10, 50}, {7, 10, 17}, {15, 8, 31}, {20, 8, 23}, {20, 10, 23}, {44, 10, 61},
                   {45, 9, 63}, {46, 9, 21}, {47, 10, 22}, {48, 4, 62}, {48, 9, 32}, {0, 11, 6},
                   {0, 13, 7}, {14, 15, 10}, {21, 11, 6}, {12, 11, 6}, {12, 12, 11}})
        EXPECT_EQ(levelTiles[c.row][c.column], c.id) << c.column << "," << c.row;
    // Column 49 must hold no tile in any of its 16 rows.
    for (int r = 0; r < 16; r++) EXPECT_EQ(levelTiles[r][49], -1);
    EXPECT_EQ(editorUnlocked, 1);
    EXPECT_EQ(levelKeysUntil, 0);
    EXPECT_EQ(scrollX, 0);
    EXPECT_EQ(startColumn, 41);
    EXPECT_EQ(LevelSaveAllowed(), 1);
}

TEST_F(LevelsTest, StartFloorOnlyWhereColumn21HasNothingToStandOn) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> cells;
        int columns;
        bool floorLaid;
    };
    // Spikes, or a solid block as high as row 9, still get the floor. A thin floor at row 5, or a
    // solid block or water surface at row 12, suppress it. A 30-column level with an empty column
    // 21 gets it.
    const Case cases[] = {
        {"spikes only", {{11, 17}, {12, 92}}, 60, true},
        {"thin floor high up", {{5, 14}}, 60, false},
        {"solid block in row 9", {{9, 3}}, 60, true},
        {"solid block in row 12", {{12, 3}}, 60, false},
        {"water surface in row 12", {{12, 89}}, 60, false},
        {"short level", {}, 30, true},
    };
    for (const Case& c : cases) {
        SetUp();
        WriteLevelTwo(c.cells, c.columns);
        LoadLevel(2);
        bool laid = true;
        // The floor counts as laid only if every column from 12 to 33 holds 6 in row 11 and 7 in
        // row 12.
        for (int col = 12; col <= 33; col++) laid = laid && levelTiles[11][col] == 6 && levelTiles[12][col] == 7;
        EXPECT_EQ(laid, c.floorLaid) << c.name;
        // When laid, the floor must stop at those bounds, so columns 11 and 34 may not carry the
        // row-11 block.
        if (c.floorLaid) {
            EXPECT_NE(levelTiles[11][11], 6) << c.name;
            EXPECT_NE(levelTiles[11][34], 6) << c.name;
        }
    }
}

// Whether level 2 comes from its file or from the built-in lines, the run starts over from
// the same state: nothing of the previous run's terrain, lives or level keys is left.
TEST_F(LevelsTest, ALevelLoadStartsTheRunOverFromEitherSource) {
    struct IntState {
        const char* name;
        int* value;
        int set, after;
    };
    // Each entry gives a state, the value planted before the load and the value the load must
    // leave. For example, fieldTop goes from 150 back to 178, and furthestX from 3683 to 683.
    const IntState ints[] = {
        {"lives", &lives, 1, 3},
        {"bonusLifeGiven", &bonusLifeGiven, 1, 0},
        {"hiddenTripCount", &hiddenTripCount, 4, 0},
        {"extraLifeTime", &extraLifeTime, 500, -1},
        {"levelKeysUntil", &levelKeysUntil, 999999, 0},
        {"editorKeyCount", &editorKeyCount, 2, 0},
        {"scrollTarget", &scrollTarget, 800, -1},
        {"fieldTop", &fieldTop, 150, 178},
        {"musicZoneScanColumn", &musicZoneScanColumn, 70, -1},
        {"robotScanColumn", &robotScanColumn, 70, -1},
        {"stepFlagsUpTo", &stepFlagsUpTo, 70, -1},
        {"stepScanColumn", &stepScanColumn, 70, -1},
        {"stepDecayTime", &stepDecayTime, 500, 0},
        {"stepDecayScrollX", &stepDecayScrollX, 500, -1},
        {"scrollX", &scrollX, 3000, 0},
        {"startColumn", &startColumn, 130, 41},
        {"furthestColumn", &furthestColumn, 130, 41},
        {"furthestX", &furthestX, 3683, 683},
    };
    for (bool fromFile : {false, true}) {
        SetUp();
        // The file case writes a 60-column level with one block in column 21; the built-in case
        // writes no file.
        if (fromFile) WriteLevelTwo({{11, 6}}, 60);
        for (const IntState& s : ints) *s.value = s.set;
        // The float and per-column terrain values are set outside the table because it holds only
        // int pointers.
        stepShiftY = 32;
        lastFeetColumnOffset = 12;
        columnShift[5] = columnHasStep[5] = 1;
        columnOffsetY[5] = -20;
        LoadLevel(2);
        const char* source = fromFile ? "file" : "built-in";
        for (const IntState& s : ints) EXPECT_EQ(*s.value, s.after) << source << ": " << s.name;
        EXPECT_EQ(stepShiftY, 0.0f) << source;
        EXPECT_EQ(lastFeetColumnOffset, 0.0f) << source;
        EXPECT_EQ(columnShift[5] + columnHasStep[5], 0) << source;
        EXPECT_EQ(columnOffsetY[5], 0.0f) << source;
    }
}

// playMode 0 is the editor. Loading level one from it keeps the editor but still rewinds the
// scroll, start column and lives.
TEST_F(LevelsTest, LevelOneFromTheEditorStaysInTheEditor) {
    playMode = 0;
    scrollX = 5000;
    LoadLevel(1);
    EXPECT_EQ(playMode, 0);
    EXPECT_EQ(scrollX, 0);
    EXPECT_EQ(startColumn, 41);
    EXPECT_EQ(lives, 3);
}

TEST_F(LevelsTest, TheLockKeepsLevelTwo) {
    LoadLevel(2);
    // The lock is set only after level two has loaded. From then on, requests for level one and
    // level three leave level two and its built-in tiles in place.
    levelOneLocked = 1;
    LoadLevel(1);
    EXPECT_EQ(levelNumber, 2);
    EXPECT_EQ(levelTiles[10][2], 50);
    LoadLevel(3);
    EXPECT_EQ(levelNumber, 2);
}

TEST_F(LevelsTest, ARejectedLevelTwoFileKeepsTheTilesAndRefusesToSaveThem) {
    // For a file that is not a level, LoadLevel(2) still sets the number to 2, keeps the tile
    // already at row 12 of column 21 and disables saving.
    std::ofstream("c64_level02.txt") << "not a level\r\n";
    int tile = levelTiles[12][21];
    LoadLevel(2);
    EXPECT_EQ(levelNumber, 2);
    EXPECT_EQ(levelTiles[12][21], tile);
    EXPECT_EQ(LevelSaveAllowed(), 0);
}

}  // namespace
