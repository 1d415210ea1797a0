#include "game/level_grid.h"
#include "game/player.h"
#include "game/run_reset.h"
#include "game/score.h"
#include "game_fixture.h"

namespace {

using PlaythroughTest = GameTest;

// Level 1 through the main loop with a simple autopilot: run right, jump every so often, warp
// ahead now and then, go on after every death and start again after the last.
TEST_F(PlaythroughTest, LevelOneRunsThroughTheMainLoop) {
    GameStartup();
    HeadlessSetFrameStep(16);
    HeadlessSetKeyDown(39, true);
    int furthest = 0;
    for (int frame = 0; frame < 12000; frame++) {
        if (frame % 37 == 0) HeadlessPressKey(32);
        // Five presses of '+', one a frame, warp to the next checkpoint: the run visits the whole level.
        if (frame % 400 >= 200 && frame % 400 < 205) HeadlessPressKey(187);
        if (dying) {
            if (frame % 50 == 0) {
                HeadlessPressKey(lives > 0 ? 32 : 82);
            }
        }
        GameFrame();
        furthest = std::max(furthest, scrollX);
        ASSERT_GE(scrollX, 0);
        ASSERT_LT(scrollX / 32 + visibleColumns + 1, columnCount);
    }
    EXPECT_GT(furthest, 32 * 1500);  // the checkpoints lead to the end of the level
    EXPECT_GT(bestScore, 0);
}

}  // namespace
