/*
 * Exercises hits, power-ups, spike contact, the two death animations and the death screen. All of
 * them work on shared global player state that PlayerTest resets, so the table-driven tests call
 * SetUp() per case. Sounds are checked between Mark() and PlayedSinceMark(), in play order and
 * under their Embedded names. Drawing is read from the headless draw log, and time is set with
 * HeadlessSetTime and HeadlessAdvanceTime.
 */
#include "game/hits.h"
#include "game/player_draw.h"
#include "game/run_reset.h"
#include "game/ship.h"
#include "game/sound.h"
#include "game/startup.h"
#include "player_fixture.h"

namespace {

using HitsTest = PlayerTest;

TEST_F(HitsTest, TakeHitAbsorbsOnlyWhileInvulnerableOrInTheTopForm) {
    struct Case {
        const char* what;
        int invulnerable, flying, dying, form;
        int result, formAfter;
        bool blinks;  // a new 4000 ms of invulnerability
    };
    const Case cases[] = {
        {"invulnerable, form 0", 1, 0, 0, 0, 1, 0, false},
        {"invulnerable while flying", 1, 1, 0, 2, 1, 2, false},
        {"flying in form 2", 0, 1, 0, 2, 0, 2, false},
        {"dying in form 2", 0, 0, 1, 2, 0, 2, false},
        {"form 2", 0, 0, 0, 2, 1, 1, true},
        {"form 1", 0, 0, 0, 1, 0, 1, false},
        {"form 0", 0, 0, 0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SetUp();
        const int now = TickMilliseconds();
        powerLevel = c.form;
        flightMode = c.flying;
        dying = c.dying;
        // Invulnerability holds only while the time is before invulnerableUntil, so now + 1 counts
        // and now itself does not.
        invulnerableUntil = c.invulnerable ? now + 1 : now;
        const int before = invulnerableUntil;
        Mark();
        // TakeHit returns 1 when it absorbs the hit and 0 otherwise. Invulnerability absorbs
        // without any change, even in flight. Form 2 on foot and alive drops to form 1 and starts
        // 4000 ms of invulnerability. Flying or dying in form 2 returns 0 and keeps the form.
        EXPECT_EQ(TakeHit(), c.result) << c.what;
        EXPECT_EQ(powerLevel, c.formAfter) << c.what;
        EXPECT_EQ(invulnerableUntil, c.blinks ? now + 4000 : before) << c.what;
        std::vector<std::string> sounds;
        // The drop plays powewr.wav then morte.wav; the other cases play nothing.
        if (c.blinks) sounds = {Embedded("powewr.wav"), Embedded("morte.wav")};
        EXPECT_EQ(PlayedSinceMark(), sounds) << c.what;
    }
}

TEST_F(HitsTest, AHitInTheTopFormLeavesFormOneAndFourSecondsOfSafety) {
    RaisePowerLevel();
    RaisePowerLevel();
    // Two raises from form 0 reach form 2 and its frame table.
    ASSERT_EQ(playerFramesR, &form2FramesR);
    // These are leftover animation, death and fall values that the drop must clear.
    playerAnimFrame = 3;
    deathDX = deathDY = deathRotation = 5;
    fallActive = knockUpActive = 1;
    // Moves the clock so that the hit time differs from the setup time, which proves
    // playerAnimTime is stamped afresh.
    HeadlessAdvanceTime(10);
    const int hitTime = TickMilliseconds();
    ASSERT_EQ(TakeHit(), 1);
    EXPECT_EQ(playerFramesR, &form1FramesR);
    EXPECT_EQ(playerFramesL, &form1FramesL);
    EXPECT_EQ(playerAnimFrame, 0);
    EXPECT_EQ(playerAnimTime, hitTime);
    EXPECT_EQ(fallActive + knockUpActive, 0);
    EXPECT_EQ(deathDX + deathDY + deathRotation, 0.0f);
    // Further touches are absorbed until the 4000 ms are over, then form 1 dies of one.
    HeadlessSetTime(hitTime + 3999);
    EXPECT_EQ(IsInvulnerable(), 1);
    EXPECT_EQ(TakeHit(), 1);
    EXPECT_EQ(powerLevel, 1);
    // At exactly 4000 ms the safety is over, and a hit in form 1 is no longer absorbed.
    HeadlessSetTime(hitTime + 4000);
    EXPECT_EQ(IsInvulnerable(), 0);
    EXPECT_EQ(TakeHit(), 0);
}

TEST_F(HitsTest, PowerUpsRaiseTheFormWithABurstAndStopAtTheTop) {
    // A distinctive time makes the burstStart check unambiguous.
    HeadlessSetTime(123456);
    Mark();
    // From form 0 the first raise plays only powewr.wav; the burst and fenno.wav come with the
    // raise into form 2.
    RaisePowerLevel();
    EXPECT_EQ(powerLevel, 1);
    EXPECT_EQ(playerFramesR, &form1FramesR);
    EXPECT_EQ(PlayedSinceMark(), std::vector<std::string>{Embedded("powewr.wav")});
    Mark();
    playerAnimFrame = 2;
    RaisePowerLevel();
    EXPECT_EQ(powerLevel, 2);
    EXPECT_EQ(playerFramesR, &form2FramesR);
    EXPECT_EQ(playerFramesL, &form2FramesL);
    EXPECT_EQ(playerAnimFrame, 0);
    EXPECT_EQ(PlayedSinceMark(), (std::vector<std::string>{Embedded("powewr.wav"), Embedded("fenno.wav")}));
    EXPECT_EQ(burstStart, 123456);
    for (int i = 0; i < BURST_STARS; i++) {
        // The stars are spaced evenly at i times about 24 degrees; distance, speed and spin are
        // random within the checked ranges.
        EXPECT_FLOAT_EQ(burstAngle[i], i * 24.000002f);
        EXPECT_GE(burstDistance[i], 2.0f);
        EXPECT_LE(burstDistance[i], 10.0f);
        EXPECT_GE(burstSpeed[i], 0.99f);
        EXPECT_LE(burstSpeed[i], 2.21f);
        EXPECT_GE(burstSpin[i], 0.0f);
        EXPECT_LE(burstSpin[i], 359.0f);
    }
    Mark();
    // burstStart is cleared first, so a raise past the top that restarted the burst would show up.
    burstStart = -1;
    RaisePowerLevel();
    EXPECT_EQ(powerLevel, 2);
    EXPECT_EQ(burstStart, -1);
    EXPECT_TRUE(PlayedSinceMark().empty());
}

// The player stands on the floor of row 12 (feet line 542) with its centre at world x 683 + scroll.
TEST_F(HitsTest, SpikesHurtOnlyWhereTheirMiddleMeetsThePlayersFeet) {
    struct Case {
        const char* what;
        int tile, row;
        int centreOffset;  // player centre minus the spike column's left edge
        int jump;
        int hurts;
    };
    const Case cases[] = {
        {"under the feet", TILE_SPIKES, 11, 16, 0, 1},
        {"the other spike tile", 92, 11, 16, 0, 1},
        {"left reach, last pixel", TILE_SPIKES, 11, -8, 0, 1},
        {"left reach, one short", TILE_SPIKES, 11, -9, 0, 0},
        {"right reach, last pixel", TILE_SPIKES, 11, 40, 0, 1},
        {"right reach, one short", TILE_SPIKES, 11, 41, 0, 0},
        {"top 22 px of the row above the feet", TILE_SPIKES, 10, 16, 0, 1},
        {"lifted until the probe's bottom meets the cell top", TILE_SPIKES, 11, 16, 9, 1},
        {"lifted one pixel more", TILE_SPIKES, 11, 16, 10, 0},
        {"beside the head", TILE_SPIKES, 8, 16, 0, 0},
        {"not a spike", TILE_WALL, 11, 16, 0, 0},
    };
    const int column = 30;
    for (const Case& c : cases) {
        SetUp();
        levelTiles[c.row][column] = c.tile;
        // Column 30 starts at x 960, so its middle is 976. The reach cases hurt while the player's
        // centre stays within 24 px of that middle, from 952 (offset -8) to 1000 (offset 40).
        scrollX = ScrollForCentre(column * 32 + c.centreOffset);
        // A 9 px lift still lets the probe's bottom meet the top of the row 11 cell, while 10 px
        // lifts it clear. Both TILE_SPIKES and tile 92 hurt; a wall does not.
        jumpHeight = c.jump;
        EXPECT_EQ(TouchesHazardTile(), c.hurts) << c.what;
    }
}

TEST_F(HitsTest, SpikesInTheTopRowMeetAProbeReachingAboveTheField) {
    // Rows are found by division toward zero, so a probe starting above the field still tests
    // row 0; the overlap test alone decides.
    levelTiles[0][30] = TILE_SPIKES;
    scrollX = ScrollForCentre(30 * 32 + 16);
    playerY = 181 - 542;  // feet line 181: the probe's bottom is the cell's top
    EXPECT_EQ(TouchesHazardTile(), 1);
    playerY = 180 - 542;
    EXPECT_EQ(TouchesHazardTile(), 0);
    playerY = -700;  // wholly above the grid
    EXPECT_EQ(TouchesHazardTile(), 0);
}

TEST_F(HitsTest, DeathAnimationsEndAtTheirFullOffsets) {
    struct Case {
        const char* what;
        bool knockUp;
        int facing, duration;
        float dx, dy, rotation;
    };
    const Case cases[] = {
        {"knock-up facing right", true, 1, 350, -220, 115, -70},
        {"knock-up facing left", true, -1, 350, -220, 115, -70},
        {"fall facing right", false, 1, 420, 50, 64, 70},
        {"fall facing left", false, -1, 420, -50, 64, -70},
    };
    for (const Case& c : cases) {
        SetUp();
        playerFacing = c.facing;
        // Jump and fall state is set beforehand so the start of either death can be seen to clear
        // it.
        jumpStartTime = TickMilliseconds() - 100;
        jumpHeight = 40;
        falling = 1;
        const int start = TickMilliseconds();
        if (c.knockUp)
            StartKnockUpDeath();
        else
            StartFallDeath();
        EXPECT_EQ(dying, 1) << c.what;
        EXPECT_EQ(jumpStartTime, -1) << c.what;
        EXPECT_EQ(jumpHeight, 0) << c.what;
        EXPECT_EQ(falling, 0) << c.what;
        // The flag and update function are picked by reference, so one body serves both kinds of
        // death.
        int& active = c.knockUp ? knockUpActive : fallActive;
        auto update = c.knockUp ? UpdateKnockUpAnimation : UpdateFallAnimation;
        EXPECT_EQ(active, 1) << c.what;
        // Starting one kind leaves the other kind's flag at 0.
        EXPECT_EQ((c.knockUp ? fallActive : knockUpActive), 0) << c.what;

        // At half the duration the x offset is half way, which is linear, while the y offset is a
        // quarter, (1/2)^2, so y grows with the square of progress.
        HeadlessSetTime(start + c.duration / 2);
        update();
        EXPECT_FLOAT_EQ(deathDX, c.dx / 2) << c.what;
        EXPECT_NEAR(deathDY, c.dy / 4, 0.01f) << c.what;
        // One millisecond before the end, the animation is still running.
        HeadlessSetTime(start + c.duration - 1);
        update();
        EXPECT_EQ(active, 1) << c.what;
        // 200 ms past the end, the offsets stop at their full values instead of running past them.
        HeadlessSetTime(start + c.duration + 200);
        update();
        EXPECT_EQ(active, 0) << c.what;
        EXPECT_FLOAT_EQ(deathDX, c.dx) << c.what;
        EXPECT_FLOAT_EQ(deathDY, c.dy) << c.what;
        EXPECT_FLOAT_EQ(deathRotation, c.rotation) << c.what;
        // The main loop runs the update only while the animation is active; the offsets stay.
        GameFrame();
        EXPECT_FLOAT_EQ(deathDX, c.dx) << c.what;

        // Again through the main loop alone: it moves the picture, and the animation ends at
        // exactly its length.
        SetUp();
        playerFacing = c.facing;
        const int again = TickMilliseconds();
        if (c.knockUp)
            StartKnockUpDeath();
        else
            StartFallDeath();
        HeadlessSetTime(again + c.duration / 2);
        GameFrame();
        EXPECT_FLOAT_EQ(deathDX, c.dx / 2) << c.what;
        // Rotation, like x, is half way at half time.
        EXPECT_FLOAT_EQ(deathRotation, c.rotation / 2) << c.what;
        HeadlessSetTime(again + c.duration - 1);
        GameFrame();
        EXPECT_EQ(active, 1) << c.what;
        // At exactly the duration the animation ends, with its full offsets.
        HeadlessSetTime(again + c.duration);
        GameFrame();
        EXPECT_EQ(active, 0) << c.what;
        EXPECT_FLOAT_EQ(deathDX, c.dx) << c.what;
        EXPECT_FLOAT_EQ(deathDY, c.dy) << c.what;
        EXPECT_FLOAT_EQ(deathRotation, c.rotation) << c.what;
    }
}

TEST_F(HitsTest, TheDeathScreenAsksForSpaceOrShowsTheGameOver) {
    // Gathers the glyph-atlas draws on one line y. It keeps the x of the first glyph and turns
    // each frame code back into a character.
    auto glyphsAt = [](const std::vector<HeadlessDraw>& draws, float y) {
        std::string text;
        float x = -1;
        for (const HeadlessDraw& d : draws)
            if (d.image == glyphAtlas && d.y == y) {
                if (x < 0) x = d.x;
                text += (char)d.frame;
            }
        return std::make_pair(x, text);
    };
    dying = 1;
    // With one life left, the retry prompt shows and no game over picture.
    lives = 1;
    HeadlessClearDraws();
    DrawDeathScreen();
    auto prompt = glyphsAt(HeadlessDraws(), 697.0f);
    EXPECT_EQ(prompt.first, 487.0f);  // (1366 - 28 x 14) / 2
    EXPECT_EQ(prompt.second, "PREMERE SPAZIO PER RIPROVARE");
    EXPECT_TRUE(DrawsWhere(HeadlessDraws(), [](const HeadlessDraw& d) { return d.image == gameOverImage; }).empty());

    // With no lives left, the first draw is a black box at 423, 308, sized 520 x 92, at 0.4 alpha.
    // Then comes the game over picture, 18 px in and 14 px down, at full alpha with red 255, then
    // the new game prompt.
    lives = 0;
    HeadlessClearDraws();
    DrawDeathScreen();
    const std::vector<HeadlessDraw>& draws = HeadlessDraws();
    ASSERT_GE(draws.size(), 2u);
    EXPECT_EQ(draws[0].kind, HeadlessDrawKind::Rect);
    EXPECT_EQ(std::vector<float>({draws[0].x, draws[0].y, draws[0].w, draws[0].h}),
              std::vector<float>({423, 308, 520, 92}));
    EXPECT_EQ(draws[0].r + draws[0].g + draws[0].b, 0);
    EXPECT_FLOAT_EQ(draws[0].alpha, 0.4f);
    EXPECT_EQ(draws[1].image, gameOverImage);
    EXPECT_EQ(draws[1].x, 441.0f);
    EXPECT_EQ(draws[1].y, 322.0f);
    EXPECT_EQ(draws[1].alpha, 1.0f);
    EXPECT_EQ(draws[1].r, 255);
    prompt = glyphsAt(draws, 697.0f);
    // The 33-character prompt is centred: (1366 - 33 * 14) / 2 = 452.
    EXPECT_EQ(prompt.first, 452.0f);
    EXPECT_EQ(prompt.second, "PREMERE -R- PER UNA NUOVA PARTITA");

    // Nothing for the first 1600 ms after a ship crash.
    shipCrashTime = TickMilliseconds() - 1599;
    HeadlessClearDraws();
    DrawDeathScreen();
    EXPECT_TRUE(HeadlessDraws().empty());
    // At 1600 ms after shipCrashTime the screen draws again.
    HeadlessAdvanceTime(1);
    DrawDeathScreen();
    EXPECT_FALSE(HeadlessDraws().empty());
}

}  // namespace
