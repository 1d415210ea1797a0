#include <algorithm>

#include "game/frame.h"
#include "game/level_draw.h"
#include "game/level_grid.h"
#include "game/player.h"
#include "game/sky.h"
#include "game_fixture.h"
#include "platform/internal.h"

namespace {

class SkyTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        GameStartup();
        for (int r = 0; r < GRID_ROWS; r++) std::fill(levelTiles[r].begin(), levelTiles[r].end(), -1);
        scrollX = 0;
        ResetSky();
        HeadlessSetTime(20000);
    }

    // Moves the view so that this column is the last one with a pixel in view, then updates.
    static void ViewUpTo(int column) {
        scrollX = (column + 1) * 32 - visibleColumns * 32;
        UpdateSky();
    }

    // The colour the sky rectangle is drawn in.
    static HeadlessDraw SkyRect() {
        HeadlessClearDraws();
        DrawLevel();
        return HeadlessDraws().front();
    }

    static std::vector<HeadlessDraw> Stars() {
        HeadlessClearDraws();
        DrawLevel();
        return DrawsWhere(HeadlessDraws(), [](const HeadlessDraw& d) {
            return d.kind == HeadlessDrawKind::Rect && d.w == 1 && d.h == 1;
        });
    }
};

TEST_F(SkyTest, OnlyColumnsEnteringTheViewOnTheRightAreScanned) {
    levelTiles[5][41] = TILE_SUN;  // in view when the scan restarts: never applied
    levelTiles[5][43] = TILE_SUN;
    UpdateSky();
    EXPECT_EQ(skyScanColumn, 41);
    EXPECT_EQ(dayZone, 0);
    EXPECT_EQ(skyFading, 0);

    ViewUpTo(42);
    EXPECT_EQ(dayZone, 0);
    ViewUpTo(43);
    EXPECT_EQ(skyScanColumn, 43);
    EXPECT_EQ(dayZone, 1);
    EXPECT_EQ(skyFading, 1);
    EXPECT_EQ(skyFadeStart, 20000);

    // Back to the left and forward again: the moon put behind the scan is never met.
    levelTiles[5][42] = TILE_MOON;
    ViewUpTo(30);
    ViewUpTo(43);
    EXPECT_EQ(dayZone, 1);
    EXPECT_EQ(skyScanColumn, 43);
}

TEST_F(SkyTest, ADayZoneFadesTheSkyToBlueInTenSeconds) {
    levelTiles[3][42] = TILE_SUN;
    UpdateSky();
    ViewUpTo(42);
    struct Step {
        int after, r, g, b, fading;
    };
    const Step steps[] = {
        {0, 0, 0, 0, 1}, {5000, 22, 70, 111, 1}, {10001, 44, 141, 222, 0}, {30000, 44, 141, 222, 0}};
    for (const Step& s : steps) {
        HeadlessSetTime(20000 + s.after);
        UpdateSky();
        HeadlessDraw sky = SkyRect();
        EXPECT_EQ(sky.r, s.r) << s.after;
        EXPECT_EQ(sky.g, s.g) << s.after;
        EXPECT_EQ(sky.b, s.b) << s.after;
        EXPECT_EQ(skyFading, s.fading) << s.after;
    }
}

TEST_F(SkyTest, ANewZoneDuringAFadeStartsFromTheColourReached) {
    levelTiles[3][42] = TILE_SUN;
    levelTiles[3][43] = TILE_MOON;
    UpdateSky();
    ViewUpTo(42);
    HeadlessSetTime(25000);
    UpdateSky();  // halfway to blue
    ViewUpTo(43);
    EXPECT_EQ(dayZone, 0);
    EXPECT_EQ(skyFadeStart, 25000);
    EXPECT_FLOAT_EQ(skyFadeFromB, 111.0f);
    HeadlessSetTime(30000);
    UpdateSky();  // halfway back to black
    EXPECT_FLOAT_EQ(skyColourR, 11.0f);
    EXPECT_FLOAT_EQ(skyColourG, 35.25f);
    EXPECT_FLOAT_EQ(skyColourB, 55.5f);
}

TEST_F(SkyTest, RowsAreScannedFromTheTopSoTheLowerZoneTileDecides) {
    struct Case {
        int upper, lower, day;
    };
    const Case cases[] = {{TILE_SUN, TILE_MOON, 0}, {TILE_MOON, TILE_SUN, 1}};
    for (const Case& c : cases) {
        SetUp();
        levelTiles[2][42] = c.upper;
        levelTiles[9][42] = c.lower;
        UpdateSky();
        ViewUpTo(42);
        EXPECT_EQ(dayZone, c.day) << c.upper;
    }
}

TEST_F(SkyTest, NightZoneScattersTheStarsOnce) {
    // Night while the stars are off: they come at once and the colour is not faded.
    scrollX = 100;
    SeedRandom(77);
    SetDayZone(0);
    EXPECT_EQ(starsOn, 1);
    EXPECT_EQ(skyFading, 0);
    EXPECT_EQ(starsStartTime, 20000);
    EXPECT_EQ(starsStartScroll, 100);
    SeedRandom(77);
    for (int i = 0; i < STAR_COUNT; i++) {  // drawn x, y star by star
        EXPECT_EQ(starX[i], RandomInt(8, 1357)) << i;
        EXPECT_EQ(starY[i], RandomInt(72, 250)) << i;
    }

    // Night again with the stars on: nothing changes.
    IntArray placed = starX;
    HeadlessSetTime(21000);
    SetDayZone(0);
    EXPECT_EQ(starX, placed);
    EXPECT_EQ(starsStartTime, 20000);

    // A reset turns them off but leaves where they stood.
    ResetSky();
    EXPECT_EQ(starsOn, 0);
    EXPECT_EQ(starX, placed);
    EXPECT_EQ(skyScanColumn, -1);
}

TEST_F(SkyTest, TheEndOfADayFadeTurnsTheStarsOffUnlessTheShipFlies) {
    for (int flying : {0, 1}) {
        SetUp();
        SetDayZone(0);
        SetDayZone(1);
        flightMode = flying;
        HeadlessSetTime(29999);
        UpdateSky();
        EXPECT_EQ(starsOn, 1) << flying;
        HeadlessSetTime(30001);
        UpdateSky();
        EXPECT_EQ(skyFading, 0) << flying;
        EXPECT_EQ(starsOn, flying) << flying;
        flightMode = 0;
    }
}

TEST_F(SkyTest, StarsFadeInOneAfterAnotherAndDriftAgainstTheScroll) {
    SetDayZone(0);
    for (int i = 0; i < STAR_COUNT; i++) {
        starX[i] = 100 + i;
        starY[i] = 80 + i;
    }
    struct Step {
        int after;
        size_t shown;
        float firstAlpha;
    };
    // Star i starts 750 i ms after the scatter and takes 5750 ms.
    const Step steps[] = {{0, 0, 0}, {1, 1, 1.0f / 5750}, {2875, 4, 0.5f}, {750 * 19 + 5750, 20, 1}};
    for (const Step& s : steps) {
        HeadlessSetTime(20000 + s.after);
        std::vector<HeadlessDraw> stars = Stars();
        ASSERT_EQ(stars.size(), s.shown) << s.after;
        if (s.shown == 0) continue;
        EXPECT_NEAR(stars[0].alpha, s.firstAlpha, 1e-6) << s.after;
        EXPECT_EQ(stars[0].x, 100.0f);
        EXPECT_EQ(stars[0].y, 80.0f);
        EXPECT_EQ(stars[0].r, 235);
        EXPECT_EQ(stars[0].viewW, 1366);  // drawn before any clipping
    }

    // 0.048 px per scrolled pixel, wrapped into the canvas width.
    scrollX = 2500;  // shift 120: star 0 at 100 - 120 = -20 -> 1346
    std::vector<HeadlessDraw> stars = Stars();
    EXPECT_EQ(stars[0].x, 1346.0f);
    EXPECT_EQ(stars[19].x, 1365.0f);
    scrollX = 0;

    // A day fade dims them to nothing over its ten seconds; in flight they stay whole.
    HeadlessSetTime(50000);
    SetDayZone(1);
    HeadlessSetTime(52500);
    EXPECT_NEAR(Stars()[0].alpha, 0.75f, 1e-6);
    flightMode = 1;
    EXPECT_EQ(Stars()[0].alpha, 1.0f);
    flightMode = 0;
    HeadlessSetTime(60001);
    EXPECT_EQ(Stars()[0].alpha, 0.0f);
    // The alpha is put back for what is drawn next.
    DrawRect(0, 0, 2, 2);
    EXPECT_EQ(HeadlessDraws().back().alpha, 1.0f);
}

TEST_F(SkyTest, TheEditorFollowsTheZonesToo) {
    playMode = 0;
    levelTiles[3][42] = TILE_SUN;
    DrawFrame();
    scrollX = 32;
    DrawFrame();
    EXPECT_EQ(dayZone, 1);
    EXPECT_EQ(skyFading, 1);
}

}  // namespace
