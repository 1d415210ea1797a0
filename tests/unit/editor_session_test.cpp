#include <algorithm>
#include <fstream>
#include <sstream>

#include "game/editor.h"
#include "game/level_grid.h"
#include "game/player.h"
#include "game_fixture.h"

namespace {

typedef std::vector<int> Column;

// A level author's whole round, driven through the main loop with keys and the mouse.
class EditorSessionTest : public GameTest {
protected:
    static Column ColumnAt(int c) {
        Column column;
        for (int r = 0; r < GRID_ROWS; r++) column.push_back(c < columnCount ? levelTiles[r][c] : TILE_EMPTY);
        return column;
    }
    static std::vector<Column> Grid() {
        std::vector<Column> grid;
        for (int c = 0; c < columnCount; c++) grid.push_back(ColumnAt(c));
        return grid;
    }
    static void ExpectGrid(const std::vector<Column>& expected) {
        for (int c = 0; c < std::max(columnCount, (int)expected.size()); c++) {
            Column want = c < (int)expected.size() ? expected[c] : Column(GRID_ROWS, TILE_EMPTY);
            ASSERT_EQ(ColumnAt(c), want) << "column " << c;
        }
    }
    static std::string ReadFile(const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void Press(int key) {
        HeadlessPressKey(key);
        GameFrame();
    }
    // One frame with the left (1) or right (2) button held over a canvas point.
    static void HoldAt(int button, int x, int y) {
        HeadlessSetMouse(x, y);
        HeadlessSetMouseDown(button, true);
        GameFrame();
        HeadlessSetMouseDown(button, false);
    }
};

TEST_F(EditorSessionTest, PaintShiftSaveAndRereadThroughTheMainLoop) {
    GameStartup();
    for (int i = 0; i < 5; i++) Press(112);  // level 1 opens the editor on the fifth F1
    ASSERT_EQ(playMode, 0);
    ASSERT_EQ(scrollX, 0);

    HeadlessSetMouse(230, 150);  // the palette cell of tile 23
    HeadlessClickMouse(1);
    GameFrame();
    ASSERT_EQ(selectedTile, 23);

    // Three cells: columns 15, 16, 17 at rows 2, 3, 4.
    for (int i = 0; i < 3; i++) HoldAt(1, 500 + 32 * i, 178 + 64 + 32 * i + 10);
    for (int i = 0; i < 3; i++) EXPECT_EQ(levelTiles[2 + i][15 + i], 23) << i;

    Column before = ColumnAt(15);
    HeadlessSetMouse(500, 400);
    HeadlessSetKeyDown(161, true);
    Press(38);  // Shift+Up
    HeadlessSetKeyDown(161, false);
    Column shifted(before.begin() + 1, before.end());
    shifted.push_back(TILE_EMPTY);
    EXPECT_EQ(ColumnAt(15), shifted);

    std::vector<Column> saved = Grid();
    Press(116);  // F5
    int lastUsed = -1;
    for (int c = 0; c < (int)saved.size(); c++)
        for (int v : saved[c])
            if (v != TILE_EMPTY) lastUsed = c;
    std::string expected;
    for (int c = 0; c <= lastUsed; c++) {
        for (int r = 0; r < GRID_ROWS; r++) expected += (r ? "," : "") + std::to_string(saved[c][r]);
        expected += "\r\n";
    }
    EXPECT_EQ(ReadFile("hiscore.dll"), expected);

    HoldAt(2, 532, 178 + 96 + 10);  // erase column 16, row 3
    ASSERT_EQ(levelTiles[3][16], TILE_EMPTY);
    HoldAt(1, 900, 300);  // and paint one more
    int keptScroll = scrollX;
    Press(120);  // F9
    ExpectGrid(saved);
    EXPECT_EQ(scrollX, keptScroll);

    // A new start prefers the saved file to the level built into the program.
    HeadlessReset();
    GameStartup();
    ExpectGrid(saved);
}

}  // namespace
