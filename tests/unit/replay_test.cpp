#include "game/startup.h"
#include "player_fixture.h"

namespace {

using ReplayTest = PlayerTest;

// Whole frames of the main loop with held keys: walk, jump a three-column gap, climb onto a
// raised floor and stop.
TEST_F(ReplayTest, WalkJumpAndClimbAcrossTheFirstScreens) {
    Gap(30, 32);
    for (int c = 40; c <= 50; c++) Ground(c, 11);
    HeadlessSetFrameStep(16);
    Hold(39, true);
    int frames = 0;
    bool jumped = false;
    while (scrollX < 1440 - 683 && frames < 2000) {
        if (!jumped && scrollX >= 920 - 683) {
            HeadlessPressKey(32);
            jumped = true;
        }
        GameFrame();
        frames++;
        ASSERT_EQ(dying, 0) << "died at scroll " << scrollX << " after " << frames << " frames";
        ASSERT_EQ(falling, 0) << "fell at scroll " << scrollX;
    }
    Hold(39, false);
    for (int i = 0; i < 10; i++) GameFrame();
    EXPECT_TRUE(jumped);
    EXPECT_GE(scrollX, 1440 - 683);
    EXPECT_LT(scrollX, 1440 - 683 + 8);
    EXPECT_EQ(playerY, -32.0f);
    EXPECT_EQ(CentreColumn(scrollX), 45);
    // The frame shows the player standing on the raised floor, centred.
    const std::vector<HeadlessDraw>& frame = HeadlessLastFrame();
    bool drawn = false;
    for (const HeadlessDraw& d : frame)
        if (d.image == baseFramesR[0] && d.x == 641.0f && d.y == 542.0f - 32 - 150) drawn = true;
    EXPECT_TRUE(drawn);
}

}  // namespace
