/*
 * Tests the bird pool. UpdateBirds releases one bird for each spawner cell in a column that newly
 * scrolls into view. It moves birds left by their speed times the elapsed time, clamped to 60 ms,
 * and frees birds past the left edge or older than a minute. DrawBirds draws them on a sine wave
 * with a repeating flap cycle. The fixture clears the grid, fixes the headless clock and resets
 * the pool, and Place fills a slot with known wave values so that positions and frames can be
 * checked exactly.
 */
#include <cmath>

#include "game/birds.h"
#include "game/hits.h"
#include "game/images.h"
#include "game/level_grid.h"
#include "game/player.h"
#include "game/startup.h"
#include "game_fixture.h"

namespace {

class BirdsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        GameStartup();
        for (int r = 0; r < GRID_ROWS; r++) std::fill(levelTiles[r].begin(), levelTiles[r].end(), TILE_EMPTY);
        // A fixed clock keeps spawn times and ages exact.
        HeadlessSetTime(100000);
        scrollX = 0;
        // Resetting at scroll 0 counts every column then in view as already scanned, which is why
        // the spawner at column 41 releases nothing.
        ResetBirds();
    }
    static void Place(int slot, float canvasX, float speed) {
        birdAlive[slot] = 1;
        birdX[slot] = (float)scrollX + canvasX;
        birdBaseY[slot] = 100;
        birdSpeed[slot] = speed;
        birdPhase[slot] = 0;
        birdAmplitude[slot] = 10;
        birdFrequency[slot] = 100;
        birdSpawnTime[slot] = TickMilliseconds();
    }
    static int Live() {
        int n = 0;
        for (int i = 0; i < BIRD_SLOTS; i++) n += birdAlive[i];
        return n;
    }
};

TEST_F(BirdsTest, EverySpawnerCellOfANewColumnReleasesOneBirdWhateverItsRow) {
    ASSERT_EQ(LastVisibleColumn(), 41);
    levelTiles[0][41] = TILE_BIRD_SPAWNER;  // in view at the reset
    for (int r : {0, 7, 15}) levelTiles[r][42] = TILE_BIRD_SPAWNER;
    levelTiles[3][44] = TILE_BIRD_SPAWNER;
    // 96 px is three 32 px columns, which brings columns 42 to 44 into view: three spawners in
    // column 42 and one in column 44 make four birds.
    scrollX = 96;
    UpdateBirds();
    ASSERT_EQ(Live(), 4);
    for (int i = 0; i < 4; i++) {
        // Each bird starts 5 to 42 px past the canvas's right edge at 1366, in world space.
        EXPECT_GE(birdX[i], 1366 + 96 + 5);
        EXPECT_LE(birdX[i], 1366 + 96 + 42);
        EXPECT_GE(birdBaseY[i], 85);
        EXPECT_LE(birdBaseY[i], 250);
        EXPECT_GE(birdSpeed[i], 90);
        EXPECT_LE(birdSpeed[i], 145);
        EXPECT_GE(birdPhase[i], 0);
        EXPECT_LE(birdPhase[i], 359);
        EXPECT_GE(birdAmplitude[i], 8);
        EXPECT_LE(birdAmplitude[i], 24);
        EXPECT_GE(birdFrequency[i], 75);
        EXPECT_LE(birdFrequency[i], 140);
    }
    // Back and forward again: the scan never looks back.
    for (int i = 0; i < BIRD_SLOTS; i++) birdAlive[i] = 0;
    scrollX = 0;
    UpdateBirds();
    scrollX = 96;
    UpdateBirds();
    EXPECT_EQ(Live(), 0);
}

TEST_F(BirdsTest, AFullPoolReleasesNothingNowOrLater) {
    // Speed 0 keeps all ten parked birds in place; the count of 10 below shows BIRD_SLOTS is 10.
    for (int i = 0; i < BIRD_SLOTS; i++) Place(i, 1000, 0);
    for (int r : {2, 4, 6}) levelTiles[r][42] = TILE_BIRD_SPAWNER;
    scrollX = 32;
    UpdateBirds();
    EXPECT_EQ(Live(), 10);
    // Column 42 was scanned while the pool was full, so freeing a slot brings nothing back, and
    // column 43 holds no spawner.
    birdAlive[5] = 0;
    scrollX = 64;
    UpdateBirds();
    EXPECT_EQ(Live(), 9);
}

TEST_F(BirdsTest, TheStepIsTheElapsedTimeClampedToSixtyMilliseconds) {
    struct Case {
        int gapMs;
        float moved;
    };
    // At 100 px/s, 16 ms moves the bird 1.6 px, 200 ms is clamped to 60 ms for 6 px, and a
    // negative gap moves it 0.
    for (const Case& c : {Case{16, 1.6f}, Case{60, 6.0f}, Case{200, 6.0f}, Case{-50, 0.0f}}) {
        ResetBirds();
        Place(0, 500, 100);
        HeadlessAdvanceTime(c.gapMs);
        UpdateBirds();
        EXPECT_NEAR(birdX[0], 500 - c.moved, 1e-3) << c.gapMs;
    }
}

TEST_F(BirdsTest, ABirdLeavesMoreThanFourPixelsPastTheLeftEdgeOrAfterSixtySeconds) {
    struct Case {
        const char* what;
        float canvasX;
        int ageMs;
        int alive;
    };
    const Case cases[] = {
        {"36 px left of the canvas", -36, 0, 1},
        {"36.5 px left", -36.5f, 0, 0},
        {"59999 ms old", 500, 59999, 1},
        {"60000 ms old", 500, 60000, 0},
    };
    for (const Case& c : cases) {
        ResetBirds();
        scrollX = 640;
        // With speed 0 only the position decides: -36 stays and -36.5 is freed, so the cut-off
        // holds to the half pixel.
        Place(0, c.canvasX, 0);
        birdSpawnTime[0] -= c.ageMs;
        UpdateBirds();
        EXPECT_EQ(birdAlive[0], c.alive) << c.what;
    }
}

TEST_F(BirdsTest, BirdsFlapThroughFramesZeroOneZeroTwoOnTheirWave) {
    scrollX = 100;
    const int now = TickMilliseconds();
    struct Case {
        int age;
        int frame;
    };
    // The frame steps every 115 ms through the cycle 0, 1, 0, 2.
    const Case cases[] = {{0, 0}, {115, 1}, {230, 0}, {345, 2}, {460, 0}, {575, 1}};
    for (int i = 0; i < 6; i++) {
        Place(i, 300.25f, 0);
        birdPhase[i] = 30;
        birdSpawnTime[i] = now - cases[i].age;
    }
    Place(6, 300, 0);
    birdSpawnTime[6] = now - 60000;
    HeadlessClearDraws();
    DrawBirds();
    const std::vector<HeadlessDraw>& d = HeadlessDraws();
    ASSERT_EQ(d.size(), 6u);
    for (int i = 0; i < 6; i++) {
        const int age = cases[i].age;
        EXPECT_EQ(d[i].image, birdFrames[cases[i].frame]) << age;
        EXPECT_EQ(d[i].x, 300.25f) << "keeps its fraction";
        // y is base 100 plus amplitude 10 times the sine of frequency times seconds plus phase, in
        // degrees. At age 0 with phase 30, sin 30° = 0.5, which gives 105.
        const double degrees = 100 * 0.001 * age + 30;
        EXPECT_NEAR(d[i].y, 100 + 10 * std::sin(degrees * M_PI / 180), 1e-3) << age;
        EXPECT_EQ(d[i].alpha, 1.0f);
    }
    EXPECT_EQ(d[0].y, 105.0f) << "at age 0 the wave stands at its phase";
    EXPECT_EQ(birdAlive[6], 0) << "too old: freed by the drawing";
}

}  // namespace
