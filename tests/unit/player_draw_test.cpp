#include "game/checkpoints.h"
#include "game/pickups.h"
#include "game/hits.h"
#include "game/player_draw.h"
#include "game/ship.h"
#include "player_fixture.h"

namespace {

class PlayerDrawTest : public PlayerTest {
protected:
    static std::vector<HeadlessDraw> PlayerDraws() {
        HeadlessClearDraws();
        DrawPlayer();
        return HeadlessDraws();
    }
};

TEST_F(PlayerDrawTest, LeanAngleRisesHoldsAndFalls) {
    int now = TickMilliseconds();
    struct Case {
        int elapsed, facing, periodic, form;
        float angle;
    };
    const Case cases[] = {{0, 1, 0, 0, 0.0f},       {64, 1, 0, 0, 2.0f * 64 / 65},
                          {65, 1, 0, 0, 2.0f},      {2840, 1, 0, 0, 2.0f},
                          {2920, 1, 0, 0, 1.0f},    {3000, 1, 0, 0, 0.0f},
                          {1000, -1, 0, 0, -2.0f},  {1000, 1, 1, 2, 1.0f},
                          {1000, 1, 1, 1, 2.0f},    {-5, 1, 0, 0, 0.0f}};
    for (const Case& c : cases) {
        leanStart = now - c.elapsed;
        playerFacing = c.facing;
        leanPeriodic = c.periodic;
        powerLevel = c.form;
        EXPECT_NEAR(PlayerLeanAngle(), c.angle, 1e-4) << c.elapsed;
    }
    leanStart = now - 1000;
    dying = 1;
    EXPECT_EQ(PlayerLeanAngle(), 0.0f);
}

TEST_F(PlayerDrawTest, PictureStandsOnTheFeetLine) {
    std::vector<HeadlessDraw> d = PlayerDraws();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].image, baseFramesR[0]);
    EXPECT_EQ(d[0].x, 641.0f);  // (1366 - 84) / 2
    EXPECT_EQ(d[0].y, 542.0f - 150);
    // Form 2 stands 5 px lower; facing left shows the left set.
    powerLevel = 2;
    playerFramesR = &form2FramesR;
    playerFramesL = &form2FramesL;
    playerFacing = -1;
    playerAnimFrame = 3;
    d = PlayerDraws();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].image, form2FramesL[3]);
    EXPECT_EQ(d[0].y, 542.0f - 152 + 5);
}

TEST_F(PlayerDrawTest, BranchOrderAndStateRestored) {
    struct Case {
        const char* name;
        int warp, fall, die, crouchForm;
        float lean;
        float rotation, handleX, handleY;
        TImage* picture;
    };
    warpSpin = 33;
    deathRotation = 55;
    const Case cases[] = {
        {"warp over death", 1, 1, 0, 0, 0, 33, 42, 75, nullptr},
        {"falling", 0, 1, 0, 0, 0, 55, 42, 75, nullptr},
        {"dead", 0, 0, 1, 0, 0, 55, 42, 75, nullptr},
        {"crouch", 0, 0, 0, 1, 0, 0, 0, 0, &crouchForm1R},
        {"lean", 0, 0, 0, 0, 2, 2, 42, 150, nullptr},
        {"upright", 0, 0, 0, 0, 0, 0, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        warping = c.warp;
        falling = c.fall;
        dying = c.die;
        powerLevel = c.crouchForm;
        Hold(83, c.crouchForm > 0);
        leanStart = c.lean != 0 ? TickMilliseconds() - 1000 : -1;
        std::vector<HeadlessDraw> d = PlayerDraws();
        ASSERT_EQ(d.size(), 1u) << c.name;
        EXPECT_EQ(d[0].rotation, c.rotation) << c.name;
        EXPECT_EQ(d[0].handleX, c.handleX) << c.name;
        EXPECT_EQ(d[0].handleY, c.handleY) << c.name;
        if (c.picture) EXPECT_EQ(d[0].image, *c.picture) << c.name;
        // Whatever it drew, the next drawing starts from a clean state.
        DrawImage(baseFramesR[0], 0, 0, 0);
        const HeadlessDraw& after = HeadlessDraws().back();
        EXPECT_EQ(after.rotation, 0.0f) << c.name;
        EXPECT_EQ(after.handleX, 0.0f) << c.name;
        EXPECT_EQ(after.alpha, 1.0f) << c.name;
        Hold(83, false);
    }
}

TEST_F(PlayerDrawTest, BlinksWhileInvulnerableInPlayOnly) {
    invulnerableUntil = TickMilliseconds() + 4000;
    HeadlessSetTime(160 * 1000);  // now / 80 even: hidden
    invulnerableUntil = TickMilliseconds() + 4000;
    EXPECT_TRUE(PlayerDraws().empty());
    HeadlessAdvanceTime(80);
    EXPECT_EQ(PlayerDraws().size(), 1u);
    HeadlessAdvanceTime(80);
    playMode = 0;
    EXPECT_EQ(PlayerDraws().size(), 1u);
}

TEST_F(PlayerDrawTest, OneUpRisesAndFadesThenEnds) {
    extraLifeTime = TickMilliseconds() - 650;
    HeadlessClearDraws();
    DrawOneUpRise();
    ASSERT_EQ(HeadlessDraws().size(), 1u);
    const HeadlessDraw& d = HeadlessDraws()[0];
    EXPECT_EQ(d.image, oneUpImage);
    EXPECT_NEAR(d.alpha, 0.5f, 1e-3);
    EXPECT_EQ(d.x, 683.0f - 61);
    EXPECT_NEAR(d.y, (542 - 150 - 8) - 32.5f - 34, 1e-3);
    extraLifeTime = TickMilliseconds() - 1300;
    HeadlessClearDraws();
    DrawOneUpRise();
    EXPECT_TRUE(HeadlessDraws().empty());
    EXPECT_EQ(extraLifeTime, -1);
}

TEST_F(PlayerDrawTest, BurstStarsStartOneAfterAnother) {
    FillBurstStars();
    burstStart = TickMilliseconds();
    HeadlessClearDraws();
    DrawPowerUpBurst();
    EXPECT_EQ(HeadlessDraws().size(), 2u);  // star 0 of each ring
    HeadlessAdvanceTime(14 * 32);
    HeadlessClearDraws();
    DrawPowerUpBurst();
    EXPECT_EQ(HeadlessDraws().size(), 15u + 8u);  // ring 1: 448 / 58 -> stars 0..7
    for (const HeadlessDraw& d : HeadlessDraws()) {
        EXPECT_EQ(d.image, starImage);
        EXPECT_EQ(d.handleX, (float)(ImageWidth(starImage) / 2));
    }
    DrawImage(starImage, 0, 0, 0);
    EXPECT_EQ(HeadlessDraws().back().handleX, 0.0f);
    EXPECT_EQ(HeadlessDraws().back().rotation, 0.0f);
    HeadlessAdvanceTime(1500);
    HeadlessClearDraws();
    DrawPowerUpBurst();
    EXPECT_EQ(burstStart, -1);
}

}  // namespace
