// Play through whole main-loop frames: the score, the zone music, the portal spell, gates,
// runes, checkpoints, hidden trips and the warp, each where the loop runs them.
#include <algorithm>

#include "game/checkpoints.h"
#include "game/gates.h"
#include "game/hidden.h"
#include "game/hits.h"
#include "game/level_grid.h"
#include "game/rune.h"
#include "game/score.h"
#include "game/sky.h"
#include "game/sound.h"
#include "loop_fixture.h"

namespace {

constexpr int KEY_RIGHT = 39;
constexpr int NEXT_COLUMN = 43;  // enters the view when the scroll passes 32

class LoopPlayTest : public LoopTest {
protected:
    static int ZoneTrackPlays() {
        int n = 0;
        for (TSound track : zoneTracks) n += PlaysOfSound(track);
        return n;
    }
    // Five presses of K, 100 ms apart, one frame each; the frame of the last is not run.
    static void PressSpellKeyFourTimes() {
        for (int i = 0; i < 4; i++) {
            Press(SPELL_KEY);
            Frames(1);
            HeadlessAdvanceTime(100);
        }
        Press(SPELL_KEY);
    }
};

TEST_F(LoopPlayTest, TheScoreRunsInPlayButNotInTheEditor) {
    Hold(KEY_RIGHT, true);
    Frames(40);
    EXPECT_GT(score, 0) << "the distance pays in play";
    playMode = 0;
    score = 0;
    startColumn = furthestColumn = LastVisibleColumn();
    Frames(40);
    EXPECT_EQ(score, 0);
    EXPECT_EQ(furthestColumn, startColumn);
}

TEST_F(LoopPlayTest, AMusicZoneStartsOneTrackAndNoneWhileDying) {
    levelTiles[0][NEXT_COLUMN] = TILE_MUSIC_ZONE;
    levelTiles[0][NEXT_COLUMN + 2] = TILE_MUSIC_ZONE;
    Frames(1);
    scrollX = 40;
    Frames(1);
    EXPECT_EQ(ZoneTrackPlays(), 1);
    scrollX = 100;
    Frames(1);
    EXPECT_EQ(ZoneTrackPlays(), 1) << "a second zone while the track plays starts nothing";

    SetUp();
    levelTiles[0][NEXT_COLUMN] = TILE_MUSIC_ZONE;
    Frames(1);
    dying = 1;
    scrollX = 40;
    Frames(3);
    EXPECT_EQ(ZoneTrackPlays(), 0);
}

// A moon coming into view by day brings the night and its stars at once.
TEST_F(LoopPlayTest, NightfallScattersTheStars) {
    levelTiles[0][NEXT_COLUMN] = TILE_MOON;
    Frames(1);
    dayZone = 1;
    starsOn = 0;
    scrollX = 40;
    Frames(1);
    EXPECT_EQ(dayZone, 0);
    EXPECT_EQ(starsOn, 1);
    EXPECT_EQ(skyFading, 1);
}

TEST_F(LoopPlayTest, ARobotZoneSpeaksInPlayButNotWhileDying) {
    for (int dead : {0, 1}) {
        SetUp();
        levelTiles[0][NEXT_COLUMN] = TILE_ROBOT_ZONE;
        Frames(1);
        dying = dead;
        scrollX = 40;
        Frames(2);
        EXPECT_EQ(PlaysOfSound(robotSound), dead ? 0 : 1) << "dying " << dead;
    }
}

TEST_F(LoopPlayTest, TheFlightMusicFadesOutOver1500Milliseconds) {
    musicFadeChannel = PlaySound(flightMusic, NULL_CHANNEL);
    ASSERT_NE(musicFadeChannel, NULL_CHANNEL);
    StartMusicFade();
    const HeadlessPlay* play = nullptr;
    for (const HeadlessPlay& p : HeadlessPlays())
        if (p.channel == musicFadeChannel) play = &p;
    ASSERT_NE(play, nullptr);
    size_t index = play - HeadlessPlays().data();
    Frames(47);  // 752 ms
    EXPECT_NEAR(HeadlessPlays()[index].volume, 0.5f, 0.02f);
    EXPECT_FALSE(HeadlessPlays()[index].stopped);
    Frames(48);
    EXPECT_TRUE(HeadlessPlays()[index].stopped);
    EXPECT_EQ(musicFadeChannel, NULL_CHANNEL);
}

// The frame of the fifth K press casts the spell and skips the per-frame handler: the held
// walk stands still then and the player keeps facing the spot behind.
TEST_F(LoopPlayTest, TheSpellsCastFrameStandsStillAndTwoSecondsLaterTheGateStands) {
    scrollX = 1000;
    levelTiles[11][5] = TILE_RUNE;
    ASSERT_EQ(WriteRuneSave(levelNumber, 5, 11, 542), 1);
    Hold(KEY_RIGHT, true);
    PressSpellKeyFourTimes();
    int before = scrollX;
    Frames(1);
    ASSERT_EQ(portalSpellPending, 1);
    EXPECT_EQ(scrollX, before);
    EXPECT_EQ(playerFacing, -1);
    Frames(1);
    EXPECT_GT(scrollX, before) << "the next frame walks again";
    Hold(KEY_RIGHT, false);
    Frames(2000 / FRAME_MS - 3);
    EXPECT_EQ(portalCellCount, 0);
    Frames(3);
    EXPECT_EQ(portalSpellPending, 0);
    EXPECT_EQ(portalCellCount, 1);
    EXPECT_EQ(firstPortalPlaced, 1);
}

// A gate moves the player onto the saved rune and ends its frame: the spikes on the rune's
// cell act only from the next frame.
TEST_F(LoopPlayTest, AGateTakesThePlayerToTheRuneAndEndsTheFrame) {
    scrollX = 1000;
    levelTiles[11][5] = TILE_RUNE;
    levelTiles[11][21] = TILE_SPIKES;  // under the player's feet once it stands on the rune
    ASSERT_EQ(WriteRuneSave(levelNumber, 5, 11, 542), 1);
    levelTiles[11][53] = TILE_GATE;
    Frames(1);
    EXPECT_EQ(scrollX, 0) << "the rune is near the level start";
    EXPECT_EQ(respawnKind, 2);
    EXPECT_EQ(teleportFlash, 1);
    EXPECT_EQ(dying, 0);
    Frames(1);
    EXPECT_EQ(dying, 1);
}

// Touched in one frame, the rune is taken after the checkpoint and so is the respawn point.
TEST_F(LoopPlayTest, ARuneAndACheckpointTouchedInOneFrameLeaveTheRuneAsRespawnPoint) {
    levelTiles[11][21] = TILE_CHECKPOINT;
    levelTiles[10][21] = TILE_RUNE;
    Frames(1);
    EXPECT_EQ(checkpointSet, 1);
    EXPECT_EQ(checkpointColumn, 21);
    EXPECT_EQ(runeColumn, 21);
    EXPECT_EQ(respawnKind, 2);
    EXPECT_GT(runeMessageUntil, TickMilliseconds());
}

TEST_F(LoopPlayTest, RunesAndHiddenTripsWorkOnlyInPlay) {
    for (int editor : {0, 1}) {
        SetUp();
        playMode = editor ? 0 : 1;
        levelTiles[10][21] = TILE_RUNE;
        levelTiles[11][22] = TILE_HIDDEN_TRIP;
        cellState[11][22] = 1;  // revealed long ago
        cellTimer[11][22] = TickMilliseconds() - 5000;
        Frames(2);
        EXPECT_EQ(runeColumn, editor ? -1 : 21) << "editor " << editor;
        EXPECT_EQ(LoadRuneSave(), editor ? 0 : 1) << "editor " << editor;
        EXPECT_EQ(hiddenTripCount, editor ? 0 : 1) << "editor " << editor;
        EXPECT_EQ(hiddenTripPoints, editor ? 0 : 2000) << "editor " << editor;
    }
}

// A warp under way runs to its checkpoint in either mode.
TEST_F(LoopPlayTest, AWarpUnderWayEndsInTheEditorToo) {
    for (int editor : {0, 1}) {
        SetUp();
        levelTiles[11][60] = TILE_CHECKPOINT;
        WarpToNextCheckpoint();
        ASSERT_EQ(warping, 1);
        playMode = editor ? 0 : 1;
        int frames = FramesUntil([] { return warping == 0; }, 300);
        EXPECT_LT(frames, 300) << "editor " << editor;
        EXPECT_EQ(checkpointColumn, 60) << "editor " << editor;
        EXPECT_EQ(scrollX, warpTargetScrollX) << "editor " << editor;
    }
}

}  // namespace
