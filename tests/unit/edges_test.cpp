// Numbers at their edges: each case sits one step either side of where the behaviour turns.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "game/arrows.h"
#include "game/birds.h"
#include "game/flyers.h"
#include "game/hits.h"
#include "game/hud.h"
#include "game/images.h"
#include "game/level_draw.h"
#include "game/level_grid.h"
#include "game/level_files.h"
#include "game/levels.h"
#include "game/pickups.h"
#include "game/player.h"
#include "game/score.h"
#include "game/ship.h"
#include "game/sky.h"
#include "game/spiders.h"
#include "game/startup.h"
#include "game/terrain.h"
#include "game/walkers.h"
#include "player_fixture.h"

namespace {

// The player fixture's level: a thin floor in row 12 everywhere, so with playerY 0 the
// standing line is 542 and a row-12 cell's top lies 20 px below it. The frame-0 pictures are
// 84 wide, so the world centre is scrollX + 683.
using EdgesTest = PlayerTest;

// Only a solid block, in row 12, in each of these columns; nothing else around.
static void BlocksOnly(int first, int last) {
    // Every row of each column from first to last inclusive is emptied first, so the fixture's
    // thin floor and anything else the column held is gone; tile 6 then stands alone in row 12,
    // its top at 562.
    for (int c = first; c <= last; c++) {
        for (int r = 0; r < GRID_ROWS; r++) levelTiles[r][c] = TILE_EMPTY;
        levelTiles[12][c] = 6;
    }
}

TEST_F(EdgesTest, OnGroundWithin5PxOfAFloorAnd22PxOfOtherGround) {
    struct Case {
        const char* what;
        bool floor;
        float playerY;
        int onGround;
    };
    const Case cases[] = {
        {"floor 5 px below", true, -5, 1}, {"floor 6 px below", true, -6, 0},
        {"floor 5 px above", true, 5, 1},  {"floor 6 px above", true, 6, 0},
        {"block 22 px below", false, -2, 1}, {"block 23 px below", false, -3, 0},
        {"block 22 px above", false, 42, 1}, {"block 23 px above", false, 43, 0},
    };
    // The floor cases come first; the block cases then run BlocksOnly over the same columns 15 to
    // 30, which wipes the earlier floors, so each block case sees the block alone.
    for (const Case& c : cases) {
        if (c.floor)
            for (int col = 15; col <= 30; col++) Ground(col, 12);
        else
            BlocksOnly(15, 30);  // block tops at 562
        playerY = c.playerY;
        EXPECT_EQ(IsOnGround(), c.onGround) << c.what;
    }
}

// With d = 562 - (542 + playerY), playerY -28 gives d = 48 and the block's top 562 is returned,
// while -29 gives 49 and -1 (nothing). On the other side, 52 gives d = -32 (found) and 53 gives
// -33 (not found).
TEST_F(EdgesTest, GroundProbeBandRunsFrom32PxAboveTo48PxBelowTheStandingLine) {
    playerFacing = -1;  // the probe under the centre
    BlocksOnly(15, 30);
    struct Case {
        float playerY;
        int ground;
    };
    // d = 562 - (542 + playerY)
    const Case cases[] = {{-28, 562}, {-29, -1}, {52, 562}, {53, -1}};
    for (const Case& c : cases) {
        playerY = c.playerY;
        EXPECT_EQ(GroundYUnderPlayer(), c.ground) << c.playerY;
    }
}

// The block in column 30 covers x 960 to 991. Facing right, the probe sits at centre + 30: centre
// 930 probes 960 (hit), 929 probes 959 (miss), 961 probes 991 (hit), 962 probes 992 (miss). Facing
// left it sits on the centre itself, so 930 misses and 960 hits.
TEST_F(EdgesTest, FacingRightTheGroundProbeLooksExactly30PxAhead) {
    Gap(20, 40);
    levelTiles[12][30] = 6;  // x 960 to 991
    struct Case {
        int centre, facing, ground;
    };
    const Case cases[] = {{930, 1, 562}, {929, 1, -1}, {961, 1, 562}, {962, 1, -1}, {930, -1, -1},
                          {960, -1, 562}};
    for (const Case& c : cases) {
        // Each case sets the scroll so that scrollX + 683, the world centre, equals the case's
        // centre.
        scrollX = ScrollForCentre(c.centre);
        playerFacing = c.facing;
        EXPECT_EQ(GroundYUnderPlayer(), c.ground) << c.centre << " facing " << c.facing;
    }
}

// The water in column 30 covers x 960 to 991. Centre 932 reaches 960 on its right and 931 reaches
// only 959; centre 1019 reaches back to 991 on its left and 1020 only to 992.
TEST_F(EdgesTest, TheWaterProbeReaches28PxEitherSideOfTheCentre) {
    levelTiles[12][30] = 8;  // x 960 to 991
    struct Case {
        int centre;
        bool water;
    };
    const Case cases[] = {{932, true}, {931, false}, {1019, true}, {1020, false}};
    for (const Case& c : cases) {
        scrollX = ScrollForCentre(c.centre);
        EXPECT_EQ(TileUnderFeet() == 8, c.water) << c.centre;
    }
}

TEST_F(EdgesTest, TheTileUnderTheFeetLiesBetween48PxAboveAnd40PxBelow) {
    // At scroll 0 the centre is x 683, which lies in column 21 (672 to 703).
    levelTiles[12][21] = 8;  // under the centre at scroll 0; its top 562
    struct Case {
        float playerY;
        bool water;
    };
    // u = 562 - (542 + playerY)
    const Case cases[] = {{-20, true}, {-21, false}, {68, true}, {69, false}};
    // With u = 562 - (542 + playerY), playerY -20 gives u = 40 (water found) and -21 gives 41 (not
    // found). playerY 68 gives u = -48, a top 48 px above the line (found), and 69 gives -49 (not
    // found).
    for (const Case& c : cases) {
        playerY = c.playerY;
        EXPECT_EQ(TileUnderFeet() == 8, c.water) << c.playerY;
    }
}

// The editor shows and tests every column unshifted; only play applies the offsets.
TEST_F(EdgesTest, TheEditorAppliesNoColumnOffset) {
    levelTiles[12][21] = 8;
    // The water's top moves to 562 + 30 = 592 here, 50 px below the line and past the 40 px reach,
    // so only the editor, which ignores the offset, still finds it.
    columnOffsetY[21] = 30;  // in play the water's top sinks to 50 px below the line
    playMode = 1;
    EXPECT_NE(TileUnderFeet(), 8);
    playMode = 0;
    EXPECT_EQ(TileUnderFeet(), 8);

    columnOffsetY[21] = 32;
    // Going from a followed offset of 0 to 32 must move playerY by the full 32, but only in play.
    lastFeetColumnOffset = 0;
    playerY = 0;
    FollowColumnOffset();
    EXPECT_EQ(playerY, 0.0f);  // the editor doesn't ride the column
    playMode = 1;
    FollowColumnOffset();
    EXPECT_EQ(playerY, 32.0f);
    // Changes of a thousandth of a pixel or less are not followed.
    columnOffsetY[21] = 32.0005f;
    FollowColumnOffset();
    EXPECT_EQ(playerY, 32.0f);
    EXPECT_EQ(lastFeetColumnOffset, 32.0f);
    columnOffsetY[21] = 32.0015f;
    FollowColumnOffset();
    EXPECT_NEAR(playerY, 32.0015f, 1e-5f);
    EXPECT_EQ(lastFeetColumnOffset, 32.0015f);
}

// A tile is drawn at y 178 + 32 × row, less its own lift, plus the column offset in play only, cut
// to a whole pixel: row 4 gives 178 + 128, and the 7.6 offset adds 7. Tile 40 sits 100 px above
// its cell in both modes.
TEST_F(EdgesTest, EveryPassOfTheLevelDrawsTheOffsetInPlayOnly) {
    Gap(0, 60);
    furthestX = 100000;  // the hidden bonus shown in play
    struct Case {
        int tile, column;
        float lift;  // drawn this much above its cell
    };
    const Case cases[] = {{6, 5, 0}, {40, 8, 100}, {TILE_HIDDEN_BONUS, 11, 0}};
    for (const Case& c : cases) {
        levelTiles[4][c.column] = c.tile;
        columnOffsetY[c.column] = 7.6f;
    }
    // Play is drawn first and then the editor. In each pass, each of the three tiles must appear
    // exactly once at its column's x.
    for (int mode : {1, 0}) {
        playMode = mode;
        HeadlessClearDraws();
        DrawLevel();
        for (const Case& c : cases) {
            std::vector<HeadlessDraw> d = DrawsWhere(HeadlessDraws(), [&](const HeadlessDraw& x) {
                return x.image == tileImages[c.tile] && x.x == 32.0f * c.column;
            });
            ASSERT_EQ(d.size(), 1u) << c.tile << " mode " << mode;
            EXPECT_EQ(d[0].y, 178.0f + 128.0f - c.lift + (mode ? 7.0f : 0.0f)) << c.tile << " mode " << mode;
        }
    }
}

TEST_F(EdgesTest, TheFallSpeedGrowsBy045UntilItPasses1355ThenHolds14) {
    Gap(15, 30);
    struct Case {
        float before, after;
    };
    const Case cases[] = {{0, 0.45f}, {13.5f, 13.95f}, {13.55f, 14.0f}, {13.6f, 14.0f}, {13.95f, 14.0f},
                          {14.0f, 14.0f}};
    for (const Case& c : cases) {
        falling = 1;
        fallSpeed = c.before;
        // These are reset for every case because each UpdatePlayer call adds to the distance and
        // may start a death.
        fallDistance = 0;
        dying = 0;
        UpdatePlayer();
        EXPECT_FLOAT_EQ(fallSpeed, c.after) << c.before;
        EXPECT_FLOAT_EQ(fallDistance, c.after) << c.before;
        EXPECT_EQ(falling, 1) << c.before;
    }
}

TEST_F(EdgesTest, TheWalkPictureChangesOnlyAfterMoreThan114Ms) {
    Hold(39, true);
    struct Case {
        int since, frame;
    };
    // Aged 114 ms the picture stays at frame 0; aged 115 ms it moves to frame 1.
    for (Case c : {Case{114, 0}, {115, 1}}) {
        playerAnimFrame = 0;
        playerAnimTime = TickMilliseconds() - c.since;
        UpdatePlayer();
        EXPECT_EQ(playerAnimFrame, c.frame) << c.since;
    }
    Hold(39, false);
}

// Standing on water the boost stands still: each check pushes it on by the time since the
// previous one, when that is 1 to 9999 ms and the boost was still running then.
TEST_F(EdgesTest, WaterHoldsTheBoostOnlyForGapsUpTo9999Ms) {
    levelTiles[12][21] = 8;
    const int now = TickMilliseconds();
    struct Case {
        const char* what;
        int lastCheck, boostUntil, pushed;
    };
    // Every pushed amount equals the gap since the last check when that gap is 1 to 9999 ms and
    // the boost outlasted that check. A boost that ended exactly at the last check (now - 100)
    // gets nothing, and one that ended 1 ms later is pushed the full 100. A lastWaterCheck of 0 is
    // never pushed, and in every case the check time is then set to now.
    const Case cases[] = {
        {"1 ms", now - 1, now + 500, 1},
        {"same millisecond", now, now + 500, 0},
        {"9999 ms", now - 9999, now + 500, 9999},
        {"10000 ms", now - 10000, now + 500, 0},
        {"boost ran out at the last check", now - 100, now - 100, 0},
        {"boost ran out just after it", now - 100, now - 99, 100},
        {"never checked", 0, now + 500, 0},
    };
    for (const Case& c : cases) {
        inWater = 1;
        lastWaterCheck = c.lastCheck;
        speedBoostUntil = c.boostUntil;
        UpdateWaterState();
        EXPECT_EQ(speedBoostUntil, c.boostUntil + c.pushed) << c.what;
        EXPECT_EQ(lastWaterCheck, now) << c.what;
    }
    // A check never made counts as none, even within 9999 ms of the clock's start.
    HeadlessSetTime(5000);
    inWater = 1;
    lastWaterCheck = 0;
    speedBoostUntil = 6000;
    UpdateWaterState();
    EXPECT_EQ(speedBoostUntil, 6000);
}

TEST_F(EdgesTest, SteppingIntoWaterSoundsItAtTheFirstFootstep) {
    for (int c = 18; c <= 25; c++) levelTiles[12][c] = 8;  // ground ahead too, for the probe
    // A footstep was stamped just now, so the water sound in this same update depends on the water
    // code and not on the step timer running out.
    lastStepSound = TickMilliseconds();  // a footstep just now
    Hold(39, true);
    UpdatePlayer();
    Hold(39, false);
    EXPECT_EQ(inWater, 1);
    EXPECT_EQ(lastStepSound, TickMilliseconds());
    EXPECT_EQ(PlaysOf("acqua.wav"), 1);
    // Finding water while inWater is 0 sets lastStepSound 450 ms back, and in the walk above the
    // footstep then stamped it with the current time.
    inWater = 0;
    UpdateWaterState();
    EXPECT_EQ(lastStepSound, TickMilliseconds() - 450);
}

// A walker's box is the middle 64% of its picture; the player's top edge depends on the form.
TEST_F(EdgesTest, WalkersTouchBelowTheBodyTopOfEachForm) {
    struct Case {
        int form, crouch;
        float bodyTop;  // the player's box top on the canvas
    };
    // Picture top 542 - 150 (form 0) or 542 - 152; form 0 measures from the feet.
    const Case cases[] = {{0, 0, 482}, {1, 0, 390 + 33}, {2, 0, 390 + 28}, {1, 1, 390 + 70}, {2, 1, 390 + 57}};
    for (const Case& c : cases) {
        for (float nudge : {0.1f, -0.1f}) {
            // A touch can start a death, a knock-up or a spell of protection, so all of these are
            // cleared before each case.
            dying = knockUpActive = 0;
            invulnerableUntil = 0;
            SetForm(c.form);
            Hold(83, c.crouch);
            const int now = TickMilliseconds();
            walkerScanColumn = 1000;
            walkerLastTime = now;
            walkerAlive[0] = 1;
            walkerScored[0] = 1;
            walkerKind[0] = 0;
            walkerBig[0] = 0;
            // Speed 0 and a last update time of now leave the walker where it is placed, so the
            // overlap is decided at exactly that position.
            walkerSpeed[0] = 0;
            walkerDirection[0] = -1;
            walkerSpawnTime[0] = now;
            walkerX[0] = 660;
            // The walker's box bottom, 0.82 of its 36 px below its top, lands just under or
            // just over the body top.
            walkerY[0] = c.bodyTop - 0.82f * 36.0f + nudge;
            UpdateWalkers();
            // The walker is removed when its box bottom lies 0.1 px below the body top and stays
            // when it lies 0.1 px above.
            EXPECT_EQ(walkerAlive[0], nudge > 0 ? 0 : 1)
                << "form " << c.form << " crouch " << c.crouch << " nudge " << nudge;
            Hold(83, false);
        }
    }
}

// Column 41 is the last visible column at scroll 0, and the scan starts at 40 so it reaches it.
// Each of the 600 scans must release exactly one walking walker; kind-1 walkers are counted as
// companions. The expected 200 must land between 175 and 225.
TEST_F(EdgesTest, AboutOneWalkerSpawnerInThreeReleasesABobbingCompanion) {
    int companions = 0, scans = 600;
    for (int i = 0; i < scans; i++) {
        std::fill(walkerAlive.begin(), walkerAlive.end(), 0);
        levelTiles[5][41] = TILE_WALKER_SPAWNER;  // the last visible column
        walkerScanColumn = 40;
        walkerLastTime = TickMilliseconds();
        UpdateWalkers();
        int walking = 0;
        for (size_t s = 0; s < walkerAlive.size(); s++) {
            if (!walkerAlive[s]) continue;
            if (walkerKind[s] == 1) companions++;
            else walking++;
        }
        ASSERT_EQ(walking, 1);
    }
    EXPECT_GT(companions, 175);
    EXPECT_LT(companions, 225);
}

TEST_F(EdgesTest, GlyphsAreDrawnForCodes32To126Only) {
    HeadlessClearDraws();
    // The string is split after \x7f because "\x7fA" would read as one longer hex escape. Codes
    // 0x1f and 0x7f draw nothing but still take their 14 px, so 32 lands at 100 + 14, 126 at 100 +
    // 28 and 'A' at 100 + 56.
    DrawGlyphText("\x1f\x20\x7e\x7f" "A", 100, 50);
    const std::vector<HeadlessDraw>& d = HeadlessDraws();
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0].frame, 32);
    EXPECT_EQ(d[0].x, 114.0f);
    EXPECT_EQ(d[1].frame, 126);
    EXPECT_EQ(d[1].x, 128.0f);
    EXPECT_EQ(d[2].frame, 'A');
    EXPECT_EQ(d[2].x, 156.0f);
}

TEST_F(EdgesTest, TakenPickupsAreNoLongerDrawn) {
    struct Case {
        int tile, mode, flying;
    };
    // Tile 63 is drawn in play only while flying, so its play case sets flightMode.
    const Case cases[] = {{20, 1, 0}, {20, 0, 0}, {21, 1, 0}, {21, 0, 0}, {22, 1, 0}, {22, 0, 0},
                          {47, 1, 0}, {47, 0, 0}, {48, 1, 0}, {48, 0, 0}, {63, 1, 1}, {63, 0, 0}};
    for (const Case& c : cases) {
        for (int mark : {0, 1, 2}) {
            // Mark 2 is tried only on tile 21. Any non-zero mark must hide the pickup, and mark 0
            // must draw it once.
            if (mark == 2 && c.tile != 21) continue;
            levelTiles[6][9] = TILE_EMPTY;
            playMode = c.mode;
            flightMode = c.flying;
            levelTiles[6][9] = c.tile;
            cellTouched[6][9] = mark;
            HeadlessClearDraws();
            DrawLevel();
            std::vector<HeadlessDraw> d = DrawsWhere(HeadlessDraws(), [&](const HeadlessDraw& x) {
                return x.image == tileImages[c.tile];
            });
            EXPECT_EQ(d.size(), mark ? 0u : 1u) << c.tile << " mode " << c.mode << " mark " << mark;
            flightMode = 0;
        }
    }
}

TEST_F(EdgesTest, TheSkyScansNoFurtherThanTheLastColumn) {
    const int last = columnCount - 1;
    levelTiles[3][last] = TILE_SUN;
    struct Case {
        int viewEnd;  // the view's last column before the clamp
        int scanned;
        int day;
    };
    // The view is 1344 px (42 columns) wide, so the scroll below makes viewEnd its last column.
    // The scan starts at last - 5 and stops at the view's end or the level's last column,
    // whichever comes first. It finds the sun only when it reaches last, which sets dayZone to 1.
    const Case cases[] = {{last - 1, last - 1, 0}, {last, last, 1}, {last + 30, last, 1}};
    for (const Case& c : cases) {
        ResetSky();
        skyScanColumn = last - 5;
        scrollX = (c.viewEnd + 1) * 32 - 1344;
        UpdateSky();
        EXPECT_EQ(skyScanColumn, c.scanned) << c.viewEnd;
        EXPECT_EQ(dayZone, c.day) << c.viewEnd;
    }
}

TEST_F(EdgesTest, SpikesHurtFromTheMillisecondTheSafetyEnds) {
    levelTiles[11][21] = 17;  // its active area over the lowest 20 px of the player
    const int now = TickMilliseconds();
    // With invulnerableUntil one millisecond ahead the spike does nothing. When it equals now, the
    // spike kills and starts the fall, so protection holds only while the time is before it.
    for (int until : {now + 1, now}) {
        dying = fallActive = 0;
        invulnerableUntil = until;
        UpdatePlayer();
        EXPECT_EQ(dying, until == now ? 1 : 0) << until - now;
        EXPECT_EQ(fallActive, until == now ? 1 : 0) << until - now;
    }
}

// The fall ends when the feet have come 168 - trunc(playerY) px down.
TEST_F(EdgesTest, AFallKillsWhenItReachesItsDepth) {
    Gap(15, 30);
    struct Case {
        float playerY, distanceBefore;
        int dead;
        float distanceAfter;
    };
    // The depth is 168 - trunc(playerY). For playerY 0 it is 168: 153.9 + 14 = 167.9 survives and
    // 154 + 14 = 168 dies. For playerY 10.7 it is 158: 143.9 + 14 survives and 144 + 14 dies. At
    // playerY 200 the depth is below zero, and the death comes with fallDistance left at 0.
    const Case cases[] = {{0, 153.9f, 0, 167.9f}, {0, 154, 1, 168}, {10.7f, 143.9f, 0, 157.9f},
                          {10.7f, 144, 1, 158}, {200, 0, 1, 0}};
    for (const Case& c : cases) {
        dying = 0;
        falling = 1;
        fallSpeed = 14;
        playerY = c.playerY;
        fallDistance = c.distanceBefore;
        UpdatePlayer();
        EXPECT_EQ(dying, c.dead) << c.playerY << " " << c.distanceBefore;
        EXPECT_EQ(falling, 1 - c.dead) << c.playerY << " " << c.distanceBefore;
        EXPECT_FLOAT_EQ(fallDistance, c.distanceAfter) << c.playerY << " " << c.distanceBefore;
        if (c.dead) {
            // Every death by a fall that reaches its depth sets the body's rotation to 70.
            EXPECT_EQ(deathRotation, 70.0f);
        }
    }
}

// Over a gap nothing catches the player: the jump runs its whole 650 ms.
TEST_F(EdgesTest, AJumpWithoutAFloorBelowEndsAtExactly650Ms) {
    // At scroll 1000 the centre is x 1683, in column 52 and inside the cleared columns 40 to 70.
    Gap(40, 70);  // around column 52, under the centre at scroll 1000
    godMode = 1;  // no fall afterwards
    scrollX = 1000;
    jumpStartScrollX = scrollX;
    jumpDirection = 0;
    jumpStartTime = TickMilliseconds();
    // At 649 ms the jump is still running; at 650 it ends with jumpStartTime -1 and jumpHeight 0.
    HeadlessSetTime(jumpStartTime + 649);
    UpdatePlayer();
    EXPECT_GE(jumpStartTime, 0);
    HeadlessSetTime(jumpStartTime + 650);
    UpdatePlayer();
    EXPECT_EQ(jumpStartTime, -1);
    EXPECT_EQ(jumpHeight, 0);
    godMode = 0;
}

TEST_F(EdgesTest, TheLastVisibleColumnIsTheOneHoldingTheViewsLastPixel) {
    struct Case {
        int scroll, last;
    };
    // The last column is (scroll + 1343) / 32: scroll 0 gives 1343 / 32 = 41, scroll 1 gives 1344
    // / 32 = 42, scroll 32 still gives 1375 / 32 = 42, and scroll 33 gives 1376 / 32 = 43.
    for (Case c : {Case{0, 41}, {1, 42}, {31, 42}, {32, 42}, {33, 43}}) {
        scrollX = c.scroll;
        EXPECT_EQ(LastVisibleColumn(), c.last) << c.scroll;
    }
}

TEST_F(EdgesTest, TheLandingGlideLastsExactly4200Ms) {
    const int start = TickMilliseconds();
    flightMode = 1;
    landing = 1;
    landingStart = start;
    // Start and target are equal, so only the clock matters: at 4199 ms the glide still runs, and
    // at 4200 it ends flight and leaves powerLevel at 2.
    landingStartScrollX = landingTargetScrollX = scrollX;
    landingStartY = landingTargetY = 300;
    landingRow = 12;
    flightLastFrame = start;
    HeadlessSetTime(start + 4199);
    UpdatePlayer();
    EXPECT_EQ(landing, 1);
    EXPECT_EQ(flightMode, 1);
    HeadlessSetTime(start + 4200);
    UpdatePlayer();
    EXPECT_EQ(landing, 0);
    EXPECT_EQ(flightMode, 0);
    EXPECT_EQ(powerLevel, 2);
}

TEST_F(EdgesTest, BirdWingsChangeEvery115Ms) {
    const int now = TickMilliseconds();
    birdAlive[0] = 1;
    birdX[0] = 300;
    birdBaseY[0] = 100;
    birdAmplitude[0] = 0;
    struct Case {
        int age, frame;
    };
    // The frame follows trunc(age / 115) in a repeating 0, 1, 0, 2 order: 114 ms is step 0, 115
    // and 229 are step 1, 230 and 344 are step 2, 345 is step 3 (frame 2), and 460 is step 4, back
    // to frame 0.
    for (Case c : {Case{114, 0}, {115, 1}, {229, 1}, {230, 0}, {344, 0}, {345, 2}, {460, 0}}) {
        birdSpawnTime[0] = now - c.age;
        HeadlessClearDraws();
        DrawBirds();
        ASSERT_EQ(HeadlessDraws().size(), 1u) << c.age;
        EXPECT_EQ(HeadlessDraws()[0].image, birdFrames[c.frame]) << c.age;
    }
}

// A flyer goes once its right edge has passed the field's left edge, not when it touches it.
TEST_F(EdgesTest, AFlyerLeavesOnlyWhenWhollyPastTheLeftEdge) {
    flightMode = 1;  // flyers then move by their speed alone
    godMode = 1;     // and can't crash the ship
    shipY = 300;
    scrollX = 5000;
    // The field's left edge is scrollX, 5000. At -46 the 46 px flyer's right edge sits exactly on
    // that edge and the flyer stays; at -46.5 the edge is half a pixel past and the flyer is
    // removed.
    for (float left : {-46.0f, -46.5f}) {
        flyerAlive[0] = 1;
        flyerSpeed[0] = 0;
        flyerAmplitude[0] = 0;
        flyerX[0] = 5000 + left;  // 46 px wide
        UpdateFlyers();
        EXPECT_EQ(flyerAlive[0], left == -46.0f ? 1 : 0) << left;
    }
    flightMode = godMode = 0;
}

// Arrows start 34 px above the feet, give or take 4.
TEST_F(EdgesTest, ArrowsStartAround34PxAboveTheFeet) {
    levelTiles[10][21] = TILE_ARROW_TRAP;
    int lowest = 10000, highest = -10000;
    // Over 300 launches the cut start heights must reach exactly 504 and 512 and never go beyond
    // them: 542 - 34 minus or plus 4.
    for (int i = 0; i < 300; i++) {
        std::fill(arrowAlive.begin(), arrowAlive.end(), 0);
        cellTouched[10][21] = 0;
        CheckArrowTraps();
        ASSERT_EQ(arrowAlive[0], 1);
        lowest = std::min(lowest, (int)arrowY[0]);
        highest = std::max(highest, (int)arrowY[0]);
    }
    EXPECT_EQ(lowest, 542 - 34 - 4);
    EXPECT_EQ(highest, 542 - 34 + 4);
}

// Tile 92 rises 11 + ((73 column + 17) mod 5) px: 15 in column 4, 14 in column 2.
TEST_F(EdgesTest, SpikeTiles92RiseByTheirColumnsJitter) {
    Gap(0, 60);
    levelTiles[5][4] = 92;
    levelTiles[5][2] = 92;
    playMode = 0;  // drawn untilted
    HeadlessClearDraws();
    DrawLevel();
    std::vector<HeadlessDraw> d = DrawsWhere(HeadlessDraws(), [](const HeadlessDraw& x) { return x.image == tileImages[92]; });
    ASSERT_EQ(d.size(), 2u);
    for (const HeadlessDraw& x : d) EXPECT_EQ(x.y, 178.0f + 160.0f - (x.x == 128.0f ? 15.0f : 14.0f)) << x.x;
}

TEST_F(EdgesTest, StarsAreDrawnInTheirPaleBlue) {
    starsOn = 1;
    starsStartTime = TickMilliseconds() - 100000;
    HeadlessClearDraws();
    DrawLevel();
    std::vector<HeadlessDraw> stars = DrawsWhere(HeadlessDraws(), [](const HeadlessDraw& x) {
        return x.kind == HeadlessDrawKind::Rect && x.w == 1 && x.h == 1;
    });
    // Twenty 1 × 1 rects must be drawn, each fully opaque in 235, 242, 255, once the stars have
    // run 100000 ms.
    ASSERT_EQ(stars.size(), 20u);
    for (const HeadlessDraw& x : stars) {
        EXPECT_EQ(x.r, 235);
        EXPECT_EQ(x.g, 242);
        EXPECT_EQ(x.b, 255);
        EXPECT_EQ(x.alpha, 1.0f);
    }
    starsOn = 0;
}

TEST_F(EdgesTest, AHeaderLevelHolds1To100000Columns) {
    struct Case {
        const char* header;
        bool read;
    };
    // A header is read only with 1 to 100000 columns and exactly 16 rows. A rejected file leaves
    // the cell at 55, and columnCount reads the same afterwards in every case.
    const Case cases[] = {{"0,16", false}, {"1,16", true}, {"100001,16", false}, {"1,15", false}, {"1,17", false}};
    for (const Case& c : cases) {
        levelTiles[0][0] = 55;
        const int columns = columnCount;
        std::ofstream("header.txt", std::ios::binary) << c.header << "\r\n7\r\n";
        LoadLevelText("header.txt");
        EXPECT_EQ(levelTiles[0][0], c.read ? 7 : 55) << c.header;
        EXPECT_EQ(columnCount, columns) << c.header;
    }
}

// A spider's jump rises 185 to 235 px (v² = 2gh with g = 1100 px/s²) at 165 to 235 px/s.
TEST_F(EdgesTest, SpiderJumpsRise185To235Px) {
    int lowest = 100000, highest = 0, slowest = 100000, fastest = 0;
    for (int i = 0; i < 600; i++) {
        LaunchSpiderJump(0);
        int h = (int)std::lround((double)spiderVY[0] * spiderVY[0] / 2200.0);
        lowest = std::min(lowest, h);
        highest = std::max(highest, h);
        slowest = std::min(slowest, (int)spiderVX[0]);
        fastest = std::max(fastest, (int)spiderVX[0]);
        ASSERT_LT(spiderVY[0], 0.0f);
    }
    EXPECT_EQ(lowest, 185);
    EXPECT_EQ(highest, 235);
    EXPECT_EQ(slowest, 165);
    EXPECT_EQ(fastest, 235);
}

class BuiltInLevelTest : public GameTest {};

TEST_F(BuiltInLevelTest, LevelTwoWithoutItsFileIsTheStoredLevelCellForCell) {
    // Each string is one column, listing its tile for rows 0 to 15 in order.
    static const char* const COLUMNS[49] = {
        "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,6,7,7,-1,-1",
        "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,6,7,7,-1,-1",
        "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,50,6,7,7,-1,-1",
        "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,6,7,7,-1,-1",
        "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,6,7,7,-1,-1",
        "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,6,7,7,-1,-1",
        "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,6,7,7,-1,-1",
        "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,17,6,7,7,-1,-1",
        "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,28,6,16,16,16,16",
        "-1,-1,-1,-1,-1,-1,-1,-1,-1,28,30,6,16,16,16,16",
        "-1,-1,-1,-1,-1,-1,-1,-1,-1,29,30,6,11,-1,-1,8",
        "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,6,6,11,-1,-1,8",
        "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,6,6,11,-1,-1,8",
        "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,6,6,11,-1,-1,8",
        "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,6,6,11,-1,-1,10",
        "-1,-1,-1,-1,-1,-1,-1,-1,31,-1,6,6,11,-1,-1,9",
        "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,6,6,11,-1,-1,8",
        "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,7,7,11,-1,-1,8",
        "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,6,6,11,-1,-1,8",
        "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,7,7,11,-1,-1,8",
        "-1,-1,-1,-1,-1,-1,-1,-1,23,23,23,6,11,-1,-1,8",
        "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,6,6,11,-1,-1,8",
        "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,6,7,11,-1,-1,8",
        "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,5,6,27,-1,-1,8",
        "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,5,27,-1,-1,8",
        "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,5,27,-1,8",
        "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,5,27,8",
        "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,6,27",
        "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,6,14",
        "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,6,14",
        "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,6,14",
        "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,6,14",
        "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,6,14",
        "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,4,27",
        "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,1,27",
        "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,4,27,16",
        "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,1,27,16",
        "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,58,15,16,16",
        "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,15,16,16",
        "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,58,15,16,16,16",
        "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,15,16,16,16",
        "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,15,16,16,16,16",
        "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,16,16,16,16,16",
        "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,16,16,16,16,16",
        "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,61,16,16,16,16,16",
        "-1,-1,-1,-1,-1,-1,-1,-1,-1,63,-1,16,16,16,16,16",
        "-1,-1,-1,-1,-1,-1,-1,-1,-1,21,-1,16,16,16,16,16",
        "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,22,16,16,16,16,16",
        "-1,-1,-1,-1,62,-1,-1,-1,-1,32,-1,15,16,16,16,16",
    };
    // GameStartup runs before LoadLevel(2), and the loaded level must hold 1856 columns.
    GameStartup();
    LoadLevel(2);
    ASSERT_EQ(columnCount, 1856);
    for (int c = 0; c < columnCount; c++) {
        // Every cell starts as -1, so columns 49 onward must be wholly empty, as must any row a
        // string leaves out.
        std::vector<int> expected(GRID_ROWS, -1);
        if (c < 49) {
            std::stringstream line(COLUMNS[c]);
            std::string piece;
            for (int r = 0; r < GRID_ROWS && std::getline(line, piece, ','); r++) expected[r] = std::stoi(piece);
        }
        for (int r = 0; r < GRID_ROWS; r++) {
            ASSERT_EQ(levelTiles[r][c], expected[r]) << "column " << c << " row " << r;
            // No cell of a freshly loaded level may carry a touched mark.
            ASSERT_EQ(cellTouched[r][c], 0) << "column " << c << " row " << r;
        }
    }
}

}  // namespace
