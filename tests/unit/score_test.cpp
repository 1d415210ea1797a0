/*
 * Tests the score and its displays. UpdateScore adds the columns passed beyond the start to every
 * points counter, gives one extra life per run at 10000, and writes a new best to highscore.log.
 * LoadBestScore reads that file back leniently. Score popups take slots, sit over the player, ship
 * or editor cell, then rise, fade and free their slot on a fixed schedule. The fixture restarts
 * the game with the clock at 100000 ms for every test, and for every row of the table tests.
 */
#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/checkpoints.h"
#include "game/hits.h"
#include "game/images.h"
#include "game/pickups.h"
#include "game/player.h"
#include "game/run_reset.h"
#include "game/score.h"
#include "game/ship.h"
#include "game/sound.h"
#include "game/startup.h"
#include "game_fixture.h"
#include "platform/internal.h"

namespace {

class ScoreTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        GameStartup();
        HeadlessSetTime(100000);
    }
    static std::string FileText(const char* path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void WriteFile(const char* path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    // Counts recorded plays of the one-up sound, so a test can check that the bonus life played it
    // exactly once.
    static int OneUpPlays() {
        int n = 0;
        for (const HeadlessPlay& p : HeadlessPlays()) n += p.sound == oneUpSound;
        return n;
    }
};

TEST_F(ScoreTest, TheScoreIsTheDistanceAndEveryCounter) {
    ASSERT_EQ(startColumn, 41);
    int* counters[] = {&chicoryPoints, &shoePoints, &powerUpPoints, &flyerTilePoints, &arrowPoints,
                       &walkerPoints, &hiddenBonusPoints, &hiddenTripPoints};
    int expected = 0;
    // Counters 10, 20, 40 and so on up to 1280 add to 2550; the distance adds 10 more.
    for (int i = 0; i < 8; i++) expected += *counters[i] = 10 << i;
    scrollX = 10 * 32;  // ten new columns: the last visible one is 51
    UpdateScore();
    EXPECT_EQ(score, expected + 10);
    EXPECT_EQ(furthestColumn, 51);
    // Furthest x is the scroll plus 683: 320 + 683 = 1003.
    EXPECT_EQ(furthestX, 320 + 683);
    // Walking back gives nothing back.
    scrollX = 0;
    UpdateScore();
    EXPECT_EQ(score, expected + 10);
    EXPECT_EQ(furthestX, 320 + 683);
}

TEST_F(ScoreTest, PassingNineThousandNineHundredNinetyNineGivesOneLifePerRun) {
    lives = 3;
    const int oneUps = OneUpPlays();
    // With scrollX at 0 there is no distance, so the score equals chicoryPoints, and 10000 is the
    // first value that gives the life.
    chicoryPoints = 9999;
    UpdateScore();
    EXPECT_EQ(lives, 3);
    chicoryPoints = 10000;
    UpdateScore();
    EXPECT_EQ(lives, 4);
    EXPECT_EQ(bonusLifeGiven, 1);
    EXPECT_EQ(extraLifeTime, TickMilliseconds());
    EXPECT_EQ(OneUpPlays(), oneUps + 1);
    // Raising the score further gives no second life in the same run, because bonusLifeGiven stays
    // set.
    chicoryPoints = 25000;
    UpdateScore();
    EXPECT_EQ(lives, 4);
    // A respawn keeps the life given; a new run can give it again.
    ResetRun(1);
    UpdateScore();
    EXPECT_EQ(lives, 4);
    ResetRun(0);
    EXPECT_EQ(bonusLifeGiven, 0);
    chicoryPoints = 10000;
    UpdateScore();
    EXPECT_EQ(lives, 5);
}

TEST_F(ScoreTest, ANewBestIsWrittenWholeOrNotAtAll) {
    chicoryPoints = 1234;
    UpdateScore();
    EXPECT_EQ(bestScore, 1234);
    // The best is stored as decimal text ending in CR LF.
    EXPECT_EQ(FileText("highscore.log"), "1234\r\n");
    EXPECT_FALSE(std::filesystem::exists("highscore.log.tmp"));

    // A failing write keeps the old file and leaves no temporary behind; the best stays in memory.
    SetWriteFailureAfter(2);
    chicoryPoints = 56789;
    UpdateScore();
    EXPECT_EQ(bestScore, 56789);
    EXPECT_EQ(FileText("highscore.log"), "1234\r\n");
    EXPECT_FALSE(std::filesystem::exists("highscore.log.tmp"));

    // The next improvement tries again.
    SetWriteFailureAfter(-1);
    chicoryPoints = 56790;
    UpdateScore();
    EXPECT_EQ(FileText("highscore.log"), "56790\r\n");

    // Not beating the best writes nothing.
    std::filesystem::remove("highscore.log");
    chicoryPoints = 100;
    UpdateScore();
    EXPECT_FALSE(std::filesystem::exists("highscore.log"));
}

// Parsing skips leading blanks, reads leading digits from the first line only, gives 0 for no
// digits, a minus sign, an empty file, no file or a directory, and clamps an overflow to INT_MAX.
TEST_F(ScoreTest, TheBestScoreFileIsReadWhateverItHolds) {
    struct Case {
        const char* what;
        const char* text;  // null: no file; "/": a directory
        int best;
    };
    const Case cases[] = {
        {"blanks around", "  1234 \t\r\n", 1234},
        {"a second line", "12\r\n34\r\n", 12},
        {"digits then letters", "77abc", 77},
        {"letters", "abc\r\n", 0},
        {"zero", "0\r\n", 0},
        {"negative", "-5\r\n", 0},
        {"overflowing", "99999999999999999999\r\n", INT_MAX},
        {"empty", "", 0},
        {"no file", nullptr, 0},
        {"a directory", "/", 0},
    };
    for (const Case& c : cases) {
        SetUp();
        // remove_all also clears the directory that the "a directory" row leaves, so each row
        // plants its own file.
        std::filesystem::remove_all("highscore.log");
        if (c.text && std::string(c.text) == "/")
            std::filesystem::create_directory("highscore.log");
        else if (c.text)
            WriteFile("highscore.log", c.text);
        // Zeroing first means the expectation measures only what LoadBestScore reads.
        bestScore = 0;
        LoadBestScore();
        EXPECT_EQ(bestScore, c.best) << c.what;
    }
}

TEST_F(ScoreTest, TheStartUpReadsTheBestScore) {
    WriteFile("highscore.log", "4321\r\n");
    GameStartup();
    EXPECT_EQ(bestScore, 4321);
}

TEST_F(ScoreTest, PopupsTakeTheFirstFreeSlotAndReuseSlotZeroWhenFull) {
    playMode = 0;
    // Every slot is filled 10 ms apart, so slot 1 is the oldest live slot once slot 0 is reused.
    for (int i = 0; i < POPUP_SLOTS; i++) {
        SpawnScorePopup((float)i, 300, StringFromInt(i));
        HeadlessAdvanceTime(10);
    }
    SpawnScorePopup(500, 300, "33rd");
    EXPECT_EQ(popupText[0], "33rd");
    EXPECT_EQ(popupX[0], 500.0f);
    EXPECT_EQ(popupText[1], "1");
    // Slot 1 was spawned 10 ms after slot 0 and is free 950 ms after its own spawn.
    const int slotOneTime = popupTime[1];
    // At 949 ms every slot is still live, so "late" falls back to slot 0 again; at 950 ms slot 1
    // is free and is taken first.
    HeadlessSetTime(slotOneTime + 949);
    SpawnScorePopup(600, 300, "late");
    EXPECT_EQ(popupText[0], "late");
    HeadlessSetTime(slotOneTime + 950);
    SpawnScorePopup(700, 300, "later");
    EXPECT_EQ(popupText[1], "later");
}

TEST_F(ScoreTest, PopupsRiseOverThePlayerInPlayAndStayAtTheCellInTheEditor) {
    scrollX = 1000;
    SpawnScorePopupAtCell(40, 5, "+50");
    EXPECT_EQ(popupX[0], 1000.0f + 683);  // the centre of the 84-pixel picture
    // y is 178 + 352 minus the picture height, 150 in form 0.
    EXPECT_EQ(popupY[0], 178.0f + 352 - 150);
    // Form 2 is 152 high; the death offsets and the warp hop move the popup with the picture.
    RaisePowerLevel();
    RaisePowerLevel();
    deathDX = -20.7f;
    deathDY = 10.9f;
    warpHop = 3.5f;
    jumpHeight = 7;
    SpawnScorePopupAtCell(40, 5, "+2500 BONUS");
    // The offsets are cut toward zero: -20.7 becomes -20, 10.9 becomes 10 and 3.5 becomes 3, while
    // the jump height of 7 lifts the popup with the picture.
    EXPECT_EQ(popupX[1], 1000.0f + 683 - 20);
    EXPECT_EQ(popupY[1], 178.0f + 352 + 10 - 152 - 7 - 3);
    deathDX = deathDY = warpHop = 0;
    jumpHeight = 0;
    // Crouching in form 2 uses the crouch picture.
    HeadlessSetKeyDown(40, true);
    SpawnScorePopupAtCell(40, 5, "crouch");
    EXPECT_EQ(popupY[2], 178.0f + 352 - ImageHeight(crouchForm2R));
    HeadlessSetKeyDown(40, false);

    flightMode = 1;
    shipY = 300.5f;
    SpawnScorePopupAtCell(40, 5, "NICE!");
    EXPECT_EQ(popupX[3], (float)(ShipScreenX() + 1000 + ImageWidth(shipFrames[0]) / 2));
    // In flight the popup is centred on the ship and sits 12 above shipY: 300.5 - 12 = 288.5.
    EXPECT_EQ(popupY[3], 288.5f);
    flightMode = 0;

    playMode = 0;
    SpawnScorePopupAtCell(40, 5, "+50");
    // In the editor it marks the cell's centre column and top row: x 40*32 + 16, y 178 + 5*32.
    EXPECT_EQ(popupX[4], 40.0f * 32 + 16);
    EXPECT_EQ(popupY[4], 178.0f + 5 * 32);
}

TEST_F(ScoreTest, PopupsFadeWithinAbout528MsAndAreFreedAt950) {
    playMode = 0;
    scrollX = 200;
    SpawnScorePopup(700, 400, "+100");
    const int spawned = TickMilliseconds();
    const struct {
        int age;
        float alpha, y;
    } steps[] = {{0, 1.0f, 400.0f}, {475, 0.1f, 391.5f}, {527, 1.0f - 1.8f * 527 / 950, 400.0f - 17.0f * 527 / 950},
                 {528, 0.0f, 400.0f - 17.0f * 528 / 950}, {949, 0.0f, 400.0f - 17.0f * 949 / 950}};
    for (const auto& s : steps) {
        HeadlessSetTime(spawned + s.age);
        HeadlessClearDraws();
        DrawScorePopups();
        std::vector<HeadlessDraw> texts =
            DrawsWhere(HeadlessDraws(), [](const HeadlessDraw& d) { return d.kind == HeadlessDrawKind::Text; });
        ASSERT_EQ(texts.size(), 2u) << s.age;
        const HeadlessDraw& shadow = texts[0];
        const HeadlessDraw& text = texts[1];
        EXPECT_EQ(shadow.r + shadow.g + shadow.b, 0) << s.age;
        EXPECT_EQ(text.r + text.g + text.b, 3 * 255) << s.age;
        EXPECT_EQ(text.font, fontLarge) << s.age;
        EXPECT_EQ(shadow.x, text.x + 1) << s.age;
        EXPECT_FLOAT_EQ(text.x, 500.0f - text.w / 2) << s.age;  // world 700 at scroll 200
        EXPECT_FLOAT_EQ(text.y, s.y) << s.age;
        EXPECT_NEAR(text.alpha, s.alpha, 1e-5f) << s.age;
        // Popups are clipped to a view at y 84, 42 tiles (1344) wide and 606 high.
        EXPECT_EQ(std::vector<int>({text.viewX, text.viewY, text.viewW, text.viewH}),
                  std::vector<int>({0, 84, 42 * 32, 178 + 428}))
            << s.age;
        EXPECT_EQ(popupTime[0], spawned) << s.age;
    }
    HeadlessSetTime(spawned + 950);
    HeadlessClearDraws();
    DrawScorePopups();
    EXPECT_TRUE(HeadlessDraws().empty());
    // At 950 ms nothing is drawn and the slot's time is zeroed, which frees it.
    EXPECT_EQ(popupTime[0], 0);
    // The drawing state is put back.
    HeadlessClearDraws();
    // A plain draw afterwards shows full alpha, no font and the whole 1366 by 768 view.
    DrawRect(0, 0, 1, 1);
    const HeadlessDraw& after = HeadlessDraws()[0];
    EXPECT_EQ(after.alpha, 1.0f);
    EXPECT_EQ(after.font, nullptr);
    EXPECT_EQ(std::vector<int>({after.viewX, after.viewY, after.viewW, after.viewH}),
              std::vector<int>({0, 0, 1366, 768}));
}

TEST_F(ScoreTest, WithoutTheFontPopupsAreGlyphTextCentredOnTheirX) {
    fontLarge = nullptr;
    playMode = 0;
    SpawnScorePopup(700.5f, 400, "+5\x01");
    HeadlessClearDraws();
    DrawScorePopups();
    const std::vector<HeadlessDraw>& d = HeadlessDraws();
    ASSERT_EQ(d.size(), 2u);  // the control character is skipped but takes its place
    EXPECT_EQ(d[0].image, glyphAtlas);
    EXPECT_EQ(d[0].frame, '+');
    // Glyphs are 14 wide and the three characters span 42, so drawing starts 21 left of x. The
    // skipped control character still takes its 14.
    EXPECT_EQ(d[0].x, 700.5f - 21);
    EXPECT_EQ(d[1].frame, '5');
    EXPECT_EQ(d[1].x, 700.5f - 7);
}

}  // namespace
