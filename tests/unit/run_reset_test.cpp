/*
 * Tests ResetRun, which puts the game back after a death when called with 1 and starts a fresh run
 * when called with 0. The first test drives one case per row, from respawn kind, rune, checkpoint,
 * flight and crash inputs to the scroll, height and flight state that result. The second test
 * plants a marker value in every piece of run state, then checks which values each kind of reset
 * keeps, clears or puts back to its start value. Each row or pass calls SetUp again, so no case
 * sees state left by the one before.
 */
#include "game/checkpoints.h"
#include "game/flyers.h"
#include "game/gates.h"
#include "game/hidden.h"
#include "game/hits.h"
#include "game/images.h"
#include "game/level_grid.h"
#include "game/pickups.h"
#include "game/player.h"
#include "game/player_draw.h"
#include "game/run_reset.h"
#include "game/rune.h"
#include "game/score.h"
#include "game/ship.h"
#include "game/sky.h"
#include "game/sound.h"
#include "game/startup.h"
#include "game_fixture.h"

namespace {

// Each test, and each table row through its own SetUp call, starts from a freshly started game
// with the clock fixed at 100000 ms, so the time-based expectations below are exact numbers.
class RunResetTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        GameStartup();
        HeadlessSetTime(100000);
    }
    // Counts the recorded headless plays of one sound; tests compare a count taken before ResetRun
    // with one taken after, so earlier plays do not matter.
    static int PlaysOf(TSound sound) {
        int n = 0;
        for (const HeadlessPlay& p : HeadlessPlays()) n += p.sound == sound;
        return n;
    }
};

TEST_F(RunResetTest, ARespawnGoesToTheRuneTheCheckpointOrTheStart) {
    // kind is written to respawnKind (0 level start, 1 checkpoint, 2 rune, going by the rows);
    // scroll and y are the expected scrollX and playerY after the respawn.
    struct Case {
        const char* what;
        int kind, runeColumn, checkpoint, flight, crash;
        int checkpointScroll;
        int scroll;
        float y;
    };
    // The rune lies at scroll 3000, playerY -64; the checkpoint at playerY -32.
    const Case cases[] = {
        {"rune", 2, 100, 1, 0, 0, 1000, 3000, -64},
        {"rune outside the level", 2, 5000, 1, 0, 0, 1000, 1000, -32},
        {"rune outside, no checkpoint", 2, 5000, 0, 0, 0, 1000, 0, 0},
        {"checkpoint touched after the rune", 1, 100, 1, 0, 0, 1000, 1000, -32},
        {"level start", 0, -1, 0, 0, 0, 1000, 0, 0},
        {"flight without a crash", 1, -1, 1, 1, 0, 1000, 1000, -32},
        {"crash before the checkpoint, not below 0", 1, -1, 1, 1, 1, 1000, 0, -32},
        {"crash before the checkpoint", 1, -1, 1, 1, 1, 2000, 400, -32},
        {"crash with the rune", 2, 100, 1, 1, 1, 2000, 3000, -64},
    };
    // The rune always sits at scroll 3000, height -64, and the checkpoint at height -32; only the
    // row's fields change between cases.
    for (const Case& c : cases) {
        SetUp();
        // With 200 columns, rune column 100 lies inside the level and 5000 lies outside it, so the
        // second and third rows fall back to the checkpoint or the start.
        EnsureColumns(200);
        respawnKind = c.kind;
        runeColumn = c.runeColumn;
        runeScrollX = 3000;
        runePlayerY = -64;
        checkpointSet = c.checkpoint;
        checkpointScrollX = c.checkpointScroll;
        checkpointPlayerY = -32;
        flightMode = c.flight;
        landing = 1;
        shipY = 200;
        // A crash is dated 700 ms in the past; every row expects ResetRun to clear shipCrashTime
        // to -1, whether or not a crash was set.
        shipCrashTime = c.crash ? TickMilliseconds() - 700 : -1;
        const int engines = PlaysOf(engineSound);
        // Planted values that no row expects, so each expectation proves that ResetRun wrote the
        // value.
        scrollX = 5555;
        playerY = 17;
        dying = 1;
        ResetRun(1);
        EXPECT_EQ(scrollX, c.scroll) << c.what;
        // The column follows the scroll in whole 32-pixel tiles: scroll 3000 gives column 93,
        // scroll 400 gives 12.
        EXPECT_EQ(scrollColumn, c.scroll / 32) << c.what;
        EXPECT_EQ(playerY, c.y) << c.what;
        EXPECT_EQ(respawnKind, c.kind) << c.what;
        EXPECT_EQ(flightMode, c.flight) << c.what;
        EXPECT_EQ(shipCrashTime, -1) << c.what;
        if (!c.flight) continue;
        // A death in flight respawns in flight, with the engine and a new star field.
        EXPECT_EQ(shipY, 434.0f) << c.what;
        EXPECT_EQ(starsOn, 1) << c.what;
        EXPECT_EQ(PlaysOf(engineSound), engines + 1) << c.what;
        EXPECT_EQ(flightLastFrame, TickMilliseconds()) << c.what;
        // Only a crash starts the slide-in again.
        EXPECT_EQ(landing, c.crash ? 0 : 1) << c.what;
        // A crash before a checkpoint backs the scroll off by 1600 pixels and stops at 0:
        // checkpoint 2000 gives 400, checkpoint 1000 gives 0. A crash with a rune keeps the rune's
        // scroll of 3000.
        if (c.crash) {
            EXPECT_EQ(flightStart, TickMilliseconds()) << c.what;
            // The scan column holds the last pixel of a 42-tile view: scroll 400 gives (400 + 1344
            // - 1) / 32 = 54.
            EXPECT_EQ(flightScanColumn, (c.scroll + 42 * 32 - 1) / 32) << c.what;
        }
    }
}

// What a respawn keeps and a new run resets; neither touches lives, the best score, the level,
// the mode or godMode.
TEST_F(RunResetTest, ARespawnKeepsTheProgressAndANewRunForgetsIt) {
    // One int of run state: the global it points to, the value planted before the reset, and the
    // value expected after a respawn and after a new run.
    struct IntState {
        const char* name;
        int* value;
        int set, afterRespawn, afterNewRun;
    };
    // Rows whose afterRespawn equals set are progress that a respawn keeps. The new-run values 41,
    // 41 and 683 are the start column, furthest column and furthest x. robotLastPlayed, lives,
    // bestScore, levelNumber and godMode come out as planted either way.
    const IntState ints[] = {
        {"dying", &dying, 1, 0, 0},
        {"falling", &falling, 1, 0, 0},
        {"warping", &warping, 1, 0, 0},
        {"knockUpActive", &knockUpActive, 1, 0, 0},
        {"fallActive", &fallActive, 1, 0, 0},
        {"jumpStartTime", &jumpStartTime, 5, -1, -1},
        {"jumpHeight", &jumpHeight, 30, 0, 0},
        {"playerAnimFrame", &playerAnimFrame, 2, 0, 0},
        {"invulnerableUntil", &invulnerableUntil, 200000, 0, 0},
        {"inWater", &inWater, 1, 0, 0},
        {"lastWaterCheck", &lastWaterCheck, 5, 0, 0},
        {"lastRuneRow", &lastRuneRow, 3, -1, -1},
        {"lastRuneColumn", &lastRuneColumn, 3, -1, -1},
        {"touchedCheckpointRow", &touchedCheckpointRow, 3, -1, -1},
        {"touchedCheckpointColumn", &touchedCheckpointColumn, 3, -1, -1},
        {"lastGateRow", &lastGateRow, 3, -1, -1},
        {"lastGateColumn", &lastGateColumn, 3, -1, -1},
        {"lastTeleportTime", &lastTeleportTime, 123, -5000, -5000},
        {"spellKeyCount", &spellKeyCount, 3, 0, 0},
        {"portalSpellPending", &portalSpellPending, 1, 0, 0},
        {"spellIconUntil", &spellIconUntil, 500, 0, 0},
        {"flyerScanColumn", &flyerScanColumn, 9, -1, -1},
        {"flyerScanStarted", &flyerScanStarted, 1, 0, 0},
        {"speedShoes", &speedShoes, 1, 0, 0},
        {"powerLevel", &powerLevel, 2, 2, 0},
        {"flightMode", &flightMode, 1, 1, 0},
        {"landing", &landing, 1, 1, 0},
        {"flightScanColumn", &flightScanColumn, 70, 70, -1},
        {"flightStart", &flightStart, 5, 5, 0},
        {"burstStart", &burstStart, 5, 5, -1},
        {"teleportFlash", &teleportFlash, 1, 1, 0},
        {"speedBoostUntil", &speedBoostUntil, 200000, 200000, 0},
        {"respawnKind", &respawnKind, 1, 1, 0},
        {"checkpointSet", &checkpointSet, 1, 1, 0},
        {"checkpointColumn", &checkpointColumn, 60, 60, -1},
        {"runeColumn", &runeColumn, 5000, 5000, -1},
        {"musicZoneScanColumn", &musicZoneScanColumn, 50, 50, -1},
        {"robotScanColumn", &robotScanColumn, 50, 50, -1},
        {"robotLastPlayed", &robotLastPlayed, 5, 5, 5},
        {"score", &score, 500, 500, 0},
        {"bonusLifeGiven", &bonusLifeGiven, 1, 1, 0},
        {"chicoryPoints", &chicoryPoints, 50, 50, 0},
        {"shoePoints", &shoePoints, 100, 100, 0},
        {"powerUpPoints", &powerUpPoints, 2500, 2500, 0},
        {"flyerTilePoints", &flyerTilePoints, 50, 50, 0},
        {"arrowPoints", &arrowPoints, 150, 150, 0},
        {"walkerPoints", &walkerPoints, 300, 300, 0},
        {"hiddenBonusPoints", &hiddenBonusPoints, 1000, 1000, 0},
        {"hiddenTripPoints", &hiddenTripPoints, 2000, 2000, 0},
        {"hiddenTripCount", &hiddenTripCount, 2, 2, 0},
        {"hiddenTripLastColumn", &hiddenTripLastColumn, 7, 7, -1},
        {"chicoryCount", &chicoryCount, 7, 7, 0},
        {"extraLifeTime", &extraLifeTime, 123, 123, -1},
        {"startColumn", &startColumn, 50, 50, 41},
        {"furthestColumn", &furthestColumn, 80, 80, 41},
        {"furthestX", &furthestX, 3000, 3000, 683},
        {"lives", &lives, 2, 2, 2},
        {"bestScore", &bestScore, 9000, 9000, 9000},
        {"levelNumber", &levelNumber, 2, 2, 2},
        {"godMode", &godMode, 1, 1, 1},
    };
    struct FloatState {
        const char* name;
        float* value;
    };
    // Each of these floats is planted as 3.5 and must come back as 0 after either reset.
    const FloatState zeroed[] = {{"fallDistance", &fallDistance}, {"fallSpeed", &fallSpeed},
                                 {"deathRotation", &deathRotation}, {"deathDX", &deathDX},
                                 {"deathDY", &deathDY}, {"warpSpin", &warpSpin},
                                 {"warpHop", &warpHop}, {"walkRemainder", &walkRemainder}};
    struct Cell {
        const char* name;
        int tile;
        IntArray* layer;
        int afterRespawn;
    };
    // Cells in row 3, columns 10 to 13, each get layer value 2. A respawn keeps a taken chicory
    // and the hidden trip's state and timer but clears taken shoes; a new run clears all four.
    const Cell cells[] = {{"a taken head", TILE_CHICORY, cellTouched, 2},
                          {"taken shoes", TILE_SPEED_SHOES, cellTouched, 0},
                          {"a hidden trip's state", TILE_HIDDEN_TRIP, cellState, 2},
                          {"a hidden trip's timer", TILE_HIDDEN_TRIP, cellTimer, 2}};

    // The respawn pass runs first, then the new-run pass, each on a fresh game.
    for (int respawn : {1, 0}) {
        SetUp();
        // Two raises give power level 2, so the respawn is expected to keep the form 2 frames
        // while a new run returns to the base frames.
        RaisePowerLevel();
        RaisePowerLevel();
        for (const IntState& s : ints) *s.value = s.set;
        for (const FloatState& s : zeroed) *s.value = 3.5f;
        for (int i = 0; i < 4; i++) {
            levelTiles[3][10 + i] = cells[i].tile;
            cells[i].layer[3][10 + i] = 2;
        }
        levelTiles[3][14] = 27;  // the edited tiles stay either way
        checkpointScrollX = 900;
        checkpointPlayerY = -16;
        scrollX = 5000;
        // The water cue is started so the test can check that the reset drops the channel handle
        // but leaves the sound playing.
        waterChannel = PlayCue(waterSound);
        const TChannel water = waterChannel;
        // Popup slot 7 is made live; either reset must free it by zeroing its time.
        popupTime[7] = TickMilliseconds();
        ResetRun(respawn);

        const char* which = respawn ? "respawn" : "new run";
        for (const IntState& s : ints)
            EXPECT_EQ(*s.value, respawn ? s.afterRespawn : s.afterNewRun) << which << ": " << s.name;
        for (const FloatState& s : zeroed) EXPECT_EQ(*s.value, 0.0f) << which << ": " << s.name;
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(cells[i].layer[3][10 + i], respawn ? cells[i].afterRespawn : 0)
                << which << ": " << cells[i].name;
        EXPECT_EQ(levelTiles[3][14], 27) << which;
        EXPECT_EQ(scrollX, respawn ? 900 : 0) << which;
        EXPECT_EQ(playerY, respawn ? -16.0f : 0.0f) << which;
        EXPECT_EQ(popupTime[7], 0) << which;
        EXPECT_EQ(playerFramesR, respawn ? &form2FramesR : &baseFramesR) << which;
        // The water sound is forgotten, not stopped.
        EXPECT_EQ(waterChannel, NULL_CHANNEL) << which;
        EXPECT_EQ(IsChannelPlaying(water), 1) << which;
    }
}

}  // namespace
