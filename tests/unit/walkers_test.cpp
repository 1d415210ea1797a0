/*
 * Unit tests for the walking and bobbing ghosts: column scanning and release, spawn placement,
 * movement, ageing out, bobbing, touching the player, paying points for getting past, and drawing.
 * Each case writes the global walker arrays directly, usually through Place, moves the headless
 * clock, then calls UpdateWalkers, SpawnWalker, WalkerBobY or DrawWalkers and checks the globals,
 * the recorded sound plays and the recorded draws. Cases that loop call SetUp or ResetWalkers
 * first, so that no walker, form or key state carries over from one case to the next.
 */
#include <cmath>
#include <set>

#include "game/hits.h"
#include "game/score.h"
#include "game/sound.h"
#include "game/startup.h"
#include "game/walkers.h"
#include "player_fixture.h"

namespace {

// The player stands on the row-12 floor: feet line 542, picture 84 wide at canvas x 641, so
// the box runs from x 655 to 711 and up from y 537.
class WalkersTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        ASSERT_EQ(scrollX, 0);
        ASSERT_EQ(FeetLine(), 542);
        ResetWalkers();
    }
    // A walker with no speed whose picture's left edge is at this canvas x.
    static void Place(int slot, int kind, float canvasX, float y, int big = 0) {
        // The world x is scrollX plus the canvas x, so the same call places the walker on screen
        // at any scroll.
        walkerAlive[slot] = 1;
        walkerScored[slot] = 0;
        walkerKind[slot] = kind;
        walkerBig[slot] = big;
        // Kind 1 moves right (+1) and any other kind moves left, matching the directions
        // SpawnWalker gives.
        walkerDirection[slot] = kind == 1 ? 1 : -1;
        walkerX[slot] = (float)scrollX + canvasX;
        walkerY[slot] = y;
        // Speed 0 keeps the walker where it was placed unless a test sets a speed. Setting the
        // spawn time to now starts its age at zero.
        walkerSpeed[slot] = 0;
        walkerSpawnTime[slot] = TickMilliseconds();
    }
    static int Live(int kind) {
        int n = 0;
        // A slot counts only when its alive flag is exactly 1 and its kind matches.
        for (int i = 0; i < WALKER_SLOTS; i++) n += walkerAlive[i] == 1 && walkerKind[i] == kind;
        return n;
    }
    // This helper can only raise the form, so a test that needs a lower form must run after a
    // fresh SetUp.
    static void SetForm(int form) {
        while (powerLevel < form) RaisePowerLevel();
    }
    static int Plays(TSound sound) {
        int n = 0;
        // This counts every recorded play of the sound, so tests compare differences or fresh
        // totals.
        for (const HeadlessPlay& p : HeadlessPlays()) n += p.sound == sound;
        return n;
    }
};

// Column 41 was already visible at the reset, so its spawner must never release a walker.
TEST_F(WalkersTest, EachNewColumnIsScannedOnceAndColumnsInViewAtTheResetReleaseNothing) {
    ASSERT_EQ(LastVisibleColumn(), 41);
    levelTiles[5][41] = TILE_WALKER_SPAWNER;  // already in view
    levelTiles[3][42] = TILE_WALKER_SPAWNER;
    levelTiles[9][44] = TILE_WALKER_SPAWNER;
    // A scroll of 96 px uncovers columns 42, 43 and 44 in a single update, and each one must be
    // scanned.
    scrollX = 96;  // three columns in one frame
    UpdateWalkers();
    ASSERT_EQ(Live(0), 2);
    // Walking ghosts are centred on their row: 2 px above the row's top.
    std::vector<float> ys;
    for (int i = 0; i < WALKER_SLOTS; i++)
        if (walkerAlive[i] && walkerKind[i] == 0) ys.push_back(walkerY[i]);
    // Row r's top is 178 + 32·r: row 3 gives 274 and row 9 gives 466, each minus 2.
    EXPECT_EQ(ys, (std::vector<float>{178 + 96 - 2, 178 + 288 - 2}));
    EXPECT_EQ(walkerScanColumn, 44);

    // After all slots are cleared, scrolling back and then forward again shows that each scanned
    // column releases at most once.
    for (int i = 0; i < WALKER_SLOTS; i++) walkerAlive[i] = 0;
    scrollX = 0;
    UpdateWalkers();
    EXPECT_EQ(walkerScanColumn, 44) << "never lowered";
    scrollX = 96;
    UpdateWalkers();
    EXPECT_EQ(Live(0) + Live(1), 0) << "columns come back into view without releasing again";
}

// With every slot taken, the spawner in column 42 is consumed without releasing anything.
TEST_F(WalkersTest, AFullPoolReleasesNothingAndTheColumnIsNotRetriedLater) {
    for (int i = 0; i < WALKER_SLOTS; i++) Place(i, 0, 1000, 200);
    levelTiles[4][42] = TILE_WALKER_SPAWNER;
    scrollX = 32;
    UpdateWalkers();
    EXPECT_EQ(Live(0), 4);
    // Freeing a slot afterwards does not bring column 42's walker back. The scroll to 64 only
    // uncovers column 43, which has no spawner.
    walkerAlive[2] = 0;
    UpdateWalkers();
    scrollX = 64;
    UpdateWalkers();
    EXPECT_EQ(Live(0), 3);
}

// Kind 0 appears 0 to 50 px past the right canvas edge (1366). Kind 1 appears 40 to 90 px left of
// the view's left edge.
TEST_F(WalkersTest, SpawnPlacesEachKindJustOutsideItsEdgeOfTheView) {
    // Over many spawns: positions, heights and speeds within their ranges, and in the top
    // form about two walking ghosts in three big.
    scrollX = 320;
    const float rowTop = 178 + 32 * 6;
    std::set<float> bobHeights;
    for (int form = 0; form <= 2; form++) {
        SetForm(form);
        int big = 0;
        for (int n = 0; n < 300; n++) {
            SpawnWalker(0, 6);
            ASSERT_EQ(walkerAlive[0], 1);
            EXPECT_EQ(walkerDirection[0], -1);
            EXPECT_GE(walkerX[0], 1366 + 320);
            EXPECT_LE(walkerX[0], 1366 + 320 + 50);
            if (walkerBig[0]) {
                big++;
                EXPECT_EQ(walkerY[0], rowTop - 44);
                // A big walker's speed is 1.5 times a whole base of 30 to 60, so dividing by 1.5
                // must give an integer.
                const float base = walkerSpeed[0] / 1.5f;
                EXPECT_EQ(base, std::floor(base)) << walkerSpeed[0];
                EXPECT_GE(base, 30);
                EXPECT_LE(base, 60);
            } else {
                EXPECT_EQ(walkerY[0], rowTop - 2);
                EXPECT_GE(walkerSpeed[0], 30);
                EXPECT_LE(walkerSpeed[0], 60);
            }
            walkerAlive[0] = 0;

            SpawnWalker(1, 6);
            EXPECT_EQ(walkerDirection[0], 1);
            EXPECT_EQ(walkerBig[0], 0);
            EXPECT_GE(walkerX[0], 320 - 40 - 50);
            EXPECT_LE(walkerX[0], 320 - 40);
            EXPECT_GE(walkerY[0], rowTop - 20);
            EXPECT_LE(walkerY[0], rowTop - 16);
            bobHeights.insert(walkerY[0]);
            EXPECT_GE(walkerSpeed[0], 45);
            EXPECT_LE(walkerSpeed[0], 90);
            walkerAlive[0] = 0;
        }
        if (form < 2) {
            EXPECT_EQ(big, 0) << "form " << form;
        } else {
            // Two in three of 300 spawns is about 200, and the bounds 160 to 240 leave room for
            // randomness.
            EXPECT_GT(big, 160);
            EXPECT_LT(big, 240);
        }
    }
    EXPECT_EQ(bobHeights.size(), 5u) << "bobbing ghosts start 0 to 4 px higher";
}

// Only the first spawn after a reset plays walkerSound, whatever its kind. The second spawn adds
// no play.
TEST_F(WalkersTest, TheGhostSoundMarksOnlyTheFirstSpawnAfterEachReset) {
    HeadlessAdvanceTime(30000);
    SpawnWalker(0, 3);
    SpawnWalker(1, 3);
    EXPECT_EQ(Plays(walkerSound), 1);
    ResetWalkers();
    EXPECT_EQ(Live(0) + Live(1), 0);
    SpawnWalker(0, 3);
    EXPECT_EQ(Plays(walkerSound), 2);
}

TEST_F(WalkersTest, TheStepIsTheElapsedTimeClampedToSixtyMilliseconds) {
    struct Case {
        int gapMs;
        float moved;
    };
    // At speed 50 px/s, 16 ms moves a walker 0.8 px. The step is capped at 60 ms, or 3 px. A clock
    // going back moves nothing.
    for (const Case& c : {Case{16, 0.8f}, Case{60, 3.0f}, Case{200, 3.0f}, Case{-50, 0.0f}}) {
        ResetWalkers();
        Place(0, 0, 1000, 200);
        Place(1, 1, 100, 200);
        walkerSpeed[0] = walkerSpeed[1] = 50;
        HeadlessAdvanceTime(c.gapMs);
        UpdateWalkers();
        EXPECT_NEAR(walkerX[0], 1000 - c.moved, 1e-3) << c.gapMs;
        EXPECT_NEAR(walkerX[1], 100 + c.moved, 1e-3) << c.gapMs;
    }
}

TEST_F(WalkersTest, WalkersLeaveOnTheirFarSideOrAfterSixtySeconds) {
    struct Case {
        const char* what;
        int kind;
        float canvasX;
        int ageMs;
        int alive;
    };
    // A walking ghost is 45 px wide, so a canvas x of -46 puts its right edge at -1, off screen.
    // The age limit is 60000 ms, inclusive.
    const Case cases[] = {
        {"walking, right edge at -1", 0, -46, 0, 0},
        {"walking, right edge at 0", 0, -45, 0, 1},
        {"bobbing, left edge past the canvas", 1, 1367, 0, 0},
        {"bobbing, left edge on the last pixel", 1, 1366, 0, 1},
        {"60000 ms old", 0, 1000, 60000, 0},
        {"59999 ms old", 0, 1000, 59999, 1},
    };
    for (const Case& c : cases) {
        ResetWalkers();
        Place(0, c.kind, c.canvasX, 100);
        // Moving the spawn time back ages the walker without advancing the clock.
        walkerSpawnTime[0] -= c.ageMs;
        UpdateWalkers();
        EXPECT_EQ(walkerAlive[0], c.alive) << c.what;
    }
}

TEST_F(WalkersTest, TheBobbingGhostSwingsFivePixelsEvery2600Ms) {
    Place(0, 1, 100, 300);
    Place(1, 0, 100, 300);
    const int t0 = walkerSpawnTime[0];
    struct Case {
        int age;
        float y;
    };
    // A quarter period (650 ms) puts a bobbing ghost 5 px lower and three quarters puts it 5 px
    // higher. Each full 2600 ms returns it to its base height.
    for (const Case& c : {Case{0, 300}, Case{650, 305}, Case{1300, 300}, Case{1950, 295}, Case{2600, 300},
                          Case{3250, 305}}) {
        EXPECT_NEAR(WalkerBobY(0, t0 + c.age), c.y, 1e-3) << c.age;
        EXPECT_EQ(WalkerBobY(1, t0 + c.age), 300.0f) << "walking ghosts keep their height";
    }
}

// A walker overlapping the player's middle; a second one far off, speed 100, shows whether
// the update went on past the touch.
TEST_F(WalkersTest, ATouchCostsAHitAndEndsTheUpdateWhenItLands) {
    struct Case {
        const char* what;
        int form, invulnerable, god, warp, flight;
        int touched, killed, formAfter;
    };
    const Case cases[] = {
        {"form 0", 0, 0, 0, 0, 0, 1, 1, 0},
        {"form 1", 1, 0, 0, 0, 0, 1, 1, 1},
        {"form 2 drops to form 1", 2, 0, 0, 0, 0, 1, 0, 1},
        {"invulnerable", 0, 1, 0, 0, 0, 1, 0, 0},
        {"test mode", 0, 0, 1, 0, 0, 0, 0, 0},
        {"warping", 0, 0, 0, 1, 0, 0, 0, 0},
        {"flying", 0, 0, 0, 0, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        SetForm(c.form);
        const int now = TickMilliseconds();
        invulnerableUntil = c.invulnerable ? now + 1000 : 0;
        godMode = c.god;
        warping = c.warp;
        flightMode = c.flight;
        // Walker 0 at canvas (660, 470) overlaps the player's box. Walker 1, at speed 100, moves 1
        // px in 10 ms only if the update continues past the touch.
        Place(0, 0, 660, 470);
        Place(1, 0, 1000, 100);
        walkerSpeed[1] = 100;
        HeadlessAdvanceTime(10);
        const int deathsBefore = Plays(walkerDeathSound);
        UpdateWalkers();
        EXPECT_EQ(walkerAlive[0], 1 - c.touched) << c.what;
        EXPECT_EQ(walkerX[1], c.touched ? 1000.0f : 999.0f) << c.what;
        EXPECT_EQ(dying, c.killed) << c.what;
        EXPECT_EQ(knockUpActive, c.killed) << c.what;
        EXPECT_EQ(Plays(walkerDeathSound) - deathsBefore, c.killed) << c.what;
        EXPECT_EQ(powerLevel, c.formAfter) << c.what;
        if (c.killed) {
            // A knock-up starts at the moment of the update, 10 ms after the case's start.
            EXPECT_EQ(knockUpStart, now + 10) << c.what;
        }
    }
}

TEST_F(WalkersTest, WhileDyingWalkersNeitherTouchNorPay) {
    dying = 1;
    Place(0, 0, 660, 470);
    // At canvas x 500 this walker is already left of the box, yet nothing is paid while dying.
    Place(1, 0, 500, 100);  // already past the player
    UpdateWalkers();
    EXPECT_EQ(walkerAlive[0], 1);
    EXPECT_EQ(walkerScored[1], 0);
    EXPECT_EQ(walkerPoints, 0);
}

// The box top, by form and crouch: a ghost whose solid part ends 440 px down reaches a
// standing player of forms 1 and 2 but passes over a crouching one, and never reaches the
// smaller form 0. The editor keeps the standing box. The box's bottom is 5 px above the
// feet, its sides 14 px inside the picture (655 and 711); the ghost's solid part is 8.1 px
// inside its picture's sides and 6.48 px inside its top and bottom.
TEST_F(WalkersTest, TheBoxFollowsTheFormAndACrouchInPlay) {
    struct Case {
        int form, crouch, play;
        float canvasX, solidTop;
        int touched;
    };
    // Placing a walker at y = solidTop - 6.48 puts its solid bottom at y + 29.52, which for this
    // value is 440.5.
    const float high = 440.5f - 0.82f * 36 + 0.18f * 36;
    // Edge cases: a solid top of 537.5 clears the box's bottom at 537, while 536.5 reaches it. A
    // canvas x of 703 puts the solid left side at 711.1, past 711, and 702 gives 710.1. A canvas x
    // of 618 puts the solid right side at 654.9, short of 655, and 619 gives 655.9.
    const Case cases[] = {
        {0, 0, 1, 660, high, 0},   {1, 0, 1, 660, high, 1},   {2, 0, 1, 660, high, 1},
        {1, 1, 1, 660, high, 0},   {2, 1, 1, 660, high, 0},   {1, 1, 0, 660, high, 1},
        {2, 1, 0, 660, high, 1},   {0, 0, 1, 660, 537.5f, 0}, {0, 0, 1, 660, 536.5f, 1},
        {2, 1, 1, 660, 536.5f, 1}, {0, 0, 1, 703, 500, 0},    {0, 0, 1, 702, 500, 1},
        {0, 0, 1, 618, 500, 0},    {0, 0, 1, 619, 500, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        SetForm(c.form);
        playMode = c.play;
        // Holding key 83 is the crouch, and the assert confirms that IsCrouchHeld sees it.
        Hold(83, c.crouch);
        ASSERT_EQ(IsCrouchHeld(), c.crouch);
        Place(0, 0, c.canvasX, c.solidTop - 0.18f * 36);
        UpdateWalkers();
        EXPECT_EQ(walkerAlive[0], 1 - c.touched) << "form " << c.form << " crouch " << c.crouch << " play "
                                                 << c.play << " at " << c.canvasX << ", " << c.solidTop;
        Hold(83, false);
    }
}

TEST_F(WalkersTest, AWalkerThatGetsPastPaysOnce) {
    struct Case {
        const char* what;
        int kind, big, play, god;
        float canvasX;
        int points;
        int warp = 0, flight = 0;
    };
    // Box left 655, box right 711; walking ghosts are 45 px wide, big ones 89.
    const Case cases[] = {
        {"walking, right edge at 654", 0, 0, 1, 0, 609, 300},
        {"walking, right edge on the box", 0, 0, 1, 0, 610, 0},
        {"big", 0, 1, 1, 0, 565, 600},
        {"bobbing, left edge at 712", 1, 0, 1, 0, 712, 300},
        {"bobbing, left edge on the box", 1, 0, 1, 0, 711, 0},
        {"test mode still pays", 0, 0, 1, 1, 609, 300},
        {"editor", 0, 0, 0, 0, 609, 300},
        // No touch while warping or flying, but getting past still pays.
        {"warping still pays", 0, 0, 1, 0, 609, 300, 1, 0},
        {"flying still pays", 0, 0, 1, 0, 609, 300, 0, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        playMode = c.play;
        godMode = c.god;
        // The score is updated before scoreBefore is read, so the difference only reflects what
        // the walker paid.
        UpdateScore();
        const int scoreBefore = score;
        warping = c.warp;
        flightMode = c.flight;
        Place(0, c.kind, c.canvasX, 100, c.big);
        UpdateWalkers();
        UpdateWalkers();
        EXPECT_EQ(walkerPoints, c.points) << c.what;
        // The scored flag is set exactly when points are paid, so the same walker cannot pay
        // twice.
        EXPECT_EQ(walkerScored[0], c.points ? 1 : 0) << c.what;
        EXPECT_EQ(score - scoreBefore, c.play ? c.points : 0) << c.what;
        int popups = 0;
        for (int i = 0; i < POPUP_SLOTS; i++) {
            if (popupTime[i] == 0) continue;
            popups++;
            EXPECT_EQ(popupText[i], "+" + std::to_string(c.points)) << c.what;
            if (c.flight) continue;  // placed over the ship instead
            // Over the player's head: its centre, 18 px below the picture's top.
            EXPECT_EQ(popupX[i], 683) << c.what;
            // The popup sits 12 px higher in play and 18 px lower in the editor, relative to the
            // 150 px offset above the feet.
            EXPECT_EQ(popupY[i], c.play ? 542 - 150 - 12 : 542 - 150 + 18) << c.what;
        }
        EXPECT_EQ(popups, c.points ? 1 : 0) << c.what;
    }
}

TEST_F(WalkersTest, GhostsAreDrawnSeeThroughOnWholePixels) {
    const int now = TickMilliseconds();
    // Drawn positions are floored, so 100.7 and 200.6 are drawn at 100 and 200.
    Place(0, 0, 100.7f, 200.6f);
    Place(1, 0, 300, 200, 1);
    // 230 ms after spawning, the big walker shows its second animation frame.
    walkerSpawnTime[1] = now - 230;  // second frame
    Place(2, 1, 500, 300);
    walkerSpawnTime[2] = now - 650;  // top of the swing
    Place(3, 0, 700, 200);
    walkerSpawnTime[3] = now - 60000;
    HeadlessClearDraws();
    DrawWalkers();
    // The rectangle drawn after the ghosts shows that alpha is back to 1 once the walker drawing
    // ends.
    DrawRect(0, 0, 1, 1);
    const std::vector<HeadlessDraw>& d = HeadlessDraws();
    ASSERT_EQ(d.size(), 4u);
    struct Expected {
        TImage image;
        float x, y;
    };
    const Expected expected[] = {
        {walkerFrames[0], 100, 200}, {walkerBigFrames[1], 300, 200}, {walkerBobImage, 500, 305}};
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(d[i].image, expected[i].image) << i;
        EXPECT_EQ(d[i].x, expected[i].x) << i;
        EXPECT_EQ(d[i].y, expected[i].y) << i;
        EXPECT_FLOAT_EQ(d[i].alpha, 0.6f) << i;
        EXPECT_EQ(d[i].r + d[i].g + d[i].b, 3 * 255) << i;
    }
    // The fourth walker is 60000 ms old, so DrawWalkers frees it instead of drawing it. That is
    // why only three walker draws are recorded.
    EXPECT_EQ(walkerAlive[3], 0) << "too old: freed by the drawing";
    EXPECT_EQ(d[3].alpha, 1.0f);
}

}  // namespace
