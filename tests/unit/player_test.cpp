#include "game/checkpoints.h"
#include "game/hits.h"
#include "game/pickups.h"
#include "game/sound.h"
#include "game/startup.h"
#include "player_fixture.h"

namespace {

TEST_F(PlayerTest, WalkingCarriesTheFractionOfAPixel) {
    struct Case {
        int shoes, boost, water;
        std::vector<int> steps;
    };
    const Case cases[] = {{0, 0, 0, {2, 2, 2, 2, 2}},
                          {0, 1, 0, {4, 4, 4, 4, 4}},
                          {1, 0, 0, {3, 3, 4, 3, 4}},
                          {1, 1, 0, {6, 7, 7, 7, 7}},
                          {1, 1, 1, {2, 2, 2, 2, 2}}};
    for (const Case& c : cases) {
        SetUp();
        speedShoes = c.shoes;
        speedBoostUntil = c.boost ? 200000 : 0;
        if (c.water)
            for (int col = 15; col < 30; col++) levelTiles[12][col] = 8;
        Hold(39, true);
        std::vector<int> steps;
        for (int i = 0; i < 5; i++) {
            int before = scrollX;
            Step();
            steps.push_back(scrollX - before);
        }
        EXPECT_EQ(steps, c.steps) << "shoes " << c.shoes << " boost " << c.boost << " water " << c.water;
        Hold(39, false);
    }
}

TEST_F(PlayerTest, BothDirectionsHeldNeitherWalkNorTurn) {
    scrollX = 500;
    playerFacing = -1;
    Hold(37, true);
    Hold(68, true);
    Step();
    EXPECT_EQ(scrollX, 500);
    EXPECT_EQ(playerFacing, -1);
}

TEST_F(PlayerTest, WallsStopWalkingWithOneBumpUntilAFreeStep) {
    bumpSound = LoadSound(EMBEDDED_SCHEME "urto.wav", 0);
    ASSERT_NE(bumpSound, nullptr);
    // A wall in row 11 of column 30: the band reaches 7 px right of the centre.
    levelTiles[11][30] = TILE_WALL;
    scrollX = ScrollForCentre(30 * 32 - 7 - 3);
    Hold(39, true);
    for (int i = 0; i < 6; i++) Step();
    EXPECT_EQ(scrollX, ScrollForCentre(30 * 32 - 8));
    EXPECT_EQ(PlaysOf("urto.wav"), 1);
    EXPECT_EQ(wallBumped, 1);
    EXPECT_EQ(walkRemainder, 0.0f);
    Hold(39, false);
    Hold(37, true);
    Step();
    EXPECT_EQ(wallBumped, 0);
    Hold(37, false);
    Hold(39, true);
    Step();
    Step();
    EXPECT_EQ(PlaysOf("urto.wav"), 2);

    // The band covers the 32 px above the feet (rows 10 and 11 here): row 9 doesn't block.
    SetUp();
    levelTiles[9][30] = TILE_WALL;
    scrollX = ScrollForCentre(30 * 32 - 20);
    Hold(39, true);
    int before = scrollX;
    for (int i = 0; i < 40; i++) Step();
    EXPECT_EQ(scrollX, before + 80);
}

TEST_F(PlayerTest, TheLevelsLeftEndStopsWithoutABump) {
    bumpSound = LoadSound(EMBEDDED_SCHEME "urto.wav", 0);
    scrollX = 0;
    Hold(37, true);
    Step();
    EXPECT_EQ(scrollX, 0);
    EXPECT_EQ(PlaysOf("urto.wav"), 0);
}

TEST_F(PlayerTest, JumpArcTiming) {
    scrollX = 1000;
    jumpStartTime = TickMilliseconds();
    jumpStartScrollX = scrollX;
    jumpDirection = 1;
    struct Sample {
        int at, height, offset;
    };
    // t = e / 650; height trunc((1 - t) 4t 100); offset trunc(150 t + 0.5): 150 t is 0.46 at
    // 2 ms, 0.69 at 3 ms, 1.62 at 7 ms and 2.54 at 11 ms, so only rounding gives 0, 1, 2, 3.
    for (Sample s : {Sample{0, 0, 0}, {2, 1, 0}, {3, 1, 1}, {7, 4, 2}, {11, 6, 3}, {65, 36, 15},
                     {325, 100, 75}, {520, 64, 120}}) {
        HeadlessSetTime(jumpStartTime + s.at);
        UpdatePlayer();
        EXPECT_EQ(jumpHeight, s.height) << s.at;
        EXPECT_EQ(scrollX - 1000, s.offset) << s.at;
    }
    HeadlessSetTime(jumpStartTime + 650);
    UpdatePlayer();
    EXPECT_EQ(jumpStartTime, -1);  // t reaches exactly 1
    EXPECT_EQ(scrollX, 1150);
    EXPECT_EQ(playerY, 0.0f);
}

TEST_F(PlayerTest, JumpEndsByWhereItComesDown) {
    struct Case {
        const char* name;
        int landingRow;  // floor row of the columns the jump comes down on; -1 a gap
        float playerYAfter;
        int falling;
    };
    const Case cases[] = {{"same floor", 12, 0.0f, 0},
                          {"higher floor", 11, -32.0f, 0},
                          {"lower floor", 13, 4.0f, 0},  // kept, then lowered at once
                          {"no ground", -1, 0.0f, 1}};
    for (const Case& c : cases) {
        SetUp();
        int start = 2000;
        scrollX = ScrollForCentre(start);
        // Everything from 100 px ahead is the landing ground.
        for (int col = (start + 100) / 32; col < (start + 300) / 32; col++) {
            if (c.landingRow < 0)
                Gap(col, col);
            else
                Ground(col, c.landingRow);
        }
        jumpStartTime = TickMilliseconds();
        jumpStartScrollX = scrollX;
        jumpDirection = 1;
        int frames = 0;
        while (jumpStartTime >= 0 && frames < 100) {
            HeadlessAdvanceTime(10);
            UpdatePlayer();
            frames++;
        }
        EXPECT_EQ(jumpStartTime, -1) << c.name;
        EXPECT_EQ(jumpHeight, 0) << c.name;
        EXPECT_EQ(playerY, c.playerYAfter) << c.name;
        EXPECT_EQ(falling, c.falling) << c.name;
        if (c.landingRow == 11) {
            EXPECT_LT(frames, 65) << "lands before the arc ends";
        }
    }
}

TEST_F(PlayerTest, GroundFollowingLowersTowardALowerFloor) {
    Ground(CentreColumn(0), 13);
    UpdatePlayer();
    EXPECT_EQ(playerY, 4.0f);  // 2 x the walking speed per frame
    for (int i = 0; i < 10; i++) UpdatePlayer();
    EXPECT_EQ(playerY, 32.0f);
}

TEST_F(PlayerTest, FallAcceleratesToItsCapAndKillsAtTheBottom) {
    Gap(CentreColumn(0) - 2, CentreColumn(0) + 3);
    deathSound = LoadSound(EMBEDDED_SCHEME "morte.wav", 0);
    UpdatePlayer();
    EXPECT_EQ(falling, 1);
    EXPECT_NEAR(fallSpeed, 0.45f, 1e-6);
    EXPECT_NEAR(fallDistance, 0.45f, 1e-6);
    EXPECT_EQ(PlaysOf("morte.wav"), 1);
    float lastSpeed = fallSpeed;
    int frames = 1;
    while (!dying && frames < 200) {
        UpdatePlayer();
        frames++;
        if (!dying) {
            EXPECT_LE(fallSpeed, 14.0f);
            EXPECT_GE(fallSpeed, lastSpeed);
        }
        lastSpeed = fallSpeed;
    }
    EXPECT_EQ(dying, 1);
    EXPECT_EQ(falling, 0);
    EXPECT_EQ(fallDistance, 168.0f);
    EXPECT_EQ(deathRotation, 70.0f);
    EXPECT_EQ(PlaysOf("morte.wav"), 1);  // no second sound at the end

    SetUp();
    Gap(CentreColumn(0) - 2, CentreColumn(0) + 3);
    godMode = 1;
    for (int i = 0; i < 20; i++) UpdatePlayer();
    EXPECT_EQ(falling, 0);
    EXPECT_EQ(dying, 0);
    EXPECT_EQ(playerY, 0.0f);
}

TEST_F(PlayerTest, GroundProbeLooksAheadOnlyWhenFacingRight) {
    // The centre column is a gap; a solid block 30 px ahead holds the player facing right.
    int centre = 40 * 32 + 20;
    scrollX = ScrollForCentre(centre);
    Gap(40, 40);
    Gap(41, 41);
    levelTiles[12][41] = 6;  // a solid block, no thin floor
    playerFacing = 1;
    EXPECT_EQ(GroundYUnderPlayer(), 178 + 384);
    playerFacing = -1;
    EXPECT_EQ(GroundYUnderPlayer(), -1);
    UpdatePlayer();
    EXPECT_EQ(falling, 1);

    // A solid top 40 px under the standing line holds the player but doesn't let it jump.
    SetUp();
    Gap(CentreColumn(0), CentreColumn(0) + 1);
    levelTiles[13][CentreColumn(0)] = 6;  // top 178 + 416: 54 below 542... too far
    levelTiles[12][CentreColumn(0)] = 6;  // top 562: 20 below
    playerFacing = -1;
    EXPECT_EQ(GroundYUnderPlayer(), 562);
    EXPECT_EQ(IsOnGround(), 1);
    playerY = -20;  // now 40 above it
    EXPECT_EQ(GroundYUnderPlayer(), 562);
    EXPECT_EQ(IsOnGround(), 0);
}

TEST_F(PlayerTest, WaterSlowsTheWalkAndHoldsTheBoost) {
    waterSound = LoadSound(EMBEDDED_SCHEME "acqua.wav", 0);
    for (int col = 0; col < 60; col++) levelTiles[12][col] = 8;
    speedBoostUntil = TickMilliseconds() + 600;
    UpdateWaterState();
    EXPECT_EQ(inWater, 1);
    for (int i = 0; i < 10; i++) {
        HeadlessAdvanceTime(150);
        UpdateWaterState();
    }
    EXPECT_EQ(speedBoostUntil - TickMilliseconds(), 600);  // stood still for 1500 ms
    EXPECT_EQ(WalkSpeed(), 2.0f);

    // Walking in water starts the water loop at the next footstep, once at a time.
    Hold(39, true);
    for (int i = 0; i < 60; i++) Step(16);
    int loops = PlaysOf("acqua.wav");
    EXPECT_GE(loops, 1);
    EXPECT_LE(loops, 1 + 60 * 16 / HeadlessSoundDuration(waterSound));
    // Back on land the loop stops at once.
    for (int col = 0; col < 120; col++) levelTiles[12][col] = 27;
    Step();
    EXPECT_EQ(inWater, 0);
    EXPECT_EQ(waterChannel, NULL_CHANNEL);
    EXPECT_TRUE(HeadlessPlays().back().stopped || !IsChannelPlaying(HeadlessPlays().back().channel));
}

TEST_F(PlayerTest, CrouchingOnlyInTheHigherForms) {
    for (int form : {0, 1, 2}) {
        SetUp();
        powerLevel = form;
        Hold(83, true);
        Hold(39, true);
        Step();
        EXPECT_EQ(IsCrouching(), form > 0 ? 1 : 0) << form;
        EXPECT_EQ(scrollX > 0, form == 0) << form;
        HeadlessPressKey(32);
        Step();
        EXPECT_EQ(jumpStartTime >= 0, form == 0) << form;
        Hold(83, false);
        Hold(39, false);
    }
}

TEST_F(PlayerTest, WalkAnimationStepsEvery114Milliseconds) {
    Hold(39, true);
    Step(100);
    EXPECT_EQ(playerAnimFrame, 1);  // the first frame after a long stand
    Step(100);
    EXPECT_EQ(playerAnimFrame, 1);
    Step(115);
    EXPECT_EQ(playerAnimFrame, 2);
    Step(115);
    EXPECT_EQ(playerAnimFrame, 0);
    Hold(39, false);
    Step(115);
    EXPECT_EQ(playerAnimFrame, 0);
    powerLevel = 2;
    Hold(39, true);
    for (int i = 0; i < 4; i++) Step(115);
    EXPECT_EQ(playerAnimFrame, 0);  // four steps in power form 2
}

TEST_F(PlayerTest, FootstepIntervalAndSoundByFormShoesAndWater) {
    struct Case {
        int form, shoes, water, interval;
        const char* sound;
    };
    const Case cases[] = {{0, 0, 0, 250, "passo.wav"},  {1, 0, 0, 390, "passo.wav"},
                          {2, 0, 0, 480, "passi2.wav"}, {0, 1, 0, 213, "passo.wav"},
                          {1, 1, 0, 332, "passo.wav"},  {2, 1, 0, 408, "passi2.wav"},
                          {2, 1, 1, 450, "acqua.wav"}};
    for (const Case& c : cases) {
        SetUp();
        SetForm(c.form);
        speedShoes = c.shoes;
        if (c.water) {
            for (int col = 0; col < 80; col++) levelTiles[12][col] = 8;
            inWater = 1;
        }
        Hold(39, true);
        lastStepSound = TickMilliseconds() - (c.interval - 1);
        Mark();
        UpdatePlayer();
        EXPECT_TRUE(PlayedSinceMark().empty()) << c.form << c.shoes << c.water;
        lastStepSound = TickMilliseconds() - c.interval;
        UpdatePlayer();
        EXPECT_EQ(PlayedSinceMark(), std::vector<std::string>{Embedded(c.sound)})
            << c.form << c.shoes << c.water;
        EXPECT_EQ(lastStepSound, TickMilliseconds());
        Hold(39, false);
    }

    // No footsteps mid-jump or while standing.
    SetUp();
    lastStepSound = 0;
    UpdatePlayer();
    jumpStartTime = TickMilliseconds();
    jumpDirection = 1;
    HeadlessAdvanceTime(20);
    UpdatePlayer();
    EXPECT_TRUE(PlayedSinceMark().empty());
}

// What the water test sees under the feet: a water surface anywhere in the band wins, spikes
// and tile 82 are never the answer, and the band reaches 28 px either side of the centre.
TEST_F(PlayerTest, TileUnderFeetFindsWaterFirstAndSkipsSpikes) {
    const int centre = 40 * 32 + 16;  // columns 39..41 within 28 px
    struct Cell {
        int column, row, tile;
    };
    struct Case {
        const char* name;
        std::vector<Cell> cells;  // on top of the floor of row 12 under every column
        int expected;
    };
    const Case cases[] = {
        {"floor", {}, 27},
        {"the tile nearest 20 px above the feet", {{40, 11, 6}}, 6},
        {"water beats a nearer tile", {{40, 11, 6}, {41, 12, 8}}, 8},
        {"water 28 px right", {{(centre + 28) / 32, 12, 89}}, 89},
        {"water beyond the band", {{38, 12, 83}, {42, 12, 83}}, 27},
        {"spikes and tile 82 are never the answer",
         {{39, 12, 17}, {40, 12, 92}, {41, 12, 82}, {39, 13, -1}, {40, 13, -1}, {41, 13, -1}},
         -1},
    };
    for (const Case& c : cases) {
        SetUp();
        scrollX = ScrollForCentre(centre);
        for (const Cell& cell : c.cells) levelTiles[cell.row][cell.column] = cell.tile;
        EXPECT_EQ(TileUnderFeet(), c.expected) << c.name;
    }
    jumpHeight = 3;
    EXPECT_EQ(TileUnderFeet(), -1);
}

TEST_F(PlayerTest, JumpPeakByFormAndCrouchingDoesNotStopIt) {
    for (int form : {0, 1, 2}) {
        SetUp();
        SetForm(form);
        scrollX = 1000;
        jumpStartTime = TickMilliseconds();
        jumpStartScrollX = scrollX;
        jumpDirection = 1;
        walkRemainder = 0.5f;
        Hold(83, true);  // crouch held through the jump
        HeadlessAdvanceTime(325);
        UpdatePlayer();
        EXPECT_EQ(jumpHeight, form == 2 ? 132 : 100) << form;
        EXPECT_EQ(scrollX, 1075) << form;
        EXPECT_EQ(walkRemainder, form > 0 ? 0.0f : 0.5f) << form;
        Hold(83, false);
    }
}

}  // namespace
