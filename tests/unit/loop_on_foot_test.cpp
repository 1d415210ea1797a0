// The player's own frame through the main loop: what the walk picks up, pays and reveals, and
// what changes under the feet, all in the frame it happens.
#include "game/arrows.h"
#include "game/checkpoints.h"
#include "game/hidden.h"
#include "game/images.h"
#include "game/pickups.h"
#include "game/score.h"
#include "game/ship.h"
#include "game/sound.h"
#include "loop_fixture.h"

namespace {

constexpr int KEY_RIGHT = 39;

using LoopOnFootTest = LoopTest;

TEST_F(LoopOnFootTest, AChicoryHeadIsTakenPaidAndNoLongerDrawn) {
    levelTiles[11][25] = TILE_CHICORY;
    Frames(1);
    int drawn = DrawnInLastFrame(tileImages[TILE_CHICORY]);  // the cell and the HUD's icon
    Hold(KEY_RIGHT, true);
    int frames = FramesUntil([] { return chicoryCount == 1; }, 200);
    ASSERT_LT(frames, 200);
    EXPECT_EQ(cellTouched[11][25], 1);
    EXPECT_EQ(chicoryPoints, 50);
    EXPECT_EQ(score, furthestColumn - startColumn + 50) << "the score follows in the same frame";
    EXPECT_EQ(DrawnInLastFrame(tileImages[TILE_CHICORY]), drawn - 1);
}

// The power-up and the speed shoes, once walked into, are marked taken and no longer drawn.
TEST_F(LoopOnFootTest, APowerUpAndSpeedShoesAreTakenAndNoLongerDrawn) {
    for (int tile : {TILE_POWER_UP, TILE_SPEED_SHOES}) {
        SetUp();
        levelTiles[11][25] = tile;
        Frames(1);
        int drawn = DrawnInLastFrame(tileImages[tile]);
        ASSERT_GE(drawn, 1) << tile;
        Hold(KEY_RIGHT, true);
        int frames = FramesUntil([] { return cellTouched[11][25] != 0; }, 200);
        ASSERT_LT(frames, 200) << tile;
        Hold(KEY_RIGHT, false);
        Frames(1);
        EXPECT_EQ(DrawnInLastFrame(tileImages[tile]), drawn - 1) << tile;
        if (tile == TILE_SPEED_SHOES) {
            EXPECT_EQ(speedShoes, 1);
        }
        if (tile == TILE_POWER_UP) {
            EXPECT_EQ(powerLevel, 1);
        }
    }
}

// In the editor a head is taken but the score, started again there, stays at 0.
TEST_F(LoopOnFootTest, APickupInTheEditorLeavesTheScoreAlone) {
    levelTiles[11][22] = TILE_CHICORY;
    playMode = 0;
    score = 0;
    Frames(2);
    EXPECT_EQ(chicoryCount, 1);
    EXPECT_EQ(chicoryPoints, 50);
    EXPECT_EQ(score, 0);
}

// The ship takes the heads it flies through.
TEST_F(LoopOnFootTest, TheShipCollectsHeadsInFlight) {
    for (int c = 30; c < 60; c++)
        for (int r = 6; r < 13; r++) levelTiles[r][c] = TILE_CHICORY;
    StartFlight();
    int frames = FramesUntil([] { return chicoryCount > 0; }, 600);
    EXPECT_LT(frames, 600);
    EXPECT_GT(chicoryPoints, 0);
}

// A hidden bonus far behind the furthest progress pays 1000 points and warps ahead.
TEST_F(LoopOnFootTest, AHiddenBonusOverTheHeadPaysAndWarps) {
    levelTiles[9][21] = TILE_HIDDEN_BONUS;
    levelTiles[11][80] = TILE_CHECKPOINT;
    furthestX = 32 * 60;
    Frames(1);
    EXPECT_EQ(cellTouched[9][21], 1);
    EXPECT_EQ(hiddenBonusPoints, 1000);
    EXPECT_EQ(warping, 1);
    FramesUntil([] { return warping == 0; }, 300);
    EXPECT_EQ(checkpointColumn, 80);
}

// Walking into a column that hides a trip makes the player hint at it with a sound.
TEST_F(LoopOnFootTest, WalkingOntoAHiddenTripColumnGivesTheHint) {
    ASSERT_NE(hintSound, nullptr);
    levelTiles[3][26] = TILE_HIDDEN_TRIP;
    Hold(KEY_RIGHT, true);
    int frames = FramesUntil([] { return tripHintColumn == 26; }, 200);
    EXPECT_LT(frames, 200);
    EXPECT_EQ(PlaysOfSound(hintSound), 1);
}

// Arrows older than a minute are freed even while the player lies dead.
TEST_F(LoopOnFootTest, OldArrowsGoWhileThePlayerIsDead) {
    arrowAlive[0] = 1;
    arrowX[0] = 100000;
    arrowY[0] = 300;
    arrowSpeed[0] = 0;
    arrowSpawnTime[0] = TickMilliseconds() - 59000;
    levelTiles[11][21] = TILE_SPIKES;
    Frames(1);
    ASSERT_EQ(dying, 1);
    Frames(1000 / FRAME_MS - 2);
    EXPECT_EQ(arrowAlive[0], 1) << "not yet a minute old";
    Frames(3);
    EXPECT_EQ(arrowAlive[0], 0);
}

// Once the feet are on water at the end of a frame the player wades: slower and with the
// water's footsteps from then on.
TEST_F(LoopOnFootTest, NoFrameEndsWithTheFeetOnWaterButThePlayerDry) {
    for (int c = 25; c < 40; c++) levelTiles[12][c] = 8;
    Hold(KEY_RIGHT, true);
    int waded = 0;
    for (int i = 0; i < 120; i++) {
        Frames(1);
        if (IsWaterSurfaceTile(TileUnderFeet())) {
            ASSERT_EQ(inWater, 1) << "frame " << i;
        }
        waded |= inWater;
    }
    EXPECT_EQ(waded, 1);
}

// Over a gap the player falls, in play and in the editor, but never in the editor's test mode.
TEST_F(LoopOnFootTest, OnlyTestModeWalksOnAir) {
    struct Case {
        int editor, god, falls;
    };
    const Case cases[] = {{0, 0, 1}, {1, 0, 1}, {1, 1, 0}};
    for (const Case& c : cases) {
        SetUp();
        Gap(18, 26);
        playMode = c.editor ? 0 : 1;
        godMode = c.god;
        Frames(3);
        EXPECT_EQ(falling || dying, c.falls) << "editor " << c.editor << " test mode " << c.god;
    }
}

// The frame in which the spikes kill ends there: no footstep and no turn after the death.
TEST_F(LoopOnFootTest, TheSpikeDeathFrameTakesNoStep) {
    levelTiles[11][21] = TILE_SPIKES;
    playerFacing = -1;
    Hold(KEY_RIGHT, true);
    Frames(1);
    ASSERT_EQ(dying, 1);
    EXPECT_EQ(PlaysOf("passo.wav"), 0);
    EXPECT_EQ(playerAnimFrame, 0);
}

// A held crouch key stops the walk of the higher forms in play; the editor ignores it.
TEST_F(LoopOnFootTest, CrouchingStopsTheWalkInPlayOnly) {
    for (int editor : {0, 1}) {
        SetUp();
        SetForm(1);
        playMode = editor ? 0 : 1;
        Hold(40, true);
        Hold(KEY_RIGHT, true);
        Frames(5);
        EXPECT_EQ(scrollX, editor ? 10 : 0) << "editor " << editor;
    }
}

}  // namespace
