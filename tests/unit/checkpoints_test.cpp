#include "game/checkpoints.h"
#include "game/frame.h"
#include "game/hits.h"
#include "game/score.h"
#include "game/startup.h"
#include "player_fixture.h"

namespace {

// Form 0 (84 x 150) standing at scroll 0: the centre is world x 683 (column 21), the picture's
// top 214 below fieldTop, so the touch band covers rows (214 + 20) / 32 = 7 to (364 - 10) / 32
// = 11 of column 21.
class CheckpointTest : public PlayerTest {
protected:
    static void Checkpoint(int column, int row) { levelTiles[row][column] = TILE_CHECKPOINT; }
    static int WarpTargetScroll(int column) { return column * 32 + 16 - 683; }
    static std::vector<std::string> LivePopups() {
        std::vector<std::string> texts;
        for (int i = 0; i < POPUP_SLOTS; i++)
            if (popupTime[i] != 0) texts.push_back(popupText[i]);
        return texts;
    }
    // Steps the warp to its end; the number of steps it took.
    static int RunWarp() {
        int steps = 0;
        while (warping && steps < 1000) {
            UpdateWarp();
            steps++;
        }
        return steps;
    }
};

TEST_F(CheckpointTest, TheTouchBandIsTheCentreColumnFromTwentyBelowTheTopToTenAboveTheFeet) {
    struct Case {
        const char* what;
        int scroll, jump;
        float y;
        int column, row;
        int touched;
    };
    const Case cases[] = {
        {"inside", 0, 0, 0, 21, 9, 1},
        {"first row", 0, 0, 0, 21, 7, 1},
        {"row above the band", 0, 0, 0, 21, 6, 0},
        {"last row", 0, 0, 0, 21, 11, 1},
        {"neighbour columns are not tested", 0, 0, 0, 20, 9, 0},
        {"right neighbour", 0, 0, 0, 22, 9, 0},
        {"centre at the column's last pixel", 20, 0, 0, 21, 9, 1},
        {"centre one pixel into the next column", 21, 0, 0, 21, 9, 0},
        {"a jump of 10 keeps the top on row 7", 0, 10, 0, 21, 6, 0},
        {"a jump of 11 lifts the top into row 6", 0, 11, 0, 21, 6, 1},
        {"a jump of 2 keeps the bottom on row 11", 0, 2, 0, 21, 11, 1},
        {"a jump of 3 lifts the bottom off row 11", 0, 3, 0, 21, 11, 0},
        {"playerY truncates toward zero", 0, 0, -10.5f, 21, 6, 0},
        {"a whole playerY one pixel higher", 0, 0, -11, 21, 6, 1},
        {"a centre at x -31 still tests column 0", -714, 0, 0, 0, 9, 1},
        {"a centre at x -32 tests nothing", -715, 0, 0, 0, 9, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        scrollX = c.scroll;
        jumpHeight = c.jump;
        playerY = c.y;
        Checkpoint(c.column, c.row);
        CheckCheckpointTouch();
        EXPECT_EQ(checkpointSet, c.touched) << c.what;
        EXPECT_EQ(respawnKind, c.touched) << c.what;
        EXPECT_EQ(PlaysOf("ankh.wav"), c.touched) << c.what;
        if (c.touched) {
            EXPECT_EQ(checkpointColumn, c.column) << c.what;
            EXPECT_EQ(checkpointRow, c.row) << c.what;
            EXPECT_EQ(checkpointScrollX, c.scroll) << c.what;
            EXPECT_EQ(checkpointPlayerY, c.y) << c.what;
        } else {
            EXPECT_EQ(touchedCheckpointColumn, -1) << c.what;
        }
    }
}

TEST_F(CheckpointTest, OnlyANewCheckpointSoundsAndMovesTheRespawnPoint) {
    Checkpoint(21, 10);
    Checkpoint(30, 10);
    for (int i = 0; i < 20; i++) CheckCheckpointTouch();
    EXPECT_EQ(PlaysOf("ankh.wav"), 1);
    EXPECT_EQ(touchedCheckpointColumn, 21);

    scrollX = 100;  // between the two
    CheckCheckpointTouch();
    EXPECT_EQ(touchedCheckpointColumn, -1);
    EXPECT_EQ(touchedCheckpointRow, -1);

    // A rune saved meanwhile; walking back into the same checkpoint takes over again quietly.
    respawnKind = 2;
    scrollX = 0;
    CheckCheckpointTouch();
    EXPECT_EQ(respawnKind, 1);
    EXPECT_EQ(PlaysOf("ankh.wav"), 1);

    // Standing in it after the rune keeps the rune.
    respawnKind = 2;
    CheckCheckpointTouch();
    EXPECT_EQ(respawnKind, 2);

    scrollX = 9 * 32;
    playerY = -2;
    CheckCheckpointTouch();
    EXPECT_EQ(PlaysOf("ankh.wav"), 2);
    EXPECT_EQ(respawnKind, 1);
    EXPECT_EQ(checkpointColumn, 30);
    EXPECT_EQ(checkpointScrollX, 288);
    EXPECT_EQ(checkpointPlayerY, -2.0f);
}

TEST_F(CheckpointTest, NoTouchWhileDyingOrFalling) {
    for (int* flag : {&dying, &falling}) {
        SetUp();
        Checkpoint(21, 10);
        *flag = 1;
        CheckCheckpointTouch();
        EXPECT_EQ(checkpointSet, 0);
        EXPECT_EQ(PlaysOf("ankh.wav"), 0);
    }
}

TEST_F(CheckpointTest, TheFifthCountedPlusPressWarps) {
    // One character per frame: '+' the main key, 'k' the keypad key, 'm' five presses of the
    // main key, 'b' both keys, '.' no press; 'd', 'e', 'f' a frame dying, in the editor, in
    // flight; 'D' a press made while dying.
    struct Case {
        const char* script;
        int warped, count;
    };
    const Case cases[] = {
        {"+++++", 1, 0},
        {"++++", 0, 4},
        {"++.+..+.....+", 1, 0},  // no time limit between presses
        {"kkkkk", 1, 0},
        {"m+++", 0, 4},    // presses since the last query count once
        {"++++d+", 0, 1},  // the count starts again
        {"++++e+", 0, 1},
        {"++++f+", 0, 1},
        {"++++D.", 0, 1},  // the press made while dying counts after it
        {"b+++", 0, 4},    // the keypad is read only in a frame without a main-key press...
        {"b+++.", 1, 0},   // ...so its press counts later
    };
    for (const Case& c : cases) {
        SetUp();
        Checkpoint(30, 10);
        for (const char* p = c.script; *p; p++) {
            dying = *p == 'd' || *p == 'D';
            playMode = *p == 'e' ? 0 : 1;
            flightMode = *p == 'f';
            if (*p == '+' || *p == 'b' || *p == 'D') HeadlessPressKey(187);
            if (*p == 'k' || *p == 'b') HeadlessPressKey(107);
            if (*p == 'm')
                for (int i = 0; i < 5; i++) HeadlessPressKey(187);
            CountWarpKey();
        }
        EXPECT_EQ(warping, c.warped) << c.script;
        EXPECT_EQ(warpKeyCount, c.count) << c.script;
        EXPECT_EQ(PlaysOf("tele.wav"), c.warped) << c.script;
    }
}

TEST_F(CheckpointTest, WithNoCheckpointAheadTheKeysOnlyRestartTheCount) {
    Checkpoint(21, 10);  // the player's own column
    Checkpoint(5, 10);
    for (int i = 0; i < 5; i++) {
        HeadlessPressKey(187);
        CountWarpKey();
    }
    EXPECT_EQ(warping, 0);
    EXPECT_EQ(warpKeyCount, 0);
    EXPECT_EQ(PlaysOf("tele.wav"), 0);
    EXPECT_EQ(scrollX, 0);
}

TEST_F(CheckpointTest, TheTargetIsTheTopmostCheckpointOfTheNearestColumnRightOfThePlayer) {
    struct Case {
        const char* what;
        int scroll;
        std::vector<std::pair<int, int>> checkpoints;  // column, row
        int column, row, targetScroll;
    };
    const Case cases[] = {
        {"own column skipped", 0, {{21, 9}, {25, 10}}, 25, 10, WarpTargetScroll(25)},
        {"nearest of several", 0, {{40, 9}, {22, 10}}, 22, 10, WarpTargetScroll(22)},
        {"off screen, topmost row", 0, {{60, 9}, {60, 3}, {61, 0}}, 60, 3, WarpTargetScroll(60)},
        // The centre at x -17: the search starts at column 0, not at -17 / 32 + 1.
        {"left of the level", -700, {{0, 9}}, 0, 9, 0},
        {"centring scroll below 0", -700, {{5, 9}}, 5, 9, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        scrollX = c.scroll;
        for (auto [column, row] : c.checkpoints) Checkpoint(column, row);
        jumpStartTime = TickMilliseconds();
        jumpHeight = 30;
        falling = 1;
        fallDistance = 12;
        WarpToNextCheckpoint();
        ASSERT_EQ(warping, 1) << c.what;
        EXPECT_EQ(warpTargetColumn, c.column) << c.what;
        EXPECT_EQ(warpTargetRow, c.row) << c.what;
        EXPECT_EQ(warpTargetScrollX, c.targetScroll) << c.what;
        EXPECT_EQ(warpStartScrollX, c.scroll) << c.what;
        EXPECT_EQ(jumpStartTime, -1) << c.what;
        EXPECT_EQ(jumpHeight, 0) << c.what;
        EXPECT_EQ(falling, 0) << c.what;
        EXPECT_EQ(fallDistance, 0.0f) << c.what;
        EXPECT_EQ(PlaysOf("tele.wav"), 1) << c.what;
    }
}

TEST_F(CheckpointTest, TheGlideStepsTwentyPixelsWhileThePlayerHopsAndSpins) {
    Checkpoint(25, 10);
    scrollX = WarpTargetScroll(25) - 50;
    WarpToNextCheckpoint();
    std::vector<int> scrolls;
    while (warping && scrolls.size() < 10) {
        UpdateWarp();
        scrolls.push_back(scrollX);
        if (warping) {
            EXPECT_EQ(warpSpin, 22.0f * scrolls.size());
        }
    }
    int t = WarpTargetScroll(25);
    EXPECT_EQ(scrolls, (std::vector<int>{t - 30, t - 10, t}));
    EXPECT_EQ(scrollColumn, t / 32);

    // 200 px: the hop is a parabola over the path, 100 px high halfway.
    SetUp();
    Checkpoint(25, 10);
    scrollX = WarpTargetScroll(25) - 200;
    WarpToNextCheckpoint();
    std::vector<float> hops;
    for (int i = 0; i < 5; i++) {
        UpdateWarp();
        hops.push_back(warpHop);
    }
    EXPECT_NEAR(hops[0], 36.0f, 1e-3);
    EXPECT_NEAR(hops[1], 64.0f, 1e-3);
    EXPECT_NEAR(hops[4], 100.0f, 1e-3);

    // The spin wraps past 360.
    const std::pair<float, float> spins[] = {{352, 14}, {338, 0}, {337, 359}};
    for (auto [before, after] : spins) {
        warpSpin = before;
        UpdateWarp();
        EXPECT_EQ(warpSpin, after) << before;
    }

    // Gliding toward the level's end grows the grid ahead of the view.
    SetUp();
    int last = columnCount - 1;
    Checkpoint(last, 10);
    scrollX = WarpTargetScroll(last) - 200;
    WarpToNextCheckpoint();
    for (int i = 0; i < 100 && warping; i++) {
        UpdateWarp();
        ASSERT_GE(columnCount, scrollColumn + visibleColumns + 2) << scrollX;
    }
}

TEST_F(CheckpointTest, AWarpFromItsTargetScrollEndsInTheFirstStepWithoutAHop) {
    Checkpoint(5, 9);
    scrollX = -700;  // the target scroll is clamped to 0
    WarpToNextCheckpoint();
    scrollX = 0;
    warpStartScrollX = 0;
    UpdateWarp();
    EXPECT_EQ(warping, 0);
    EXPECT_EQ(warpHop, 0.0f);
    EXPECT_EQ(checkpointColumn, 5);
}

TEST_F(CheckpointTest, ArrivalMakesTheTargetTheRespawnAndTouchedCheckpoint) {
    struct Case {
        const char* what;
        int floorRow;  // -1: a gap under the target
        float playerYAfter;
    };
    const Case cases[] = {
        {"floor in row 10", 10, 178 + 320 - 20 - 542},
        {"floor in row 12", 12, 0},
        {"no floor keeps playerY", -1, -8},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.floorRow >= 0)
            Ground(30, c.floorRow);
        else
            Gap(30, 30);
        Checkpoint(30, 9);
        playerY = -8;
        respawnKind = 2;
        WarpToNextCheckpoint();
        RunWarp();
        EXPECT_EQ(scrollX, WarpTargetScroll(30)) << c.what;
        EXPECT_EQ(checkpointScrollX, scrollX) << c.what;
        EXPECT_EQ(checkpointSet, 1) << c.what;
        EXPECT_EQ(checkpointColumn, 30) << c.what;
        EXPECT_EQ(checkpointRow, 9) << c.what;
        EXPECT_EQ(touchedCheckpointColumn, 30) << c.what;
        EXPECT_EQ(touchedCheckpointRow, 9) << c.what;
        EXPECT_EQ(respawnKind, 1) << c.what;
        EXPECT_EQ(playerY, c.playerYAfter) << c.what;
        EXPECT_EQ(checkpointPlayerY, c.playerYAfter) << c.what;
        EXPECT_EQ(warpSpin, 0.0f) << c.what;
        EXPECT_EQ(warpHop, 0.0f) << c.what;
        EXPECT_EQ(LivePopups(), std::vector<std::string>{"+1000 BONUS"}) << c.what;
        EXPECT_EQ(hiddenBonusPoints, 0) << c.what;
        // Standing in the checkpoint it arrived at is no new touch.
        CheckCheckpointTouch();
        EXPECT_EQ(PlaysOf("ankh.wav"), 0) << c.what;
    }
}

TEST_F(CheckpointTest, InTheEditorTheArrivalPopupStandsAtTheCheckpoint) {
    playMode = 0;
    Checkpoint(30, 9);
    WarpToNextCheckpoint();
    RunWarp();
    ASSERT_EQ(LivePopups().size(), 1u);
    EXPECT_EQ(popupX[0], 30 * 32 + 16.0f);
    EXPECT_EQ(popupY[0], 178 + 9 * 32.0f);
}

TEST_F(CheckpointTest, AWarpThroughTheMainLoopCountsEveryColumnPassed) {
    Checkpoint(62, 10);
    for (int i = 0; i < 5; i++) {
        HeadlessPressKey(187);
        GameFrame();
    }
    ASSERT_EQ(warping, 1);
    int frames = 0;
    while (warping && frames < 200) {
        GameFrame();
        frames++;
    }
    EXPECT_EQ(scrollX, WarpTargetScroll(62));
    // The frame of the fifth press already took the first step.
    EXPECT_EQ(frames + 1, (WarpTargetScroll(62) + 19) / 20);
    EXPECT_EQ(furthestColumn, LastVisibleColumn());
    EXPECT_EQ(respawnKind, 1);
}

TEST_F(CheckpointTest, TheSpinnerTurnsAgainstTheWarpAboveAndLeftOfTheLiftedPlayer) {
    TImage spinner = tileImages[TILE_HIDDEN_BONUS];
    warping = 1;
    warpSpin = 30;
    warpHop = 10;
    jumpHeight = 4;
    playerY = -2.5f;
    deathDX = 1.5f;
    HeadlessClearDraws();
    DrawWarpSpinner();
    ASSERT_EQ(HeadlessDraws().size(), 1u);
    const HeadlessDraw& d = HeadlessDraws()[0];
    EXPECT_EQ(d.image, spinner);
    EXPECT_EQ(d.x, 683.0f + 1.5f - 38.0f);
    EXPECT_EQ(d.y, 178.0f + 364 - 150 - 4 + 75 - 10 - 2.5f - 18);
    EXPECT_EQ(d.rotation, -30.0f);
    EXPECT_EQ(d.handleX, 32.0f);
    EXPECT_EQ(d.handleY, 32.0f);
    EXPECT_EQ(d.alpha, 1.0f);
    // Rotation and handle are put back for the next drawing.
    DrawImage(spinner, 0, 0, 0);
    EXPECT_EQ(HeadlessDraws().back().rotation, 0.0f);
    EXPECT_EQ(HeadlessDraws().back().handleX, 0.0f);

    tileImages[TILE_HIDDEN_BONUS] = nullptr;
    HeadlessClearDraws();
    DrawWarpSpinner();
    EXPECT_TRUE(HeadlessDraws().empty());
    tileImages[TILE_HIDDEN_BONUS] = spinner;
}

// The spinner blinks with the player after a hit: it is drawn only on the frames that show the
// player's picture.
TEST_F(CheckpointTest, TheSpinnerIsHiddenWhileTheBlinkingPlayerIs) {
    struct Case {
        const char* what;
        int mode, invulnerable, time;
        bool shown;
    };
    const Case cases[] = {
        {"blinked out", 1, 1, 160 * 700, false},  // (time / 80) even: hidden
        {"blinking, shown", 1, 1, 160 * 700 + 80, true},
        {"not blinking", 1, 0, 160 * 700, true},
        {"the editor does not blink", 0, 1, 160 * 700, true},
    };
    TImage spinner = tileImages[TILE_HIDDEN_BONUS];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        playMode = c.mode;
        HeadlessSetTime(c.time);
        invulnerableUntil = c.invulnerable ? c.time + 2000 : 0;
        warping = 1;
        warpSpin = 44;
        HeadlessClearDraws();
        DrawFrame();
        auto spinners = DrawsWhere(HeadlessDraws(), [&](const HeadlessDraw& d) {
            return d.image == spinner && d.rotation == -44.0f;
        });
        auto players = DrawsWhere(HeadlessDraws(), [](const HeadlessDraw& d) {
            return d.image == CurrentPlayerPicture() && d.rotation == 44.0f;
        });
        EXPECT_EQ(spinners.size(), c.shown ? 1u : 0u);
        EXPECT_EQ(players.size(), c.shown ? 1u : 0u);  // the two go together
    }
}

}  // namespace
