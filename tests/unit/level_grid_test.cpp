/*
 * Checks the level grid: how EnsureColumns widens every per-column array together, that growth
 * keeps old cells and clears new ones, which tile ids each class predicate accepts, how floor and
 * surface heights come from a column's tiles and vertical offset, and that the catalogue has one
 * name per tile. Each test starts from ResetGameState and a freshly allocated grid.
 */
#include <gtest/gtest.h>

#include "game/level_grid.h"
#include "game/startup.h"

namespace {

class LevelGridTest : public ::testing::Test {
protected:
    // Looping tests also call SetUp to start each case over, so the three per-column vectors are
    // resized to INITIAL_COLUMNS here, before AllocateLevelGrid.
    void SetUp() override {
        ResetGameState();
        columnShift.assign(INITIAL_COLUMNS, 0);
        columnOffsetY.assign(INITIAL_COLUMNS, 0.0f);
        columnHasStep.assign(INITIAL_COLUMNS, 0);
        AllocateLevelGrid();
    }
};

TEST_F(LevelGridTest, EnsureColumnsGrowsInWholeStepsOf32) {
    struct Case {
        int start, request, expected;
    };
    // A request at or below the current count leaves it unchanged. Above it, the count rises in
    // whole steps of 32: 1837 becomes 1856 (58 × 32), and 129 from 96 becomes 160.
    const Case cases[] = {{64, 10, 64}, {64, 64, 64}, {64, 65, 96},   {64, 96, 96},
                          {64, 97, 128}, {64, 1837, 1856}, {96, 129, 160}};
    for (const Case& c : cases) {
        SetUp();
        EnsureColumns(c.start);
        ASSERT_EQ(columnCount, c.start);
        EnsureColumns(c.request);
        EXPECT_EQ(columnCount, c.expected) << "request " << c.request << " from " << c.start;
        // Every row of tiles and timers, and each per-column vector, must end at the same width as
        // columnCount.
        for (int r = 0; r < GRID_ROWS; r++) {
            EXPECT_EQ((int)levelTiles[r].size(), c.expected);
            EXPECT_EQ((int)cellTimer[r].size(), c.expected);
        }
        EXPECT_EQ((int)columnShift.size(), c.expected);
        EXPECT_EQ((int)columnOffsetY.size(), c.expected);
        EXPECT_EQ((int)columnHasStep.size(), c.expected);
    }
}

TEST_F(LevelGridTest, GrowthKeepsEveryOldValueAndClearsNewColumns) {
    // Values sit in the last old column (63) and in rows 15 and 0, so growing from 64 to 96
    // columns can be seen not to move or lose them.
    levelTiles[3][63] = 21;
    cellTouched[3][63] = 2;
    cellState[15][0] = 3;
    cellTimer[0][10] = 12345;
    columnShift[63] = -64;
    columnOffsetY[63] = -12.5f;
    columnHasStep[63] = 1;
    EnsureColumns(65);
    ASSERT_EQ(columnCount, 96);
    EXPECT_EQ(levelTiles[3][63], 21);
    EXPECT_EQ(cellTouched[3][63], 2);
    EXPECT_EQ(cellState[15][0], 3);
    EXPECT_EQ(cellTimer[0][10], 12345);
    EXPECT_EQ(columnShift[63], -64);
    EXPECT_FLOAT_EQ(columnOffsetY[63], -12.5f);
    EXPECT_EQ(columnHasStep[63], 1);
    // Columns 64 to 95 are the new ones. OR-ing the counters checks all of them against zero at
    // once.
    for (int c = 64; c < 96; c++) {
        for (int r = 0; r < GRID_ROWS; r++) {
            EXPECT_EQ(levelTiles[r][c], TILE_EMPTY);
            EXPECT_EQ(cellTouched[r][c] | cellState[r][c] | cellTimer[r][c], 0);
        }
        EXPECT_EQ(columnShift[c] | columnHasStep[c], 0);
        EXPECT_EQ(columnOffsetY[c], 0.0f);
    }
}

TEST_F(LevelGridTest, PredicatesAnswerZeroOutsideTheTileRange) {
    // Each predicate must answer 0 for negatives, ids past the catalogue and both ends of int.
    int (*const predicates[])(int) = {IsFloorTile,     IsWaterSurfaceTile, IsHazardTile,
                                      IsAnimatedWaterTile, IsDecorationTile, IsWallTile,
                                      IsSolidTile};
    for (auto predicate : predicates)
        for (int id : {-1, -2, 102, 103, 250, -100000, 2147483647, (int)0x80000000})
            EXPECT_EQ(predicate(id), 0) << id;
}

TEST_F(LevelGridTest, PredicatesMatchTheirClasses) {
    // Collects, in ascending order, every id below TILE_COUNT that a predicate accepts, so adding
    // a tile to a class or dropping one changes the list.
    auto members = [](int (*predicate)(int)) {
        std::vector<int> ids;
        for (int id = 0; id < TILE_COUNT; id++)
            if (predicate(id)) ids.push_back(id);
        return ids;
    };
    EXPECT_EQ(members(IsFloorTile), (std::vector<int>{14, 15, 27, 57, 81, 95}));
    EXPECT_EQ(members(IsWaterSurfaceTile), (std::vector<int>{8, 83, 89}));
    EXPECT_EQ(members(IsHazardTile), (std::vector<int>{17, 92}));
    EXPECT_EQ(members(IsAnimatedWaterTile), (std::vector<int>{83, 84, 85, 86}));
    EXPECT_EQ(members(IsDecorationTile), (std::vector<int>{90, 91, 93, 94, 96, 98, 99, 100, 101}));
    EXPECT_EQ(members(IsWallTile), (std::vector<int>{23, 97}));
    EXPECT_EQ(members(IsSolidTile),
              (std::vector<int>{0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 13, 14, 15, 16,
                                18, 19, 23, 24, 26, 27, 28, 29, 33, 34, 44, 53, 54, 57, 59, 60,
                                79, 80, 81, 83, 89, 95, 97}));
}

TEST_F(LevelGridTest, FloorYInColumnUsesTheTopmostThinFloorAndTruncatesTheOffset) {
    EXPECT_EQ(FloorYInColumn(-1), -1);
    EXPECT_EQ(FloorYInColumn(columnCount), -1);
    EXPECT_EQ(FloorYInColumn(5), -1);  // empty column

    // With a thin floor (14) in row 11, the floor is 178 + 11 × 32 − 20 = 510. The column offset
    // is cut toward zero, so −12.7 gives 510 − 12 = 498 and +12.7 gives 522.
    levelTiles[11][5] = 14;
    EXPECT_EQ(FloorYInColumn(5), 510);
    columnOffsetY[5] = -12.7f;
    EXPECT_EQ(FloorYInColumn(5), 498);
    columnOffsetY[5] = 12.7f;
    EXPECT_EQ(FloorYInColumn(5), 522);

    // Rows 5 and 9 both hold thin floors, and the higher one wins: 178 + 5 × 32 − 20 = 318.
    levelTiles[5][6] = 95;
    levelTiles[9][6] = 57;
    EXPECT_EQ(FloorYInColumn(6), 178 + 160 - 20);

    levelTiles[4][7] = 8;   // water surface is no thin floor
    levelTiles[11][7] = 6;  // nor is a solid block
    EXPECT_EQ(FloorYInColumn(7), -1);
}

TEST_F(LevelGridTest, TileSurfaceYKeepsTheOffsetUnrounded) {
    // Unlike FloorYInColumn, the offset is added whole: 530 − 20 − 12.7 = 497.3. A solid block (6)
    // gives its row top, 530, with no 20 px lift, and the empty row 0 gives 178.
    levelTiles[11][5] = 14;
    columnOffsetY[5] = -12.7f;
    EXPECT_FLOAT_EQ(TileSurfaceY(5, 11), 497.3f);
    levelTiles[11][6] = 6;
    EXPECT_FLOAT_EQ(TileSurfaceY(6, 11), 530.0f);
    EXPECT_FLOAT_EQ(TileSurfaceY(6, 0), 178.0f);
}

TEST_F(LevelGridTest, CatalogueNamesEveryTile) {
    // BuildTileCatalogue must run first. The checks cover the count, the first name, one in the
    // middle and the last.
    BuildTileCatalogue();
    ASSERT_EQ((int)tileCatalogue.size(), TILE_COUNT);
    EXPECT_EQ(tileCatalogue[0], "Rampa nera sinistra");
    EXPECT_EQ(tileCatalogue[61], "Inciampo nascosto");
    EXPECT_EQ(tileCatalogue[101], "CS - decorazione (solo grafica)");
}

}  // namespace
