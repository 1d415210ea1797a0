// Creatures, traps and deaths as the main loop runs them: each spawns from its tile when the
// tile comes into view, moves by one step per frame, and kills or pays.
#include <cmath>

#include "game/birds.h"
#include "game/checkpoints.h"
#include "game/discharge.h"
#include "game/flyers.h"
#include "game/hits.h"
#include "game/images.h"
#include "game/run_reset.h"
#include "game/score.h"
#include "game/ship.h"
#include "game/spiders.h"
#include "game/walkers.h"
#include "loop_fixture.h"

namespace {

using LoopCreaturesTest = LoopTest;

// Column 43 enters the view when the scroll passes 32 (the last visible column is 41 at 0).
constexpr int NEXT_COLUMN = 43;

TEST_F(LoopCreaturesTest, AWalkerEntersWithTheViewMovesOncePerFrameAndPaysWhenPassed) {
    levelTiles[4][NEXT_COLUMN] = TILE_WALKER_SPAWNER;  // high over the head: it passes
    Frames(2);
    EXPECT_EQ(walkerAlive[0], 0) << "not in view yet";
    scrollX = 40;
    Frames(1);
    ASSERT_EQ(walkerAlive[0], 1);
    ASSERT_EQ(walkerDirection[0], -1);
    for (int i = 0; i < 3; i++) {
        float before = walkerX[0];
        Frames(1);
        EXPECT_NEAR(walkerX[0], before - walkerSpeed[0] * 0.016f, 0.01f) << "one step in frame " << i;
    }
    EXPECT_GT(DrawnInLastFrame(walkerFrames[0]) + DrawnInLastFrame(walkerFrames[1]), 0);
    Hold(39, true);  // meet it halfway
    int scoreBefore = score;
    FramesUntil([] { return walkerScored[0] == 1; }, 2000);
    EXPECT_EQ(walkerScored[0], 1);
    EXPECT_EQ(walkerPoints, 300);
    EXPECT_GE(score, scoreBefore + 300) << "the score follows at once in play";
    EXPECT_EQ(score, furthestColumn - startColumn + 300);
    EXPECT_EQ(dying, 0);
}

TEST_F(LoopCreaturesTest, AWalkerAtTheFeetKnocksThePlayerOverAndTheAnimationRunsToItsEnd) {
    levelTiles[11][NEXT_COLUMN] = TILE_WALKER_SPAWNER;
    scrollX = 40;
    Frames(1);
    ASSERT_EQ(walkerAlive[0], 1);
    FramesUntil([] { return dying == 1; }, 2000);
    ASSERT_EQ(dying, 1);
    EXPECT_EQ(knockUpActive, 1);
    FramesUntil([] { return knockUpActive == 0; }, 100);
    // Thrown 220 px to the left, 115 px down, turned 70 degrees back.
    EXPECT_FLOAT_EQ(deathDX, -220.0f);
    EXPECT_FLOAT_EQ(deathDY, 115.0f);
    EXPECT_FLOAT_EQ(deathRotation, -70.0f);
    EXPECT_EQ(walkerPoints, 0);
}

TEST_F(LoopCreaturesTest, ABirdEntersWithTheViewAndFliesOneStepPerFrame) {
    levelTiles[2][NEXT_COLUMN] = TILE_BIRD_SPAWNER;
    Frames(1);
    EXPECT_EQ(birdAlive[0], 0);
    scrollX = 40;
    Frames(1);
    ASSERT_EQ(birdAlive[0], 1);
    for (int i = 0; i < 3; i++) {
        float before = birdX[0];
        Frames(1);
        EXPECT_NEAR(birdX[0], before - birdSpeed[0] * 0.016f, 0.01f) << "frame " << i;
    }
    EXPECT_GT(DrawnInLastFrame(birdFrames[0]) + DrawnInLastFrame(birdFrames[1]) +
                  DrawnInLastFrame(birdFrames[2]),
              0);
    EXPECT_EQ(birdAlive[1], 0) << "one bird per spawner";
}

TEST_F(LoopCreaturesTest, ASpiderJumpsOutOfItsGeneratorAndKillsOnTouch) {
    levelTiles[11][NEXT_COLUMN] = TILE_SPIDER_SPAWNER;
    Frames(1);
    EXPECT_EQ(spiderAlive[0], 0);
    scrollX = 40;
    Frames(1);
    ASSERT_EQ(spiderAlive[0], 1);
    float x = spiderX[0], vx = spiderVX[0];
    Frames(1);
    EXPECT_NEAR(spiderX[0], x + vx * 0.016f, 0.01f) << "one step a frame";
    FramesUntil([] { return dying == 1; }, 500);
    EXPECT_EQ(dying, 1);
    EXPECT_EQ(fallActive, 1);
}

TEST_F(LoopCreaturesTest, AFlyerComesOutOnFootMovesOneStepAFrameAndKills) {
    levelTiles[5][NEXT_COLUMN] = TILE_FLYER_SPAWNER;  // released 320 px into the field: at the body
    scrollX = 40;
    Frames(1);
    ASSERT_EQ(flyerAlive[0], 1);
    for (int i = 0; i < 3; i++) {
        float x = flyerX[0];
        Frames(1);
        EXPECT_NEAR(flyerX[0], x - ((flyerSpeed[0] - 4.0f) * 0.84f + 5.12f), 0.01f);
    }
    EXPECT_GT(DrawnInLastFrame(flyerImage), 0);
    FramesUntil([] { return dying == 1; }, 400);
    EXPECT_EQ(dying, 1);
}

TEST_F(LoopCreaturesTest, InFlightAFlyerMovesOnlyTheFlightsStepEachFrame) {
    StartFlight();
    ASSERT_EQ(flightMode, 1);
    ASSERT_EQ(SpawnFlyer((float)fieldTop), 1);  // along the top, clear of the ship
    for (int i = 0; i < 3; i++) {
        float x = flyerX[0];
        Frames(1);
        ASSERT_EQ(flyerAlive[0], 1);
        EXPECT_NEAR(flyerX[0], x - flyerSpeed[0] * 0.64f, 0.01f) << "frame " << i;
    }
}

// The ship is boarded in the frame the walk brings the player over it, not one frame later.
TEST_F(LoopCreaturesTest, NoFrameEndsWithThePlayerOverAShipNotBoarded) {
    levelTiles[10][24] = TILE_SHIP;
    Hold(39, true);
    int frames = 0;
    for (; frames < 200 && !flightMode; frames++) {
        Frames(1);
        if (flightMode) break;
        CheckShipBoarding();
        ASSERT_EQ(flightMode, 0) << "left over a ship in frame " << frames;
    }
    EXPECT_EQ(flightMode, 1);
    EXPECT_EQ(cellTouched[10][24], 1);
}

// Neither a dead player sliding over a ship nor a warp flying past one boards it.
TEST_F(LoopCreaturesTest, NoShipIsBoardedWhileDyingOrWarping) {
    levelTiles[11][21] = TILE_SPIKES;
    levelTiles[10][23] = TILE_SHIP;  // just right of the player: the fall death slides onto it
    Frames(1);
    ASSERT_EQ(dying, 1);
    Frames(40);
    EXPECT_EQ(flightMode, 0);
    EXPECT_EQ(cellTouched[10][23], 0);

    SetUp();
    levelTiles[10][24] = TILE_SHIP;  // met early, before the hop lifts the player
    levelTiles[11][80] = TILE_CHECKPOINT;
    WarpToNextCheckpoint();
    ASSERT_EQ(warping, 1);
    FramesUntil([] { return warping == 0; }, 300);
    EXPECT_EQ(warping, 0);
    EXPECT_EQ(flightMode, 0);
    EXPECT_EQ(cellTouched[10][24], 0);
}

struct DeathCase {
    const char* what;
    int editor, god, invulnerableMs;
    int dies;
};

// A spike cell where the feet stand: it kills in play and in the editor, but not in test mode
// nor while a hit's invulnerability lasts; when that runs out it kills.
TEST_F(LoopCreaturesTest, SpikesKillUnlessGodModeOrInvulnerable) {
    const DeathCase cases[] = {
        {"in play", 0, 0, 0, 1},
        {"invulnerable for 500 ms", 0, 0, 500, 0},
        {"in the editor", 1, 0, 0, 1},
        {"in the editor's test mode", 1, 1, 0, 0},
    };
    for (const DeathCase& c : cases) {
        SetUp();
        levelTiles[11][21] = TILE_SPIKES;
        playMode = c.editor ? 0 : 1;
        godMode = c.god;
        invulnerableUntil = TickMilliseconds() + c.invulnerableMs;
        if (c.invulnerableMs == 0) invulnerableUntil = TickMilliseconds();
        Frames(1);
        EXPECT_EQ(dying, c.dies) << c.what;
        if (c.invulnerableMs > 0) {
            Frames(c.invulnerableMs / FRAME_MS - 2);
            EXPECT_EQ(dying, 0) << c.what << ": still invulnerable";
            Frames(4);
            EXPECT_EQ(dying, 1) << c.what << ": once it ended";
        }
    }
}

// The fall death slides 50 px the way the player faced, drops 64 px and turns 70 degrees.
TEST_F(LoopCreaturesTest, TheFallDeathOnSpikesRunsToItsEnd) {
    for (int facing : {1, -1}) {
        SetUp();
        levelTiles[11][21] = TILE_SPIKES;
        playerFacing = facing;
        Frames(1);
        ASSERT_EQ(dying, 1);
        ASSERT_EQ(fallActive, 1);
        FramesUntil([] { return fallActive == 0; }, 100);
        EXPECT_FLOAT_EQ(deathDX, 50.0f * facing);
        EXPECT_FLOAT_EQ(deathDY, 64.0f);
        EXPECT_FLOAT_EQ(deathRotation, 70.0f * facing);
    }
}

// The traps' sparks kill during the last 2000 ms of their 7000 ms cycle.
TEST_F(LoopCreaturesTest, ADischargeKillsInItsPhaseOnly) {
    struct Case {
        int intoCycle, dies;
    };
    const Case cases[] = {{100, 0}, {4900, 0}, {5100, 1}, {6900, 1}};
    for (const Case& c : cases) {
        SetUp();
        levelTiles[11][23] = TILE_DISCHARGE;
        trapCycleStart = TickMilliseconds() - c.intoCycle;
        Frames(1);
        EXPECT_EQ(dying, c.dies) << c.intoCycle << " ms into the cycle";
    }
}

}  // namespace
