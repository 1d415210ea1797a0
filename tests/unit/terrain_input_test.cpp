#include "game/arrows.h"
#include "game/editor.h"
#include "game/level_files.h"
#include "game/input.h"
#include "game/ship.h"
#include "game/hits.h"
#include "game/levels.h"
#include "game/player_draw.h"
#include "game/run_reset.h"
#include "game/score.h"
#include "game/sound.h"
#include "game/terrain.h"
#include "player_fixture.h"

namespace {

using TerrainTest = PlayerTest;
using InputTest = PlayerTest;

TEST_F(TerrainTest, AStepMarkerLowersEverythingLeftOfItOnceInView) {
    levelTiles[2][100] = TILE_TERRAIN_STEP;
    levelTiles[5][100] = TILE_TERRAIN_STEP;  // one marker however many cells
    playMode = 1;
    scrollX = 32 * (99 - 41);  // last visible column 99
    UpdateTerrainSteps();
    EXPECT_EQ(stepScanColumn, 99);
    EXPECT_EQ(stepShiftY, 0.0f);
    scrollX = 32 * (101 - 41);
    UpdateTerrainSteps();
    EXPECT_EQ(stepShiftY, -32.0f);
    EXPECT_EQ(columnShift[0], 32);
    EXPECT_EQ(columnShift[99], 32);
    EXPECT_EQ(columnShift[100], 0);
    stepDecayScrollX = scrollX;  // standing still from here
    stepDecayTime = TickMilliseconds();
    UpdateColumnOffsets();
    EXPECT_EQ(columnOffsetY[99], 0.0f);
    EXPECT_EQ(columnOffsetY[100], -32.0f);
    // 0.11 px per ms: settled after about 291 ms of frames.
    for (int i = 0; i < 18; i++) {
        HeadlessAdvanceTime(16);
        UpdateColumnOffsets();
    }
    EXPECT_NEAR(stepShiftY, -32.0f + 18 * 16 * 0.11f, 1e-4);
    HeadlessAdvanceTime(16);
    UpdateColumnOffsets();
    EXPECT_EQ(stepShiftY, 0.0f);
    EXPECT_EQ(columnOffsetY[99], 32.0f);
    EXPECT_EQ(columnOffsetY[100], 0.0f);
    // Scrolling back past it undoes it.
    scrollX = 32 * (99 - 41);
    UpdateTerrainSteps();
    EXPECT_EQ(stepShiftY, 32.0f);
    EXPECT_EQ(columnShift[99], 0);
}

// A jump of the view (End in the editor, a warp, a respawn) crosses several markers at once.
TEST_F(TerrainTest, AJumpAcrossSeveralMarkersShiftsEachColumnByTheMarkersRightOfIt) {
    playMode = 1;
    for (int column : {60, 75, 200}) levelTiles[4][column] = TILE_TERRAIN_STEP;
    levelTiles[9][75] = TILE_TERRAIN_STEP;
    UpdateTerrainSteps();  // the view at the start: column 41 scanned
    scrollX = 32 * (300 - 41);
    UpdateTerrainSteps();
    EXPECT_EQ(stepShiftY, -96.0f);
    struct Expect {
        int column, shift;
    };
    for (Expect e : {Expect{0, 96}, {59, 96}, {60, 64}, {74, 64}, {75, 32}, {199, 32}, {200, 0}, {300, 0}})
        EXPECT_EQ(columnShift[e.column], e.shift) << e.column;
    // Back past two of them: the one left in view still counts.
    scrollX = 32 * (70 - 41);
    UpdateTerrainSteps();
    EXPECT_EQ(stepShiftY, -32.0f);
    for (Expect e : {Expect{0, 32}, {59, 32}, {60, 0}, {75, 0}, {200, 0}})
        EXPECT_EQ(columnShift[e.column], e.shift) << e.column;
}

// A hand-made file can fill thousands of columns with markers: the lift stays within a screen
// and settles in seconds, while each column still gets its full shift.
TEST_F(TerrainTest, AWallOfMarkersLiftsTheLevelByAtMostAScreen) {
    playMode = 1;
    EnsureColumns(20000);
    std::fill(levelTiles[0].begin(), levelTiles[0].end(), TILE_TERRAIN_STEP);
    UpdateTerrainSteps();  // column 41 only
    scrollX = 32 * (19999 - 41);
    UpdateTerrainSteps();  // columns 42 to 19999 in one call
    EXPECT_EQ(stepShiftY, -768.0f);
    struct Expect {
        int column, shift;
    };
    for (Expect e : {Expect{19999, 0}, {19998, 32}, {10000, 32 * 9999}, {41, 32 * 19958}, {40, 32 * 19959},
                     {0, 32 * 19959}})
        EXPECT_EQ(columnShift[e.column], e.shift) << e.column;
    stepDecayTime = TickMilliseconds();
    stepDecayScrollX = scrollX;
    for (int i = 0; i < 70; i++) {  // 7 s of 100 ms frames
        HeadlessAdvanceTime(100);
        UpdateColumnOffsets();
    }
    EXPECT_EQ(stepShiftY, 0.0f);
    EXPECT_EQ(columnOffsetY[19998], 32.0f);
    // Back to the start in one call: the shifts undone, the lift the other way, as bounded.
    scrollX = 0;
    UpdateTerrainSteps();
    EXPECT_EQ(stepShiftY, 768.0f);
    for (Expect e : {Expect{0, 32}, {40, 32}, {41, 0}, {19998, 0}})
        EXPECT_EQ(columnShift[e.column], e.shift) << e.column;
}

TEST_F(TerrainTest, DecayTakesTheFasterOfTimeAndScroll) {
    struct Case {
        float shift;
        int ms, scrolled;
        float after;
    };
    const Case cases[] = {{-32, 5000, 0, -21},   // at most 100 ms of frame time
                          {-32, 10, 20, -7},     // 20 px of scroll: 25 px
                          {-3, 50, 0, 0},        // never past 0
                          {32, 10, 0, 30.9f},
                          {-32, -50, 0, -32}};   // a clock going back counts as 0
    for (const Case& c : cases) {
        stepShiftY = c.shift;
        stepDecayTime = TickMilliseconds();
        stepDecayScrollX = scrollX;
        HeadlessAdvanceTime(c.ms);
        scrollX += c.scrolled;
        UpdateColumnOffsets();
        EXPECT_NEAR(stepShiftY, c.after, 1e-4) << c.shift << " " << c.ms << " " << c.scrolled;
    }
}

TEST_F(TerrainTest, FirstScanAfterAReadSkipsWhatIsAlreadyInView) {
    levelTiles[3][20] = TILE_TERRAIN_STEP;
    levelTiles[3][41] = TILE_TERRAIN_STEP;
    scrollX = 0;
    UpdateTerrainSteps();
    EXPECT_EQ(stepScanColumn, 41);
    EXPECT_EQ(stepShiftY, -32.0f);  // column 41 itself is processed, column 20 never
    EXPECT_EQ(columnShift[20], 32);
    EXPECT_EQ(columnShift[19], 32);
}

TEST_F(TerrainTest, ThePlayerRidesTheColumnUnderItsCentre) {
    playMode = 1;
    int column = CentreColumn(scrollX);
    columnOffsetY[column] = 10.0f;
    FollowColumnOffset();
    EXPECT_EQ(playerY, 10.0f);
    columnOffsetY[column] = 10.0005f;  // too small to follow
    FollowColumnOffset();
    EXPECT_EQ(playerY, 10.0f);
    EXPECT_EQ(lastFeetColumnOffset, 10.0f);
    playMode = 0;
    columnOffsetY[column] = 30.0f;
    FollowColumnOffset();
    EXPECT_EQ(playerY, 10.0f);
}

TEST_F(InputTest, F1OpensTheEditorOnTheFifthPressOnLevelOne) {
    for (int i = 1; i <= 4; i++) {
        HeadlessPressKey(112);
        Step();
        EXPECT_EQ(playMode, 1) << i;
    }
    score = 777;
    HeadlessPressKey(112);
    Step();
    EXPECT_EQ(playMode, 0);
    EXPECT_EQ(score, 0);  // the editor starts the run's score again
    EXPECT_EQ(startColumn, 41);
    HeadlessPressKey(112);
    Step();
    EXPECT_EQ(playMode, 1);
    HeadlessPressKey(112);
    Step();
    EXPECT_EQ(playMode, 0);
    EXPECT_EQ(levelOneLocked, 0);

    levelNumber = 2;
    HeadlessPressKey(112);
    Step();
    EXPECT_EQ(levelOneLocked, 1);
    EXPECT_EQ(playMode, 1);
}

TEST_F(InputTest, TestModeEndsADeathAndOnlyWorksInTheEditor) {
    HeadlessPressKey(73);
    Step();
    EXPECT_EQ(godMode, 0);  // in play the press waits...
    playMode = 0;
    dying = 1;
    deathRotation = 40;
    Step();  // ...and acts in the first editor frame
    EXPECT_EQ(godMode, 1);
    EXPECT_EQ(dying, 0);
    EXPECT_EQ(deathRotation, 0.0f);
    HeadlessPressKey(112);
    editorUnlocked = 1;
    Step();
    EXPECT_EQ(playMode, 1);
    EXPECT_EQ(godMode, 0);
}

TEST_F(InputTest, SpaceAndShiftInOneFrameStartOneJump) {
    jumpSound = LoadSound(EMBEDDED_SCHEME "salto.wav", 0);
    HeadlessPressKey(32);
    HeadlessPressKey(160);
    Step();
    EXPECT_GE(jumpStartTime, 0);
    EXPECT_EQ(PlaysOf("salto.wav"), 1);
    EXPECT_EQ(jumpDirection, 0);  // standing still: straight up
    Step();  // the Shift press is read now and starts nothing mid-jump
    EXPECT_EQ(PlaysOf("salto.wav"), 1);
    for (int i = 0; i < 50; i++) Step();
    EXPECT_EQ(jumpStartTime, -1);
    EXPECT_EQ(KeyHitCount(160), 0);
}

TEST_F(InputTest, JumpDirectionFollowsKeysThenFacingThenStillness) {
    struct Case {
        int holdLeft, holdRight, facing, idle, expected;
    };
    const Case cases[] = {{1, 0, 1, 0, -1}, {0, 1, -1, 3, 1}, {1, 1, -1, 0, -1},
                          {0, 0, -1, 2, -1}, {0, 0, 1, 3, 0}};
    for (const Case& c : cases) {
        SetUp();
        scrollX = 3000;
        lastScrollX = scrollX;
        playerFacing = c.facing;
        idleFrames = c.idle;
        Hold(65, c.holdLeft);
        Hold(68, c.holdRight);
        HeadlessPressKey(32);
        UpdateFrame();
        EXPECT_EQ(jumpDirection, c.expected) << c.holdLeft << c.holdRight << c.facing << c.idle;
        Hold(65, false);
        Hold(68, false);
    }
}

TEST_F(InputTest, DeathKeysTakeALifeThenWaitForR) {
    lives = 3;
    dying = 1;
    for (int expected : {2, 1, 0}) {
        HeadlessPressKey(32);
        Step();
        EXPECT_EQ(lives, expected);
        dying = 1;  // killed again
    }
    HeadlessPressKey(32);
    Step();
    EXPECT_EQ(lives, 0);  // no life left: Space does nothing more
    HeadlessPressKey(82);
    Step();
    EXPECT_EQ(lives, 3);
}

TEST_F(InputTest, AShipCrashHoldsEveryKeyFor1600Milliseconds) {
    dying = 1;
    lives = 2;
    shipCrashTime = TickMilliseconds();
    HeadlessPressKey(32);
    HeadlessPressKey(122);
    Step(1599);
    Step(1);  // 1599 ms after the crash: still waiting
    EXPECT_EQ(lives, 2);
    EXPECT_EQ(fullscreen, 0);
    Step();
    EXPECT_EQ(lives, 1);
    EXPECT_EQ(fullscreen, 1);
}

TEST_F(InputTest, LevelKeysOnlyInTheirWindowDuringPlay) {
    // The per-frame handler reads 1 and 2 while the window is open; afterwards their presses
    // wait for the editor.
    HeadlessSetTime(levelKeysUntil);
    HeadlessPressKey(50);
    Step();
    EXPECT_EQ(KeyHitCount(50), 1);  // still unread
}

TEST_F(InputTest, WheelNotchesAreConsumedInPlay) {
    HeadlessWheel(2);
    Step();
    EXPECT_EQ(lastMouseZ, MouseWheelPosition());
    // The notches turned in play don't scroll the editor later.
    scrollX = 960;
    playMode = 0;
    Step();
    EXPECT_EQ(scrollX, 960);
    // In the editor a notch forward goes three columns back toward the start, one back goes on.
    HeadlessWheel(1);
    Step();
    EXPECT_EQ(scrollX, 864);
    HeadlessWheel(-2);
    Step();
    EXPECT_EQ(scrollX, 1056);
    HeadlessWheel(1);
    HeadlessWheel(-1);  // forward and back within one frame: no move
    Step();
    EXPECT_EQ(scrollX, 1056);
}

TEST_F(InputTest, IdleCountStopsAtThree) {
    for (int i = 0; i < 5; i++) Step();
    EXPECT_EQ(idleFrames, 3);
    Hold(39, true);
    Step();
    EXPECT_EQ(idleFrames, 0);
    EXPECT_EQ(lastScrollX, scrollX);
}

TEST_F(TerrainTest, AMarkerFlagOnceComputedOutlastsEditingTheColumn) {
    playMode = 1;
    levelTiles[7][100] = TILE_TERRAIN_STEP;
    scrollX = 32 * (99 - 41);
    UpdateTerrainSteps();
    scrollX = 32 * (100 - 41);
    UpdateTerrainSteps();
    EXPECT_EQ(stepShiftY, -32.0f);
    levelTiles[7][100] = TILE_EMPTY;  // taken out after its flag was computed
    scrollX = 32 * (99 - 41);
    UpdateTerrainSteps();
    EXPECT_EQ(stepShiftY, 0.0f);
    scrollX = 32 * (100 - 41);
    UpdateTerrainSteps();
    EXPECT_EQ(stepShiftY, -32.0f);
    EXPECT_EQ(columnShift[99], 32);

    // Nothing follows the offsets in flight or while dead.
    for (int* flag : {&flightMode, &dying}) {
        SetUp();
        playMode = 1;
        *flag = 1;
        columnOffsetY[CentreColumn(scrollX)] = 12.0f;
        FollowColumnOffset();
        EXPECT_EQ(playerY, 0.0f);
        EXPECT_EQ(lastFeetColumnOffset, 0.0f);
    }
}

TEST_F(InputTest, F9RereadsTheLevelKeepingTheViewAndClearsThePlayersMotion) {
    LoadLevelText(CurrentLevelSource());
    std::vector<IntArray> fromFile(std::begin(levelTiles), std::end(levelTiles));
    for (int r = 0; r < GRID_ROWS; r++) std::fill(levelTiles[r].begin(), levelTiles[r].end(), 27);
    playMode = 0;
    scrollX = 3200;
    scrollTarget = 5000;
    dying = 1;
    knockUpActive = 1;
    deathDX = -100;
    deathDY = 40;
    deathRotation = -60;
    jumpStartTime = TickMilliseconds() - 100;
    jumpHeight = 50;
    walkRemainder = 0.4f;
    wallBumped = 1;
    playerY = -64;
    playerAnimFrame = 2;
    falling = 1;
    fallActive = 1;
    fallDistance = 30;
    fallSpeed = 5;
    arrowAlive[3] = 1;
    arrowSpawnTime[3] = TickMilliseconds();
    HeadlessPressKey(120);
    UpdateFrame();
    EXPECT_EQ(scrollX, 3200);
    EXPECT_EQ(scrollColumn, 100);
    EXPECT_EQ(scrollTarget, -1);
    for (int r = 0; r < GRID_ROWS; r++)
        for (int c = 0; c < (int)fromFile[r].size(); c++)
            ASSERT_EQ(levelTiles[r][c], fromFile[r][c]) << r << "," << c;
    EXPECT_EQ(dying, 0);
    EXPECT_EQ(knockUpActive, 0);
    EXPECT_EQ(deathDX, 0.0f);
    EXPECT_EQ(deathDY, 0.0f);
    EXPECT_EQ(deathRotation, 0.0f);
    EXPECT_EQ(jumpStartTime, -1);
    EXPECT_EQ(jumpHeight, 0);
    EXPECT_EQ(walkRemainder, 0.0f);
    EXPECT_EQ(wallBumped, 0);
    EXPECT_EQ(playerY, 0.0f);
    EXPECT_EQ(playerAnimFrame, 0);
    EXPECT_EQ(falling, 0);
    EXPECT_EQ(fallActive, 0);
    EXPECT_EQ(fallDistance, 0.0f);
    EXPECT_EQ(fallSpeed, 0.0f);
    EXPECT_EQ(arrowAlive[3], 0);

    // Pressed while walking into a wall, the re-read bump forgets the wall: it sounds again.
    SetUp();
    playMode = 0;
    scrollX = 32 * 125 - 8 - 683;  // the walk band's right edge one pixel short of column 125
    levelTiles[10][125] = levelTiles[11][125] = 23;
    ASSERT_EQ(SaveLevel(LevelSavePath()), 1);
    Hold(39, true);
    Step();
    ASSERT_EQ(wallBumped, 1);
    ASSERT_EQ(PlaysOf("urto.wav"), 1);
    Step();
    EXPECT_EQ(PlaysOf("urto.wav"), 1);  // still pressing: no second bump
    HeadlessPressKey(120);
    Step();
    EXPECT_EQ(PlaysOf("urto.wav"), 2);
    EXPECT_EQ(wallBumped, 1);
    Hold(39, false);
}

TEST_F(InputTest, OnlyLeftShiftJumpsAndOnlyWithShiftDoUpAndDownShiftAColumn) {
    jumpSound = LoadSound(EMBEDDED_SCHEME "salto.wav", 0);
    playMode = 0;
    HeadlessPressKey(38);  // Up without Shift: kept for later
    Step();
    Hold(161, true);  // right Shift: no jump, but the waiting Up acts now
    Step();
    EXPECT_EQ(jumpStartTime, -1);
    EXPECT_EQ(KeyHitCount(38), 0);
    Hold(161, false);
    Hold(160, true);
    Step();
    EXPECT_GE(jumpStartTime, 0);
    EXPECT_EQ(PlaysOf("salto.wav"), 1);
    Hold(160, false);
}

}  // namespace
