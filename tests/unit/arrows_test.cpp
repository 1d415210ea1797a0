/*
 * Tests the arrow traps from three sides. CheckArrowTraps fires an arrow from each armed trap cell
 * that the player's picture band overlaps. UpdateArrows moves arrows left and settles hits,
 * dodges, exits and expiry. DrawArrows draws them. The fixture's SetUp is run again inside the
 * case tables, so trap tiles, arrow slots and cellTouched marks from one case never carry into the
 * next. The tests set globals directly, then call the functions in game order: traps fire first,
 * then updates move the arrows.
 */
#include "game/arrows.h"
#include "game/hits.h"
#include "game/run_reset.h"
#include "game/score.h"
#include "game/startup.h"
#include "player_fixture.h"

namespace {

// The player stands in form 0 (84 x 150) at scroll 0: picture from x 641, feet at 542, top
// at 392. The arrows' box runs from x 659 to 707 and, standing in form 0, from y 472 to 539.
// The arrow picture is 32 x 15.
class ArrowsTest : public PlayerTest {
protected:
    // An arrow that stands at canvas x sx once the next UpdateArrows has moved it.
    static void PlaceArrow(int slot, float sx, float y, float speed = 6.0f) {
        arrowAlive[slot] = 1;
        arrowPassed[slot] = 0;
        // UpdateArrows moves an arrow left by its speed, so adding the speed here makes it land on
        // scrollX + sx after one update. For example, sx 680 with speed 6 at scroll 0 starts at
        // 686.
        arrowX[slot] = (float)scrollX + sx + speed;
        arrowY[slot] = y;
        arrowSpeed[slot] = speed;
        // A spawn time of now keeps the one-minute expiry from removing the arrow; tests age it by
        // subtracting from this value.
        arrowSpawnTime[slot] = TickMilliseconds();
    }
    // Sums the 0/1 alive flags, so a count above the true number would show any value other than 1
    // stored in arrowAlive.
    static int LiveArrows() {
        int n = 0;
        for (int i = 0; i < ARROW_SLOTS; i++) n += arrowAlive[i];
        return n;
    }
    // Counts popups that are active (nonzero popupTime) and show exactly this text, so paying
    // twice would give 2.
    static int LivePopups(const std::string& text) {
        int n = 0;
        for (int i = 0; i < POPUP_SLOTS; i++)
            if (popupTime[i] != 0 && popupText[i] == text) n++;
        return n;
    }
};

// Each case moves the picture by scroll or playerY against one trap cell. The divisions in the
// comments use 32 px cells whose rows start 178 below the canvas top, and show which cell each
// inset edge falls in.
TEST_F(ArrowsTest, TheTrapBandIsThePictureInsetBy9And10And10And5) {
    struct Case {
        const char* what;
        int scroll;
        float playerY;
        int column, row;
        int fires;
    };
    const Case cases[] = {
        {"inside", 0, 0, 21, 9, 1},
        {"left inset just inside", 21, 0, 20, 9, 1},  // (641 + 21 + 9) / 32 = 20
        {"left inset past the column", 22, 0, 20, 9, 0},
        {"right inset just reaching", 21, 0, 23, 9, 1},  // (641 + 21 + 84 - 10) / 32 = 23
        {"right inset one pixel short", 20, 0, 23, 9, 0},
        {"top row", 0, 0, 21, 7, 1},  // (392 + 10 - 178) / 32 = 7
        {"row above", 0, 0, 21, 6, 0},
        {"one pixel higher reaches the row above", 0, -1, 21, 6, 1},
        {"bottom row", 0, 0, 21, 11, 1},  // (542 - 5 - 178) / 32 = 11
        {"row below", 0, 0, 21, 12, 0},
        {"feet 25 px lower reach it", 0, 25, 21, 12, 1},
        {"feet 24 px lower don't", 0, 24, 21, 12, 0},
    };
    // Rerunning SetUp clears the previous case's trap tile, arrows and cellTouched mark.
    for (const Case& c : cases) {
        SetUp();
        scrollX = c.scroll;
        playerY = c.playerY;
        levelTiles[c.row][c.column] = TILE_ARROW_TRAP;
        CheckArrowTraps();
        EXPECT_EQ(LiveArrows(), c.fires) << c.what;
        // A fired trap is marked in cellTouched, and that mark is what keeps it from firing again.
        EXPECT_EQ(cellTouched[c.row][c.column], c.fires) << c.what;
    }
}

// Feet at 542 lowered by a jump of 20 give 522; 522 - 34 = 488 is the launch line, jittered by up
// to 4 either way.
TEST_F(ArrowsTest, ATrapLaunchesOneArrowFromTheRightEdgeAtItsFeetMinus34) {
    scrollX = 100;
    jumpHeight = 20;  // feet at 522
    levelTiles[8][24] = TILE_ARROW_TRAP;
    const int now = TickMilliseconds();
    CheckArrowTraps();
    ASSERT_EQ(arrowAlive[0], 1);
    EXPECT_EQ(arrowPassed[0], 0);
    // The launch x is the scroll plus 1344 minus the 32 px arrow, so the picture starts flush with
    // the field's right edge.
    EXPECT_EQ(arrowX[0], 100.0f + 1344.0f - 32.0f);
    EXPECT_GE(arrowY[0], 488.0f - 4.0f);
    EXPECT_LE(arrowY[0], 488.0f + 4.0f);
    EXPECT_GE(arrowSpeed[0], 6.0f);
    EXPECT_LE(arrowSpeed[0], 9.0f);
    EXPECT_EQ(arrowSpawnTime[0], now);
    // Each fired trap plays one launch sound; the later check that only one sound was played shows
    // the refire and the dying frame stayed silent.
    EXPECT_EQ(PlayedSinceMark(), std::vector<std::string>{Embedded("ferccia.wav")});

    // A fired trap stays fired, and nothing fires while dying.
    CheckArrowTraps();
    // Row 9 of column 24 also lies in the band, so only the dying flag keeps it from firing and
    // being marked.
    levelTiles[9][24] = TILE_ARROW_TRAP;
    dying = 1;
    CheckArrowTraps();
    EXPECT_EQ(LiveArrows(), 1);
    EXPECT_EQ(cellTouched[9][24], 0);
    EXPECT_EQ(PlayedSinceMark().size(), 1u);
}

TEST_F(ArrowsTest, TrapsFireRowByRowLeftToRightAndAFullPoolLeavesThemArmed) {
    // Two traps in the band fire two arrows in one frame.
    levelTiles[8][22] = levelTiles[9][20] = TILE_ARROW_TRAP;
    CheckArrowTraps();
    EXPECT_EQ(LiveArrows(), 2);
    EXPECT_EQ(PlayedSinceMark().size(), 2u);

    struct Case {
        const char* what;
        int firstColumn, firstRow, secondColumn, secondRow;
    };
    // With one free slot, the trap that comes first takes it.
    const Case cases[] = {
        {"the upper row first", 22, 8, 20, 9},
        {"the left column first", 20, 9, 22, 9},
    };
    for (const Case& c : cases) {
        SetUp();
        // Every slot holds an arrow parked far to the right, so no trap can find a free slot.
        for (int i = 0; i < ARROW_SLOTS; i++) PlaceArrow(i, 1000, 100);
        levelTiles[c.firstRow][c.firstColumn] = levelTiles[c.secondRow][c.secondColumn] = TILE_ARROW_TRAP;
        CheckArrowTraps();
        // With no free slot, the trap is not marked touched and stays armed for a later frame.
        EXPECT_EQ(cellTouched[c.firstRow][c.firstColumn], 0) << c.what;
        EXPECT_TRUE(PlayedSinceMark().empty()) << c.what;

        // Freeing slot 5 alone lets the first trap in scan order take it; the second trap again
        // finds the pool full and stays armed.
        arrowAlive[5] = 0;
        CheckArrowTraps();
        EXPECT_EQ(cellTouched[c.firstRow][c.firstColumn], 1) << c.what;
        EXPECT_EQ(cellTouched[c.secondRow][c.secondColumn], 0) << c.what;
        // 1312 = 1344 - 32 at scroll 0, the launch x, which shows the freed slot 5 was reused.
        EXPECT_EQ(arrowX[5], 1312.0f) << c.what;
        EXPECT_EQ(LiveArrows(), ARROW_SLOTS) << c.what;
    }
}

TEST_F(ArrowsTest, TheHitBoxFollowsTheFormAndTheCrouch) {
    struct Case {
        const char* what;
        int form;
        bool crouch;
        float sx, y;
        int hit;
    };
    // Form 0's box top is 472; forms 1 and 2 (152 px high, top 390) start at 423 / 460 and
    // 418 / 447. An arrow hits when its bottom (y + 15) passes the top.
    const Case cases[] = {
        {"form 0 standing", 0, false, 680, 472 - 14, 1},
        {"form 0 standing, just above", 0, false, 680, 472 - 15, 0},
        {"form 0 crouching is no lower", 0, true, 680, 472 - 14, 1},
        {"form 1 standing", 1, false, 680, 423 - 14, 1},
        {"form 1 standing, just above", 1, false, 680, 423 - 15, 0},
        {"form 1 crouching", 1, true, 680, 460 - 14, 1},
        {"form 1 crouching, just above", 1, true, 680, 460 - 15, 0},
        {"form 2 standing", 2, false, 680, 418 - 14, 1},
        {"form 2 standing, just above", 2, false, 680, 418 - 15, 0},
        {"form 2 crouching", 2, true, 680, 447 - 14, 1},
        {"form 2 crouching, just above", 2, true, 680, 447 - 15, 0},
        {"bottom edge", 0, false, 680, 538, 1},  // box bottom 539
        {"below the feet", 0, false, 680, 539, 0},
        {"tip at the right edge", 0, false, 706, 500, 1},  // box right 707
        {"tip past the right edge", 0, false, 707, 500, 0},
        {"tail at the left edge", 0, false, 628, 500, 1},  // box left 659
        {"tail past the left edge", 0, false, 627, 500, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        SetForm(c.form);
        Hold(40, c.crouch);
        // The hit is absorbed, so it shows only as the arrow being used up.
        invulnerableUntil = TickMilliseconds() + 1000;
        // At sx 680 the 32 px arrow lies inside the box's x range of 659 to 707, so only y decides
        // these cases.
        PlaceArrow(0, c.sx, c.y);
        UpdateArrows();
        // A hit frees the slot, so the arrow stays alive exactly when there is no hit.
        EXPECT_EQ(arrowAlive[0], 1 - c.hit) << c.what;
        EXPECT_EQ(dying, 0) << c.what;
    }
}

TEST_F(ArrowsTest, AHitKillsWithTheKnockUpUnlessTheTopFormAbsorbsIt) {
    struct Case {
        int form;
        int dies;
    };
    // Forms 0 and 1 die from a hit; form 2 takes it, drops powerLevel to 1 and becomes
    // invulnerable.
    const Case cases[] = {{0, 1}, {1, 1}, {2, 0}};
    for (const Case& c : cases) {
        SetUp();
        SetForm(c.form);
        deathDirection = -1;
        jumpStartTime = TickMilliseconds() - 100;
        jumpHeight = 10;
        const int now = TickMilliseconds();
        // Arrow 0 lands in the box; arrow 1 at canvas 300 is far left of it, and after the hit it
        // has not moved from its placed 306.
        PlaceArrow(0, 680, 490);
        PlaceArrow(1, 300, 490);
        UpdateArrows();
        EXPECT_EQ(arrowAlive[0], 0) << c.form;
        // The rest of the pool waits for the next frame either way.
        EXPECT_EQ(arrowX[1], (float)scrollX + 306.0f) << c.form;
        EXPECT_EQ(dying, c.dies) << c.form;
        if (c.dies) {
            // Death starts the knock-up at now, clears the fall and the jump, and leaves the
            // deathDirection set before the hit unchanged.
            EXPECT_EQ(knockUpActive, 1) << c.form;
            EXPECT_EQ(knockUpStart, now) << c.form;
            EXPECT_EQ(fallActive, 0) << c.form;
            EXPECT_EQ(jumpStartTime, -1) << c.form;
            EXPECT_EQ(jumpHeight, 0) << c.form;
            EXPECT_EQ(deathDirection, -1) << c.form;
            EXPECT_EQ(PlayedSinceMark(), std::vector<std::string>{Embedded("morte.wav")}) << c.form;
        } else {
            EXPECT_EQ(powerLevel, 1);
            EXPECT_GT(invulnerableUntil, now);
        }
    }
}

TEST_F(ArrowsTest, ADodgedArrowPays150OnceAndUpdatesTheScoreOnlyInPlay) {
    for (int play : {1, 0}) {
        SetUp();
        playMode = play;
        const int scoreBefore = score;
        PlaceArrow(0, 627, 500);  // tail on the box's left edge: neither a hit nor past
        UpdateArrows();
        // On this frame the tail sits on the box's left edge at 659, so nothing is paid yet.
        EXPECT_EQ(arrowPoints, 0) << play;
        // Three more 6 px steps carry the tail past 659. arrowPassed then stops the arrow from
        // paying again, so the total stays 150.
        for (int frame = 0; frame < 3; frame++) UpdateArrows();
        EXPECT_EQ(arrowPassed[0], 1) << play;
        EXPECT_EQ(arrowPoints, 150) << play;
        EXPECT_EQ(LivePopups("+150"), 1) << play;
        // arrowPoints and the popup count in both modes, but score rises only while playMode is
        // set.
        EXPECT_EQ(score - scoreBefore, play ? 150 : 0) << play;
    }
}

TEST_F(ArrowsTest, JumpingAtLeast35PxOverTheLaunchLineLetsTheArrowPassBelow) {
    struct Case {
        int jump;
        float y;  // forced to an end of the launch's ±4
        int dies;
    };
    // Standing, the box bottom is 539 and an arrow hits only when its y is below the bottom. A
    // jump of 35 lifts the bottom to 504, so an arrow at 504 (the highest launch, 508 - 4) passes
    // under it. A jump of 34 leaves the bottom at 505, and the arrow hits.
    const Case cases[] = {{35, 504, 0}, {34, 504, 1}, {35, 512, 0}};
    for (const Case& c : cases) {
        SetUp();
        levelTiles[9][21] = TILE_ARROW_TRAP;
        CheckArrowTraps();
        ASSERT_EQ(arrowAlive[0], 1);
        arrowY[0] = c.y;
        jumpHeight = c.jump;
        // The loop ends at the first death or when the arrow leaves; 300 frames bound it.
        for (int frame = 0; frame < 300 && arrowAlive[0] && !dying; frame++) UpdateArrows();
        EXPECT_EQ(dying, c.dies) << c.jump << " " << c.y;
        EXPECT_EQ(arrowPoints, c.dies ? 0 : 150) << c.jump << " " << c.y;
    }
}

TEST_F(ArrowsTest, InGodModeAnArrowCrossesThePlayerAndStillPays) {
    godMode = 1;
    PlaceArrow(0, 680, 500);
    UpdateArrows();
    // In god mode a hit neither kills nor uses up the arrow, so it keeps flying and pays once its
    // tail passes the box.
    EXPECT_EQ(arrowAlive[0], 1);
    EXPECT_EQ(arrowPoints, 0);
    for (int frame = 0; frame < 20; frame++) UpdateArrows();
    EXPECT_EQ(dying, 0);
    EXPECT_EQ(arrowPoints, 150);
}

TEST_F(ArrowsTest, ArrowsLeaveAtTheLeftEdgeAndExpireAfterAMinuteEvenWhenFrozen) {
    PlaceArrow(0, -32.5f, 100);  // right end half a pixel left of the field
    PlaceArrow(1, -32.0f, 100);  // right end on the field's edge
    // An arrow leaves only when its right end, x + 32, falls below the field's left edge at 0.
    UpdateArrows();
    EXPECT_EQ(arrowAlive[0], 0);
    EXPECT_EQ(arrowAlive[1], 1);

    struct Case {
        const char* what;
        int frozenByDeath, frozenByFlight;
    };
    const Case cases[] = {{"moving", 0, 0}, {"dying", 1, 0}, {"flying", 0, 1}};
    for (const Case& c : cases) {
        SetUp();
        const int now = TickMilliseconds();
        PlaceArrow(0, 100, 100);
        PlaceArrow(1, 100, 100);
        // Ages of 59999 and 60000 ms bracket the one-minute expiry. It is checked even on frames
        // where dying or flightMode keeps the arrows from moving.
        arrowSpawnTime[0] = now - 59999;
        arrowSpawnTime[1] = now - 60000;
        dying = c.frozenByDeath;
        flightMode = c.frozenByFlight;
        UpdateArrows();
        EXPECT_EQ(arrowAlive[0], 1) << c.what;
        EXPECT_EQ(arrowAlive[1], 0) << c.what;
        const float frozenX = (float)scrollX + 106.0f;
        // While frozen, the arrow keeps its placed x of scroll + 106; otherwise it takes its 6 px
        // step.
        EXPECT_EQ(arrowX[0], c.frozenByDeath || c.frozenByFlight ? frozenX : frozenX - 6.0f) << c.what;
    }
}

TEST_F(ArrowsTest, ArrowsAreDrawnOnWholePixelsAndExpireInTheDrawingToo) {
    scrollX = 50;
    const int now = TickMilliseconds();
    PlaceArrow(0, 0, 300.9f);
    // arrowX is in world space, and drawing subtracts scrollX 50, giving 100.7, which is cut to
    // 100.
    arrowX[0] = 50.0f + 100.7f;
    PlaceArrow(1, 0, 200.5f);
    arrowX[1] = 50.0f - 10.7f;  // cut toward zero: -10
    PlaceArrow(2, 0, 0);
    arrowSpawnTime[2] = now - 60000;
    // A stray alpha and colour are set first; the checks below show the arrow is still drawn at
    // full alpha and white.
    SetAlpha(0.3f);
    SetColor(1, 2, 3);
    HeadlessClearDraws();
    DrawArrows();
    auto draws = DrawsWhere(HeadlessDraws(), [](const HeadlessDraw& d) { return d.image == arrowImage; });
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].x, 100.0f);
    EXPECT_EQ(draws[0].y, 300.0f);
    EXPECT_EQ(draws[1].x, -10.0f);
    EXPECT_EQ(draws[1].y, 200.0f);
    EXPECT_EQ(draws[0].alpha, 1.0f);
    EXPECT_EQ(draws[0].r + draws[0].g + draws[0].b, 3 * 255);
    // The expired arrow is not drawn, and DrawArrows itself frees its slot.
    EXPECT_EQ(arrowAlive[2], 0);
}

TEST_F(ArrowsTest, ARespawnEmptiesThePoolButFiredTrapsStayFired) {
    levelTiles[9][21] = TILE_ARROW_TRAP;
    CheckArrowTraps();
    ASSERT_EQ(LiveArrows(), 1);
    // ResetRun empties the pool and clears the spawn times. Scroll and playerY are then put back
    // over the trap, so only the cellTouched mark can keep it from firing again.
    ResetRun(1);
    scrollX = 0;
    playerY = 0;
    EXPECT_EQ(LiveArrows(), 0);
    EXPECT_EQ(arrowSpawnTime[0], 0);
    CheckArrowTraps();
    EXPECT_EQ(LiveArrows(), 0);
}

TEST_F(ArrowsTest, StandingOnATrapInPlayEndsInTheKnockUp) {
    levelTiles[9][21] = TILE_ARROW_TRAP;
    // The first full frame fires the trap. The arrow, launched 34 above the standing feet, then
    // reaches the player within 300 frames and kills.
    Step();
    ASSERT_EQ(LiveArrows(), 1);
    for (int frame = 0; frame < 300 && !dying; frame++) Step();
    EXPECT_EQ(dying, 1);
    EXPECT_EQ(knockUpActive, 1);
    EXPECT_EQ(arrowAlive[0], 0);
}

}  // namespace
