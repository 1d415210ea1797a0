/*
 * Exercises CollectPickups directly, without running a main-loop frame, on the player fixture's
 * flat level. The tests cover the pickup box's edges, each tile's effect (points, form, shoes,
 * boost, popups and sounds), taking every cell in the box in one call, the extra life on every
 * fortieth head, portal items, and which pickups a respawn puts back. Table-driven tests call
 * SetUp again for each case, so no case sees state left by the one before.
 */
#include "game/gates.h"
#include "game/hits.h"
#include "game/pickups.h"
#include "game/run_reset.h"
#include "game/score.h"
#include "game/sound.h"
#include "game/startup.h"
#include "player_fixture.h"

namespace {

// The player stands in form 0 (84 x 150) at scroll 0: the pickup box covers columns 20 to 22
// ((659 .. 707) / 32) and rows 7 to 11.
class PickupsTest : public PlayerTest {
protected:
    // Takes a popup slot as live when its time is nonzero and returns the texts in slot order, so
    // the expected lists are order-sensitive.
    static std::vector<std::string> LivePopups() {
        std::vector<std::string> texts;
        for (int i = 0; i < POPUP_SLOTS; i++)
            if (popupTime[i] != 0) texts.push_back(popupText[i]);
        return texts;
    }
    // Sums only the three pickup totals these tests can change.
    static int AllPoints() { return chicoryPoints + shoePoints + powerUpPoints; }
};

// At scroll 0 the box spans x 659 to 707, columns 20 to 22. Scroll 13 moves the left edge to 672,
// column 21, so column 20 is missed. Scroll 29 moves the right edge to 736, exactly column 23,
// while scroll 28 gives 735, still column 22. A jump of 35 lifts the box so that row 5 is inside
// and row 11 is not.
TEST_F(PickupsTest, TheBoxIsThePictureInsetBy18And12And4) {
    struct Case {
        const char* what;
        int scroll, jump, column, row;
        int taken;
    };
    const Case cases[] = {
        {"inside", 0, 0, 21, 9, 1},
        {"first column", 0, 0, 20, 9, 1},
        {"column before it", 0, 0, 19, 9, 0},
        {"last column", 0, 0, 22, 9, 1},
        {"column after it", 0, 0, 23, 9, 0},
        {"left inset reaches the next column", 13, 0, 20, 9, 0},  // (13 + 659) / 32 = 21
        {"right inset reaches the next column", 29, 0, 23, 9, 1},  // (29 + 707) / 32 = 23
        {"right inset one pixel short", 28, 0, 23, 9, 0},
        {"top row", 0, 0, 21, 7, 1},
        {"row above", 0, 0, 21, 6, 0},
        {"bottom row", 0, 0, 21, 11, 1},
        {"jumping lifts the top", 0, 35, 21, 5, 1},
        {"jumping lifts the bottom", 0, 35, 21, 11, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        scrollX = c.scroll;
        jumpHeight = c.jump;
        levelTiles[c.row][c.column] = TILE_APPLE;
        CollectPickups();
        EXPECT_EQ(cellTouched[c.row][c.column], c.taken) << c.what;
        // An apple pays its 50 into chicoryPoints, the same as a head.
        EXPECT_EQ(chicoryPoints, 50 * c.taken) << c.what;
    }
}

TEST_F(PickupsTest, EachPickupHasItsEffect) {
    struct Case {
        const char* what;
        int tile, form, play;
        int mark;
        int points, formAfter, shoes, boost;
        std::vector<std::string> popups;
        std::vector<std::string> sounds;
    };
    const Case cases[] = {
        {"chicory head", TILE_CHICORY, 0, 1, 1, 50, 0, 0, 1, {"+50"}, {"banane.wav"}},
        {"apple", TILE_APPLE, 0, 1, 1, 50, 0, 0, 1, {"+50"}, {"banane.wav"}},
        {"speed shoes", TILE_SPEED_SHOES, 0, 1, 1, 100, 0, 1, 0, {"+100"}, {"scarpa.wav"}},
        {"power-up in form 0", TILE_POWER_UP, 0, 1, 1, 0, 1, 0, 0, {}, {"powewr.wav"}},
        {"power-up in form 1", TILE_POWER_UP, 1, 1, 1, 0, 2, 0, 0, {}, {"powewr.wav", "fenno.wav"}},
        {"power-up in form 2", TILE_POWER_UP, 2, 1, 1, 2500, 2, 0, 0, {"+2500 BONUS"}, {"bonus.wav"}},
        {"ship in the editor", TILE_SHIP, 0, 0, 0, 0, 0, 0, 0, {}, {}},
        {"ship in play", TILE_SHIP, 0, 1, 1, 0, 0, 0, 0, {}, {"powewr.wav", "musica.ogg"}},
        {"anything else", TILE_WALL, 0, 1, 0, 0, 0, 0, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SetUp();
        while (powerLevel < c.form) RaisePowerLevel();
        // The mark is set after the form raises above, so their sounds are left out of the
        // comparison.
        mark = HeadlessPlays().size();
        playMode = c.play;
        levelTiles[9][21] = c.tile;
        CollectPickups();
        EXPECT_EQ(cellTouched[9][21], c.mark) << c.what;
        EXPECT_EQ(AllPoints(), c.points) << c.what;
        EXPECT_EQ(powerLevel, c.formAfter) << c.what;
        EXPECT_EQ(speedShoes, c.shoes) << c.what;
        // Only heads and apples start a two-second speed boost; every other case leaves it at 0.
        EXPECT_EQ(speedBoostUntil, c.boost ? TickMilliseconds() + 2000 : 0) << c.what;
        EXPECT_EQ(LivePopups(), c.popups) << c.what;
        std::vector<std::string> sounds;
        for (const std::string& s : c.sounds) sounds.push_back(Embedded(s.c_str()));
        EXPECT_EQ(PlayedSinceMark(), sounds) << c.what;
        // Play recomputes the score at once; the editor leaves it for later.
        EXPECT_EQ(score > 0, c.play == 1 && c.points > 0) << c.what;
    }
}

// The two cells sit in opposite corners of the box and both are taken by a single call, each with
// its own popup slot, 0 and 1.
TEST_F(PickupsTest, EverythingInTheBoxIsTakenInOneFrame) {
    levelTiles[7][20] = TILE_CHICORY;
    levelTiles[11][22] = TILE_APPLE;
    CollectPickups();
    EXPECT_EQ(chicoryPoints, 100);
    EXPECT_EQ(chicoryCount, 1);  // apples are not heads
    EXPECT_EQ(popupText[0], "+50");
    EXPECT_EQ(popupText[1], "+50");
    EXPECT_NE(popupTime[1], 0);
    EXPECT_EQ(PlayedSinceMark(), (std::vector<std::string>{Embedded("banane.wav"), Embedded("banane.wav")}));
    // A used cell is never tested again.
    CollectPickups();
    EXPECT_EQ(chicoryPoints, 100);
    // Nothing while dying or falling.
    levelTiles[9][21] = TILE_APPLE;
    // Each flag is cleared after its check, so dying and falling are each tested alone.
    for (int* flag : {&dying, &falling}) {
        *flag = 1;
        CollectPickups();
        EXPECT_EQ(cellTouched[9][21], 0);
        *flag = 0;
    }
}

// Starting from 38, the second head makes 40. It gets touch mark 2 and adds 1up.wav between its
// own sound and the third head's, so the count ends at 41 and lives go from 2 to 3.
TEST_F(PickupsTest, EveryFortiethHeadGivesALifeAndLeavesTheCatMark) {
    chicoryCount = 38;
    lives = 2;
    levelTiles[9][20] = TILE_CHICORY;
    levelTiles[9][21] = TILE_CHICORY;
    levelTiles[9][22] = TILE_CHICORY;
    CollectPickups();
    EXPECT_EQ(chicoryCount, 41);
    EXPECT_EQ(std::vector<int>({cellTouched[9][20], cellTouched[9][21], cellTouched[9][22]}),
              std::vector<int>({1, 2, 1}));
    EXPECT_EQ(lives, 3);
    EXPECT_EQ(extraLifeTime, TickMilliseconds());
    EXPECT_EQ(PlayedSinceMark(), (std::vector<std::string>{Embedded("banane.wav"), Embedded("1up.wav"),
                                                           Embedded("banane.wav"), Embedded("banane.wav")}));
}

TEST_F(PickupsTest, PortalItemsCountAsPowerUpsOnlyInPlay) {
    struct Case {
        const char* what;
        int alive, taken, play, column;
        int takenAfter;
    };
    const Case cases[] = {
        {"in the box", 1, 0, 1, 21, 1},
        {"already taken", 1, 1, 1, 21, 1},
        {"not alive", 0, 0, 1, 21, 0},
        {"in the editor", 1, 0, 0, 21, 0},
        {"outside the box", 1, 0, 1, 23, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        // Two raises reach form 2, where a portal item pays 2500 like a power-up. Row 8 lies
        // inside rows 7 to 11, and column 23 lies outside the box.
        RaisePowerLevel();
        RaisePowerLevel();
        playMode = c.play;
        portalItemAlive[1] = c.alive;
        portalItemTaken[1] = c.taken;
        portalItemColumn[1] = c.column;
        portalItemRow[1] = 8;
        CollectPickups();
        // Only an item taken by this call pays, not one that was taken before.
        const bool paid = c.takenAfter && !c.taken;
        EXPECT_EQ(portalItemTaken[1], c.takenAfter) << c.what;
        EXPECT_EQ(powerUpPoints, paid ? 2500 : 0) << c.what;
        // The bonus popup rises over the player's head, whatever cell it came from.
        if (paid) {
            EXPECT_EQ(popupX[0], (float)(683 + scrollX)) << c.what;
        }
    }
}

TEST_F(PickupsTest, AfterARespawnOnlyTheSpeedShoesAreBack) {
    levelTiles[8][20] = TILE_SPEED_SHOES;
    levelTiles[9][21] = TILE_CHICORY;
    levelTiles[10][22] = TILE_POWER_UP;
    CollectPickups();
    ASSERT_EQ(speedShoes, 1);
    dying = 1;
    ResetRun(1);
    // The respawn clears the shoes and their cell, but the head and power-up cells stay marked.
    // The second call therefore pays only the shoes again (100 + 100 = 200), while the head stays
    // at 50 and the form stays at 1.
    EXPECT_EQ(speedShoes, 0);
    EXPECT_EQ(std::vector<int>({cellTouched[8][20], cellTouched[9][21], cellTouched[10][22]}),
              std::vector<int>({0, 1, 1}));
    CollectPickups();
    EXPECT_EQ(shoePoints, 200);
    EXPECT_EQ(chicoryPoints, 50);
    EXPECT_EQ(powerLevel, 1);
}

}  // namespace
