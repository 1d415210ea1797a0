/*
 * Exercises the level loader and saver through real files in the working directory. LoadLevelText
 * accepts a column layout of sixteen comma-separated values per line, or a header layout whose
 * first line gives a column count and 16. SaveLevel writes the column layout back by way of a
 * temporary file. Helpers build these lines and fill the grid with the marker 7, so a rejected
 * read can be told apart from a successful one. Further tests cover the per-level state a read
 * resets, when saving is refused, and which source each level is read from.
 */
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "game/birds.h"
#include "game/checkpoints.h"
#include "game/gates.h"
#include "game/hidden.h"
#include "game/level_files.h"
#include "game/level_grid.h"
#include "game/pickups.h"
#include "game/player.h"
#include "game/rune.h"
#include "game/run_reset.h"
#include "game/score.h"
#include "game/sky.h"
#include "game/spiders.h"
#include "game/terrain.h"
#include "game_fixture.h"
#include "platform/internal.h"

namespace {

class LevelFilesTest : public GameTest {
protected:
    // Creates the pools, resets the field geometry and allocates the grid, so loads and saves in
    // each test act on a fresh grid.
    void SetUp() override {
        GameTest::SetUp();
        CreatePoolArrays();
        ResetFieldGeometry();
        AllocateLevelGrid();
    }

    // Binary mode keeps CR LF pairs and NUL bytes exactly as given, which the line-ending and junk
    // cases rely on.
    static void WriteFile(const std::string& name, const std::string& bytes) {
        std::ofstream out(name, std::ios::binary);
        out << bytes;
    }
    static std::string ReadFile(const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Joins the values with commas and adds no line end.
    static std::string ColumnLine(std::initializer_list<int> values) {
        std::string line;
        for (int v : values) line += (line.empty() ? "" : ",") + std::to_string(v);
        return line;
    }
    static std::string EmptyColumn() {
        std::string line = "-1";
        for (int i = 1; i < 16; i++) line += ",-1";
        return line;
    }
    // Sixteen values, row 0 first, with one value replaced by raw text.
    static std::string ColumnWith(int row, const std::string& text) {
        std::string line;
        for (int r = 0; r < 16; r++) line += (r ? "," : "") + (r == row ? text : std::string("-1"));
        return line;
    }
    // Fills every cell of the current grid with 7, so AllMarked after a load shows whether the
    // loader left the grid untouched.
    static void Mark() {
        for (int r = 0; r < GRID_ROWS; r++)
            for (int c = 0; c < columnCount; c++) levelTiles[r][c] = 7;
    }
    static bool AllMarked() {
        for (int r = 0; r < GRID_ROWS; r++)
            for (int c = 0; c < columnCount; c++)
                if (levelTiles[r][c] != 7) return false;
        return true;
    }
};

TEST_F(LevelFilesTest, ColumnLayoutConvertsEachValue) {
    struct Case {
        std::string text;
        int expected;
    };
    // Values outside 0 to 101, other than -1, become -1, and so does an overflowing number. Text
    // that does not start a number becomes 0. A leading space, a plus sign and trailing junk are
    // tolerated, and $ reads hex, so $1F is 31.
    const Case cases[] = {{"27", 27},  {" 27", 27}, {"7x", 7},     {"abc", 0},  {"", 0},
                          {"101", 101}, {"102", -1}, {"-2", -1},   {"500", -1}, {"-1", -1},
                          {"0", 0},    {"+5", 5},   {"99999999999", -1}, {"$1F", 31}};
    for (const Case& c : cases) {
        // The value sits in row 4 of the first column, and an empty second column line follows it.
        WriteFile("level.txt", ColumnWith(4, c.text) + "\r\n" + EmptyColumn() + "\r\n");
        LoadLevelText("level.txt");
        EXPECT_EQ(levelTiles[4][0], c.expected) << "'" << c.text << "'";
    }
}

TEST_F(LevelFilesTest, ColumnLayoutLineEndsAndTheEndOfReading) {
    // a holds 1 to 16, so row r of column 0 reads r + 1. b marks its first and last rows with 21
    // and 6 to show that the second column was read.
    std::string a = ColumnLine({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    std::string b = ColumnLine({21, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 6});
    std::string shortLine = ColumnLine({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    struct Case {
        const char* name;
        std::string bytes;
        int columns;  // columns read; the rest of the grid is empty
    };
    // A CR alone inside a line is skipped. A short line, a blank line or a line with a trailing
    // comma ends reading, keeping the columns before it even when valid lines follow.
    const Case cases[] = {
        {"CR LF", a + "\r\n" + b + "\r\n", 2},
        {"LF only", a + "\n" + b + "\n", 2},
        {"no final line end", a + "\r\n" + b, 2},
        {"CR inside a line", "1,2,3,4,5,6,7,\r8,9,10,11,12,13,14,15,16\n" + b + "\n", 2},
        {"short third line", a + "\r\n" + b + "\r\n" + shortLine + "\r\n" + a + "\r\n", 2},
        {"blank line", a + "\r\n\r\n" + a + "\r\n", 1},
        {"trailing comma", a + "\r\n" + a + ",\r\n", 1},
    };
    for (const Case& c : cases) {
        Mark();
        WriteFile("level.txt", c.bytes);
        LoadLevelText("level.txt");
        for (int r = 0; r < 16; r++) EXPECT_EQ(levelTiles[r][0], r + 1) << c.name;
        if (c.columns > 1) {
            EXPECT_EQ(levelTiles[0][1], 21) << c.name;
            EXPECT_EQ(levelTiles[15][1], 6) << c.name;
        }
        // Columns past those read must be -1 rather than the 7 from Mark, so a successful read
        // empties the grid before filling it.
        for (int col = c.columns; col < columnCount; col++)
            for (int r = 0; r < 16; r++) ASSERT_EQ(levelTiles[r][col], -1) << c.name << " col " << col;
    }
}

TEST_F(LevelFilesTest, ALongLevelGrowsTheGridInStepsOf32) {
    std::string bytes;
    // Row 11 of column c holds c % 100, so column 1836 holds 36.
    for (int c = 0; c < 1837; c++) bytes += ColumnWith(11, std::to_string(c % 100)) + "\r\n";
    WriteFile("long.txt", bytes);
    LoadLevelText("long.txt");
    // The grid grows from 64 columns in steps of 32. 1837 columns need 1773 past 64, which rounds
    // up to 1792, giving 1856. columnOffsetY grows with it.
    EXPECT_EQ(columnCount, 1856);
    EXPECT_EQ(levelTiles[11][1836], 36);
    EXPECT_EQ(levelTiles[11][1837], -1);
    EXPECT_EQ((int)columnOffsetY.size(), 1856);
}

TEST_F(LevelFilesTest, HeaderLayoutStoresRowsAsWritten) {
    // In the header layout each line after 3,16 is one row across the columns. Row 0 gets 1, 2, 3
    // and row 1 gets 4, and the empty third line becomes row 2's single value 0.
    WriteFile("header.txt", "3,16\r\n1,2,3\r\n4\r\n\r\n");
    LoadLevelText("header.txt");
    EXPECT_EQ(levelTiles[0][0], 1);
    EXPECT_EQ(levelTiles[0][1], 2);
    EXPECT_EQ(levelTiles[0][2], 3);
    EXPECT_EQ(levelTiles[1][0], 4);
    EXPECT_EQ(levelTiles[1][1], -1);
    EXPECT_EQ(levelTiles[2][0], 0);  // an empty line is one empty value
    EXPECT_EQ(levelTiles[2][1], -1);
    for (int r = 3; r < 16; r++) EXPECT_EQ(levelTiles[r][0], -1);
    // A header of three columns still gets the 64-column minimum grid.
    EXPECT_EQ(columnCount, 64);

    // Only the first 5 pieces of a row are stored. Header values skip the range check, so 250 and
    // -7 stay as written.
    WriteFile("header.txt", "5,16\n1,2,3,4,5,6,7,8\n250,-7\n");
    LoadLevelText("header.txt");
    EXPECT_EQ(levelTiles[0][4], 5);
    EXPECT_EQ(levelTiles[0][5], -1);  // pieces beyond N are ignored
    EXPECT_EQ(levelTiles[1][0], 250);  // kept raw
    EXPECT_EQ(levelTiles[1][1], -7);

    WriteFile("header.txt", "100000,16\n");
    LoadLevelText("header.txt");
    // 100000 columns is accepted. Since 100000 - 64 = 99936 is a multiple of 32, the count needs
    // no rounding.
    EXPECT_EQ(columnCount, 100000 + (32 - (100000 - 64) % 32) % 32);
}

TEST_F(LevelFilesTest, RejectedFilesLeaveTheTilesAsTheyWere) {
    // Each of these is refused: 0 or 100001 columns, a second header value other than 16, or a
    // first line that fits neither layout.
    const std::pair<const char*, std::string> cases[] = {
        {"no columns", "0,16\r\n1,2\r\n"},
        {"too many columns", "100001,16\r\n1,2\r\n"},
        {"second value not 16", "3,15\r\n1,2,3\r\n"},
        {"three values", "1,2,3\r\n"},
        {"fifteen values", "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1\r\n"},
        {"binary junk", std::string("\x01\xff\x00zz\x7f", 6)},
    };
    for (const auto& [name, bytes] : cases) {
        Mark();
        teleportFlash = 1;
        WriteFile("bad.txt", bytes);
        LoadLevelText("bad.txt");
        EXPECT_TRUE(AllMarked()) << name;
        EXPECT_EQ(teleportFlash, 0) << name;  // the portal state goes before the layout is known
    }
    // Nothing at all happens for an empty file, a missing one or a directory.
    Mark();
    teleportFlash = 1;
    WriteFile("empty.txt", "");
    LoadLevelText("empty.txt");
    LoadLevelText("missing.txt");
    mkdir("adir", 0755);
    LoadLevelText("adir");
    // Unlike a rejected file, these three leave even teleportFlash at 1.
    EXPECT_TRUE(AllMarked());
    EXPECT_EQ(teleportFlash, 1);
}

TEST_F(LevelFilesTest, ASuccessfulReadResetsThePerLevelState) {
    scrollX = 3200;  // last visible column 141
    scrollColumn = 100;
    fieldTop = 100;
    columnOffsetY[3] = 5.5f;
    columnShift[3] = 32;
    columnHasStep[3] = 1;
    cellTouched[2][2] = 1;
    cellState[2][2] = 3;
    cellTimer[2][2] = 777;
    levelNumber = 2;
    // Every per-level value is first set to 9, so the read must visibly reset it: this list to 0,
    // the next list to -1, and the kept list not at all.
    int* zeroed[] = {&hiddenTripPoints, &chicoryCount, &hiddenTripCount, &flyerTilePoints,
                     &checkpointSet, &respawnKind, &runeScrollX, &hiddenBonusPoints,
                     &powerUpPoints, &arrowPoints, &speedShoes, &speedBoostUntil, &inWater,
                     &lastWaterCheck, &stepDecayTime};
    for (int* v : zeroed) *v = 9;
    int* unset[] = {&extraLifeTime, &hiddenTripLastColumn, &checkpointColumn, &checkpointRow,
                    &touchedCheckpointColumn, &touchedCheckpointRow, &runeColumn, &runeRow,
                    &stepFlagsUpTo, &stepScanColumn, &stepDecayScrollX};
    for (int* v : unset) *v = 9;
    runePlayerY = walkRemainder = stepShiftY = lastFeetColumnOffset = 9.5f;
    // Left for the callers: the other score counters, the score, lives and progress.
    int* kept[] = {&chicoryPoints, &shoePoints, &walkerPoints, &score, &startColumn,
                   &furthestColumn, &lives};
    for (int* v : kept) *v = 9;
    birdAlive[3] = spiderAlive[2] = 1;
    skyScanColumn = 50;
    dayZone = 1;

    // One empty column is a valid column layout and enough to trigger the full reset.
    WriteFile("level.txt", EmptyColumn() + "\r\n");
    LoadLevelText("level.txt");
    EXPECT_EQ(scrollX, 0);
    EXPECT_EQ(scrollColumn, 0);
    EXPECT_EQ(fieldTop, 178);
    EXPECT_EQ(columnOffsetY[3], 0.0f);
    EXPECT_EQ(columnShift[3], 0);
    EXPECT_EQ(columnHasStep[3], 0);
    EXPECT_EQ(cellTouched[2][2], 0);
    EXPECT_EQ(cellState[2][2], 0);
    EXPECT_EQ(cellTimer[2][2], 0);
    for (size_t i = 0; i < std::size(zeroed); i++) EXPECT_EQ(*zeroed[i], 0) << "zeroed #" << i;
    for (size_t i = 0; i < std::size(unset); i++) EXPECT_EQ(*unset[i], -1) << "unset #" << i;
    for (size_t i = 0; i < std::size(kept); i++) EXPECT_EQ(*kept[i], 9) << "kept #" << i;
    EXPECT_EQ(runePlayerY, 0.0f);
    EXPECT_EQ(walkRemainder, 0.0f);
    EXPECT_EQ(stepShiftY, 0.0f);
    EXPECT_EQ(lastFeetColumnOffset, 0.0f);
    // furthestX is reset to 683, not to 0.
    EXPECT_EQ(furthestX, 683);
    EXPECT_EQ(birdAlive[3], 0);
    EXPECT_EQ(spiderAlive[2], 0);
    // Birds are reset before the view goes back to the start, spiders after.
    EXPECT_EQ(birdScanColumn, 141);
    // With scrollX 3200 the last visible column is 100 + 41 = 141. Once the view is back at 0 it
    // is 0 + 41 = 41.
    EXPECT_EQ(spiderScanColumn, 41);
    EXPECT_EQ(skyScanColumn, -1);
    EXPECT_EQ(dayZone, 0);
    // gridLevel takes the levelNumber in force when the read succeeded.
    EXPECT_EQ(gridLevel, 2);
}

TEST_F(LevelFilesTest, SaveWritesTheColumnLayoutAndReadsBackTheSameTiles) {
    levelTiles[0][0] = 5;
    levelTiles[15][10] = 101;
    levelTiles[7][3] = 0;
    ASSERT_EQ(SaveLevel("saved.txt"), 1);
    std::string bytes = ReadFile("saved.txt");
    std::string expected;
    // Each saved line is one column, rows 0 to 15 joined by commas and ended by CR LF. 42 lines
    // are written even though the last non-empty column here is 10.
    for (int c = 0; c < 42; c++) {
        std::string line;
        for (int r = 0; r < 16; r++) line += (r ? "," : "") + std::to_string(levelTiles[r][c]);
        expected += line + "\r\n";
    }
    EXPECT_EQ(bytes, expected);  // 42 lines: never narrower than the view

    std::vector<int> before[16];
    for (int r = 0; r < 16; r++) before[r] = levelTiles[r];
    Mark();
    LoadLevelText("saved.txt");
    for (int r = 0; r < 16; r++)
        for (int c = 0; c < 64; c++) ASSERT_EQ(levelTiles[r][c], before[r][c]);

    // EnsureColumns grows the grid to at least 1837 columns. With a tile placed in column 1836,
    // the save then holds 1837 lines.
    EnsureColumns(1837);
    levelTiles[2][1836] = 250;  // a raw header value survives saving...
    ASSERT_EQ(SaveLevel("saved.txt"), 1);
    std::string long_ = ReadFile("saved.txt");
    EXPECT_EQ(std::count(long_.begin(), long_.end(), '\n'), 1837);
    LoadLevelText("saved.txt");
    EXPECT_EQ(levelTiles[2][1836], -1);  // ...and reads back as empty
}

TEST_F(LevelFilesTest, MapSavedShowsOnlyAfterASuccessfulSave) {
    HeadlessSetTime(50000);
    ASSERT_EQ(SaveLevel("hiscore.dll"), 1);
    // A save at time 50000 sets mapSavedUntil to 52000 and leaves no .tmp file beside the target.
    EXPECT_EQ(mapSavedUntil, 52000);
    EXPECT_EQ(GetFileType("hiscore.dll.tmp"), 0);
}

TEST_F(LevelFilesTest, AFailedSaveKeepsTheOldFile) {
    WriteFile("hiscore.dll", "old level\r\n");
    levelTiles[0][0] = 3;
    // A write that fails part-way through.
    SetWriteFailureAfter(100);
    EXPECT_EQ(SaveLevel("hiscore.dll"), 0);
    SetWriteFailureAfter(-1);
    EXPECT_EQ(ReadFile("hiscore.dll"), "old level\r\n");
    EXPECT_EQ(GetFileType("hiscore.dll.tmp"), 0);
    EXPECT_EQ(mapSavedUntil, 0);
    // A directory that can't be written to.
    mkdir("locked", 0555);
    WriteFile("locked/level.txt", "old");
    if (access("locked", W_OK) != 0) {  // root writes anywhere
        EXPECT_EQ(SaveLevel("locked/level.txt"), 0);
        EXPECT_EQ(ReadFile("locked/level.txt"), "old");
        EXPECT_EQ(mapSavedUntil, 0);
    }
}

TEST_F(LevelFilesTest, SavingIsRefusedWhileTheGridHoldsAnotherLevel) {
    EXPECT_EQ(LevelSaveAllowed(), 1);  // nothing read yet: an author's own grid
    levelNumber = 1;
    WriteFile("level.txt", EmptyColumn() + "\r\n");
    LoadLevelText("level.txt");
    EXPECT_EQ(LevelSaveAllowed(), 1);
    levelNumber = 2;  // level 2 was asked for and its file was rejected
    WriteFile("bad.txt", "x\r\n");
    LoadLevelText("bad.txt");
    EXPECT_EQ(LevelSaveAllowed(), 0);
    // A later successful read of any file lifts the refusal again.
    LoadLevelText("level.txt");
    EXPECT_EQ(LevelSaveAllowed(), 1);
}

// Only a file that is there and fails to load blocks saving; a missing one has nothing to lose.
TEST_F(LevelFilesTest, SavingIsRefusedOnlyAfterAFileThatIsThereFailsToLoad) {
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* path;
        int allowed;
    };
    const Case cases[] = {
        {"missing file", [] {}, "none.txt", 1},
        {"a directory", [] { mkdir("dir.txt", 0755); }, "dir.txt", 1},
        {"embedded level not registered", [] {}, EMBEDDED_SCHEME "hiscore.dll", 1},
        {"empty file", [] { WriteFile("empty.txt", ""); }, "empty.txt", 0},
        {"embedded level rejected",
         [] {
             // sizeof BAD - 1 leaves out the terminating NUL, so only the text is registered.
             static const char BAD[] = "1,2,3\r\n";
             RegisterEmbeddedFile("hiscore.dll", BAD, sizeof BAD - 1);
         },
         EMBEDDED_SCHEME "hiscore.dll", 0},
        {"a header with too many columns", [] { WriteFile("big.txt", "100001,16\r\n"); }, "big.txt", 0},
    };
    for (const Case& c : cases) {
        // SetUp rebuilds the grid for each case, and a good read then allows saving, so only the
        // case's own load decides the result. An empty file blocks saving even though it leaves
        // the tiles alone.
        SetUp();
        SCOPED_TRACE(c.name);
        levelNumber = 1;
        WriteFile("level.txt", EmptyColumn() + "\r\n");
        LoadLevelText("level.txt");
        ASSERT_EQ(LevelSaveAllowed(), 1);
        c.make();
        LoadLevelText(c.path);
        EXPECT_EQ(LevelSaveAllowed(), c.allowed);
    }
}

TEST_F(LevelFilesTest, LevelSourcesPreferTheLooseFile) {
    RegisterEmbeddedFile("hiscore.dll", "x", 1);
    // With no loose file the embedded copy is the source; once a loose hiscore.dll exists it is
    // preferred.
    EXPECT_EQ(LevelOneSource(), EMBEDDED_SCHEME "hiscore.dll");
    WriteFile("hiscore.dll", EmptyColumn() + "\r\n");
    EXPECT_EQ(LevelOneSource(), "hiscore.dll");
    levelNumber = 2;
    // Level 2's source and save path are both c64_level02.txt, while level 1 saves to the loose
    // hiscore.dll.
    EXPECT_EQ(CurrentLevelSource(), "c64_level02.txt");
    EXPECT_EQ(LevelSavePath(), "c64_level02.txt");
    levelNumber = 1;
    EXPECT_EQ(LevelSavePath(), "hiscore.dll");
}

}  // namespace
