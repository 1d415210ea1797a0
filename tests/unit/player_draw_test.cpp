/*
 * Tests how the player is drawn on the headless backend. Each case sets player globals directly,
 * draws, and checks the recorded draw's picture, position, rotation, handle and alpha. They cover
 * the lean over time, which branch wins among warp, fall, death, crouch and lean, blinking while
 * invulnerable, the rising 1-up, the power-up burst, off-field culling and the flying ship.
 * Several cases draw one more image afterwards to check that no rotation, handle or alpha carries
 * into the next drawing.
 */
#include "game/checkpoints.h"
#include "game/pickups.h"
#include "game/hits.h"
#include "game/player_draw.h"
#include "game/ship.h"
#include "player_fixture.h"

namespace {

class PlayerDrawTest : public PlayerTest {
protected:
    // Clears the recorded draws before DrawPlayer, so the result holds only the player's own
    // records.
    static std::vector<HeadlessDraw> PlayerDraws() {
        HeadlessClearDraws();
        DrawPlayer();
        return HeadlessDraws();
    }
};

// The lean climbs linearly from 0 to 2 over 65 ms (64 ms gives 2*64/65) and holds until 2840 ms.
// It then falls back to 0 by 3000 ms, passing 1 at 2920. Facing left negates it, a periodic lean
// in form 2 is halved, and a start time in the future or a dying player gives 0.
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
    // Form 0 stands at y 392, which is 542 less 150.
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

// Warp is checked before falling and death, and those two share deathRotation; crouch comes next,
// then lean. The warp, fall and death branches rotate about (42, 75), while the lean rotates about
// (42, 150) instead.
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
        // A lean that started 1000 ms ago is in its hold phase at the full angle 2; -1 means no
        // lean.
        leanStart = c.lean != 0 ? TickMilliseconds() - 1000 : -1;
        std::vector<HeadlessDraw> d = PlayerDraws();
        ASSERT_EQ(d.size(), 1u) << c.name;
        EXPECT_EQ(d[0].rotation, c.rotation) << c.name;
        EXPECT_EQ(d[0].handleX, c.handleX) << c.name;
        EXPECT_EQ(d[0].handleY, c.handleY) << c.name;
        if (c.picture) {
            EXPECT_EQ(d[0].image, *c.picture) << c.name;
        }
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
    // 160000 / 80 = 2000 is even, so the player is hidden. Eighty ms later the quotient is odd and
    // the player shows. In the editor (playMode 0) it shows either way.
    HeadlessSetTime(160 * 1000);  // now / 80 even: hidden
    invulnerableUntil = TickMilliseconds() + 4000;
    EXPECT_TRUE(PlayerDraws().empty());
    HeadlessAdvanceTime(80);
    EXPECT_EQ(PlayerDraws().size(), 1u);
    HeadlessAdvanceTime(80);
    playMode = 0;
    EXPECT_EQ(PlayerDraws().size(), 1u);
}

// The 1-up is half faded and has risen 32.5 px at 650 ms. At 1300 ms DrawOneUpRise draws nothing
// and clears extraLifeTime to -1.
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
    // 1500 ms later the burst is over, and DrawPowerUpBurst resets burstStart to -1.
    EXPECT_EQ(burstStart, -1);
}

TEST_F(PlayerDrawTest, NotDrawnOnceWhollyOutsideTheField) {
    // x = 641 + deathDX; the field spans 0..1344 in play.
    struct Case {
        float dx;
        size_t draws;
    };
    // With the picture 84 px wide, dx -725 gives x = -84, ending exactly at 0, so nothing is
    // drawn; -724 leaves one column visible. dx 702 gives x = 1343, still inside, while 703 starts
    // at 1344, past the field.
    for (Case c : {Case{-725, 0}, {-724, 1}, {702, 1}, {703, 0}}) {
        deathDX = c.dx;
        EXPECT_EQ(PlayerDraws().size(), c.draws) << c.dx;
    }
}

TEST_F(PlayerDrawTest, CrouchPictureByFormAndFacingStandsOnTheFeetLine) {
    struct Case {
        int form, facing;
        TImage* picture;
        float y;
    };
    const Case cases[] = {{1, 1, &crouchForm1R, 542.0f - 152}, {1, -1, &crouchForm1L, 542.0f - 152},
                          {2, 1, &crouchForm2R, 542.0f - 152 + 5},
                          {2, -1, &crouchForm2L, 542.0f - 152 + 5}};
    for (const Case& c : cases) {
        SetForm(c.form);
        playerFacing = c.facing;
        // With key 98 held, the crouch picture for the current form and facing is drawn in both
        // play (1) and editor (0) modes, on the same feet line as walking.
        for (int mode : {1, 0}) {
            playMode = mode;
            Hold(98, true);
            std::vector<HeadlessDraw> d = PlayerDraws();
            ASSERT_EQ(d.size(), 1u);
            EXPECT_EQ(d[0].image, *c.picture) << c.form << c.facing << mode;
            EXPECT_EQ(d[0].x, 641.0f);
            EXPECT_EQ(d[0].y, c.y) << c.form << c.facing << mode;
            Hold(98, false);
        }
    }
}

TEST_F(PlayerDrawTest, ShipStandsInForTheFlyingPlayerInPlayOnly) {
    flightMode = 1;
    shipY = 300.7f;
    shipCrashTime = -1;
    HeadlessSetTime(120 * 7);
    std::vector<HeadlessDraw> d = PlayerDraws();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].image, shipFrames[1]);
    EXPECT_EQ(d[0].x, (float)ShipScreenX());
    // shipY 300.7 is drawn at 300, with the fraction dropped.
    EXPECT_EQ(d[0].y, 300.0f);
    playMode = 0;  // the editor shows the player on foot
    d = PlayerDraws();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].image, baseFramesR[0]);
}

// Star 0 of ring 0 starts on the horizontal through the centre, so its y shows the centre.
TEST_F(PlayerDrawTest, BurstCentresOnTheShipOrOnThePictureWithTheDeathOffsets) {
    FillBurstStars();
    struct Case {
        const char* name;
        int flying;
        float dy, hop;
        float centreY;
    };
    // Centre on foot: 542 - 150 + 75 = 467, moved down by deathDY and up by warpHop. In flight it
    // is shipY plus half of 65, and deathDY is ignored.
    const Case cases[] = {{"on foot", 0, 0, 0, 542 - 150 + 75},
                          {"dying", 0, 10.5f, 0, 542 - 150 + 75 + 10.5f},
                          {"warp hop", 0, 0, 6.25f, 542 - 150 + 75 - 6.25f},
                          {"flying", 1, 10.5f, 0, 300 + 65 * 0.5f}};
    for (const Case& c : cases) {
        flightMode = c.flying;
        shipY = 300;
        deathDY = c.dy;
        warpHop = c.hop;
        burstStart = TickMilliseconds();
        HeadlessClearDraws();
        DrawPowerUpBurst();
        ASSERT_EQ(HeadlessDraws().size(), 2u) << c.name;
        EXPECT_NEAR(HeadlessDraws()[0].y, c.centreY, 1e-3) << c.name;
    }
}

}  // namespace
