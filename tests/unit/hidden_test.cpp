/*
 * Exercises the hidden bonus and hidden trip tiles through CheckHiddenBonus, UpdateHiddenTrips and
 * UpdateHiddenTripHint. These functions read and write shared global game state that the
 * PlayerTest fixture prepares, so the table-driven tests call SetUp() again before each case. A
 * trip cell moves through cellState 0 (hidden) and 1 (revealed, with cellTimer stamped), then to 2
 * when it scores or 3 when that score also gives a life. Time is driven with HeadlessSetTime and
 * HeadlessAdvanceTime and random reveals with SeedRolls. Results are read back from the globals,
 * the popup slots and the sound counts from PlaysOf.
 */
#include <cstdint>

#include "game/checkpoints.h"
#include "game/hidden.h"
#include "game/hits.h"
#include "game/pickups.h"
#include "game/player_draw.h"
#include "game/run_reset.h"
#include "game/score.h"
#include "platform/internal.h"
#include "player_fixture.h"

namespace {

// Form 0 (84 x 150) standing at scroll 0, picture left at world x 641:
// - the hidden-bonus probe is (683, 304); the 64 x 64 bonus picture covers it from the cells
//   of columns 20 and 21, rows 8 and 9;
// - the trip box spans columns (641 + 14) / 32 = 20 to (641 + 84 - 15) / 32 = 22 and rows
//   (214 + 12) / 32 = 7 to (364 - 5) / 32 = 11;
// - the hint looks at columns (641 + 12) / 32 = 20 to (641 + 84 - 13) / 32 = 22.
class HiddenTest : public PlayerTest {
protected:
    // 3200 lies well beyond 45 * 32, the progress at which the bonus cases below start to fire, so
    // the distance rule never blocks a case that uses it.
    static constexpr int FAR = 100 * 32;  // a furthest progress far right of everything here

    // Gathers the texts of the popup slots whose popupTime is nonzero, in slot order, so an empty
    // result means no popup is showing.
    static std::vector<std::string> LivePopups() {
        std::vector<std::string> texts;
        for (int i = 0; i < POPUP_SLOTS; i++)
            if (popupTime[i] != 0) texts.push_back(popupText[i]);
        return texts;
    }
    // Seeds the random numbers so that the next draws of RandomInt(1, 8) give 1 exactly where
    // the pattern holds '1'.
    static void SeedRolls(const std::string& pattern) {
        // Tries seeds from 1 upward with no limit. For each seed it draws one roll per pattern
        // character and keeps the seed only if every roll is 1 exactly where the pattern has '1'.
        // Once a roll mismatches, the && stops further draws for that seed. For "01" the chosen
        // seed's first roll is not 1 and its second roll is.
        for (uint32_t seed = 1;; seed++) {
            SeedRandom(seed);
            bool match = true;
            for (char ch : pattern) match = match && ((RandomInt(1, 8) == 1) == (ch == '1'));
            if (match) {
                // The trial draws used up the sequence, so seeding again lets the code under test
                // see the same rolls from the start.
                SeedRandom(seed);
                return;
            }
        }
    }
    // A revealed trip old enough to score as soon as it is touched.
    static void RipeTrip(int column, int row) {
        // State 1 is a revealed trip, and backdating its timer by 1000 ms passes the one-second
        // wait. One UpdateHiddenTrips call then scores it whenever the trip box covers the cell.
        levelTiles[row][column] = TILE_HIDDEN_TRIP;
        cellState[row][column] = 1;
        cellTimer[row][column] = TickMilliseconds() - 1000;
    }
};

TEST_F(HiddenTest, TheBonusFiresFarBehindTheProgressWhenItsPictureCoversTheProbe) {
    struct Case {
        const char* what;
        int column, row, jump, furthest;
        int used, dying, falling;
        int fires;
    };
    const Case cases[] = {
        {"probe inside the cell", 21, 9, 0, FAR, 0, 0, 0, 1},
        {"picture reaching over from up left", 20, 8, 0, FAR, 0, 0, 0, 1},
        {"picture ends left of the probe", 19, 9, 0, FAR, 0, 0, 0, 0},
        {"cell right of the probe", 22, 9, 0, FAR, 0, 0, 0, 0},
        {"picture ends above the probe", 21, 7, 0, FAR, 0, 0, 0, 0},
        {"cell below the probe", 21, 10, 0, FAR, 0, 0, 0, 0},
        {"a jump lifts the probe", 21, 7, 40, FAR, 0, 0, 0, 1},
        {"not yet 23 columns behind", 21, 9, 0, 45 * 32 - 1, 0, 0, 0, 0},
        {"more than 23 columns behind", 21, 9, 0, 45 * 32, 0, 0, 0, 1},
        {"already used", 21, 9, 0, FAR, 1, 0, 0, 0},
        {"dying", 21, 9, 0, FAR, 0, 1, 0, 0},
        {"falling", 21, 9, 0, FAR, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        // The hidden-tile globals persist between cases, so each case starts again from the
        // fixture's state.
        SetUp();
        levelTiles[c.row][c.column] = TILE_HIDDEN_BONUS;
        cellTouched[c.row][c.column] = c.used;
        // jumpHeight lifts the probe: in the jump case, 40 px brings the row 7 picture over it,
        // although without the jump that picture ends above it.
        jumpHeight = c.jump;
        // The distance rule flips between 45 * 32 - 1 and 45 * 32: at 1439 nothing fires, and at
        // 1440 the bonus fires.
        furthestX = c.furthest;
        dying = c.dying;
        falling = c.falling;
        CheckHiddenBonus();
        EXPECT_EQ(hiddenBonusPoints, 1000 * c.fires) << c.what;
        // A fired bonus marks its cell as touched, and an already used cell stays marked without
        // firing, hence used | fires.
        EXPECT_EQ(cellTouched[c.row][c.column], c.used | c.fires) << c.what;
        EXPECT_EQ(PlaysOf("scarpa.wav"), c.fires) << c.what;
    }
}

TEST_F(HiddenTest, ABonusPaysOnceAndWarpsOrShowsItsPopupAtOnce) {
    struct Case {
        const char* what;
        int play, checkpoint;
        int score;
    };
    const Case cases[] = {
        {"play, checkpoint ahead", 1, 1, 1000},
        {"play, no checkpoint ahead", 1, 0, 1000},
        {"editor, checkpoint ahead", 0, 1, 0},
        {"editor, no checkpoint ahead", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        // The bonus counts in hiddenBonusPoints in both modes, but only play mode adds the 1000 to
        // score.
        playMode = c.play;
        furthestX = FAR;
        levelTiles[9][21] = TILE_HIDDEN_BONUS;
        // A checkpoint tile further right makes the bonus start a warp with tele.wav in either
        // mode.
        if (c.checkpoint) levelTiles[10][40] = TILE_CHECKPOINT;
        CheckHiddenBonus();
        EXPECT_EQ(score, c.score) << c.what;
        EXPECT_EQ(warping, c.checkpoint) << c.what;
        EXPECT_EQ(PlaysOf("tele.wav"), c.checkpoint) << c.what;
        if (c.checkpoint) {
            EXPECT_TRUE(LivePopups().empty()) << c.what;  // it waits for the arrival
            // Steps the warp until it ends, capped at 200 steps so that a warp which never
            // finishes fails the test instead of hanging it.
            for (int i = 0; i < 200 && warping; i++) UpdateWarp();
            EXPECT_EQ(warpTargetColumn, 40) << c.what;
        }
        ASSERT_EQ(LivePopups(), std::vector<std::string>{"+1000 BONUS"}) << c.what;
        if (!c.play && !c.checkpoint) {
            // In the editor without a warp, the popup stands at the cell's centre: x 21 * 32 + 16
            // = 688, y 178 + 9 * 32 = 466.
            EXPECT_EQ(popupX[0], 21 * 32 + 16.0f) << c.what;
            EXPECT_EQ(popupY[0], 178 + 9 * 32.0f) << c.what;
        }
        // Back over it: used up.
        scrollX = 0;
        CheckHiddenBonus();
        // cellTouched keeps the bonus from firing again, so the points and the scarpa.wav count
        // stay at one firing.
        EXPECT_EQ(hiddenBonusPoints, 1000) << c.what;
        EXPECT_EQ(PlaysOf("scarpa.wav"), 1) << c.what;
    }
}

TEST_F(HiddenTest, ABonusStaysUsedAfterARespawnAndReturnsWithANewRun) {
    furthestX = FAR;
    levelTiles[9][21] = TILE_HIDDEN_BONUS;
    CheckHiddenBonus();
    // ResetRun(1) keeps the used mark, so the bonus stays silent; ResetRun(0) clears the mark and
    // the bonus fires again. furthestX is set after each reset so the distance rule still holds.
    ResetRun(1);
    furthestX = FAR;
    CheckHiddenBonus();
    EXPECT_EQ(PlaysOf("scarpa.wav"), 1);
    ResetRun(0);
    furthestX = FAR;
    CheckHiddenBonus();
    EXPECT_EQ(PlaysOf("scarpa.wav"), 2);
}

TEST_F(HiddenTest, TheTripBoxIsThePictureInsetFourteenAndFifteenSidewaysAndTwelveAndFiveUpright) {
    struct Case {
        const char* what;
        int scroll;
        float y;
        int column, row;
        int covered;
    };
    const Case cases[] = {
        {"first column", 0, 0, 20, 9, 1},
        {"column before", 0, 0, 19, 9, 0},
        {"last column", 0, 0, 22, 9, 1},
        {"column after", 0, 0, 23, 9, 0},
        {"left inset one pixel short of the next column", 16, 0, 20, 9, 1},
        {"left inset into the next column", 17, 0, 20, 9, 0},
        {"right inset one pixel short of the next column", 25, 0, 23, 9, 0},
        {"right inset into the next column", 26, 0, 23, 9, 1},
        {"top row", 0, 0, 21, 7, 1},
        {"row above", 0, 0, 21, 6, 0},
        {"bottom row", 0, 0, 21, 11, 1},
        {"row below", 0, 0, 21, 12, 0},
        {"feet 4 px into the row below", 0, 24, 21, 12, 0},
        {"feet 5 px into the row below", 0, 25, 21, 12, 1},
        {"feet below the field still reach the last row", 0, 200, 21, 15, 1},
        {"picture wholly below the field", 0, 400, 21, 15, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        // Scrolling shifts the box edges. At scroll 16 the left edge is 641 + 16 + 14 = 671, still
        // column 20, but at 17 it is 672, column 21. At scroll 25 the right edge is 641 + 25 + 84
        // - 15 = 735, column 22, and at 26 it is 736, column 23.
        scrollX = c.scroll;
        // playerY moves the box rows. At y 24 the bottom row is (364 + 24 - 5) / 32 = 11, and at y
        // 25 it is 384 / 32 = 12. At y 200 the rows run 13 to 17 and still count row 15, the last
        // one. At y 400 the top row is (614 + 12) / 32 = 19, so nothing is covered.
        playerY = c.y;
        RipeTrip(c.column, c.row);
        UpdateHiddenTrips();
        // A covered ripe trip scores, reaching state 2 with 2000 points; an uncovered one stays
        // revealed.
        EXPECT_EQ(cellState[c.row][c.column], c.covered ? 2 : 1) << c.what;
        EXPECT_EQ(hiddenTripPoints, 2000 * c.covered) << c.what;
    }
}

TEST_F(HiddenTest, OnlyAJumpRollsForARevealAndOncePerVisit) {
    levelTiles[9][21] = TILE_HIDDEN_TRIP;
    SeedRolls("1");
    // Walking takes no roll, so the seeded 1 is still waiting when the jump starts.
    for (int i = 0; i < 20; i++) UpdateHiddenTrips();  // walking over it
    EXPECT_EQ(cellState[9][21], 0);
    jumpStartTime = TickMilliseconds();
    UpdateHiddenTrips();
    EXPECT_EQ(cellState[9][21], 1);
    // The reveal stamps cellTimer with the current time, which starts the one-second wait.
    EXPECT_EQ(cellTimer[9][21], TickMilliseconds());

    SetUp();
    levelTiles[9][21] = TILE_HIDDEN_TRIP;
    SeedRolls("01");
    jumpStartTime = TickMilliseconds();
    // The first roll misses. The other 19 updates of the same visit take no roll, because
    // hiddenTripLastColumn remembers the column already rolled for.
    for (int i = 0; i < 20; i++) UpdateHiddenTrips();
    EXPECT_EQ(cellState[9][21], 0);
    EXPECT_EQ(hiddenTripLastColumn, 21);
    scrollX = 500;  // off every trip cell
    UpdateHiddenTrips();
    // Leaving every trip cell clears that memory, so returning rolls again and takes the seeded
    // second roll, a 1.
    EXPECT_EQ(hiddenTripLastColumn, -1);
    scrollX = 0;
    UpdateHiddenTrips();
    EXPECT_EQ(cellState[9][21], 1);
}

TEST_F(HiddenTest, ARevealedTripScoresWhenStillTouchedASecondAfterTheReveal) {
    int revealed = TickMilliseconds();
    levelTiles[9][21] = TILE_HIDDEN_TRIP;
    cellState[9][21] = 1;
    cellTimer[9][21] = revealed;
    // Standing on the trip at 500 ms and being gone at 2000 ms does not score: the player must be
    // on the cell once the second has passed.
    HeadlessSetTime(revealed + 500);
    UpdateHiddenTrips();
    scrollX = 500;  // left early
    HeadlessSetTime(revealed + 2000);
    UpdateHiddenTrips();
    EXPECT_EQ(cellState[9][21], 1);

    scrollX = 0;
    // 999 ms after the reveal is still too early; the later touch at 3000 ms scores.
    HeadlessSetTime(revealed + 999);
    UpdateHiddenTrips();
    EXPECT_EQ(cellState[9][21], 1);
    HeadlessSetTime(revealed + 3000);
    UpdateHiddenTrips();
    EXPECT_EQ(cellState[9][21], 2);
    EXPECT_EQ(hiddenTripPoints, 2000);
    EXPECT_EQ(hiddenTripCount, 1);
    EXPECT_EQ(score, 2000);
    // A plain score adds 2000 to score, with a "+2000" popup and bonus.wav; 1up.wav belongs only
    // to every fifth trip.
    EXPECT_EQ(LivePopups(), std::vector<std::string>{"+2000"});
    EXPECT_EQ(PlaysOf("bonus.wav"), 1);
    EXPECT_EQ(PlaysOf("1up.wav"), 0);

    // A scored cell no longer takes part, so the total stays 2000.
    UpdateHiddenTrips();
    EXPECT_EQ(hiddenTripPoints, 2000);
}

TEST_F(HiddenTest, EveryFifthScoredTripGivesALifeAndMarksItsCell) {
    struct Case {
        int countBefore, state, life;
    };
    // countBefore is the number of trips scored before this one. At 4 or 9 this is the fifth or
    // tenth trip, which also gives a life and state 3; at 0, 3 or 5 it does not.
    const Case cases[] = {{0, 2, 0}, {3, 2, 0}, {4, 3, 1}, {5, 2, 0}, {9, 3, 1}};
    for (const Case& c : cases) {
        SetUp();
        hiddenTripCount = c.countBefore;
        int livesBefore = lives;
        RipeTrip(21, 9);
        UpdateHiddenTrips();
        EXPECT_EQ(cellState[9][21], c.state) << c.countBefore;
        EXPECT_EQ(lives, livesBefore + c.life) << c.countBefore;
        EXPECT_EQ(PlaysOf("1up.wav"), c.life) << c.countBefore;
        // extraLifeTime is stamped with the time of the life and otherwise stays at -1.
        EXPECT_EQ(extraLifeTime, c.life ? TickMilliseconds() : -1) << c.countBefore;
    }
}

TEST_F(HiddenTest, TripsRestOutsidePlayWhileDyingAndWhileWarping) {
    for (int* flag : {&playMode, &dying, &warping}) {
        SetUp();
        *flag = flag == &playMode ? 0 : 1;
        RipeTrip(21, 9);
        UpdateHiddenTrips();
        EXPECT_EQ(cellState[9][21], 1);
    }
}

TEST_F(HiddenTest, AHintLeansForEachNewTripColumnWalkedIntoAndSoundsAtMostOnceIn20Seconds) {
    // One trip column per step, each in the hint's columns at the step's scroll.
    levelTiles[2][21] = TILE_HIDDEN_TRIP;
    levelTiles[14][30] = TILE_HIDDEN_TRIP;
    levelTiles[0][40] = TILE_HIDDEN_TRIP;
    levelTiles[7][50] = TILE_HIDDEN_TRIP;
    int t0 = TickMilliseconds();

    // Argument 0 starts no lean and sets no hint column, even with a trip column under the hint
    // span; 1 here and -1 below both do.
    UpdateHiddenTripHint(0);  // standing over it
    EXPECT_EQ(leanStart, -1);
    EXPECT_EQ(tripHintColumn, -1);

    UpdateHiddenTripHint(1);
    // Walking into a new trip column starts a lean at the current time, remembers the column and
    // plays umh.wav. leanPeriodic is 0 here, unlike the five-second lean.
    EXPECT_EQ(leanStart, t0);
    EXPECT_EQ(leanPeriodic, 0);
    EXPECT_EQ(tripHintColumn, 21);
    EXPECT_EQ(PlaysOf("umh.wav"), 1);
    HeadlessAdvanceTime(500);
    UpdateHiddenTripHint(1);
    // Staying in the same column does not restart the lean.
    EXPECT_EQ(leanStart, t0);

    struct Step {
        int column, at, sounds;
    };
    const Step steps[] = {{30, 5000, 1}, {40, 19999, 1}, {50, 20000, 2}};
    for (const Step& s : steps) {
        HeadlessSetTime(t0 + s.at);
        // Scrolling by (column - 21) * 32 puts each column where column 21 was at scroll 0. Every
        // new column restarts the lean, but umh.wav sounds again only once 20000 ms have passed
        // since the first sound: not at 5000 or 19999, but at 20000.
        scrollX = (s.column - 21) * 32;
        UpdateHiddenTripHint(-1);
        EXPECT_EQ(tripHintColumn, s.column);
        EXPECT_EQ(leanStart, t0 + s.at) << s.column;
        EXPECT_EQ(PlaysOf("umh.wav"), s.sounds) << s.column;
    }

    scrollX = 100 * 32;  // no trip under the player
    UpdateHiddenTripHint(1);
    // With no trip under the hint span, the column resets to -1.
    EXPECT_EQ(tripHintColumn, -1);
}

TEST_F(HiddenTest, TheHintLooksAtThePictureInsetTwelveAndThirteen) {
    struct Case {
        int scroll, column, hinted;
    };
    // At scroll 18 the left look edge is 641 + 18 + 12 = 671, column 20, and at 19 it is 672,
    // column 21. At scroll 24 the right edge is 641 + 24 + 84 - 13 = 736, column 23, and at 23 it
    // is 735, column 22.
    const Case cases[] = {{18, 20, 1}, {19, 20, 0}, {24, 23, 1}, {23, 23, 0}};
    for (const Case& c : cases) {
        SetUp();
        scrollX = c.scroll;
        levelTiles[5][c.column] = TILE_HIDDEN_TRIP;
        UpdateHiddenTripHint(1);
        EXPECT_EQ(tripHintColumn, c.hinted ? c.column : -1) << c.scroll << " " << c.column;
    }
}

TEST_F(HiddenTest, ThePeriodicLeanComesEveryFiveSecondsInTheHigherForms) {
    for (int form : {0, 1, 2}) {
        SetUp();
        powerLevel = form;
        int t0 = TickMilliseconds();
        UpdateHiddenTripHint(0);
        // In forms 1 and 2 the first call starts tripHintTimer; form 0 leaves it at -1 and never
        // leans.
        EXPECT_EQ(tripHintTimer, form ? t0 : -1) << form;
        HeadlessSetTime(t0 + 4999);
        UpdateHiddenTripHint(0);
        EXPECT_EQ(leanStart, -1) << form;
        // 4999 ms is too early. At 5000 a periodic lean starts with leanPeriodic 1, even with
        // argument 0, and the timer restarts from that moment.
        HeadlessSetTime(t0 + 5000);
        UpdateHiddenTripHint(0);
        EXPECT_EQ(leanStart, form ? t0 + 5000 : -1) << form;
        EXPECT_EQ(leanPeriodic, form ? 1 : 0) << form;
        EXPECT_EQ(tripHintTimer, form ? t0 + 5000 : -1) << form;
    }
}

TEST_F(HiddenTest, TheHintRestsOutsidePlayAndWhileDying) {
    for (int* flag : {&playMode, &dying}) {
        SetUp();
        levelTiles[2][21] = TILE_HIDDEN_TRIP;
        powerLevel = 1;
        UpdateHiddenTripHint(1);
        ASSERT_EQ(tripHintColumn, 21);
        *flag = flag == &playMode ? 0 : 1;
        UpdateHiddenTripHint(1);
        EXPECT_EQ(tripHintColumn, -1);
        EXPECT_EQ(tripHintTimer, -1);
        EXPECT_EQ(PlaysOf("umh.wav"), 1);
    }
}

}  // namespace
