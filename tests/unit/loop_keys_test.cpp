// Keys, wheel and mouse through whole main-loop frames: what each does in play, in the editor
// and after a death, and that the view shows it in the frame of the press.
#include <algorithm>
#include <cmath>

#include "game/checkpoints.h"
#include "game/editor.h"
#include "game/hits.h"
#include "game/level_files.h"
#include "game/levels.h"
#include "game/run_reset.h"
#include "game/score.h"
#include "game/sound.h"
#include "game/terrain.h"
#include "loop_fixture.h"

namespace {

constexpr int KEY_SPACE = 32, KEY_END = 35, KEY_RIGHT = 39, KEY_I = 73, KEY_P = 80, KEY_R = 82;
constexpr int KEY_F1 = 112, KEY_F9 = 120;

class LoopKeysTest : public LoopTest {
protected:
    static void EnterEditor() {
        editorUnlocked = 1;
        Press(KEY_F1);
        Frames(1);
        ASSERT_EQ(playMode, 0);
    }
    // Canvas x at which this column is drawn now.
    static float DrawnXOfTile(int id) {
        TImage tile = tileImages[id];
        for (const HeadlessDraw& d : HeadlessLastFrame())
            if (d.kind == HeadlessDrawKind::Image && d.image == tile) return d.x;
        return -100000.0f;
    }
};

// A step marker lowers the ground behind it in play only; the editor shows the level flat.
TEST_F(LoopKeysTest, TerrainStepsRunInPlayOnly) {
    for (int editor : {0, 1}) {
        SetUp();
        levelTiles[5][43] = TILE_TERRAIN_STEP;
        if (editor) EnterEditor();
        Frames(1);
        scrollX = 40;
        Frames(1);
        EXPECT_EQ(columnShift[21], editor ? 0 : 32) << "editor " << editor;
        EXPECT_EQ(columnHasStep[43], editor ? 0 : 1) << "editor " << editor;
    }
}

// While the ground under a standing player sinks after a step and while the player walks on
// over the step, its feet stay on the ground at the end of every frame.
TEST_F(LoopKeysTest, TheFeetRideTheSinkingGroundEveryFrame) {
    levelTiles[5][43] = TILE_TERRAIN_STEP;
    Hold(KEY_RIGHT, true);
    int frames = FramesUntil([] { return columnHasStep[43] == 1; }, 100);
    ASSERT_LT(frames, 100);
    Hold(KEY_RIGHT, false);
    float worst = 0;
    for (int i = 0; i < 40; i++) {
        Frames(1);
        worst = std::max(worst, std::fabs(StandingLine() - (float)FloorYUnderPlayer()));
    }
    EXPECT_LT(worst, 1.0f) << "standing while the ground sinks";
    EXPECT_NEAR(playerY, 32.0f, 1.0f) << "sunk with the ground";
    scrollX = ScrollForCentre(41 * 32 + 16);  // the ground sank all the way from here back
    Hold(KEY_RIGHT, true);
    worst = 0;
    for (int i = 0; i < 200 && PlayerColumn() < 45; i++) {
        Frames(1);
        worst = std::max(worst, std::fabs(StandingLine() - (float)FloorYUnderPlayer()));
    }
    EXPECT_GE(PlayerColumn(), 45);
    EXPECT_LE(worst, 4.0f) << "walking over the step";
    EXPECT_NEAR(playerY, 0.0f, 1.0f);
}

TEST_F(LoopKeysTest, TheWheelScrollsTheEditorThreeColumnsPerNotchInItsFrame) {
    levelTiles[3][40] = 55;
    EnterEditor();
    scrollX = 960;
    Frames(1);
    HeadlessWheel(1);  // forward: towards the start
    Frames(1);
    EXPECT_EQ(scrollX, 864);
    EXPECT_FLOAT_EQ(DrawnXOfTile(55), 40 * 32 - 864);
    HeadlessWheel(-2);
    Frames(1);
    EXPECT_EQ(scrollX, 1056);
    EXPECT_FLOAT_EQ(DrawnXOfTile(55), 40 * 32 - 1056);
}

TEST_F(LoopKeysTest, EndShowsTheLastColumnInTheFrameOfThePress) {
    EnterEditor();
    for (int c = 200; c < columnCount; c++) Gap(c, c);
    levelTiles[3][199] = 55;
    Press(KEY_END);
    Frames(1);
    EXPECT_EQ(scrollX, (199 - visibleColumns + 1) * 32);
    EXPECT_FLOAT_EQ(DrawnXOfTile(55), 32.0f * (visibleColumns - 1));
}

// P pressed in play waits, unread, for the editor; there it starts the glide at once.
TEST_F(LoopKeysTest, PGlidesTheEditorToTheNextCheckpointAndWaitsDuringPlay) {
    levelTiles[11][200] = TILE_CHECKPOINT;
    Press(KEY_P);
    Frames(1);
    EXPECT_EQ(scrollTarget, -1);
    EXPECT_EQ(scrollX, 0);
    EnterEditor();
    int target = scrollTarget;
    EXPECT_GT(target, 0) << "the press made in play";
    EXPECT_EQ(scrollX, 2048) << "the glide moves the view in the frame of the press";
    FramesUntil([] { return scrollTarget == -1; }, 10);
    EXPECT_EQ(scrollX, target);
    EXPECT_EQ(PlayerColumn(), 200);
}

// F5, F9 and End pressed in play do nothing then; they act in the first editor frame.
TEST_F(LoopKeysTest, EditorKeysPressedInPlayWaitForTheEditor) {
    for (int c = 200; c < columnCount; c++) Gap(c, c);
    Press(KEY_END);
    Press(116);  // F5
    Frames(1);
    EXPECT_EQ(scrollX, 0);
    EXPECT_EQ(GetFileType(LevelSavePath()), 0);
    EnterEditor();
    EXPECT_EQ(scrollX, (199 - visibleColumns + 1) * 32);
    EXPECT_EQ(GetFileType(LevelSavePath()), 1);
}

// Escape leaves the editor in mid-glide: play does not go on gliding.
TEST_F(LoopKeysTest, AGlideLeftByEscapeDoesNotGoOnInPlay) {
    levelTiles[11][400] = TILE_CHECKPOINT;
    EnterEditor();
    Press(KEY_P);
    Frames(1);
    ASSERT_EQ(scrollX, 2048);
    ASSERT_GT(scrollTarget, scrollX);
    Press(27);
    Frames(1);
    ASSERT_EQ(playMode, 1);
    Frames(5);
    EXPECT_EQ(scrollX, 2048);
}

// Keys 1 and 2 load a level in play only within the window after start-up.
TEST_F(LoopKeysTest, LevelKeysWorkInPlayWhileTheirWindowLasts) {
    for (int open : {1, 0}) {
        SetUp();
        levelKeysUntil = TickMilliseconds() + (open ? 5000 : -10);
        Press(50);
        Frames(1);
        EXPECT_EQ(levelNumber, open ? 2 : 1) << "window open " << open;
    }
}

// The buttons paint and erase only in the editor.
TEST_F(LoopKeysTest, TheMouseEditsCellsInTheEditorOnly) {
    for (int editor : {0, 1}) {
        SetUp();
        if (editor) EnterEditor();
        HeadlessSetMouse(900, fieldTop + 32 * 12 + 5);
        HeadlessSetMouseDown(2, true);
        Frames(1);
        HeadlessSetMouseDown(2, false);
        EXPECT_EQ(levelTiles[12][900 / 32], editor ? TILE_EMPTY : 27) << "editor " << editor;
    }
}

// Space after a death respawns at the checkpoint with the run's points; R after the last
// life starts a new game at the level start with none.
TEST_F(LoopKeysTest, SpaceRespawnsAtTheCheckpointAndRStartsANewGame) {
    levelTiles[11][60] = TILE_CHECKPOINT;
    scrollX = 60 * 32 - 683;
    Frames(1);
    ASSERT_EQ(checkpointSet, 1);
    int checkpointScroll = scrollX;
    scrollX += 200;
    walkerPoints = 300;
    Frames(1);
    int points = score;
    ASSERT_GT(points, 300);
    levelTiles[11][PlayerColumn()] = TILE_SPIKES;
    Frames(1);
    ASSERT_EQ(dying, 1);
    Frames(30);
    Press(KEY_SPACE);
    Frames(1);
    EXPECT_EQ(dying, 0);
    EXPECT_EQ(lives, 2);
    EXPECT_EQ(scrollX, checkpointScroll);
    EXPECT_EQ(score, points);
    EXPECT_EQ(walkerPoints, 300);
    EXPECT_EQ(checkpointSet, 1);

    lives = 1;
    levelTiles[11][PlayerColumn()] = TILE_SPIKES;
    Frames(1);
    ASSERT_EQ(dying, 1);
    Press(KEY_SPACE);
    Frames(1);
    EXPECT_EQ(lives, 0);
    EXPECT_EQ(dying, 1) << "game over";
    Press(KEY_R);
    Frames(1);
    EXPECT_EQ(lives, 3);
    EXPECT_EQ(dying, 0);
    EXPECT_EQ(scrollX, 0);
    EXPECT_EQ(checkpointSet, 0);
    EXPECT_EQ(walkerPoints, 0);
    EXPECT_EQ(score, 0);
}

// F9 re-reads the level and puts the player back on it: its height and its bump against a wall.
TEST_F(LoopKeysTest, F9PutsThePlayerBackOnTheGroundAndForgetsTheBump) {
    ASSERT_EQ(SaveLevel(LevelSavePath()), 1);
    EnterEditor();
    playerY = -40;
    Press(KEY_F9);
    Frames(1);
    EXPECT_FLOAT_EQ(playerY, 0.0f);

    levelTiles[11][23] = TILE_WALL;
    levelTiles[10][23] = TILE_WALL;
    ASSERT_EQ(SaveLevel(LevelSavePath()), 1);
    Hold(KEY_RIGHT, true);
    Mark();
    Frames(30);
    EXPECT_EQ(PlaysOf("urto.wav"), 1) << "one bump while held";
    int bumps = (int)PlayedSinceMark().size();
    Press(KEY_F9);
    Frames(1);
    EXPECT_EQ((int)PlayedSinceMark().size(), bumps + 1) << "the bump sounds again after F9";
}

// Test mode switched on in mid-jump ends the jump in that frame.
TEST_F(LoopKeysTest, ITurnsTestModeOnAndEndsAJumpInItsFrame) {
    EnterEditor();
    Press(KEY_SPACE);
    Frames(8);
    ASSERT_GT(jumpHeight, 0);
    Press(KEY_I);
    Frames(1);
    EXPECT_EQ(godMode, 1);
    EXPECT_EQ(jumpStartTime, -1);
    EXPECT_EQ(jumpHeight, 0);
}

}  // namespace
