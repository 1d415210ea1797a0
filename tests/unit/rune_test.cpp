/*
 * Tests the rune save file and the touch that writes it. RuneFileTest reads and writes the raw
 * bytes and decodes each one with ScrambleRuneSaveByte at its offset. The tests use that function
 * both to scramble and to unscramble, so applying it twice gives back the original byte. Decoded
 * offset 40 holds the level, 41 to 43 the column in base-99 digits, 44 the row, 45 and 46 the feet
 * height in base-99 digits, and 47 a marker; the rest is filler below 99. RuneTouchTest runs
 * CheckRuneTouch and Step on the player fixture and checks when a touch saves, where it respawns
 * and which message it shows.
 */
#include <filesystem>
#include <fstream>
#include <iterator>

#include "game/checkpoints.h"
#include "game/gates.h"
#include "game/rune.h"
#include "platform/internal.h"
#include "player_fixture.h"

namespace {

class RuneFileTest : public GameTest {
protected:
    // Reads the save file's raw bytes; a file that cannot be opened gives an empty vector.
    static std::vector<uint8_t> ReadRaw() {
        std::ifstream in(RuneSavePath(), std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    // Overwrites the save file with exactly these bytes, so tests can plant a broken file.
    static void WriteRaw(const std::vector<uint8_t>& bytes) {
        std::ofstream out(RuneSavePath(), std::ios::binary | std::ios::trunc);
        out.write((const char*)bytes.data(), (std::streamsize)bytes.size());
    }
    // Unscrambles each byte with its own offset, giving the decoded value that the offsets above
    // describe.
    static std::vector<int> Decoded() {
        std::vector<int> values;
        std::vector<uint8_t> raw = ReadRaw();
        for (size_t i = 0; i < raw.size(); i++) values.push_back(ScrambleRuneSaveByte(raw[i], (int)i));
        return values;
    }
    // The four values that the last successful LoadRuneSave left behind, in the order level,
    // column, row, feet.
    static std::vector<int> Saved() { return {savedRuneLevel, savedRuneColumn, savedRuneRow, savedRuneFeetY}; }
};

TEST_F(RuneFileTest, AWrittenSaveReadsBackWithItsBase99Digits) {
    struct Case {
        int level, column, row, feetY;
        std::vector<int> digits;  // offsets 41 to 46
    };
    // Digits are most significant first. 12345 = 1*9801 + 25*99 + 69 gives 1, 25, 69, and feet 542
    // = 5*99 + 47 gives 5, 47. The second row is the largest accepted column and feet: 98, 98, 98
    // and 98, 98.
    const Case cases[] = {
        {1, 0, 0, 0, {0, 0, 0, 0, 0, 0}},
        {2, 970298, 15, 9800, {98, 98, 98, 15, 98, 98}},
        {1, 12345, 7, 542, {1, 25, 69, 7, 5, 47}},
        {2, 9801, 3, 99, {1, 0, 0, 3, 1, 0}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(WriteRuneSave(c.level, c.column, c.row, c.feetY), 1) << c.column;
        std::vector<int> v = Decoded();
        ASSERT_EQ(v.size(), (size_t)RUNE_SAVE_SIZE) << c.column;
        EXPECT_EQ(v[40], c.level);
        EXPECT_EQ(std::vector<int>(v.begin() + 41, v.begin() + 47), c.digits) << c.column;
        // Spot checks at both ends of each filler run: offsets 0 and 39 before the data, and 48
        // and 57 after it.
        for (int i : {0, 39, 48, 57}) EXPECT_LT(v[i], 99) << i;
        ASSERT_EQ(LoadRuneSave(), 1) << c.column;
        EXPECT_EQ(Saved(), (std::vector<int>{c.level, c.column, c.row, c.feetY}));
    }
    // The write goes through a temporary file, and no temporary may remain once it succeeds.
    EXPECT_FALSE(std::filesystem::exists(RuneSavePath() + ".tmp"));
}

TEST_F(RuneFileTest, TwoWritesOfOneRuneDifferOnlyInTheirFiller) {
    ASSERT_EQ(WriteRuneSave(2, 500, 9, 600), 1);
    std::vector<int> first = Decoded();
    ASSERT_EQ(WriteRuneSave(2, 500, 9, 600), 1);
    std::vector<int> second = Decoded();
    // The filler changes from write to write, while the eight data bytes from 40 to 47 match, so
    // only the data carries meaning.
    EXPECT_NE(std::vector<int>(first.begin(), first.begin() + 40),
              std::vector<int>(second.begin(), second.begin() + 40));
    EXPECT_NE(std::vector<int>(first.begin() + 48, first.end()), std::vector<int>(second.begin() + 48, second.end()));
    EXPECT_EQ(std::vector<int>(first.begin() + 40, first.begin() + 48),
              std::vector<int>(second.begin() + 40, second.begin() + 48));
    // Scrambled: the stored bytes are not the plain digits.
    EXPECT_NE(ReadRaw()[40], 2);
}

TEST_F(RuneFileTest, ArgumentsOutOfRangeWriteNothing) {
    // Each row breaks one bound: level 1 to 2, column 0 to 970298, row 0 to 15, feet 0 to 9800.
    const int cases[][4] = {
        {0, 5, 5, 5}, {3, 5, 5, 5}, {1, -1, 5, 5}, {1, 970299, 5, 5},
        {1, 5, -1, 5}, {1, 5, 16, 5}, {1, 5, 5, -1}, {1, 5, 5, 9801},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WriteRuneSave(c[0], c[1], c[2], c[3]), 0) << c[0] << " " << c[1] << " " << c[2] << " " << c[3];
        // No save has been made in this test, so a refused write must not create the file at all.
        EXPECT_FALSE(std::filesystem::exists(RuneSavePath()));
    }
}

TEST_F(RuneFileTest, ABrokenFileIsRefusedAndTheSavedValuesStay) {
    // Changes the decoded value at an offset, keeping the scrambling.
    auto setDecoded = [](std::vector<uint8_t>& raw, int offset, int value) {
        // Scrambles the wanted decoded value with the offset's own scrambling, so the load sees a
        // well-formed byte holding a bad value.
        raw[offset] = (uint8_t)ScrambleRuneSaveByte(value, offset);
    };
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> spoil;
    };
    // The file is 58 bytes, so both one byte short and one byte long are refused. "plain digits"
    // stores the decoded bytes unscrambled, and "marker" flips one raw bit at offset 47.
    const Case cases[] = {
        {"57 bytes", [](std::vector<uint8_t>& raw) { raw.pop_back(); }},
        {"59 bytes", [](std::vector<uint8_t>& raw) { raw.push_back(raw.back()); }},
        {"empty", [](std::vector<uint8_t>& raw) { raw.clear(); }},
        {"marker", [&](std::vector<uint8_t>& raw) { raw[47] ^= 1; }},
        {"level 3", [&](std::vector<uint8_t>& raw) { setDecoded(raw, 40, 3); }},
        {"level 0", [&](std::vector<uint8_t>& raw) { setDecoded(raw, 40, 0); }},
        {"row 16", [&](std::vector<uint8_t>& raw) { setDecoded(raw, 44, 16); }},
        {"first filler 99", [&](std::vector<uint8_t>& raw) { setDecoded(raw, 0, 99); }},
        {"last filler 255", [&](std::vector<uint8_t>& raw) { setDecoded(raw, 57, 255); }},
        {"column digit 99", [&](std::vector<uint8_t>& raw) { setDecoded(raw, 43, 99); }},
        {"feet digit 99", [&](std::vector<uint8_t>& raw) { setDecoded(raw, 45, 99); }},
        {"plain digits", [&](std::vector<uint8_t>& raw) {
             for (int i = 0; i < RUNE_SAVE_SIZE; i++) raw[i] = (uint8_t)ScrambleRuneSaveByte(raw[i], i);
         }},
    };
    for (const Case& c : cases) {
        // Save A is loaded first; save B is written and then spoiled, so a refused load must leave
        // A's values in place.
        ASSERT_EQ(WriteRuneSave(1, 70, 4, 300), 1);
        ASSERT_EQ(LoadRuneSave(), 1);
        ASSERT_EQ(WriteRuneSave(2, 80, 5, 400), 1);
        std::vector<uint8_t> raw = ReadRaw();
        c.spoil(raw);
        WriteRaw(raw);
        EXPECT_EQ(LoadRuneSave(), 0) << c.what;
        EXPECT_EQ(Saved(), (std::vector<int>{1, 70, 4, 300})) << c.what;
    }
}

// The saved values start at -1 before any load. A directory at the save path makes both the load
// and the write fail.
TEST_F(RuneFileTest, NoFileOrADirectoryIsNoSave) {
    EXPECT_EQ(LoadRuneSave(), 0);
    std::filesystem::create_directory(RuneSavePath());
    EXPECT_EQ(LoadRuneSave(), 0);
    EXPECT_EQ(WriteRuneSave(1, 1, 1, 1), 0);
    EXPECT_EQ(Saved(), (std::vector<int>{-1, -1, -1, -1}));
}

TEST_F(RuneFileTest, AWriteThatFailsMidwayKeepsThePreviousSave) {
    ASSERT_EQ(WriteRuneSave(1, 70, 4, 300), 1);
    // Writes fail after 0, 20 and 57 bytes, covering the first byte through the last. Passing -1
    // turns the failure off again before the checks.
    for (int after : {0, 20, 57}) {
        SetWriteFailureAfter(after);
        EXPECT_EQ(WriteRuneSave(2, 80, 5, 400), 0) << after;
        SetWriteFailureAfter(-1);
        EXPECT_FALSE(std::filesystem::exists(RuneSavePath() + ".tmp")) << after;
        ASSERT_EQ(LoadRuneSave(), 1) << after;
        EXPECT_EQ(Saved(), (std::vector<int>{1, 70, 4, 300})) << after;
    }
}

// The player stands in form 0 (84 x 150) with the feet at 542: at scroll 0 the probe spans
// x 668..698 and y 442..536. The rune picture is 47 x 90.
class RuneTouchTest : public PlayerTest {
protected:
    // Starting at respawn kind 1 lets tests see whether a touch moved it to 2 (rune).
    void SetUp() override {
        PlayerTest::SetUp();
        respawnKind = 1;
    }
    static bool SaveExists() { return std::filesystem::exists(RuneSavePath()); }
};

TEST_F(RuneTouchTest, ARuneTouchesWhenItsPictureMeetsTheProbeEdgesIncluded) {
    struct Case {
        const char* what;
        int column, row, scroll, jump;
        float offset;
        int touched;
    };
    // Horizontally, column c sits at screen x 32c - scroll, and the picture's right end counts as
    // x + 47. Column 22 at scroll 6 starts at 698, the probe's right edge, and at scroll 5 it
    // starts at 699. Column 20 at scroll 19 ends at 668, the probe's left edge, and at scroll 20
    // it ends at 667.
    const Case cases[] = {
        {"under the centre", 21, 11, 0, 0, 0, 1},
        {"left neighbour reaches in", 20, 11, 0, 0, 0, 1},
        {"right edge on the probe", 22, 11, 6, 0, 0, 1},
        {"right edge one short", 22, 11, 5, 0, 0, 0},
        {"left picture edge on the probe", 20, 11, 19, 0, 0, 1},
        {"left picture edge one past", 20, 11, 20, 0, 0, 0},
        {"top on the probe's bottom", 21, 11, 0, 0, 6, 1},
        {"top below the probe", 21, 11, 0, 0, 7, 0},
        {"bottom on the probe's top", 21, 6, 0, 0, -18, 1},
        {"bottom above the probe", 21, 6, 0, 0, -19, 0},
        {"rune in the floor row", 21, 12, 0, 0, 0, 0},
        {"a jump lifts the probe off", 21, 11, 0, 40, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        scrollX = c.scroll;
        jumpHeight = c.jump;
        levelTiles[c.row][c.column] = TILE_RUNE;
        columnOffsetY[c.column] = c.offset;
        CheckRuneTouch();
        EXPECT_EQ(SaveExists(), c.touched == 1) << c.what;
        EXPECT_EQ(lastRuneColumn, c.touched ? c.column : -1) << c.what;
    }
}

TEST_F(RuneTouchTest, ATouchSavesTheRuneAndMakesItTheRespawnPoint) {
    levelNumber = 2;
    scrollX = 10;
    playerY = -20;
    levelTiles[10][21] = TILE_RUNE;
    CheckRuneTouch();
    ASSERT_EQ(LoadRuneSave(), 1);
    EXPECT_EQ(savedRuneLevel, 2);
    EXPECT_EQ(savedRuneColumn, 21);
    EXPECT_EQ(savedRuneRow, 10);
    // The saved feet height is 542 plus playerY: 542 - 20 = 522.
    EXPECT_EQ(savedRuneFeetY, 522);
    EXPECT_EQ(respawnKind, 2);
    EXPECT_EQ(runeColumn, 21);
    EXPECT_EQ(runeScrollX, 10);
    EXPECT_EQ(runePlayerY, -20.0f);
    // Code 1 is the saved message, shown for 7000 ms from the touch.
    EXPECT_EQ(runeMessageCode, 1);
    EXPECT_EQ(runeMessageUntil, TickMilliseconds() + 7000);
    EXPECT_EQ(lastRuneRow, 10);
}

TEST_F(RuneTouchTest, StayingOnARuneSavesOnceAndLeavingItArmsItAgain) {
    levelTiles[11][21] = TILE_RUNE;
    Step();
    ASSERT_TRUE(SaveExists());
    int shownUntil = runeMessageUntil;
    std::filesystem::remove(RuneSavePath());
    // 500 steps of 16 ms make 8000 ms, so the 7000 ms message has run out. With the file removed,
    // staying on the rune must not write it again.
    for (int i = 0; i < 500; i++) Step(16);  // 8 s on the rune
    EXPECT_FALSE(SaveExists());
    EXPECT_EQ(runeMessageUntil, shownUntil);
    EXPECT_LT(runeMessageUntil, TickMilliseconds());

    // Stepping off the rune clears lastRuneColumn to -1, which lets the next touch save again.
    levelTiles[11][21] = TILE_EMPTY;
    Step();
    EXPECT_EQ(lastRuneColumn, -1);
    levelTiles[11][21] = TILE_RUNE;
    Step();
    EXPECT_TRUE(SaveExists());
    EXPECT_GT(runeMessageUntil, TickMilliseconds());
}

TEST_F(RuneTouchTest, NoSaveInTheEditorInFlightWarpingDeadOrFalling) {
    int* flags[] = {&flightMode, &warping, &dying, &falling, &playMode};
    for (int* flag : flags) {
        SetUp();
        levelTiles[11][21] = TILE_RUNE;
        *flag = flag == &playMode ? 0 : 1;
        CheckRuneTouch();
        EXPECT_FALSE(SaveExists());
        EXPECT_EQ(respawnKind, 1);
        EXPECT_EQ(runeMessageUntil, 0);
    }
}

TEST_F(RuneTouchTest, AFailedSaveShowsTheFolderMessageAndKeepsTheRespawnPoint) {
    levelTiles[11][21] = TILE_RUNE;
    SetWriteFailureAfter(0);
    CheckRuneTouch();
    SetWriteFailureAfter(-1);
    EXPECT_FALSE(SaveExists());
    // Code 2 is the folder message. A failed save leaves both the respawn kind and the rune column
    // untouched.
    EXPECT_EQ(runeMessageCode, 2);
    EXPECT_EQ(runeMessageUntil, TickMilliseconds() + 7000);
    EXPECT_EQ(respawnKind, 1);
    EXPECT_EQ(runeColumn, -1);
    // Still standing there: no second attempt until the rune is left.
    CheckRuneTouch();
    EXPECT_FALSE(SaveExists());
}

}  // namespace
