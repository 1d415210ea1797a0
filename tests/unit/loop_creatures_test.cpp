// Creatures, traps and deaths as the main loop runs them: each spawns from its tile when the
// tile comes into view, moves by one step per frame, and kills or pays.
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
    walkerSpeed[0] = 600;  // a quick one: the player can stand still while it passes
    int scoreBefore = score;
    FramesUntil([] { return walkerScored[0] == 1; }, 200);
    EXPECT_EQ(walkerScored[0], 1);
    EXPECT_EQ(walkerPoints, 300);
    EXPECT_EQ(score, scoreBefore + 300) << "the score follows at once in play";
    EXPECT_EQ(dying, 0);
}

TEST_F(LoopCreaturesTest, AWalkerAtTheFeetKnocksThePlayerOverAndTheAnimationRunsToItsEnd) {
    levelTiles[11][NEXT_COLUMN] = TILE_WALKER_SPAWNER;
    scrollX = 40;
    Frames(1);
    ASSERT_EQ(walkerAlive[0], 1);
    walkerSpeed[0] = 600;
    FramesUntil([] { return dying == 1; }, 200);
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

// Respawned onto a ship, the player boards it before taking a step: the held walk does not move
// the view in the respawn frame.
TEST_F(LoopCreaturesTest, ARespawnOntoAShipBoardsBeforeTheWalk) {
    levelTiles[10][52] = TILE_SHIP;
    checkpointSet = 1;
    respawnKind = 1;
    checkpointScrollX = ScrollForCentre(52 * 32 + 16);
    checkpointPlayerY = 0;
    levelTiles[11][21] = TILE_SPIKES;
    Frames(1);
    ASSERT_EQ(dying, 1);
    Frames(30);
    Hold(39, true);
    Press(32);
    Frames(1);
    EXPECT_EQ(flightMode, 1);
    EXPECT_EQ(scrollX, checkpointScrollX);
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

// The sparks spare the editor and a player still invulnerable after a hit.
TEST_F(LoopCreaturesTest, ADischargeSparesTheEditorAndTheInvulnerable) {
    struct Case {
        const char* what;
        int editor, invulnerableMs, dies;
    };
    const Case cases[] = {{"in play", 0, 0, 1}, {"in the editor", 1, 0, 0}, {"invulnerable", 0, 1000, 0}};
    for (const Case& c : cases) {
        SetUp();
        levelTiles[11][23] = TILE_DISCHARGE;
        trapCycleStart = TickMilliseconds() - 5500;
        playMode = c.editor ? 0 : 1;
        invulnerableUntil = TickMilliseconds() + c.invulnerableMs;
        Frames(1);
        EXPECT_EQ(dying, c.dies) << c.what;
    }
}

// Puts a spider or a flyer over the player's body.
void PlaceOverPlayer(int spider) {
    float x = (float)(scrollX + 683 - 10), y = (float)(fieldTop + 300);
    if (spider) {
        spiderAlive[0] = 1;
        spiderX[0] = x;
        spiderY[0] = y;
        spiderVX[0] = spiderVY[0] = 0;
        spiderSpawnTime[0] = TickMilliseconds();
    } else {
        flyerAlive[0] = 1;
        flyerX[0] = x;
        flyerY[0] = y;
        flyerSpeed[0] = 4;
        flyerPhase[0] = 0;
        flyerAmplitude[0] = 0;
    }
}

// A spider or a flyer that meets the player in the top form costs that form and is gone; the
// player lives on.
TEST_F(LoopCreaturesTest, AHitOnAHigherFormCostsTheFormAndTheCreature) {
    for (int spider : {1, 0}) {
        SetUp();
        SetForm(2);
        PlaceOverPlayer(spider);
        Frames(1);
        const char* what = spider ? "spider" : "flyer";
        EXPECT_EQ(powerLevel, 1) << what;
        EXPECT_EQ(dying, 0) << what;
        EXPECT_EQ(spider ? spiderAlive[0] : flyerAlive[0], 0) << what;
    }
}

// A flyer passes through a player who is dead or warping, and spiders stand still while the
// player lies dead and in the editor.
TEST_F(LoopCreaturesTest, NoHitAndNoSpiderMovesWhileDeadWarpingOrEditing) {
    SetForm(1);
    StartFallDeath();
    int deathStart = fallAnimStart;
    PlaceOverPlayer(0);
    Frames(3);
    EXPECT_EQ(flyerAlive[0], 1) << "dead";
    EXPECT_EQ(fallAnimStart, deathStart);
    EXPECT_EQ(powerLevel, 1);

    SetUp();
    SetForm(1);
    levelTiles[11][300] = TILE_CHECKPOINT;
    WarpToNextCheckpoint();
    PlaceOverPlayer(0);
    Frames(1);
    EXPECT_EQ(dying, 0) << "warping";
    EXPECT_EQ(flyerAlive[0], 1) << "warping";

    for (int editor : {0, 1}) {
        SetUp();
        PlaceOverPlayer(1);
        spiderX[0] = (float)(scrollX + 200);
        spiderVX[0] = 200;
        if (editor)
            playMode = 0;
        else
            StartFallDeath();
        Frames(5);
        EXPECT_FLOAT_EQ(spiderX[0], (float)(scrollX + 200)) << (editor ? "editor" : "dead");
    }
}

// Generators release nothing in the editor, and in flight each releases one flyer.
TEST_F(LoopCreaturesTest, FlyersComeOutOncePerGeneratorInFlightAndNeverInTheEditor) {
    levelTiles[4][NEXT_COLUMN] = TILE_FLYER_SPAWNER;
    playMode = 0;
    Frames(1);
    scrollX = 40;
    Frames(2);
    EXPECT_EQ(flyerAlive[0], 0) << "editor";

    SetUp();
    levelTiles[4][NEXT_COLUMN + 3] = TILE_FLYER_SPAWNER;
    StartFlight();
    int frames = FramesUntil([] { return flyerAlive[0] == 1; }, 400);
    ASSERT_LT(frames, 400);
    Frames(2);
    int alive = 0;
    for (int a : flyerAlive) alive += a;
    EXPECT_EQ(alive, 1);
}

}  // namespace
