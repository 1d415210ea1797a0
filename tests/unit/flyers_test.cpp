/*
 * Checks the flyers: how spawner tiles in the view's rightmost columns release them, how
 * UpdateFlyers steps, wobbles, hit-tests and removes them, and where DrawFlyers puts them.
 * FlyersTest builds on PlayerTest and works on the game's global flyer arrays, so each
 * table-driven case calls SetUp again before writing them. PlaceFlyer fills a slot directly and
 * adds one step in advance, so the hit test inside the next UpdateFlyers sees the flyer at the
 * canvas point the case names. Sounds are counted only from mark onward, so plays made while a
 * test sets itself up are ignored.
 */
#include <fstream>

#include "game/embedded_assets.h"
#include "game/flyers.h"
#include "game/hits.h"
#include "game/ship.h"
#include "game/sound.h"
#include "game/startup.h"
#include "player_fixture.h"

namespace {

// The player stands in form 0 (84 x 150) at scroll 0: the flyers' box runs from x 653 to 713
// and y 402 to 537. The flyer picture is 46 x 42 and is tested inset by 3 px, so a flyer at
// canvas (x, y) hits when 610 < x < 710 and 363 < y < 534. The view's last column is 41.
class FlyersTest : public PlayerTest {
protected:
    // The two optional loose sounds of this family, made from an embedded one.
    static void AddLooseSounds() {
        // Only ferccia.wav is copied, once under each loose name, so both files hold the same
        // bytes; the two sounds are told apart by the name passed to HeadlessSoundForUrl, not by
        // their content.
        for (int i = 0; i < EMBEDDED_ASSET_COUNT; i++) {
            if (std::string(EMBEDDED_ASSETS[i].name) != "ferccia.wav") continue;
            for (const char* name : {"zorbitsound.wav", "esplo.wav"}) {
                std::ofstream out(name, std::ios::binary);
                const EmbeddedAsset& a = EMBEDDED_ASSETS[i];
                out.write((const char*)a.begin, a.end - a.begin);
            }
        }
        // Every later PlaysOfLoose check relies on both loads having returned a sound, so a null
        // one ends the test here.
        flyerSound = LoadSound("zorbitsound.wav", 0);
        explosionSound = LoadSound("esplo.wav", 0);
        ASSERT_TRUE(flyerSound && explosionSound);
    }
    int PlaysOfLoose(const char* name) const {
        int n = 0;
        // Starts at mark, so plays made before the mark was last set don't count; each later play
        // whose sound is the one loaded for name adds one.
        for (size_t i = mark; i < HeadlessPlays().size(); i++)
            n += HeadlessPlays()[i].sound == HeadlessSoundForUrl(name);
        return n;
    }
    static float StepOf(float speed) {
        // The per-frame step the tests expect: speed times 0.64 in flight, and on foot (speed - 4)
        // times 0.84 plus 5.12. Speed 4 gives 5.12 on foot and 2.56 in flight; speed 11 gives 5.88
        // + 5.12 = 11.0 on foot and 7.04 in flight.
        return flightMode ? speed * 0.64f : (speed - 4.0f) * 0.84f + 5.12f;
    }
    // A flyer whose unwobbled canvas x is x once the next UpdateFlyers has moved it.
    static void PlaceFlyer(int slot, float x, float y, float phase = 0, float amplitude = 3, float speed = 4) {
        flyerAlive[slot] = 1;
        // flyerX is a level x, hence the scrollX. The step is added because UpdateFlyers moves the
        // flyer left before testing it: x 680 at speed 4 on foot is stored as 685.12 and tested at
        // 680.
        flyerX[slot] = (float)scrollX + x + StepOf(speed);
        flyerY[slot] = y;
        flyerSpeed[slot] = speed;
        flyerPhase[slot] = phase;
        flyerAmplitude[slot] = amplitude;
    }
    static int LiveFlyers() {
        int n = 0;
        // Counts occupied slots; this relies on flyerAlive holding only 0 or 1.
        for (int i = 0; i < FLYER_SLOTS; i++) n += flyerAlive[i];
        return n;
    }
};

TEST_F(FlyersTest, ThreeGeneratorsInAColumnReleaseThreeFlyersAtMirroredHeightsWithOneSound) {
    AddLooseSounds();
    // Column 41 is the view's last at scroll 0; rows 0, 7 and 15 give one generator each.
    levelTiles[0][41] = levelTiles[7][41] = levelTiles[15][41] = TILE_FLYER_SPAWNER;
    const int now = TickMilliseconds();
    SpawnFlyersFromColumns();
    ASSERT_EQ(LiveFlyers(), 3);
    // Row 0 releases at the field's bottom, row 15 at its top; centred in 32 px, ±3.
    const float bandTops[3] = {178 + 480, 178 + 480 - 32 * 7, 178};
    for (int j = 0; j < 3; j++) {
        // 42 columns of 32 px end at 1344, so each flyer starts with its 46 px picture's right
        // edge on the view's right edge.
        EXPECT_EQ(flyerX[j], 1344.0f - 46.0f) << j;
        EXPECT_GE(flyerY[j], bandTops[j] - 5 - 3) << j;
        EXPECT_LE(flyerY[j], bandTops[j] - 5 + 3) << j;
        EXPECT_GE(flyerSpeed[j], 4.0f);
        EXPECT_LE(flyerSpeed[j], 11.0f);
        EXPECT_GE(flyerPhase[j], 0.0f);
        EXPECT_LE(flyerPhase[j], 359.0f);
        EXPECT_GE(flyerAmplitude[j], 3.0f);
        EXPECT_LE(flyerAmplitude[j], 7.0f);
    }
    // Three flyers released together still play the sound only once, and the tick of that play is
    // recorded.
    EXPECT_EQ(PlaysOfLoose("zorbitsound.wav"), 1);
    EXPECT_EQ(flyerSoundTime, now);

    // At most one sound every 6000 ms.
    HeadlessSetTime(now + 5999);
    // 5999 ms after the last play is too soon. At exactly 6000 ms the sound plays again, so the
    // gap must be 6000 ms or more.
    SpawnFlyer(300);
    EXPECT_EQ(PlaysOfLoose("zorbitsound.wav"), 1);
    HeadlessSetTime(now + 6000);
    SpawnFlyer(300);
    EXPECT_EQ(PlaysOfLoose("zorbitsound.wav"), 2);
}

TEST_F(FlyersTest, TheScanSearchesTheTwoRightmostColumnsAndFollowsTheViewBack) {
    // At scroll 0 only columns 40 and 41 are scanned. Column 39 lies left of them and 42 lies
    // beyond the view, so only the spawner in 40 releases a flyer.
    levelTiles[5][39] = levelTiles[5][40] = levelTiles[5][42] = TILE_FLYER_SPAWNER;
    SpawnFlyersFromColumns();
    EXPECT_EQ(LiveFlyers(), 1) << "columns 40 and 41 only";
    // A second scan at the same scroll releases nothing, because a column that has released once
    // stays spent while it is still in the scanned pair.
    SpawnFlyersFromColumns();
    EXPECT_EQ(LiveFlyers(), 1) << "each column once";
    // Scrolling one column (32 px) moves column 42 into the scanned pair.
    scrollX = 32;
    SpawnFlyersFromColumns();
    EXPECT_EQ(LiveFlyers(), 2) << "column 42 entering";
    // Scrolling back and forward again lets column 42 release a second time.
    scrollX = 0;
    SpawnFlyersFromColumns();
    scrollX = 32;
    SpawnFlyersFromColumns();
    EXPECT_EQ(LiveFlyers(), 3) << "column 42 entering again";
    // No sound without the loose file, and its time stays unset.
    EXPECT_EQ(flyerSoundTime, -1);
    EXPECT_TRUE(PlayedSinceMark().empty());
}

TEST_F(FlyersTest, APauseRestartsTheScanOverTheTwoRightmostColumns) {
    struct Case {
        const char* what;
        int* flag;
        int value;
    };
    // Each case sets one flag to a value that halts the game. The halted scan releases nothing and
    // clears flyerScanStarted, so after resuming the two rightmost columns are scanned afresh and
    // column 40 releases again.
    const Case cases[] = {
        {"editor", &playMode, 0}, {"dying", &dying, 1}, {"flight", &flightMode, 1}, {"warp", &warping, 1}};
    for (const Case& c : cases) {
        SetUp();
        levelTiles[5][40] = TILE_FLYER_SPAWNER;
        SpawnFlyersFromColumns();
        ASSERT_EQ(LiveFlyers(), 1);
        *c.flag = c.value;
        SpawnFlyersFromColumns();
        EXPECT_EQ(LiveFlyers(), 1) << c.what;
        EXPECT_EQ(flyerScanStarted, 0) << c.what;
        *c.flag = 1 - c.value;
        SpawnFlyersFromColumns();
        EXPECT_EQ(LiveFlyers(), 2) << c.what;
    }
}

TEST_F(FlyersTest, AFullPoolOrAMissingPictureSpawnsNothing) {
    // With every slot taken, SpawnFlyer returns 0. Freeing slot 3 lets the next call take it and
    // return 1. Without flyerImage nothing spawns, even with a free slot.
    for (int i = 0; i < FLYER_SLOTS; i++) PlaceFlyer(i, 1000, 100);
    EXPECT_EQ(SpawnFlyer(300), 0);
    flyerAlive[3] = 0;
    EXPECT_EQ(SpawnFlyer(300), 1);
    EXPECT_EQ(flyerAlive[3], 1);
    flyerAlive[3] = 0;
    flyerImage = nullptr;
    EXPECT_EQ(SpawnFlyer(300), 0);
}

TEST_F(FlyersTest, FlyersStepFasterOnFootThanInFlight) {
    struct Case {
        int flight;
        float speed, step;
    };
    // Each row gives flight, speed and the expected step, worked out as in StepOf.
    const Case cases[] = {{0, 4, 5.12f}, {0, 11, 11.0f}, {1, 4, 2.56f}, {1, 11, 7.04f}};
    for (const Case& c : cases) {
        SetUp();
        flightMode = c.flight;
        shipY = 300;
        flyerAlive[0] = 1;
        flyerX[0] = 0;  // the step then shows unrounded
        flyerY[0] = 100;
        flyerSpeed[0] = c.speed;
        flyerAmplitude[0] = 3;
        UpdateFlyers();
        EXPECT_FLOAT_EQ(-flyerX[0], c.step) << c.flight << " " << c.speed;
    }
}

TEST_F(FlyersTest, ThePhaseAdvancesBy7AndWrapsAt360) {
    struct Case {
        float from, after1, after2;
    };
    // Each update adds 7 and takes off 360 once the sum reaches 360. 353 + 7 = 360 becomes 0; 352
    // gives 359 and then 366 - 360 = 6; 356 gives 363 - 360 = 3 and then 10.
    const Case cases[] = {{353, 0, 7}, {352, 359, 6}, {356, 3, 10}, {0, 7, 14}};
    for (const Case& c : cases) {
        SetUp();
        PlaceFlyer(0, 1000, 100, c.from);
        UpdateFlyers();
        EXPECT_EQ(flyerPhase[0], c.after1) << c.from;
        UpdateFlyers();
        EXPECT_EQ(flyerPhase[0], c.after2) << c.from;
    }
}

TEST_F(FlyersTest, TheHitTestUsesTheWobbledPlaceAndTheFormsBox) {
    struct Case {
        const char* what;
        int form;
        bool crouch;
        float x, y, phase, amplitude;
        int hit;
    };
    // Measured against the header's bounds for form 0 (610 < x < 710, 363 < y < 534). Phase 270
    // shifts the tested x 7 px left and phase 90 shifts it 7 px right, so 716 hits and 704 misses.
    // At phase 353 the shift is under 1 px to the left, which brings 710.5 inside. That shows the
    // test uses the phase before the +7 advance, which would wrap to 0 with no shift. The top
    // bound is 361 for form 1 standing, 421 for form 1 crouching and 408 for form 2 crouching;
    // form 0 keeps 363 when crouching.
    const Case cases[] = {
        {"inside", 0, false, 680, 450, 0, 3, 1},
        {"right of the box", 0, false, 710.5f, 450, 0, 3, 0},
        {"wobbled 7 px left into it", 0, false, 716, 450, 270, 7, 1},
        {"wobbled 7 px right away", 0, false, 704, 450, 90, 7, 0},
        {"the phase before the advance", 0, false, 710.5f, 450, 353, 7, 1},
        {"left of the box", 0, false, 609.5f, 450, 0, 3, 0},
        {"form 0 top", 0, false, 680, 363.5f, 0, 3, 1},
        {"above form 0", 0, false, 680, 363, 0, 3, 0},
        {"form 0 crouching is no lower", 0, true, 680, 363.5f, 0, 3, 1},
        {"bottom", 0, false, 680, 533.5f, 0, 3, 1},
        {"below the feet", 0, false, 680, 534, 0, 3, 0},
        {"form 1 standing top", 1, false, 680, 361.5f, 0, 3, 1},
        {"above form 1 standing", 1, false, 680, 361, 0, 3, 0},
        {"form 1 crouching top", 1, true, 680, 421.5f, 0, 3, 1},
        {"above form 1 crouching", 1, true, 680, 421, 0, 3, 0},
        {"form 2 crouching top", 2, true, 680, 408.5f, 0, 3, 1},
        {"above form 2 crouching", 2, true, 680, 408, 0, 3, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        SetForm(c.form);
        Hold(40, c.crouch);
        // The hit is absorbed, so it shows only as the flyer being used up.
        invulnerableUntil = TickMilliseconds() + 1000;
        PlaceFlyer(0, c.x, c.y, c.phase, c.amplitude);
        UpdateFlyers();
        EXPECT_EQ(flyerAlive[0], 1 - c.hit) << c.what;
        EXPECT_EQ(dying, 0) << c.what;
    }
}

TEST_F(FlyersTest, AHitKillsWithTheFallUnlessTheTopFormAbsorbsIt) {
    struct Case {
        int form;
        int dies;
    };
    // Forms 0 and 1 die from the hit. Form 2 survives and drops to power level 1.
    const Case cases[] = {{0, 1}, {1, 1}, {2, 0}};
    for (const Case& c : cases) {
        SetUp();
        SetForm(c.form);
        playerFacing = -1;
        // A jump in progress, which the fatal hit must clear.
        jumpStartTime = TickMilliseconds() - 100;
        jumpHeight = 10;
        const int now = TickMilliseconds();
        PlaceFlyer(0, 680, 450);
        PlaceFlyer(1, 1000, 100);
        // Only the first hit is handled in a frame. Flyer 1 keeps its x, which shows the update
        // stops before moving the rest.
        const float secondX = flyerX[1];
        UpdateFlyers();
        EXPECT_EQ(flyerAlive[0], 0) << c.form;
        EXPECT_EQ(flyerX[1], secondX) << c.form << ": the rest wait for the next frame";
        EXPECT_EQ(dying, c.dies) << c.form;
        if (c.dies) {
            EXPECT_EQ(fallActive, 1) << c.form;
            EXPECT_EQ(fallAnimStart, now) << c.form;
            EXPECT_EQ(knockUpActive, 0) << c.form;
            // The death direction follows playerFacing, set to -1 above.
            EXPECT_EQ(deathDirection, -1) << c.form;
            EXPECT_EQ(jumpStartTime, -1) << c.form;
            EXPECT_EQ(jumpHeight, 0) << c.form;
            const std::string death = std::string(EMBEDDED_SCHEME) + "morte.wav";
            EXPECT_EQ(PlayedSinceMark(), std::vector<std::string>{death});
        } else {
            EXPECT_EQ(powerLevel, 1);
        }
    }
}

TEST_F(FlyersTest, WhileUntouchableFlyersPassThroughAndLeaveAtTheLeftEdge) {
    struct Case {
        const char* what;
        int* flag;
    };
    // God mode, dying and warping each skip the hit test. A flyer over the player just moves on by
    // its step and stays alive; 680 is its x after that step.
    const Case cases[] = {{"god mode", &godMode}, {"dying", &dying}, {"warping", &warping}};
    for (const Case& c : cases) {
        SetUp();
        *c.flag = 1;
        PlaceFlyer(0, 680, 450);
        UpdateFlyers();
        EXPECT_EQ(flyerAlive[0], 1) << c.what;
        EXPECT_FLOAT_EQ(flyerX[0], 680.0f) << c.what;
    }
    SetUp();
    // A flyer is removed once its right end, x + 46, is left of 0. -46.5 + 46 = -0.5 is removed;
    // -45.5 + 46 = 0.5 stays.
    PlaceFlyer(0, -46.5f, 100);  // right end half a pixel left of the field
    PlaceFlyer(1, -45.5f, 100);
    UpdateFlyers();
    EXPECT_EQ(flyerAlive[0], 0);
    EXPECT_EQ(flyerAlive[1], 1);
}

TEST_F(FlyersTest, InFlightAFlyerTouchingTheShipCrashesIt) {
    // The ship's box: from 35 % of its 234 px width to 12 px short of its right end, 8 px
    // inside its 65 px height; the flyer is not inset.
    struct Case {
        const char* what;
        float dx, dy;  // the flyer from the ship picture's corner
        int god, invulnerable;
        int crash;
    };
    // Read from the cases, the box starts 81 px into the picture and ends at 222, with its top at
    // 8 and its bottom at 57. Touching an edge is not a crash; only a strict overlap counts, so a
    // right end (dx + 46) of 80.5 misses and 81.5 hits. Invulnerability doesn't shield the ship;
    // only god mode does.
    const Case cases[] = {
        {"over the ship", 100, 10, 0, 0, 1},
        {"right end half a pixel short", 81 - 46 - 0.5f, 10, 0, 0, 0},
        {"half a pixel into it", 81 - 46 + 0.5f, 10, 0, 0, 1},
        {"left end half a pixel past", 222.5f, 10, 0, 0, 0},
        {"half a pixel inside the right", 221.5f, 10, 0, 0, 1},
        {"bottom on the box's top", 100, 8 - 42, 0, 0, 0},
        {"top on the box's bottom", 100, 57, 0, 0, 0},
        {"god mode", 100, 10, 1, 0, 0},
        {"invulnerable after a hit", 100, 10, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        AddLooseSounds();
        flightMode = 1;
        // shipY has a fraction, so the recorded crash y of 300 shows it is cut to a whole pixel.
        shipY = 300.7f;
        godMode = c.god;
        if (c.invulnerable) invulnerableUntil = TickMilliseconds() + 1000;
        // A playing flight-music channel gives the crash a fade to start. musicFadeStart = -1 lets
        // the test see whether the crash started it.
        musicFadeChannel = PlaySound(flightMusic, NULL_CHANNEL);
        musicFadeStart = -1;
        // Non-zero fall values let the test see the crash reset them to zero.
        fallDistance = 3;
        fallSpeed = 2;
        // The mark is taken after the music starts, so only the explosion played by UpdateFlyers
        // can be counted.
        mark = HeadlessPlays().size();
        const int now = TickMilliseconds();
        const int sx0 = ShipScreenX();
        PlaceFlyer(0, (float)sx0 + c.dx, 300.0f + c.dy);
        PlaceFlyer(1, 1200, 100);
        const float secondX = flyerX[1];
        UpdateFlyers();
        EXPECT_EQ(dying, c.crash) << c.what;
        EXPECT_EQ(flyerAlive[0], 1 - c.crash) << c.what;
        EXPECT_EQ(PlaysOfLoose("esplo.wav"), c.crash) << c.what;
        if (!c.crash) continue;
        EXPECT_EQ(shipCrashTime, now) << c.what;
        EXPECT_EQ(shipCrashX, (float)sx0) << c.what;
        EXPECT_EQ(shipCrashY, 300.0f) << c.what;
        EXPECT_EQ(musicFadeStart, now) << c.what;
        EXPECT_EQ(fallDistance + fallSpeed, 0.0f) << c.what;
        EXPECT_EQ(knockUpActive + fallActive, 0) << c.what;
        EXPECT_EQ(flyerX[1], secondX) << c.what;
    }
}

TEST_F(FlyersTest, FlyersStandStillInTheEditorAndWithoutAShipPicture) {
    struct Case {
        const char* what;
        int editor, noShip;
    };
    // In the editor, or with no ship frames loaded, UpdateFlyers leaves flyers as they are: no
    // step, no hit and no removal.
    const Case cases[] = {{"editor", 1, 0}, {"ship picture missing", 0, 1}};
    for (const Case& c : cases) {
        SetUp();
        if (c.editor) playMode = 0;
        if (c.noShip) shipFrames[0] = shipFrames[1] = nullptr;
        PlaceFlyer(0, 680, 450);
        const float x = flyerX[0];
        UpdateFlyers();
        EXPECT_EQ(flyerX[0], x) << c.what;
        EXPECT_EQ(flyerAlive[0], 1) << c.what;
        EXPECT_EQ(dying, 0) << c.what;
    }
}

TEST_F(FlyersTest, FlyersAreDrawnAtTheirWobbledPlaceCutToWholePixels) {
    scrollX = 50;
    flyerAlive[0] = flyerAlive[1] = 1;
    // The drawn x is the level x minus scrollX plus the wobble, cut toward zero. 100.5 + 5 at
    // phase 90 is 105.5, drawn at 105; -3.5 - 4 at phase 270 is -7.5, drawn at -7; y 200.9 is
    // drawn at 200.
    flyerX[0] = 50.0f + 100.5f;
    flyerPhase[0] = 90;
    flyerAmplitude[0] = 5;  // 105.5
    flyerY[0] = 200.9f;
    flyerX[1] = 50.0f - 3.0f;
    flyerPhase[1] = 270;
    flyerAmplitude[1] = 4;
    flyerX[1] -= 0.5f;  // -3.5 - 4 = -7.5, cut toward zero
    flyerY[1] = 10;
    // A faint grey state is set first, so the checks below show that DrawFlyers sets alpha 1 and
    // white itself.
    SetAlpha(0.2f);
    SetColor(9, 9, 9);
    HeadlessClearDraws();
    DrawFlyers();
    auto draws = DrawsWhere(HeadlessDraws(), [](const HeadlessDraw& d) { return d.image == flyerImage; });
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].x, 105.0f);
    EXPECT_EQ(draws[0].y, 200.0f);
    EXPECT_EQ(draws[1].x, -7.0f);
    EXPECT_EQ(draws[0].alpha, 1.0f);
    EXPECT_EQ(draws[0].r + draws[0].g + draws[0].b, 3 * 255);
}

}  // namespace
