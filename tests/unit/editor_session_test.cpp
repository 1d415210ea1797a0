#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "game/editor.h"
#include "game/level_files.h"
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

// An author's level with a slip in it: F5 must not replace it with whatever the grid holds.
class RejectedLevelTest : public EditorSessionTest {
protected:
    // 42 column lines, CR LF: a floor in rows 11 and 12, nothing else.
    static std::string GoodLevel(int paintedColumn = -1, int paintedRow = -1, int painted = 0) {
        std::string text;
        for (int c = 0; c < 42; c++) {
            for (int r = 0; r < GRID_ROWS; r++) {
                int v = r == 11 ? 6 : r == 12 ? 7 : TILE_EMPTY;
                if (c == paintedColumn && r == paintedRow) v = painted;
                text += (r ? "," : "") + std::to_string(v);
            }
            text += "\r\n";
        }
        return text;
    }
    static void WriteFile(const std::string& name, const std::string& bytes) {
        std::ofstream(name, std::ios::binary) << bytes;
    }
    // Rejected at the first line; each is a way a hand-edited or copied file goes wrong.
    static std::vector<std::string> BadLevels() {
        std::string good = GoodLevel();
        return {
            "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,6,7,-1,-1,-1,-1\r\n" + good.substr(good.find('\n') + 1),
            good.substr(0, 20),  // a copy cut short in its first line
            "",                  // a copy that never got its bytes
            "42,15\r\n",         // a header with the wrong row count
        };
    }
    // Paints tile 0 at column 15, row 3, then F5: the file holds the grid with that cell.
    static void PaintAndSave(const std::string& name) {
        HoldAt(1, 500, 178 + 3 * 32 + 10);
        Press(116);
        EXPECT_EQ(ReadFile(name), GoodLevel(15, 3, 0));
    }
};

TEST_F(RejectedLevelTest, FiveF1PressesThenF5KeepsARejectedLevelOne) {
    for (const std::string& bad : BadLevels()) {
        SetUp();
        SCOPED_TRACE(bad);
        WriteFile("hiscore.dll", bad);
        GameStartup();
        for (int i = 0; i < 5; i++) Press(112);
        ASSERT_EQ(playMode, 0);
        Press(116);  // F5
        EXPECT_EQ(ReadFile("hiscore.dll"), bad);
        EXPECT_EQ(mapSavedUntil, 0);  // no "saved" either

        WriteFile("hiscore.dll", GoodLevel());  // the author mends it
        Press(120);                              // F9
        ASSERT_EQ(levelTiles[11][30], 6);
        PaintAndSave("hiscore.dll");
        EXPECT_GT(mapSavedUntil, 0);
    }
}

TEST_F(RejectedLevelTest, ARejectedLevelTwoIsKeptWhateverLevelOneDid) {
    struct Case {
        const char* name;
        bool levelOneRejected;
    };
    for (Case c : {Case{"level 1 read from the program", false}, {"level 1 rejected too", true}}) {
        for (const std::string& bad : BadLevels()) {
            SetUp();
            SCOPED_TRACE(std::string(c.name) + ": " + bad);
            if (c.levelOneRejected) WriteFile("hiscore.dll", BadLevels()[0]);
            WriteFile("c64_level02.txt", bad);
            GameStartup();
            Press(50);  // 2, in the first seconds of play
            ASSERT_EQ(levelNumber, 2);
            Press(112);  // level 2 opens the editor at once
            ASSERT_EQ(playMode, 0);
            Press(116);
            EXPECT_EQ(ReadFile("c64_level02.txt"), bad);
            if (c.levelOneRejected) {
                EXPECT_EQ(ReadFile("hiscore.dll"), BadLevels()[0]);
            }

            WriteFile("c64_level02.txt", GoodLevel());
            Press(120);
            ASSERT_EQ(levelTiles[11][30], 6);
            PaintAndSave("c64_level02.txt");
        }
    }
}

TEST_F(RejectedLevelTest, ALevelSwitchThatReadsTheFileAllowsF5Again) {
    WriteFile("c64_level02.txt", BadLevels()[0]);
    GameStartup();
    Press(50);
    Press(112);
    WriteFile("c64_level02.txt", GoodLevel());
    Press(50);  // 2 again, in the editor
    ASSERT_EQ(levelTiles[11][30], 6);
    PaintAndSave("c64_level02.txt");
    // Without its file level 2 is built in; saving it creates the file.
    std::remove("c64_level02.txt");
    Press(50);
    Press(116);
    EXPECT_NE(ReadFile("c64_level02.txt"), "");
}

}  // namespace
