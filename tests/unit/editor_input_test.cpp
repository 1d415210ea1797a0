/*
 * Drives the editor's input handlers with a simulated pointer, mouse buttons and globals on a bare
 * 64-column grid. It covers palette hit-testing, reading the pointer on the 1366x768 canvas,
 * painting and erasing cells, shifting a column, gliding to the next checkpoint, jumping to the
 * level's end and wheel scrolling. Expected values follow the editor's layout: palette cells 42x44
 * on a 44 by 46 px pitch, 32 px field cells from screen y 178, and a view 42 columns wide. Each
 * case resets the grid, scroll or selection it relies on, because the handlers share these
 * globals.
 */
#include "game/editor.h"
#include "game/level_grid.h"
#include "game/player.h"
#include "game_fixture.h"

namespace {

// A bare 64-column grid with the start-up geometry, in the editor.
class EditorInputTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        CreatePoolArrays();
        ResetFieldGeometry();
        AllocateLevelGrid();
        playMode = 0;
    }
    // Coordinates are in canvas pixels, the same space the handlers read.
    static void PointAt(int x, int y) { HeadlessSetMouse(x, y); }
};

TEST_F(EditorInputTest, PaletteHitTestCoversEachCellToItsLastPixel) {
    const int NONE = 55;  // a value no case below selects
    struct Case {
        int x, y, selected;
    } cases[] = {
        {6, 5, 0},      {47, 48, 0},    {48, 20, NONE}, {49, 20, NONE}, {50, 20, 1},
        {47, 49, NONE}, {47, 51, 6},    {5, 5, NONE},   {6, 4, NONE},   {226, 695, 95},
        {267, 738, 95}, {268, 700, NONE}, {226, 739, NONE}, {270, 5, 96}, {269, 5, NONE},
        {311, 240, 101}, {311, 278, 101}, {311, 279, NONE}, {312, 240, NONE}, {270, 300, NONE},
        {226, 143, 23}, {294, 60, 97},
    };
    for (const Case& c : cases) {
        // Reset to NONE before each case, so a miss shows as an unchanged 55.
        selectedTile = NONE;
        PointAt(c.x, c.y);
        PickPaletteTile();
        EXPECT_EQ(selectedTile, c.selected) << "at (" << c.x << ", " << c.y << ")";
    }
}

TEST_F(EditorInputTest, PointerIsReadOnTheCanvasWhateverTheWindowSize) {
    // A window the window manager made half the canvas size, then the full screen.
    for (int full : {0, 1}) {
        fullscreen = full;
        // The same canvas point must map to the same tile at both window sizes.
        OpenGraphics(full ? 1920 : 683, full ? 1080 : 384, full ? 32 : 0, 60, 0, -1, -1);
        SetVirtualResolution(1366, 768);
        PointAt(226, 143);
        EXPECT_EQ(ViewMouseX(), 226) << "fullscreen " << full;
        EXPECT_EQ(ViewMouseY(), 143) << "fullscreen " << full;
        selectedTile = 0;
        PickPaletteTile();
        // (226, 143) is inside cell 23.
        EXPECT_EQ(selectedTile, 23) << "fullscreen " << full;
    }
}

TEST_F(EditorInputTest, PaintingWritesOnlyInsideTheField) {
    const int COLUMNS_IN_VIEW = 42;
    // The expected columns assume the field shows exactly 42 columns.
    ASSERT_EQ(visibleColumns, COLUMNS_IN_VIEW);
    struct Case {
        int scroll, x, y, left, right, column, row;  // column -1: no cell under the pointer
    } cases[] = {
        {100, 318, 178, 1, 0, (318 + 100) / 32, 0},
        {100, 317, 300, 1, 0, -1, 0},
        {0, 1343, 689, 1, 0, 41, 15},  // last pixel of the view, last row
        {0, 1344, 300, 1, 0, -1, 0},
        {0, 500, 177, 1, 0, -1, 0},
        {0, 500, 690, 1, 0, -1, 0},
        {0, 500, 209, 0, 1, 15, 0},  // right erases
        {0, 500, 210, 1, 1, 15, 1},  // left wins with both held
        {0, 500, 300, 0, 0, 15, 3},  // no button: nothing written
        {32 * 40, 767, 300, 1, 0, 63, 3},  // the grid's last column...
        {32 * 40, 768, 300, 1, 0, -1, 0},  // ...and one past it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("scroll " + std::to_string(c.scroll) + " at (" + std::to_string(c.x) + ", " +
                     std::to_string(c.y) + ")");
        AllocateLevelGrid();
        // Every cell gets non-zero marks, so any write anywhere shows.
        for (int r = 0; r < GRID_ROWS; r++)
            for (int col = 0; col < columnCount; col++) {
                levelTiles[r][col] = 7;
                cellTouched[r][col] = 1;
                cellState[r][col] = 2;
                cellTimer[r][col] = 5000;
            }
        scrollX = c.scroll;
        scrollColumn = scrollX / 32;
        selectedTile = 21;
        PointAt(c.x, c.y);
        HeadlessSetMouseDown(1, c.left);
        HeadlessSetMouseDown(2, c.right);
        PaintCellUnderMouse();
        // The column under the pointer is reported even when no button writes.
        EXPECT_EQ(ColumnUnderMouse(), c.column);
        int painted = 0;
        for (int r = 0; r < GRID_ROWS; r++)
            for (int col = 0; col < columnCount; col++) {
                // Only the one cell under the pointer changes, and only with a button held.
                bool target = col == c.column && r == c.row && (c.left || c.right);
                if (!target) {
                    ASSERT_EQ(levelTiles[r][col], 7) << "row " << r << " column " << col;
                    ASSERT_EQ(cellTouched[r][col], 1);
                    ASSERT_EQ(cellState[r][col], 2);
                    ASSERT_EQ(cellTimer[r][col], 5000);
                    continue;
                }
                painted = 1;
                // Painting or erasing also clears the cell's touched mark, state and timer.
                EXPECT_EQ(levelTiles[r][col], c.left ? 21 : TILE_EMPTY);
                EXPECT_EQ(cellTouched[r][col], 0);
                EXPECT_EQ(cellState[r][col], 0);
                EXPECT_EQ(cellTimer[r][col], 0);
            }
        EXPECT_EQ(painted, c.column >= 0 && (c.left || c.right) ? 1 : 0);
        EXPECT_EQ(columnCount, 64);  // painting never grows the grid
    }
}

TEST_F(EditorInputTest, ShiftMovesTilesAndMarksButNotTripStates) {
    const int COLUMN = 20;
    for (int direction : {-1, 1}) {
        SCOPED_TRACE(direction < 0 ? "up" : "down");
        AllocateLevelGrid();
        for (int r = 0; r < GRID_ROWS; r++) {
            for (int c = COLUMN - 1; c <= COLUMN + 1; c++) {
                levelTiles[r][c] = 10 + r;
                cellTouched[r][c] = 1 + r % 2;
                cellState[r][c] = 100 + r;
                cellTimer[r][c] = 1000 + r;
            }
        }
        // Screen x 645 with no scroll is column 20.
        PointAt(COLUMN * 32 + 5, 400);
        ShiftColumn(direction);
        for (int r = 0; r < GRID_ROWS; r++) {
            int from = r - direction;  // the row whose content lands in r
            // The row left open at the edge gets TILE_EMPTY and no touched mark.
            bool edge = from < 0 || from >= GRID_ROWS;
            EXPECT_EQ(levelTiles[r][COLUMN], edge ? TILE_EMPTY : 10 + from) << "row " << r;
            EXPECT_EQ(cellTouched[r][COLUMN], edge ? 0 : 1 + from % 2) << "row " << r;
            // State and timer stay in their rows while tiles and marks move.
            EXPECT_EQ(cellState[r][COLUMN], 100 + r);
            EXPECT_EQ(cellTimer[r][COLUMN], 1000 + r);
            for (int c : {COLUMN - 1, COLUMN + 1}) EXPECT_EQ(levelTiles[r][c], 10 + r);
        }
    }
    // Over the palette there is no column to shift.
    AllocateLevelGrid();
    levelTiles[15][0] = 4;
    // x 100 is over the palette, so nothing is shifted.
    PointAt(100, 400);
    ShiftColumn(-1);
    EXPECT_EQ(levelTiles[15][0], 4);
}

TEST_F(EditorInputTest, CheckpointGlideMovesAtMost2048PixelsAFrameAndGrowsTheGrid) {
    EnsureColumns(256);
    levelTiles[9][250] = TILE_CHECKPOINT;
    scrollX = 933;  // 6400 px short of centring column 250
    scrollColumn = scrollX / 32;
    FindNextCheckpointScroll();
    // 32 * 250 + 16 is the column's centre; less 683, half the view, gives 7333.
    ASSERT_EQ(scrollTarget, 32 * 250 - 683 + 16);
    struct Step {
        int scroll, columns, target;
    } steps[] = {{2981, 256, 7333}, {5029, 256, 7333}, {7077, 288, 7333}, {7333, 288, -1}};
    for (const Step& s : steps) {
        GlideScrollToTarget();
        EXPECT_EQ(scrollX, s.scroll);
        EXPECT_EQ(scrollColumn, s.scroll / 32);
        EXPECT_EQ(columnCount, s.columns);
        EXPECT_EQ(scrollTarget, s.target);
    }
    // With no target left, a further glide leaves the view where it is.
    GlideScrollToTarget();
    EXPECT_EQ(scrollX, 7333);

    // The checkpoint now sits at the centre column: P finds nothing beyond it, and cancels.
    scrollTarget = 9000;
    FindNextCheckpointScroll();
    EXPECT_EQ(scrollTarget, -1);

    // The glide never goes back.
    scrollTarget = 100;
    GlideScrollToTarget();
    EXPECT_EQ(scrollX, 7333);
    EXPECT_EQ(scrollTarget, -1);
}

TEST_F(EditorInputTest, NextCheckpointStartsRightOfTheCentreColumn) {
    // View at 0: the centre column is 21, the search starts at 22.
    levelTiles[3][21] = TILE_CHECKPOINT;
    levelTiles[3][22] = TILE_CHECKPOINT;
    FindNextCheckpointScroll();
    // 704 + 16 - 683 = 37, so the checkpoint in column 21 is skipped.
    EXPECT_EQ(scrollTarget, 32 * 22 - 683 + 16);
    GlideScrollToTarget();  // a near target is reached in one step
    EXPECT_EQ(scrollX, 37);
    EXPECT_EQ(scrollTarget, -1);

    scrollX = 0;
    levelTiles[3][21] = levelTiles[3][22] = TILE_EMPTY;
    // A checkpoint in any row counts, here the bottom row of the last column.
    levelTiles[15][63] = TILE_CHECKPOINT;
    FindNextCheckpointScroll();
    EXPECT_EQ(scrollTarget, 32 * 63 - 683 + 16);
}

TEST_F(EditorInputTest, EndPutsTheLastUsedColumnAtTheRightEdge) {
    struct Case {
        int lastUsed, scroll;
    } cases[] = {{-1, 0}, {10, 0}, {41, 0}, {42, 32}, {100, 1888}, {63, 22 * 32}};
    for (const Case& c : cases) {
        AllocateLevelGrid();
        EnsureColumns(128);
        if (c.lastUsed >= 0) {
            levelTiles[15][c.lastUsed] = 0;  // tile 0 counts as used
            // A tile in an earlier column checks that the rightmost used column is chosen.
            levelTiles[2][c.lastUsed / 2] = 5;
        }
        // A stale scroll and target are set first; the scroll must be replaced and the target
        // kept.
        scrollX = 777;
        scrollTarget = 4000;
        ScrollToLevelEnd();
        EXPECT_EQ(scrollX, c.scroll) << "last used " << c.lastUsed;
        EXPECT_EQ(scrollColumn, c.scroll / 32);
        EXPECT_EQ(scrollTarget, 4000);
        EXPECT_EQ(columnCount, 128);
    }
}

TEST_F(EditorInputTest, WheelScrollClampsAtTheStartAndGrowsTheGridAhead) {
    ScrollByColumns(6);  // two notches toward the user
    // One column is 32 px.
    EXPECT_EQ(scrollX, 192);
    EXPECT_EQ(scrollColumn, 6);

    scrollX = 64;
    scrollColumn = 2;
    // Three columns back from column 2 would be negative, so it stops at 0.
    ScrollByColumns(-3);
    EXPECT_EQ(scrollX, 0);
    EXPECT_EQ(scrollColumn, 0);

    scrollX = 50;  // an unaligned view keeps its offset
    ScrollByColumns(3);
    EXPECT_EQ(scrollX, 146);
    EXPECT_EQ(scrollColumn, 4);

    // With 64 columns the grid grows once the view's column plus 43 reaches them.
    scrollX = 0;
    scrollColumn = 0;
    // Column 20 plus 43 is 63, still below 64; one more column reaches 64, and the grid grows by
    // 32.
    ScrollByColumns(20);
    EXPECT_EQ(columnCount, 64);
    ScrollByColumns(1);
    EXPECT_EQ(scrollColumn, 21);
    EXPECT_EQ(columnCount, 96);
}

}  // namespace
