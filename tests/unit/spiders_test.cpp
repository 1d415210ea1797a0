/*
 * Unit tests for the spider enemies: where they stand and land, how generator cells spawn them as
 * columns scroll into view, the clamped time step, landing and relaunch, touching the player,
 * expiry, and drawing while paused. Each test builds state through the PlayerTest fixture and
 * writes the spider slot arrays directly with Place. It then calls UpdateSpiders,
 * FindSpiderLanding, NearestSurfaceY, SpiderTouchesPlayer or DrawSpiders and checks the shared
 * globals and the headless sound and draw logs. Tables of cases rerun SetUp before each case so
 * globals left by the previous case cannot leak in. Sounds are counted as a difference from a
 * count taken just before the update, so earlier entries in the log do not matter.
 */
#include <cmath>

#include "game/hits.h"
#include "game/sound.h"
#include "game/spiders.h"
#include "game/startup.h"
#include "player_fixture.h"

namespace {

// The player stands on the row-12 floor (feet line 542); its box runs from canvas x 655 to
// 711 and up from y 537. The spider picture is 27 by 19.
class SpidersTest : public PlayerTest {
protected:
    // With scrollX at 0, canvas and level x coincide at the start. The size asserts keep the box
    // arithmetic in the cases valid. ResetSpiders gives every test a fresh pool and scan, which
    // the first step of the scan test relies on.
    void SetUp() override {
        PlayerTest::SetUp();
        ASSERT_EQ(scrollX, 0);
        ASSERT_EQ(ImageWidth(spiderImage), W);
        ASSERT_EQ(ImageHeight(spiderImage), H);
        ResetSpiders();
    }
    static constexpr int W = 27, H = 19;

    // Writes a slot directly, bypassing the spawner. canvasX becomes a level x by adding scrollX,
    // so canvas 670 at scrollX 0 is level x 670. The spawn time is now, so the age starts at zero;
    // tests age a spider by subtracting from spiderSpawnTime.
    static void Place(int slot, float canvasX, float y, float vx = 0, float vy = 0) {
        spiderAlive[slot] = 1;
        spiderX[slot] = canvasX + (float)scrollX;
        spiderY[slot] = y;
        spiderVX[slot] = vx;
        spiderVY[slot] = vy;
        spiderSpawnTime[slot] = TickMilliseconds();
    }
    // Sums the alive flags, so it counts correctly only while each flag is 0 or 1.
    static int Live() {
        int n = 0;
        for (int i = 0; i < SPIDER_SLOTS; i++) n += spiderAlive[i];
        return n;
    }
    static void Clear() {
        for (int i = 0; i < SPIDER_SLOTS; i++) spiderAlive[i] = 0;
    }
    // Only ever raises the power level one step at a time, so it relies on starting at or below
    // the wanted form.
    static void SetForm(int form) {
        while (powerLevel < form) RaisePowerLevel();
    }
    static int Plays(TSound sound) {
        int n = 0;
        for (const HeadlessPlay& p : HeadlessPlays()) n += p.sound == sound;
        return n;
    }
    // Writes tile 6 at [row][column]; the cases below use it as solid ground.
    static void Block(int column, int row) { levelTiles[row][column] = 6; }
};

// The feet line is 542 plus playerY: 0 gives 542 and -40 gives 502. x 64 lies in column 2. In the
// tie case the feet line is 546 and the two surfaces, 530 and 562 (567 minus the offset of 5), are
// each 16 px away.
TEST_F(SpidersTest, NearestSurfaceIsTheOneClosestToTheStandingFeetLine) {
    struct Case {
        const char* what;
        float playerY;
        void (*build)();
        float x;
        float surface;
    };
    const Case cases[] = {
        {"the floor under the feet", 0, [] {}, 64, 542},
        {"a column without solid tiles gives the feet line", -40, [] { Gap(2, 2); }, 64, 502},
        {"a generator cell is not ground", -40, [] { Gap(2, 2); levelTiles[12][2] = TILE_SPIDER_SPAWNER; },
         64, 502},
        {"a block 12 px above loses to the floor", 0, [] { Block(2, 11); }, 64, 542},
        {"on a tie the upper surface wins", 4, [] { Gap(2, 2); Block(2, 11); Block(2, 12); }, 64, 530},
        {"the column offset moves the surface", 0, [] { Gap(2, 2); Block(2, 12); columnOffsetY[2] = 5; },
         64, 567},
        {"left of the level", -40, [] {}, -40, 502},
    };
    for (const Case& c : cases) {
        // Rebuilds the grid and the player so each case's tiles and offsets start from nothing.
        SetUp();
        playerY = c.playerY;
        c.build();
        EXPECT_EQ(NearestSurfaceY(c.x), c.surface) << c.what;
    }
    playerY = -40;
    EXPECT_EQ(NearestSurfaceY((float)(columnCount * 32)), 502) << "right of the level";
}

TEST_F(SpidersTest, ALandingIsTheHighestSurfaceCrossedUnderEitherProbe) {
    struct Case {
        const char* what;
        void (*build)();
        float x;
        float landing;
    };
    // The spider's bottom moves from 500 to 530: surfaces from 488 to 532 count.
    const Case cases[] = {
        {"nothing under it", [] {}, 320, -1},
        {"12 px above the old bottom", [] { Block(10, 10); columnOffsetY[10] = -10; }, 320, 488},
        {"13 px above the old bottom", [] { Block(10, 10); columnOffsetY[10] = -11; }, 320, -1},
        {"2 px below the new bottom", [] { Block(10, 11); columnOffsetY[10] = 2; }, 320, 532},
        {"3 px below the new bottom", [] { Block(10, 11); columnOffsetY[10] = 3; }, 320, -1},
        {"the higher of two", [] { Block(10, 10); Block(10, 11); }, 320, 498},
        {"a thin floor, 20 px above its cell", [] { levelTiles[11][10] = 27; }, 320, 510},
        {"left probe higher", [] { Block(9, 10); columnOffsetY[9] = 7; levelTiles[11][10] = 27; }, 300, 505},
        {"right probe higher", [] { levelTiles[11][9] = 27; Block(10, 10); columnOffsetY[10] = 7; },
         300, 505},
        {"wholly left of the level", [] { levelTiles[11][0] = 27; }, 2 - W, -1},
    };
    // Each case starts from a fresh SetUp and Gap(0, 12), so only the tiles its build adds can be
    // found; -1 is the no-landing result.
    for (const Case& c : cases) {
        SetUp();
        Gap(0, 12);
        c.build();
        // Worked numbers: row 10 gives 498 and row 11 gives 530, so offsets -10 and 2 give 488 and
        // 532, the two ends of the window. At x 300 the 27 px body spans columns 9 and 10, so in
        // "left probe higher" 505 (498 + 7) beats the thin floor at 510.
        EXPECT_EQ(FindSpiderLanding(c.x, 500, 530), c.landing) << c.what;
    }
}

TEST_F(SpidersTest, ASpawnedSpiderStandsOnTheLeftColumnBehindThePlayerAndJumps) {
    // The view's left edge is at level x 304, so column 10 (x 320 to 351) lies 16 px into the
    // view.
    scrollX = 304;
    Gap(10, 10);
    Block(10, 11);  // under the view's left edge + 16: a block 12 px above the feet line
    // Column 43 is visible but is not one of the two rightmost columns (50 and 51), so these cells
    // must not add to the two spawns counted below.
    levelTiles[2][43] = levelTiles[9][43] = TILE_SPIDER_SPAWNER;
    ASSERT_EQ(LastVisibleColumn(), 51);
    levelTiles[2][51] = levelTiles[9][51] = TILE_SPIDER_SPAWNER;
    const int jumps = Plays(spiderJumpSound);
    UpdateSpiders();
    ASSERT_EQ(Live(), 2) << "both cells of the newly seen column";
    EXPECT_EQ(Plays(spiderJumpSound) - jumps, 2);
    for (int i = 0; i < 2; i++) {
        // x between 257 and 271 keeps the whole 27 px body left of the view edge at 304.
        EXPECT_GE(spiderX[i], 304 - W - 20);
        EXPECT_LE(spiderX[i], 304 - W - 6);
        // 530 - H puts the bottom on the block's surface.
        EXPECT_EQ(spiderY[i], 530 - H);
        EXPECT_EQ(spiderSpawnTime[i], TickMilliseconds());
        EXPECT_GE(spiderVX[i], 165);
        EXPECT_LE(spiderVX[i], 235);
        // Rises 185 to 235 px.
        const float rise = spiderVY[i] * spiderVY[i] / 2200;
        EXPECT_GE(rise, 185 - 0.01f);
        EXPECT_LE(rise, 235 + 0.01f);
    }
}

TEST_F(SpidersTest, AFullPoolSpawnsNothing) {
    // No time is advanced, so a slot's x could change only if the spawner reused that slot.
    for (int i = 0; i < SPIDER_SLOTS; i++) Place(i, 1000, 100);
    // Column 41 is among the columns scanned on the first update at scrollX 0.
    levelTiles[3][41] = TILE_SPIDER_SPAWNER;
    const int jumps = Plays(spiderJumpSound);
    UpdateSpiders();
    EXPECT_EQ(Plays(spiderJumpSound), jumps);
    for (int i = 0; i < SPIDER_SLOTS; i++) EXPECT_EQ(spiderX[i], 1000) << i;
}

// The scan searches the two rightmost visible columns, follows the view back, and starts
// afresh after every pause.
TEST_F(SpidersTest, GeneratorsSpawnAsTheyEnterTheRightEdgeAndAgainWhenTheyReEnter) {
    // Generators sit in row 1 of columns 39 to 44. At scroll 0 the two rightmost visible columns
    // are 40 and 41; at 96 (three 32 px columns on) they are 43 and 44.
    for (int c : {39, 40, 41, 42, 43, 44}) levelTiles[1][c] = TILE_SPIDER_SPAWNER;
    struct Step {
        const char* what;
        int scroll, play;
        int spawned;
    };
    const Step steps[] = {
        {"first update after the reset: columns 40 and 41", 0, 1, 2},
        {"standing still", 0, 1, 0},
        {"three columns on: only 43 and 44", 96, 1, 2},
        {"back to the start", 0, 1, 0},
        {"forward again: 43 and 44 once more", 96, 1, 2},
        {"editor", 96, 0, 0},
        {"first update after the pause", 96, 1, 2},
    };
    for (const Step& s : steps) {
        // Clearing before each step makes Live count only that step's spawns. The scan state
        // carries over from step to step, because SetUp is not rerun.
        Clear();
        scrollX = s.scroll;
        playMode = s.play;
        UpdateSpiders();
        EXPECT_EQ(Live(), s.spawned) << s.what;
    }
}

TEST_F(SpidersTest, TheStepIsTheElapsedTimeClampedToSixtyMilliseconds) {
    struct Case {
        int gapMs;
        float dt;
    };
    // 16 ms passes unchanged, 200 ms clamps to 0.06 s, and a backward gap of -50 ms gives a zero
    // step.
    for (const Case& c : {Case{16, 0.016f}, Case{200, 0.06f}, Case{-50, 0.0f}}) {
        SetUp();
        Place(0, 400, 100, 200, 50);
        HeadlessAdvanceTime(c.gapMs);
        UpdateSpiders();
        // Velocity is updated before position. Example for 200 ms: vy = 50 + 66 = 116 and y = 100
        // + 116 × 0.06 = 106.96.
        const float vy = 50 + 1100 * c.dt;
        EXPECT_NEAR(spiderX[0], 400 + 200 * c.dt, 1e-3) << c.gapMs;
        EXPECT_NEAR(spiderVY[0], vy, 1e-3) << c.gapMs;
        EXPECT_NEAR(spiderY[0], 100 + vy * c.dt, 1e-3) << c.gapMs;
    }
}

TEST_F(SpidersTest, AFallingSpiderLandsAndJumpsAtOnceButOneRisingOrAlreadyThroughPassesOn) {
    Place(0, 300, 542 - H - 2, 0, 100);  // 2 px above the floor, falling
    Place(1, 400, 542 - H + 3, 0, -300);  // just below it, rising
    // 13 px is the first distance the landing test rejects above the old bottom.
    Place(2, 500, 542 - H + 13, 0, 100);  // already 13 px through it, falling
    HeadlessAdvanceTime(16);
    const int jumps = Plays(spiderJumpSound);
    UpdateSpiders();
    EXPECT_EQ(spiderY[0], 542 - H);
    // The landing both snaps the bottom to 542 and sets an upward speed in the same update, with
    // one jump sound.
    EXPECT_LT(spiderVY[0], -600) << "relaunched in the same frame";
    EXPECT_EQ(Plays(spiderJumpSound) - jumps, 1);
    EXPECT_LT(spiderY[1], 542 - H);
    EXPECT_GT(spiderVY[1], -300);
    EXPECT_GT(spiderY[2], 542 - H + 13);
    EXPECT_GT(spiderVY[2], 100);
}

// Three spiders over the player; a fourth far off shows whether the update went on.
TEST_F(SpidersTest, ATouchCostsAHitAndEndsTheUpdate) {
    struct Case {
        const char* what;
        int form, invulnerable, god;
        int touched, killed, formAfter;
    };
    const Case cases[] = {
        {"form 0", 0, 0, 0, 1, 1, 0},
        {"form 1", 1, 0, 0, 1, 1, 1},
        {"form 2 drops to form 1", 2, 0, 0, 1, 0, 1},
        {"invulnerable", 0, 1, 0, 1, 0, 0},
        {"test mode", 0, 0, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        SetForm(c.form);
        invulnerableUntil = c.invulnerable ? TickMilliseconds() + 1000 : 0;
        godMode = c.god;
        playerFacing = -1;
        // Three spiders at canvas 670, 510 overlap the player's box; each moves 10 px/s, so in 10
        // ms it would reach 670.1.
        for (int i = 0; i < 3; i++) Place(i, 670, 510, 10, 0);
        // This spider moves 1000 px/s, so it reaches 110 only if the update runs past the touch.
        Place(3, 100, 100, 1000, 0);
        HeadlessAdvanceTime(10);
        const int deaths = Plays(deathSound);
        UpdateSpiders();
        // An absorbed touch frees the spider; a killing one leaves it where it is.
        EXPECT_EQ(spiderAlive[0], c.touched && !c.killed ? 0 : 1) << c.what;
        for (int i = 1; i < 3; i++) EXPECT_FLOAT_EQ(spiderX[i], c.touched ? 670.0f : 670.1f) << c.what;
        EXPECT_FLOAT_EQ(spiderX[3], c.touched ? 100.0f : 110.0f) << c.what;
        EXPECT_EQ(dying, c.killed) << c.what;
        EXPECT_EQ(fallActive, c.killed) << c.what;
        EXPECT_EQ(powerLevel, c.formAfter) << c.what;
        if (c.killed) {
            EXPECT_EQ(deathDirection, -1) << c.what;
            EXPECT_EQ(knockUpActive, 0) << c.what;
        }
        // form 2 absorbs with its own cue; only a kill plays it from here.
        if (c.form != 2) {
            EXPECT_EQ(Plays(deathSound) - deaths, c.killed) << c.what;
        }
    }
    // Once dead, nothing more happens.
    const int deaths = Plays(deathSound);
    dying = 1;
    fallAnimStart = 5;
    KillPlayerBySpider();
    EXPECT_EQ(Plays(deathSound), deaths);
    EXPECT_EQ(fallAnimStart, 5);
}

// The player's box spans canvas x 655 to 711, and its bottom is at 537.
TEST_F(SpidersTest, ThePlayersBoxByFormAndCrouch) {
    struct Case {
        int form, crouch;
        float canvasX, y;
        int touches;
    };
    // Standing tops: form 0 at 482 (60 px above the feet), form 1 at 423, form 2 at 418;
    // crouching 460 and 447. The spider's box is 4 px inside its sides and bottom, 3 inside
    // its top.
    const Case cases[] = {
        {0, 0, 670, 482 - 15, 0},     {0, 0, 670, 482 - 14.5f, 1}, {1, 0, 670, 423 - 15, 0},
        {1, 0, 670, 423 - 14.5f, 1},  {2, 0, 670, 418 - 15, 0},    {2, 0, 670, 418 - 14.5f, 1},
        {1, 1, 670, 460 - 15, 0},     {1, 1, 670, 460 - 14.5f, 1}, {2, 1, 670, 447 - 15, 0},
        {2, 1, 670, 447 - 14.5f, 1},  {0, 0, 670, 534, 0},         {0, 0, 670, 533.5f, 1},
        {0, 0, 707, 500, 0},          {0, 0, 706.5f, 500, 1},      {0, 0, 632, 500, 0},
        {0, 0, 632.5f, 500, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        SetForm(c.form);
        // Holding key 83 makes the player crouch, as the assert confirms; the key is released
        // after each case.
        Hold(83, c.crouch);
        ASSERT_EQ(IsCrouching(), c.crouch);
        Place(0, c.canvasX, c.y);
        EXPECT_EQ(SpiderTouchesPlayer(0), c.touches)
            << "form " << c.form << " crouch " << c.crouch << " at " << c.canvasX << ", " << c.y;
        Hold(83, false);
    }
}

TEST_F(SpidersTest, SpidersLeaveBeyondTheRightEdgeBelowTheFieldOrAfterSixtySeconds) {
    struct Case {
        const char* what;
        float canvasX, y;
        int ageMs;
        int alive;
    };
    // 1344 is the view width seen in the draw test and 178 is fieldTop, so the limits are 90 px
    // past the right edge and 592 px below the field's top, both inclusive.
    const Case cases[] = {
        {"90 px past the right edge", 1344 + 90, 100, 0, 1},
        {"90.5 px past it", 1344 + 90.5f, 100, 0, 0},
        {"top 592 px below the field's top", 400, 178 + 592, 0, 1},
        {"half a pixel lower", 400, 178 + 592.5f, 0, 0},
        {"59999 ms old", 400, 100, 59999, 1},
        {"60000 ms old", 400, 100, 60000, 0},
    };
    for (const Case& c : cases) {
        // Only the pool is reset; time is not advanced, so only the age, x or y can remove the
        // spider.
        ResetSpiders();
        Place(0, c.canvasX, c.y);
        spiderSpawnTime[0] -= c.ageMs;
        UpdateSpiders();
        EXPECT_EQ(spiderAlive[0], c.alive) << c.what;
    }
}

TEST_F(SpidersTest, PausedSpidersStayPutButAreDrawnUntilTheyExpire) {
    struct Case {
        const char* what;
        int* flag;
        int value;
    };
    const Case cases[] = {
        {"editor", &playMode, 0}, {"dying", &dying, 1}, {"flight", &flightMode, 1}, {"warp", &warping, 1}};
    for (const Case& c : cases) {
        // Sets one pause flag per case.
        SetUp();
        *c.flag = c.value;
        Place(0, 670, 510, 200, 0);  // over the player
        Place(1, 400.5f, 300.25f, 200, 0);
        spiderSpawnTime[1] -= 59000;
        HeadlessAdvanceTime(16);
        UpdateSpiders();
        EXPECT_EQ(spiderX[0], 670) << c.what;
        EXPECT_EQ(spiderAlive[0], 1) << c.what;
        EXPECT_EQ(dying, c.flag == &dying ? 1 : 0) << c.what;
        // Pausing also keeps the generator scan from starting.
        EXPECT_EQ(spiderScanStarted, 0) << c.what;

        HeadlessClearDraws();
        DrawSpiders();
        // The rectangle drawn after DrawSpiders records the viewport in force afterwards, showing
        // that the spider viewport is undone.
        DrawRect(0, 0, 1, 1);
        const std::vector<HeadlessDraw>& d = HeadlessDraws();
        ASSERT_EQ(d.size(), 3u) << c.what;
        EXPECT_EQ(d[1].image, spiderImage);
        EXPECT_EQ(d[1].x, 400.5f) << "drawn with its fraction";
        EXPECT_EQ(d[1].y, 300.25f);
        for (int i = 0; i < 2; i++) {
            EXPECT_EQ(d[i].viewX, 0);
            EXPECT_EQ(d[i].viewY, 62) << "open above the field";
            EXPECT_EQ(d[i].viewW, 1344);
            EXPECT_EQ(d[i].viewH, 628);
        }
        EXPECT_EQ(d[2].viewY, 0);
        EXPECT_EQ(d[2].viewH, 768);

        // After another second, slot 1 is 60 s old. DrawSpiders frees it instead of drawing it, so
        // only slot 0 is drawn.
        HeadlessAdvanceTime(1000);
        HeadlessClearDraws();
        DrawSpiders();
        EXPECT_EQ(HeadlessDraws().size(), 1u) << c.what;
        EXPECT_EQ(spiderAlive[1], 0) << "60 s old: freed by the drawing, " << c.what;
    }
}

}  // namespace
