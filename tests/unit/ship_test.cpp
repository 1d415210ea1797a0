/*
 * Unit tests for the ship sequence: boarding a ship tile on foot, starting the flight, the slide
 * and scroll, steering limits, the column scan that releases flyers and finds a landing trigger,
 * the glide onto a pad, flight pickups, the crash tumble and the respawn. The ShipTest fixture
 * builds on PlayerTest and drives everything through the headless clock, recorded sound plays and
 * recorded draws. A test sets globals, moves the fake clock with HeadlessAdvanceTime or
 * HeadlessSetTime, calls UpdateFlight or the function under test, then reads globals, plays and
 * draws back. Table tests call SetUp again for each case so every case starts from the fixture's
 * fresh state.
 */
#include <cmath>
#include <fstream>

#include "game/checkpoints.h"
#include "game/embedded_assets.h"
#include "game/flyers.h"
#include "game/hits.h"
#include "game/pickups.h"
#include "game/player_draw.h"
#include "game/run_reset.h"
#include "game/score.h"
#include "game/ship.h"
#include "game/sky.h"
#include "game/sound.h"
#include "game/startup.h"
#include "player_fixture.h"

namespace {

// Arrow key codes for Hold; some tests also pass bare codes (65, 87, 83) that are not named here.
constexpr int KEY_LEFT = 37, KEY_UP = 38, KEY_RIGHT = 39, KEY_DOWN = 40;

// The player stands in form 0 (84 x 150) at scroll 0 over columns 20 to 22; once boarded, the
// 234 x 65 ship sits at x 566, y 472.
class ShipTest : public PlayerTest {
protected:
    // Flight frames of this many ms each, for this long.
    static void Fly(int ms, int step = 10) {
        // The clock moves before each UpdateFlight, so every step sees exactly `step` ms elapsed.
        // A duration that is not a multiple of the step overshoots: Fly(25) runs three 10 ms
        // steps, 30 ms in all.
        for (int t = 0; t < ms; t += step) {
            HeadlessAdvanceTime(step);
            UpdateFlight();
        }
    }
    // Flies on until the landing is over; the number of ms it took, or -1.
    static int FlyUntilLanded(int limitMs = 20000) {
        // Runs 16 ms frames, so the returned time is a multiple of 16 and at most limitMs; the
        // landing tests rely on this to bound the glide to [4200, 4216).
        for (int t = 16; t <= limitMs; t += 16) {
            HeadlessAdvanceTime(16);
            UpdateFlight();
            if (!flightMode) return t;
        }
        // Still flying after limitMs; callers catch this with ASSERT_GT(..., 0).
        return -1;
    }
    static int LiveFlyers() {
        int n = 0;
        // Sums the alive flags, so the count is right only while each entry holds 0 or 1.
        for (int alive : flyerAlive) n += alive;
        return n;
    }
    static std::vector<std::string> LivePopups() {
        std::vector<std::string> texts;
        // A slot whose popupTime is 0 counts as free; texts come out in slot order, not in the
        // order they appeared.
        for (int i = 0; i < POPUP_SLOTS; i++)
            if (popupTime[i] != 0) texts.push_back(popupText[i]);
        return texts;
    }
    static std::vector<TSound> PlayedSince(size_t mark) {
        std::vector<TSound> sounds;
        // `mark` is a HeadlessPlays size taken earlier, so only sounds started after it are
        // returned, in play order.
        for (size_t i = mark; i < HeadlessPlays().size(); i++) sounds.push_back(HeadlessPlays()[i].sound);
        return sounds;
    }
    // The optional loose pop sound, made from an embedded one.
    static void LoadPopSound() {
        // Writes the bytes of the named embedded asset to pop.wav in the working directory, then
        // loads that file as popSound. The ofstream closes at the end of the if block, so the file
        // is complete before LoadSound reads it. The ASSERT stops the test if the load yields
        // null.
        for (int i = 0; i < EMBEDDED_ASSET_COUNT; i++)
            if (std::string(EMBEDDED_ASSETS[i].name) == "banane.wav") {
                std::ofstream out("pop.wav", std::ios::binary);
                out.write((const char*)EMBEDDED_ASSETS[i].begin, EMBEDDED_ASSETS[i].end - EMBEDDED_ASSETS[i].begin);
            }
        popSound = LoadSound("pop.wav", 0);
        ASSERT_NE(popSound, nullptr);
    }
    // Two flight frames alternate every 120 ms: tick 250 gives 250 / 120 = 2, bit 0 is 0, so frame
    // 0; tick 370 gives 3, so frame 1. The crash test matches ship draws against this image.
    static TImage ShipFrameNow() { return shipFrames[(TickMilliseconds() / 120) & 1]; }
};

// Each case places one TILE_SHIP cell, possibly pre-marked as used, and shifts the player through
// scroll, playerY, deathDX or warpHop. The case comments add a box edge to the offset and compare
// it with a cell boundary. For example, 23 + 649 = 672 = 21 * 32 puts the left edge at the start
// of column 21, so column 20 is out.
TEST_F(ShipTest, BoardingBoxIsTheCurrentPictureInsetBy8And9And6And3) {
    struct Case {
        const char* what;
        int scroll;
        float playerY, deathDX, warpHop;
        int column, row, used;
        int boards;
    };
    const Case cases[] = {
        {"inside", 0, 0, 0, 0, 21, 9, 0, 1},
        {"first column", 0, 0, 0, 0, 20, 9, 0, 1},
        {"column before it", 0, 0, 0, 0, 19, 9, 0, 0},
        {"last column", 0, 0, 0, 0, 22, 9, 0, 1},
        {"column after it", 0, 0, 0, 0, 23, 9, 0, 0},
        {"left inset reaches the next column", 23, 0, 0, 0, 20, 9, 0, 0},  // 23 + 649 = 672
        {"right inset reaches the next column", 20, 0, 0, 0, 23, 9, 0, 1},  // 20 + 716 = 736
        {"right inset one pixel short", 19, 0, 0, 0, 23, 9, 0, 0},
        {"the death offset moves the box", 0, 0, 20, 0, 23, 9, 0, 1},
        {"top inset still in the row", 0, 3, 0, 0, 21, 6, 0, 1},  // 214 + 3 + 6 = 223
        {"top inset past the row", 0, 4, 0, 0, 21, 6, 0, 0},
        {"the warp hop lifts the box", 0, 4, 0, 4, 21, 6, 0, 1},
        {"bottom inset one pixel short", 0, 22, 0, 0, 21, 12, 0, 0},  // 361 + 22 = 383
        {"bottom inset reaches the row", 0, 23, 0, 0, 21, 12, 0, 1},
        {"a used ship", 0, 0, 0, 0, 21, 9, 1, 0},
    };
    for (const Case& c : cases) {
        // Re-running SetUp clears the tile, flightMode and cellTouched left by the previous case.
        SetUp();
        scrollX = c.scroll;
        playerY = c.playerY;
        deathDX = c.deathDX;
        warpHop = c.warpHop;
        levelTiles[c.row][c.column] = TILE_SHIP;
        cellTouched[c.row][c.column] = c.used;
        CheckShipBoarding();
        EXPECT_EQ(flightMode, c.boards) << c.what;
        // OR-ing keeps a pre-used mark: a used ship stays marked but never boards.
        EXPECT_EQ(cellTouched[c.row][c.column], c.boards | c.used) << c.what;
    }
}

TEST_F(ShipTest, BoardingTakesTheFirstShipRowByRowAndStaysInsideTheGrid) {
    // Both ships overlap the box. The one in row 7 is taken and the row 9 one is left unmarked, so
    // rows are read from the top and the scan stops at the first ship.
    levelTiles[9][20] = TILE_SHIP;
    levelTiles[7][22] = TILE_SHIP;
    CheckShipBoarding();
    EXPECT_EQ(flightMode, 1);
    EXPECT_EQ(cellTouched[7][22], 1);
    EXPECT_EQ(cellTouched[9][20], 0) << "one ship per boarding";

    // Falling deep into a gap: the box reaches below the grid and is cut at row 15.
    SetUp();
    // A long fall pushes the box's bottom past the grid; the ship in row 15 still boards, so the
    // row range is cut at the last row.
    fallDistance = 200;
    levelTiles[15][21] = TILE_SHIP;
    CheckShipBoarding();
    EXPECT_EQ(flightMode, 1);

    // At the level's end the box is cut at the last column.
    SetUp();
    // Scrolled so far that the box's right side would reach past columnCount - 1; the ship in the
    // last column still boards.
    scrollX = columnCount * 32 - 700;
    levelTiles[9][columnCount - 1] = TILE_SHIP;
    CheckShipBoarding();
    EXPECT_EQ(flightMode, 1);
}

// Jump, fall, facing, animation and flyer state, plus an older music channel with a fade running,
// are set up so the test can see StartFlight reset each of them.
TEST_F(ShipTest, StartFlightSetsUpShipPlayerStarsAndMusic) {
    RaisePowerLevel();
    jumpStartTime = TickMilliseconds() - 100;
    jumpHeight = 40;
    falling = 1;
    fallDistance = 12;
    playerFacing = -1;
    playerAnimFrame = 2;
    flyerAlive[3] = 1;
    scrollX = 320;
    // A previous flight's music still fading out.
    TChannel oldMusic = PlayCue(flightMusic);
    musicFadeChannel = oldMusic;
    musicFadeStart = TickMilliseconds() - 100;
    size_t mark = HeadlessPlays().size();

    StartFlight();

    EXPECT_EQ(flightMode, 1);
    EXPECT_EQ(landing, 0);
    EXPECT_EQ(ShipScreenX(), 566);
    EXPECT_EQ(shipY, 472.0f);
    // The scan begins past the last column on screen at scroll 320, so flyers or triggers already
    // in view at boarding are never applied.
    EXPECT_EQ(flightScanColumn, 51) << "the columns on screen are not scanned";
    EXPECT_EQ(powerLevel, 1) << "the form is kept";
    EXPECT_EQ(jumpStartTime, -1);
    EXPECT_EQ(jumpHeight, 0);
    EXPECT_EQ(falling, 0);
    EXPECT_EQ(fallDistance, 0.0f);
    EXPECT_EQ(playerFacing, 1);
    EXPECT_EQ(playerAnimFrame, 0);
    EXPECT_EQ(LiveFlyers(), 0);
    EXPECT_EQ(burstStart, TickMilliseconds());
    EXPECT_EQ(starsOn, 1);
    int belowTheSky = 0;
    // Every star lies between y 70 and fieldTop + 511, and at least one is below 250, so the
    // flight scatter covers the whole field rather than a band near the top.
    for (int y : starY) {
        EXPECT_GE(y, 70);
        EXPECT_LE(y, fieldTop + 511);
        belowTheSky += y > 250;
    }
    EXPECT_GT(belowTheSky, 0) << "the flight's stars cover the whole field";
    // Exactly two plays, in order: the power-up sound, then the flight music.
    ASSERT_EQ(PlayedSince(mark), (std::vector<TSound>{powerUpSound, flightMusic}));
    EXPECT_TRUE(HeadlessPlays()[mark - 1].stopped) << "the old music is stopped";
    // The new music channel becomes musicFadeChannel at full volume, and no fade is running.
    EXPECT_EQ(musicFadeChannel, HeadlessPlays().back().channel);
    EXPECT_EQ(musicFadeStart, -1);
    EXPECT_EQ(HeadlessPlays().back().volume, 1.0f);

    // Boarding again while flying changes nothing.
    shipY = 300;
    // With flightMode already 1, StartFlight is a no-op: shipY keeps its moved value and no sound
    // is added.
    StartFlight();
    EXPECT_EQ(shipY, 300.0f);
    EXPECT_EQ(PlayedSince(mark).size(), 2u);
}

TEST_F(ShipTest, WithoutAFreeChannelTheFlightRunsWithoutMusic) {
    // With no audio channels the flight music gets no channel. The trigger in column 42, brought
    // into view by scroll 32, then starts the landing, and with no music there is no fade to
    // start.
    HeadlessSetAudioChannels(0);
    StartFlight();
    EXPECT_EQ(musicFadeChannel, NULL_CHANNEL);
    levelTiles[3][42] = TILE_LANDING_TRIGGER;
    scrollX = 32;
    UpdateFlight();
    EXPECT_EQ(landing, 1);
    EXPECT_EQ(musicFadeStart, -1) << "no fade without music";
}

// The ship's screen x depends only on the time since StartFlight. At e = 1000, t = 1/6 and
// smoothstep = 3t^2 - 2t^3 = 0.0741, so 450 * 0.0741 = 33.3 and 566 - 33 = 533. At e = 3000,
// smoothstep is 0.5, giving 566 - 225 = 341. From 6000 ms on it stays at 116.
TEST_F(ShipTest, TheShipSlidesLeftAndTheScrollDoublesOverSixSeconds) {
    StartFlight();
    struct Point {
        int at, x;
    };
    // 566 - trunc(450 * smoothstep(e / 6000))
    const Point slide[] = {{0, 566}, {1000, 533}, {3000, 341}, {6001, 116}, {9000, 116}};
    int start = TickMilliseconds();
    for (const Point& p : slide) {
        HeadlessSetTime(start + p.at);
        EXPECT_EQ(ShipScreenX(), p.x) << p.at << " ms";
    }

    // Small steps keep the fraction of a pixel: 0.5304 px/ms rising to 1.0608 px/ms.
    SetUp();
    StartFlight();
    // The scroll speed is 0.5304 * (1 + e / 6000) px/ms, capped at double. Integrated over the
    // first 1000 ms this gives 0.5304 * (1000 + 1000^2 / 12000) = 574.5. Over 6000 ms it gives
    // 0.5304 * (6000 + 3000) = 0.5304 * 9000. Each later second at double speed adds 1060.8. The
    // tolerances widen as more steps add up.
    Fly(1000, 1);
    EXPECT_NEAR(scrollX, 0.5304 * (1000 + 1000.0 * 1000 / 12000), 2);
    Fly(5000);
    EXPECT_NEAR(scrollX, 0.5304 * 9000, 3);
    Fly(1000);
    EXPECT_NEAR(scrollX, 0.5304 * 9000 + 1060.8, 4);
    // scrollColumn follows scrollX by whole 32 px columns, and the level keeps at least two
    // columns beyond the view.
    EXPECT_EQ(scrollColumn, scrollX / 32);
    EXPECT_GE(columnCount, scrollColumn + visibleColumns + 2) << "the level grows ahead of the flight";
}

// The time one UpdateFlight uses is limited to the range 0 to 50 ms: a 1000 ms stall moves the
// ship as if 50 ms passed, and a clock running back moves nothing. The speed-up factor still uses
// the real time since boarding. That is why the stalled case scrolls trunc(50 * 0.5304 * (1 + 1000
// / 6000)) = trunc(30.94) = 30.
TEST_F(ShipTest, OneFlightStepCoversAtMost50Ms) {
    struct Case {
        const char* what;
        int gap;
        int scroll;
        float climb;
    };
    const Case cases[] = {
        {"a normal frame", 20, 10, 20 * 0.54492754f},   // trunc(20 * 0.5304 * (1 + 20 / 6000))
        {"a stalled frame", 1000, 30, 50 * 0.54492754f},  // trunc(26.52 * (1 + 1000 / 6000))
        {"the clock going back", -500, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        StartFlight();
        Hold(KEY_DOWN, true);
        HeadlessAdvanceTime(c.gap);
        UpdateFlight();
        EXPECT_EQ(scrollX, c.scroll) << c.what;
        EXPECT_FLOAT_EQ(shipY, 472.0f + c.climb) << c.what;
        Hold(KEY_DOWN, false);
    }
}

// After the 6100 ms slide the ship rests at 116; the bare key 65 is held to show it does not
// steer.
TEST_F(ShipTest, SteeringStaysWithinTheLeftHalfAndHoldsAtTheEdges) {
    StartFlight();
    Fly(6100);
    ASSERT_EQ(ShipScreenX(), 116);
    Hold(65, true);  // A walks on foot but does not steer
    Fly(500);
    Hold(65, false);
    EXPECT_EQ(ShipScreenX(), 116);

    // A second of left pins the ship at 0, and the finished slide does not move it back.
    Hold(KEY_LEFT, true);
    Fly(1000);
    Hold(KEY_LEFT, false);
    EXPECT_EQ(ShipScreenX(), 0);
    Fly(200);
    EXPECT_EQ(ShipScreenX(), 0) << "the slide does not pull it back";
    // 100 ms of right moves it about 34.5 px, so steering off the edge starts at once with no
    // catch-up. Three seconds of right stop it at 683, and left from there moves the same 34.5 px.
    Hold(KEY_RIGHT, true);
    Fly(100);
    Hold(KEY_RIGHT, false);
    EXPECT_NEAR(ShipScreenX(), 34.5, 1) << "pushed off the edge at once";

    Hold(KEY_RIGHT, true);
    Fly(3000);
    EXPECT_EQ(ShipScreenX(), 683);
    Hold(KEY_RIGHT, false);
    Hold(KEY_LEFT, true);
    Fly(100);
    Hold(KEY_LEFT, false);
    EXPECT_NEAR(ShipScreenX(), 683 - 34.5, 1);
}

// Two seconds of holding is enough to reach either limit: the up keys drive shipY to 94 and the
// down keys to 621. The bare codes 87 and 83 act like up and down here. Holding up and down
// together cancels, leaving the ship at 472.
TEST_F(ShipTest, VerticalKeysMoveTheShipBetween94And621) {
    struct Case {
        std::vector<int> keys;
        float y;
    };
    const Case cases[] = {
        {{KEY_UP}, 94}, {{87}, 94}, {{KEY_DOWN}, 621}, {{83}, 621}, {{KEY_UP, KEY_DOWN}, 472},
    };
    for (const Case& c : cases) {
        SetUp();
        StartFlight();
        for (int k : c.keys) Hold(k, true);
        Fly(2000);
        EXPECT_FLOAT_EQ(shipY, c.y) << c.keys[0];
        for (int k : c.keys) Hold(k, false);
    }
}

// After boarding at scroll 0 the scan has passed every column on screen, and scroll 64 brings
// columns 42 and 43 into view for one UpdateFlight. Within a column the rows are read in index
// order. A generator before the trigger still releases a flyer; one after it, or in a later
// column, does not. The scan column still ends at 43 in every case.
TEST_F(ShipTest, ColumnScanReleasesFlyersUntilALandingTrigger) {
    struct Tile {
        int column, row, id;
    };
    struct Case {
        const char* what;
        std::vector<Tile> tiles;
        int flyers, lands;
    };
    const Case cases[] = {
        {"generators at both ends of a column", {{42, 0, 63}, {42, 15, 63}}, 2, 0},
        {"a generator above the trigger", {{42, 3, 63}, {42, 8, 50}}, 1, 1},
        {"a generator below the trigger", {{42, 3, 50}, {42, 8, 63}}, 0, 1},
        {"a generator in a later column", {{42, 3, 50}, {43, 3, 63}}, 0, 1},
        {"a column on screen at boarding", {{41, 3, 63}}, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        StartFlight();
        for (const Tile& t : c.tiles) levelTiles[t.row][t.column] = t.id;
        scrollX = 64;  // columns 42 and 43 come into view
        UpdateFlight();
        EXPECT_EQ(LiveFlyers(), c.flyers) << c.what;
        EXPECT_EQ(landing, c.lands) << c.what;
        EXPECT_EQ(flightScanColumn, 43) << c.what;
    }

    // The height mirrors the row: row 0 releases at the field's bottom band, row 15 at its top.
    SetUp();
    StartFlight();
    levelTiles[0][42] = levelTiles[15][42] = TILE_FLYER_SPAWNER;
    scrollX = 64;
    UpdateFlight();
    // Flyers are centred in their 32 px row by integer halving of the height gap. Row 0 releases
    // at fieldTop + 480 (15 * 32), and row 15 releases at fieldTop.
    float centring = (float)((32 - ImageHeight(flyerImage)) / 2);
    EXPECT_NEAR(flyerY[0], fieldTop + 480 + centring, 3);
    EXPECT_NEAR(flyerY[1], fieldTop + centring, 3);
}

// With no pad ahead, the landing lays TILE_LANDING_PAD over row 12, columns 67 to 77, and skips
// column 70, which already holds tile 6; columns 66 and 78 stay empty. The player steps out on
// column 67 in form 2, feet on the top of row 12, with the 65 px ship resting just above.
TEST_F(ShipTest, LandingWithoutAPadLaysOneAheadAndStandsThePlayerOnIt) {
    for (int c = 66; c <= 78; c++) levelTiles[12][c] = TILE_EMPTY;
    levelTiles[12][70] = 6;  // already holding a tile: kept
    levelTiles[3][45] = TILE_LANDING_TRIGGER;
    StartFlight();
    size_t mark = HeadlessPlays().size();
    TChannel music = musicFadeChannel;

    int t = 0;
    // Flies until the landing begins, giving up after 10000 ms.
    while (!landing && t < 10000) {
        HeadlessAdvanceTime(16);
        UpdateFlight();
        t += 16;
    }
    ASSERT_EQ(landing, 1);
    int landedAt = TickMilliseconds();
    // Only the landing sound plays between boarding and the landing, and the music fade starts at
    // that moment.
    EXPECT_EQ(PlayedSince(mark), std::vector<TSound>{landingSound});
    EXPECT_EQ(musicFadeStart, landedAt) << "the flight music fades";
    for (int c = 66; c <= 78; c++) {
        int expected = c == 70 ? 6 : c >= 67 && c <= 77 ? TILE_LANDING_PAD : TILE_EMPTY;
        EXPECT_EQ(levelTiles[12][c], expected) << c;
    }
    float startX = landingStartShipX;
    // 2100 ms is half of the 4200 ms glide, so x is halfway from landingStartShipX back to 566.
    // The clock then returns to the landing moment so FlyUntilLanded times the whole glide.
    HeadlessSetTime(landedAt + 2100);
    EXPECT_EQ(ShipScreenX(), (int)(startX + 0.5f * (566 - startX))) << "halfway back to the centre";
    HeadlessSetTime(landedAt);

    int took = FlyUntilLanded();
    EXPECT_GE(took, 4200);
    EXPECT_LT(took, 4200 + 16);
    EXPECT_EQ(landing, 0);
    EXPECT_EQ(flightScanColumn, -1);
    EXPECT_EQ(powerLevel, 2);
    EXPECT_EQ(playerFramesR, &form2FramesR);
    EXPECT_EQ(PlayerColumn(), 67);
    EXPECT_EQ(FeetLine(), fieldTop + 12 * 32);
    EXPECT_EQ(shipY, (float)(fieldTop + 12 * 32 - 65));
    // mark + 1 means the only new sound is the landing sound.
    EXPECT_EQ(HeadlessPlays().size(), mark + 1) << "no power-up sound on stepping out";
    EXPECT_EQ(musicFadeChannel, music) << "the music goes on fading";
}

TEST_F(ShipTest, LandingAimsAtTheTopmostPadOfTheFirstPadColumnAhead) {
    // The first column from 50 on that holds a pad is 60; column 40 is behind the start. Of column
    // 60's two pads, row 5 has the smaller index and is chosen over row 9. The target y is 5 * 32
    // = 160 minus the 65 px ship. The target scroll puts column 60's centre, 32 * 60 + 16, at
    // screen x 683.
    levelTiles[2][40] = TILE_LANDING_PAD;  // behind the trigger
    levelTiles[9][60] = TILE_LANDING_PAD;
    levelTiles[5][60] = TILE_LANDING_PAD;
    levelTiles[3][62] = TILE_LANDING_PAD;
    StartFlight();
    StartLanding(50);
    EXPECT_EQ(landingRow, 5);
    EXPECT_EQ(landingTargetY, (float)(fieldTop + 160 - 65));
    EXPECT_EQ(landingTargetScrollX, 32 * 60 + 16 - 683);
    StartLanding(20);
    EXPECT_EQ(landingTargetScrollX, 32 * 60 + 16 - 683) << "a running landing keeps its target";

    // The glide ends exactly at the target scroll, with the player on column 60 standing on row
    // 5's top.
    ASSERT_GT(FlyUntilLanded(), 0);
    EXPECT_EQ(scrollX, 32 * 60 + 16 - 683);
    EXPECT_EQ(FeetLine(), fieldTop + 160);
    EXPECT_EQ(PlayerColumn(), 60);
}

// Pickups use their own box, inset from the ship's picture. The case comments compare an edge with
// a cell boundary. For example, 576 + 31 = 607 is still below 19 * 32 = 608, so column 18 is still
// covered. Also, 789 + 11 = 800 = 25 * 32 reaches column 25. The generator tile is used because it
// pays a measurable 50 points.
TEST_F(ShipTest, FlightPickupBoxIsTheShipInsetBy10And11And8And9) {
    struct Case {
        const char* what;
        int scroll;
        float shipY;
        int column, row, taken;
    };
    // At scroll 0 and y 472 the box covers columns 18 to 24 and rows 9 and 10.
    const Case cases[] = {
        {"inside", 0, 472, 20, 9, 1},
        {"first column", 0, 472, 18, 9, 1},
        {"column before it", 0, 472, 17, 9, 0},
        {"last column", 0, 472, 24, 10, 1},
        {"column after it", 0, 472, 25, 10, 0},
        {"left inset still in the column", 31, 472, 18, 9, 1},  // 576 + 31 = 607
        {"left inset past the column", 32, 472, 18, 9, 0},
        {"right inset reaches the next column", 11, 472, 25, 9, 1},  // 789 + 11 = 800
        {"right inset one pixel short", 10, 472, 25, 9, 0},
        {"row above", 0, 472, 20, 8, 0},
        {"row below", 0, 472, 20, 11, 0},
        {"top inset still in the row", 0, 489, 20, 9, 1},  // 311 + 8 = 319
        {"top inset past the row", 0, 490, 20, 9, 0},
        {"bottom inset reaches the row", 0, 506, 20, 12, 1},  // 328 + 56 = 384
        {"bottom inset one pixel short", 0, 505, 20, 12, 0},
        // Division toward zero: the band's bottom end at -28 still counts as row 0.
        {"the ship above the field", 0, 94, 20, 0, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        StartFlight();
        scrollX = c.scroll;
        shipY = c.shipY;
        levelTiles[c.row][c.column] = TILE_FLYER_SPAWNER;
        CollectFlightPickups();
        EXPECT_EQ(cellTouched[c.row][c.column], c.taken) << c.what;
        EXPECT_EQ(flyerTilePoints, 50 * c.taken) << c.what;
    }
}

// Each case puts one pickup at row 9, column 20, inside the box at the boarding position. A
// generator pays 50 flyer points with "NICE!" and the pop sound. A chicory head pays 50, shows
// "+50", plays the pickup sound and starts the speed boost. The 40th head also adds a life, plays
// the one-up sound first, and leaves cellTouched at 2. Apples, power-ups and speed shoes are not
// taken in flight.
TEST_F(ShipTest, EachFlightPickupHasItsEffect) {
    struct Expect {
        const char* what;
        int tile, headsBefore;
        int mark, lifeGained, flyerPoints, chicoryPoints, boosted;
        std::vector<std::string> popups;
        std::vector<TSound*> sounds;
    };
    const Expect cases[] = {
        {"flyer generator", TILE_FLYER_SPAWNER, 0, 1, 0, 50, 0, 0, {"NICE!"}, {&popSound}},
        {"chicory head", TILE_CHICORY, 0, 1, 0, 0, 50, 1, {"+50"}, {&pickupSound}},
        {"40th chicory head", TILE_CHICORY, 39, 2, 1, 0, 50, 1, {"+50"}, {&oneUpSound, &pickupSound}},
        {"apple", TILE_APPLE, 0, 0, 0, 0, 0, 0, {}, {}},
        {"power-up", TILE_POWER_UP, 0, 0, 0, 0, 0, 0, {}, {}},
        {"speed shoes", TILE_SPEED_SHOES, 0, 0, 0, 0, 0, 0, {}, {}},
    };
    for (const Expect& c : cases) {
        SetUp();
        LoadPopSound();
        StartFlight();
        chicoryCount = c.headsBefore;
        int livesBefore = lives;
        levelTiles[9][20] = c.tile;
        // The score is brought up to date first, so the later difference isolates what the pickup
        // added.
        UpdateScore();
        int scoreBefore = score;
        size_t mark = HeadlessPlays().size();
        CollectFlightPickups();
        EXPECT_EQ(cellTouched[9][20], c.mark) << c.what;
        EXPECT_EQ(lives - livesBefore, c.lifeGained) << c.what;
        EXPECT_EQ(flyerTilePoints, c.flyerPoints) << c.what;
        EXPECT_EQ(chicoryPoints, c.chicoryPoints) << c.what;
        EXPECT_EQ(score - scoreBefore, c.flyerPoints + c.chicoryPoints) << c.what;
        EXPECT_EQ(speedBoostUntil, c.boosted ? TickMilliseconds() + SPEED_BOOST_MS : 0) << c.what;
        EXPECT_EQ(LivePopups(), c.popups) << c.what;
        std::vector<TSound> sounds;
        // The table holds pointers because SetUp and LoadPopSound reassign the sound globals after
        // the table is built; dereferencing here reads the current handles.
        for (TSound* s : c.sounds) sounds.push_back(*s);
        EXPECT_EQ(PlayedSince(mark), sounds) << c.what;
    }
}

// Two generators inside the box pay 50 each in one call. Flying on over the same marked cells pays
// nothing more.
TEST_F(ShipTest, EveryGeneratorCellPaysOnce) {
    StartFlight();
    levelTiles[9][20] = levelTiles[10][23] = TILE_FLYER_SPAWNER;
    CollectFlightPickups();
    EXPECT_EQ(flyerTilePoints, 100);
    EXPECT_EQ(LivePopups(), (std::vector<std::string>{"NICE!", "NICE!"}));
    Fly(100);
    EXPECT_EQ(flyerTilePoints, 100);
}

// Crash drawing for a 234 x 65 frame. At the hit there is one explosion at alpha 0.835, centred on
// the ship, and the ship is drawn unrotated with x offset by its 117 px half width.
TEST_F(ShipTest, CrashedShipTumblesInATrailOfExplosions) {
    StartFlight();
    shipCrashTime = TickMilliseconds();
    shipCrashX = 300;
    shipCrashY = 400;
    TImage frame = ShipFrameNow();
    ASSERT_EQ(ImageWidth(frame), 234);
    ASSERT_EQ(ImageHeight(frame), 65);
    int ew = ImageWidth(explosionImage), eh = ImageHeight(explosionImage);
    auto explosions = [&] {
        return DrawsWhere(HeadlessDraws(), [&](const HeadlessDraw& d) { return d.image == explosionImage; });
    };
    auto ships = [&] {
        return DrawsWhere(HeadlessDraws(), [&](const HeadlessDraw& d) { return d.image == ShipFrameNow(); });
    };

    HeadlessClearDraws();
    DrawShipCrash();
    auto first = explosions();
    ASSERT_EQ(first.size(), 1u) << "one copy at the moment of the hit";
    EXPECT_NEAR(first[0].alpha, 0.835f, 1e-5);
    EXPECT_FLOAT_EQ(first[0].x, 300 + (234 - ew) * 0.5f);
    EXPECT_FLOAT_EQ(first[0].y, 400 + (65 - eh) * 0.5f);
    ASSERT_EQ(ships().size(), 1u);
    EXPECT_EQ(ships()[0].rotation, 0.0f);
    EXPECT_FLOAT_EQ(ships()[0].x, 300 + 117);

    // One second on: ten copies oldest first, the ship 95 px left and 490 px lower, turned 200 degrees.
    HeadlessSetTime(shipCrashTime + 1000);
    frame = ShipFrameNow();
    HeadlessClearDraws();
    DrawShipCrash();
    auto trail = explosions();
    ASSERT_EQ(trail.size(), 10u);
    EXPECT_NEAR(trail.front().alpha, 0.25f, 1e-5);
    EXPECT_NEAR(trail.back().alpha, 0.835f, 1e-5);
    // The oldest copy scales the path by m9 = 1 - 0.065 * 9 = 0.415. Its x shift is -95 * m9 plus
    // a 12 px sine wobble, and its y shift is (380 * m9 + 110) * m9. At a scale of 1 that gives
    // 380 + 110 = 490, matching the ship's own drop.
    float m9 = 1.0f - 0.065f * 9;
    EXPECT_NEAR(trail.front().x, 300 - 95 * m9 + (234 - ew) * 0.5f + 12 * std::sin(369 * 0.017453292519943295), 1e-3);
    EXPECT_NEAR(trail.front().y, 400 + (380 * m9 + 110) * m9 + (65 - eh) * 0.5f, 1e-3);
    auto ship = ships();
    ASSERT_EQ(ship.size(), 1u);
    EXPECT_FLOAT_EQ(ship[0].rotation, 200.0f);
    EXPECT_EQ(ship[0].handleX, 117.0f);
    EXPECT_EQ(ship[0].handleY, 32.0f);
    EXPECT_FLOAT_EQ(ship[0].x, 300 - 95 + 117);
    EXPECT_FLOAT_EQ(ship[0].y, 400 + 490 + 32);
    EXPECT_EQ(ship[0].alpha, 1.0f);

    // The drawing state is put back.
    DrawImage(frame, 0, 0, 0);
    EXPECT_EQ(HeadlessDraws().back().rotation, 0.0f);
    EXPECT_EQ(HeadlessDraws().back().handleX, 0.0f);
    EXPECT_EQ(HeadlessDraws().back().alpha, 1.0f);

    // Without the explosion picture only the ship tumbles.
    explosionImage = nullptr;
    HeadlessClearDraws();
    DrawShipCrash();
    EXPECT_EQ(HeadlessDraws().size(), 1u);
}

// The landing is started, then a flyer is placed 150 px right of the ship's screen x and 20 px
// lower. One 16 ms frame later the player is dying and a crash time is set, but flightMode stays
// on. ResetRun(1) then clears the landing, and the scroll moving forward again shows the flight
// resumes rather than the glide.
TEST_F(ShipTest, AFlyerCrashesTheShipDuringTheLandingAndTheRespawnFliesAgain) {
    StartFlight();
    levelTiles[3][42] = TILE_LANDING_TRIGGER;
    scrollX = 32;
    UpdateFlight();
    ASSERT_EQ(landing, 1);
    flyerAlive[0] = 1;
    flyerX[0] = (float)(scrollX + ShipScreenX() + 150);
    flyerY[0] = shipY + 20;
    flyerSpeed[0] = 4;
    flyerPhase[0] = 0;
    flyerAmplitude[0] = 3;
    HeadlessAdvanceTime(16);
    UpdateFlight();
    EXPECT_EQ(dying, 1);
    EXPECT_GE(shipCrashTime, 0);
    EXPECT_EQ(flightMode, 1);

    HeadlessAdvanceTime(2000);
    ResetRun(1);
    EXPECT_EQ(flightMode, 1);
    EXPECT_EQ(landing, 0);
    int before = scrollX;
    Fly(100);
    EXPECT_GT(scrollX, before) << "flying again, not gliding";
}

// Board, land, die by falling, then respawn at scroll 0 over the same ship. Boarding fails because
// cellTouched survives ResetRun(1).
TEST_F(ShipTest, AUsedShipStaysUsedAfterTheLandingAndADeath) {
    levelTiles[9][21] = TILE_SHIP;
    CheckShipBoarding();
    ASSERT_EQ(flightMode, 1);
    StartLanding(LastVisibleColumn());
    ASSERT_GT(FlyUntilLanded(), 0);
    StartFallDeath();
    ResetRun(1);
    ASSERT_EQ(scrollX, 0);
    CheckShipBoarding();
    EXPECT_EQ(flightMode, 0);
}

// The whole trip through the main loop: boarding on foot, the flight to the trigger, the glide
// and the player walking on from the pad.
TEST_F(ShipTest, AShipTripFromBoardingToWalkingOn) {
    // Solid ground around the pad: the feet come to rest on the tops of row 12's cells.
    for (int c = 64; c < 96; c++) {
        // Rows 12 and below are filled with tile 6 across columns 64 to 95, so the feet rest on
        // row 12's tops around the pad in column 75.
        Gap(c, c);
        for (int r = 12; r < GRID_ROWS; r++) levelTiles[r][c] = 6;
    }
    levelTiles[9][21] = TILE_SHIP;
    levelTiles[0][60] = TILE_LANDING_TRIGGER;
    levelTiles[12][75] = TILE_LANDING_PAD;
    // Each GameFrame advances the headless clock by 16 ms.
    HeadlessSetFrameStep(16);
    int flew = 0, frames = 0;
    // Runs until the ship has flown and landed, with a cap of 1500 frames; dying must stay 0 on
    // every frame.
    for (; frames < 1500 && !(flew && !flightMode); frames++) {
        GameFrame();
        flew |= flightMode;
        ASSERT_EQ(dying, 0);
    }
    ASSERT_TRUE(flew);
    ASSERT_EQ(flightMode, 0);
    EXPECT_EQ(cellTouched[9][21], 1);
    EXPECT_EQ(PlayerColumn(), 75);
    EXPECT_EQ(powerLevel, 2);
    // Ten more frames let the player settle on the pad before the ground check; holding right for
    // 30 frames then walks off column 75.
    for (int i = 0; i < 10; i++) GameFrame();
    EXPECT_EQ(IsOnGround(), 1) << "standing on the pad";
    Hold(KEY_RIGHT, true);
    for (int i = 0; i < 30; i++) GameFrame();
    EXPECT_GT(PlayerColumn(), 75);
}

}  // namespace
