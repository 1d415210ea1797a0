/*
 * Checks the portal spell and its gates: counting five spell key presses, picking a free spot 3 to
 * 13 columns behind the player, placing the gate and its two items two seconds after the cast,
 * refusing casts and gate touches for bad rune saves, teleporting onto the saved rune, and drawing
 * the gate, the spell icon and the message box. Each table case calls SetUp again for a fresh
 * headless platform and game state. It then sets globals such as levelTiles, scrollX and the play
 * flags directly, calls one game function and checks the globals it changed. Rune saves go to the
 * file at RuneSavePath through WriteRuneSave, and the code under test reads them back from there.
 */
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "game/checkpoints.h"
#include "game/embedded_assets.h"
#include "game/gates.h"
#include "game/hits.h"
#include "game/level_draw.h"
#include "game/rune.h"
#include "game/sound.h"
#include "player_fixture.h"

namespace {

// The player stands in form 0 on the floor of row 12 (feet at 542). At scroll 1000 its centre
// is at world x 1683, column 52, and the spell's spot row is 8; the gate probe spans
// x 1668..1698 and y 442..536. The gate picture is 48 x 120.
class GatesTest : public PlayerTest {
protected:
    // Fixes the view at scroll 1000 so the positions in the class comment hold; scrollColumn is
    // kept in step with it (1000 / 32 = 31).
    void SetUp() override {
        PlayerTest::SetUp();
        scrollX = 1000;
        scrollColumn = scrollX / 32;
    }
    // A rune of the current level at this cell, saved as touched with the feet at feetY.
    static void SaveRune(int column, int row, int feetY = 542) {
        // The cell must hold a rune, because a save whose cell no longer holds TILE_RUNE is
        // refused (see "rune no longer there").
        levelTiles[row][column] = TILE_RUNE;
        // In a void helper a failed ASSERT returns only from the helper, so the calling test goes
        // on running.
        ASSERT_EQ(WriteRuneSave(levelNumber, column, row, feetY), 1);
    }
    // Queues one press and runs one frame of key handling; the result is 1 only on the frame that
    // casts the spell.
    static int PressK() {
        HeadlessPressKey(SPELL_KEY);
        return HandlePortalSpellKey();
    }
    // Five presses 100 ms apart; the result of the last.
    static int Cast() {
        // Each press comes 100 ms after the last, well inside the 3 s gap, and in its own frame,
        // so five calls from a zero count cast.
        int result = 0;
        for (int i = 0; i < 5; i++) {
            HeadlessAdvanceTime(100);
            result = PressK();
        }
        return result;
    }
    static void PlaceGate(int column, int row) {
        // Appends a conjured gate in the next slot; callers keep the count within
        // MAX_PORTAL_CELLS, and the 64-gate cases fill exactly that many.
        portalCellColumn[portalCellCount] = column;
        portalCellRow[portalCellCount] = row;
        portalCellCount++;
    }
    static void PlaceItem(int i, int column, int row, int taken) {
        // Writes item slot i directly; taken 1 marks it collected, which leaves its cell free for
        // the spot search.
        portalItemColumn[i] = column;
        portalItemRow[i] = row;
        portalItemAlive[i] = 1;
        portalItemTaken[i] = taken;
    }
};

TEST_F(GatesTest, TheFifthPressWithin3SecondsOfEachCastsTheSpell) {
    struct Case {
        const char* what;
        std::vector<int> times;
        std::vector<int> results;
    };
    // Gaps of 2900 and 3000 ms both continue the run, so the limit includes 3000. A gap of 3001
    // restarts the count at the press made at 3001, so the cast comes on the sixth press
    // (3001..3400).
    const Case cases[] = {
        {"2900 ms apart", {0, 2900, 5800, 8700, 11600}, {0, 0, 0, 0, 1}},
        {"3000 ms apart", {0, 3000, 6000, 9000, 12000}, {0, 0, 0, 0, 1}},
        {"a gap of 3001 starts again", {0, 3001, 3100, 3200, 3300, 3400}, {0, 0, 0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        // The cases share one fixture, so each starts from a fresh state.
        SetUp();
        SaveRune(5, 11);
        std::vector<int> results;
        for (int t : c.times) {
            // Absolute times make the gaps between presses exactly the case's differences.
            HeadlessSetTime(100000 + t);
            results.push_back(PressK());
            HandlePortalSpellKey();  // a frame without a press counts nothing
        }
        EXPECT_EQ(results, c.results) << c.what;
    }
    // Presses between two frames are one press.
    SetUp();
    // Five presses queued before one frame count as one, so spellKeyCount is 1 and nothing is
    // cast.
    for (int i = 0; i < 5; i++) HeadlessPressKey(SPELL_KEY);
    EXPECT_EQ(HandlePortalSpellKey(), 0);
    EXPECT_EQ(spellKeyCount, 1);
}

TEST_F(GatesTest, PressesWhileTheSpellCantBeCastActAsOneAfterwards) {
    // Each flag blocks the spell; playMode blocks at 0 and the others at 1.
    int* flags[] = {&dying, &warping, &flightMode, &portalSpellPending, &playMode};
    for (int* flag : flags) {
        SetUp();
        for (int i = 0; i < 3; i++) PressK();
        ASSERT_EQ(spellKeyCount, 3);
        int before = *flag;
        *flag = flag == &playMode ? 0 : 1;
        // While blocked, every press returns 0 and the count drops to 0, so the three earlier
        // presses are lost.
        for (int i = 0; i < 4; i++) EXPECT_EQ(PressK(), 0);
        EXPECT_EQ(spellKeyCount, 0);
        *flag = before;
        // Presses made while blocked are kept as a single hit. The first free frame counts it as 1
        // and consumes the key's hit count. The 5000 ms wait only makes it the first press of a
        // new run.
        HeadlessAdvanceTime(5000);
        HandlePortalSpellKey();
        EXPECT_EQ(spellKeyCount, 1);
        EXPECT_EQ(KeyHitCount(SPELL_KEY), 0);
    }
}

TEST_F(GatesTest, ACastTurnsThePlayerAndTwoSecondsLaterPlacesTheGateWithItsItems) {
    SaveRune(5, 11);
    // A code-1 message that is still showing is cleared by the cast.
    runeMessageCode = 1;
    runeMessageUntil = TickMilliseconds() + 7000;
    int spells = PlaysOf("spell.wav");
    for (int i = 0; i < 4; i++) EXPECT_EQ(PressK(), 0);
    EXPECT_EQ(PressK(), 1);
    int cast = TickMilliseconds();
    EXPECT_EQ(portalSpellPending, 1);
    // The gate is due 2000 ms after the cast, and the icon shows for 3000 ms.
    EXPECT_EQ(portalSpellAt, cast + 2000);
    EXPECT_EQ(spellIconUntil, cast + 3000);
    // The player turns left to face the spot at column 49, three columns left of its column 52.
    EXPECT_EQ(playerFacing, -1);
    EXPECT_EQ(runeMessageUntil, 0);
    EXPECT_EQ(spellKeyCount, 0);
    EXPECT_EQ(PlaysOf("spell.wav"), spells + 1);
    // Column 49 is 52 - 3; the items take rows 9 and 8.
    EXPECT_EQ(std::vector<int>({portalSpotColumn, portalSpotRow, portalSpotItemRow1, portalSpotItemRow2}),
              std::vector<int>({49, 8, 9, 8}));

    // Placing the gate plays no sound, so the play count must not grow.
    size_t plays = HeadlessPlays().size();
    // Nothing is placed at 1999 ms, and the gate appears at exactly 2000 ms.
    HeadlessSetTime(cast + 1999);
    UpdatePortalSpell();
    EXPECT_EQ(portalCellCount, 0);
    HeadlessSetTime(cast + 2000);
    UpdatePortalSpell();
    EXPECT_EQ(portalSpellPending, 0);
    ASSERT_EQ(portalCellCount, 1);
    EXPECT_EQ(IsPlacedPortalCell(49, 8), 1);
    // Both items go one column to the right of the gate, at the two item rows of the spot.
    EXPECT_EQ(std::vector<int>({portalItemColumn[0], portalItemRow[0], portalItemColumn[1], portalItemRow[1]}),
              std::vector<int>({50, 9, 50, 8}));
    EXPECT_EQ(portalItemAlive[0] + portalItemAlive[1], 2);
    EXPECT_EQ(HeadlessPlays().size(), plays);
    EXPECT_EQ(runeMessageUntil, 0);

    // A later gate comes alone, and the first gate and its items keep their cells.
    scrollX = 1032;
    // At scroll 1032 the centre is at 1715, column 53. Column 50 holds a live item on row 8 and
    // column 49 holds the first gate, so the nearest free cell is 48. Item cells only count before
    // the first gate, so this gate gets no items.
    EXPECT_EQ(Cast(), 1);
    HeadlessAdvanceTime(2000);
    UpdatePortalSpell();
    ASSERT_EQ(portalCellCount, 2);
    EXPECT_EQ(portalCellColumn[1], 48);
    EXPECT_EQ(portalItemColumn[0], 50);
}

TEST_F(GatesTest, TheSpotIsTheNearestFreeCell3To13ColumnsBehind) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        int column;  // -1 none
    };
    // Fills cells first..last of one row with tile 6, which these cases use as a blocking tile.
    auto tiles = [](int row, int first, int last) {
        return [=] {
            for (int c = first; c <= last; c++) levelTiles[row][c] = 6;
        };
    };
    const Case cases[] = {
        {"all free", [] {}, 49},
        {"its cell holds a tile", tiles(8, 49, 49), 47},  // also an item cell of 48
        {"the cells under the gate don't count", tiles(9, 49, 49), 49},
        {"first item's cell holds a tile", tiles(9, 50, 50), 48},
        {"second item's cell holds a tile", tiles(8, 50, 50), 48},
        {"item cells count only before the first gate",
         [] {
             // After the first gate, item cells no longer matter, so the tile at (50, 9) is
             // ignored and 49 stays free.
             firstPortalPlaced = 1;
             levelTiles[9][50] = 6;
         },
         49},
        {"a conjured gate", [] { PlaceGate(49, 8); }, 47},
        {"a portal item lying there", [] { PlaceItem(0, 49, 8, 0); }, 47},
        {"a collected portal item", [] { PlaceItem(0, 49, 8, 1); }, 49},
        {"never the level's last column", [] { columnCount = 50; }, 48},
        {"13 columns back",
         [] {
             // Row 8 is filled over columns 40..49, so the farthest accepted column is 39 = 52 -
             // 13.
             firstPortalPlaced = 1;
             for (int c = 40; c <= 49; c++) levelTiles[8][c] = 6;
         },
         39},
        {"nothing within 13 columns",
         [] {
             // Filling 39 as well leaves nothing, because the search stops 13 columns back.
             firstPortalPlaced = 1;
             for (int c = 39; c <= 49; c++) levelTiles[8][c] = 6;
         },
         -1},
        {"64 gates standing",
         [] {
             // A full gate table refuses any spot before any cell is tested.
             for (int i = 0; i < MAX_PORTAL_CELLS; i++) PlaceGate(i, 0);
         },
         -1},
        {"centre within the first three columns",
         [] {
             // These values move the centre into the first three columns, where three columns back
             // would fall before column 0.
             scrollX = 0;
             fieldLeft = 600;
         },
         -1},
    };
    for (const Case& c : cases) {
        SetUp();
        c.arrange();
        int found = FindPortalSpot();
        // No spot gives -1, and its row is then not checked.
        EXPECT_EQ(found ? portalSpotColumn : -1, c.column) << c.what;
        if (found) {
            EXPECT_EQ(portalSpotRow, 8) << c.what;
        }
    }
}

TEST_F(GatesTest, TheSpotRowHangsTheGateOnTheGroundTheFeetStandOn) {
    struct Case {
        float y;
        int jump;
        float fall;
        int row;
    };
    // Moving 20 px lower drops the row by one, and 32 px of jump raises it by one. fallDistance
    // does not change it. The two far cases land on rows 0 and 13.
    const Case cases[] = {
        {0, 0, 0, 8}, {20, 0, 0, 9}, {0, 32, 0, 7}, {0, 0, 100, 8}, {-400, 0, 0, 0}, {300, 0, 0, 13},
    };
    for (const Case& c : cases) {
        SetUp();
        Gap(39, 52);
        playerY = c.y;
        jumpHeight = c.jump;
        fallDistance = c.fall;
        ASSERT_EQ(FindPortalSpot(), 1);
        EXPECT_EQ(portalSpotRow, c.row) << c.y << " " << c.jump << " " << c.fall;
    }
}

// Refusals of the cast and the gate alike; a code of 0 means no message.
TEST_F(GatesTest, TheCastAndTheGateRefuseTheSameSaves) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        int code;
    };
    const Case cases[] = {
        {"no save", [] {}, 3},
        {"rune no longer there",
         [] {
             SaveRune(5, 11);
             levelTiles[11][5] = TILE_EMPTY;
         },
         3},
        {"unreadable save",
         [] {
             // The file has the right length but its contents are refused like a missing save.
             std::ofstream(RuneSavePath(), std::ios::binary) << std::string(RUNE_SAVE_SIZE, 'x');
         },
         3},
        {"other level",
         [] {
             levelTiles[11][5] = TILE_RUNE;
             // The save names level 2, while the play is on the current level, so code 4 is shown.
             ASSERT_EQ(WriteRuneSave(2, 5, 11, 542), 1);
         },
         4},
        {"column beyond this level", [] { ASSERT_EQ(WriteRuneSave(1, columnCount, 11, 542), 1); }, 0},
    };
    // Every refusal is run twice: through CheckGateTouch (gate 1) and through Cast (gate 0). Both
    // must show the same code for 3500 ms, leave no pending spell or count, and keep the scroll.
    for (const Case& c : cases) {
        for (int gate = 0; gate <= 1; gate++) {
            SetUp();
            c.arrange();
            // A gate tile at (52, 9) lies under the player's probe, as in the first touch case.
            levelTiles[9][52] = TILE_GATE;
            int now = TickMilliseconds();
            // Time is set back 500 ms so that Cast's five 100 ms steps end at now, and the 3500 ms
            // check lines up.
            int result = gate ? CheckGateTouch() : (HeadlessSetTime(now - 500), Cast());
            EXPECT_EQ(result, 0) << c.what << gate;
            EXPECT_EQ(runeMessageCode, c.code) << c.what << gate;
            EXPECT_EQ(runeMessageUntil, c.code ? now + 3500 : 0) << c.what << gate;
            EXPECT_EQ(portalSpellPending + spellKeyCount, 0) << c.what << gate;
            EXPECT_EQ(scrollX, 1000) << c.what << gate;
        }
    }
    // No spot: only the cast asks for one.
    SetUp();
    SaveRune(5, 11);
    // Columns 39..49 of row 8 are filled, so no spot is left; only the cast reports code 5.
    for (int c = 39; c <= 49; c++) levelTiles[8][c] = 6;
    EXPECT_EQ(Cast(), 0);
    EXPECT_EQ(runeMessageCode, 5);
    EXPECT_EQ(runeMessageUntil, TickMilliseconds() + 3500);
}

TEST_F(GatesTest, APendingSpellEndsWithoutAGateWhenPlayIsInterruptedOrTheSpotTaken) {
    struct Case {
        const char* what;
        std::function<void()> interrupt;
    };
    const Case cases[] = {
        {"died", [] { dying = 1; }},
        {"warped", [] { warping = 1; }},
        {"boarded the ship", [] { flightMode = 1; }},
        {"went to the editor", [] { playMode = 0; }},
        {"changed level", [] { levelNumber = 2; }},
        {"gate cell filled", [] { levelTiles[8][49] = 6; }},
        {"item cell filled", [] { levelTiles[9][50] = 6; }},
        {"gates filled up", [] {
             for (int i = 0; i < MAX_PORTAL_CELLS; i++) PlaceGate(i, 0);
         }},
    };
    for (const Case& c : cases) {
        SetUp();
        SaveRune(5, 11);
        ASSERT_EQ(Cast(), 1);
        int iconUntil = spellIconUntil;
        size_t plays = HeadlessPlays().size();
        // Each interruption lands inside the 2 s wait. No gate, no items, no sound and no new icon
        // time may follow.
        c.interrupt();
        // Read after the interruption, because "gates filled up" adds 64 gates itself.
        int gatesBefore = portalCellCount;
        HeadlessAdvanceTime(2000);
        UpdatePortalSpell();
        EXPECT_EQ(portalSpellPending, 0) << c.what;
        EXPECT_EQ(IsPlacedPortalCell(49, 8), 0) << c.what;
        EXPECT_EQ(portalCellCount, gatesBefore) << c.what;
        EXPECT_EQ(portalItemAlive[0] + portalItemAlive[1], 0) << c.what;
        EXPECT_EQ(spellIconUntil, iconUntil) << c.what;
        EXPECT_EQ(runeMessageUntil, 0) << c.what;
        EXPECT_EQ(HeadlessPlays().size(), plays) << c.what;
    }
}

TEST_F(GatesTest, AGateTouchesWhenItsPictureOverlapsTheProbe) {
    struct Case {
        const char* what;
        int column, row, scroll;
        float offset;
        int placed;  // a conjured gate instead of a tile
        int touched;
    };
    // The probe must overlap the picture strictly. The gate in column 53 starts at x 1696. At
    // scroll 999 the probe is 1667..1697 and overlaps it; at 998 the probe is 1666..1696 and only
    // meets the edge, so there is no touch. Column 51 ends at 1680, which gives the same pair at
    // scrolls 1011 and 1012.
    const Case cases[] = {
        {"under the centre", 52, 9, 1000, 0, 0, 1},
        {"conjured gate", 52, 9, 1000, 0, 1, 1},
        {"left edge inside", 53, 9, 999, 0, 0, 1},
        {"left edge on the probe", 53, 9, 998, 0, 0, 0},
        {"right edge inside", 51, 9, 1011, 0, 0, 1},
        {"right edge on the probe", 51, 9, 1012, 0, 0, 0},
        {"top inside", 52, 11, 1000, 25, 0, 1},
        {"top on the probe's bottom", 52, 11, 1000, 26, 0, 0},
        {"bottom inside", 52, 5, 1000, 5, 0, 1},
        {"bottom on the probe's top", 52, 5, 1000, 4, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        scrollX = c.scroll;
        // Shifts the gate's picture vertically in its column, which sets up the top and bottom
        // cases.
        columnOffsetY[c.column] = c.offset;
        if (c.placed) PlaceGate(c.column, c.row);
        else levelTiles[c.row][c.column] = TILE_GATE;
        CheckGateTouch();
        // lastGateColumn holds the column of the gate touched, or -1 when none is.
        EXPECT_EQ(lastGateColumn, c.touched ? c.column : -1) << c.what;
    }
}

TEST_F(GatesTest, ATeleportPutsThePlayerOnTheRuneAndMakesItTheRespawnPoint) {
    std::filesystem::path sound = applicationDirectory + "/gateexit.wav";
    // Writes the embedded urto.wav as gateexit.wav so that LoadSounds finds a readable teleport
    // sound; the play of teleportSound is checked below.
    for (int i = 0; i < EMBEDDED_ASSET_COUNT; i++)
        if (std::string(EMBEDDED_ASSETS[i].name) == "urto.wav")
            std::ofstream(sound, std::ios::binary)
                .write((const char*)EMBEDDED_ASSETS[i].begin, EMBEDDED_ASSETS[i].end - EMBEDDED_ASSETS[i].begin);
    LoadSounds();
    ASSERT_NE(teleportSound, nullptr);

    // The rune is in column 100, row 10, and was touched with the feet at 510.
    SaveRune(100, 10, 510);  // touched from feet at 510
    levelTiles[9][52] = TILE_GATE;
    // Sets up state the teleport must clear or keep: a conjured gate with an item, a pending
    // spell, a touched checkpoint, a running jump, a fall and a walk remainder.
    PlaceGate(30, 4);
    PlaceItem(1, 31, 4, 0);
    portalSpellPending = 1;
    touchedCheckpointColumn = touchedCheckpointRow = 7;
    jumpStartTime = TickMilliseconds() - 100;
    jumpHeight = 12;
    jumpDirection = 1;
    fallDistance = fallSpeed = 3;
    walkRemainder = 0.5f;
    playerFacing = 1;
    runeMessageUntil = TickMilliseconds() + 1000;
    size_t plays = HeadlessPlays().size();

    ASSERT_EQ(CheckGateTouch(), 1);
    int now = TickMilliseconds();
    // The rune's cell is centred: 32 * 100 + 16 - 683 = 2533.
    EXPECT_EQ(scrollX, 3200 + 16 - 683);
    EXPECT_EQ(scrollColumn, scrollX / 32);
    // A playerY of -32 puts the feet at 510, the feet line saved with the rune (542 - 32).
    EXPECT_EQ(playerY, -32.0f);
    EXPECT_EQ(FeetLine(), 510);
    EXPECT_EQ(std::vector<int>({jumpStartTime, jumpHeight, jumpDirection}), std::vector<int>({-1, 0, 0}));
    EXPECT_EQ(std::vector<float>({fallDistance, fallSpeed, walkRemainder}), std::vector<float>({0, 0, 0}));
    EXPECT_EQ(playerFacing, 1);
    // respawnKind 2 and the rune fields make the rune the respawn point, and the touched
    // checkpoint is forgotten.
    EXPECT_EQ(respawnKind, 2);
    EXPECT_EQ(runeColumn, 100);
    EXPECT_EQ(runeScrollX, scrollX);
    EXPECT_EQ(runePlayerY, -32.0f);
    EXPECT_EQ(touchedCheckpointColumn, -1);
    EXPECT_EQ(portalCellCount, 0);
    EXPECT_EQ(portalSpellPending, 0);
    EXPECT_EQ(IsPortalCellTaken(31, 4), 1);  // the items stay
    EXPECT_EQ(std::vector<int>({teleportFlash, teleportLevel, teleportColumn, teleportRow, teleportTime}),
              std::vector<int>({1, 1, 100, 10, now}));
    EXPECT_EQ(lastTeleportTime, now);
    EXPECT_EQ(runeMessageUntil, 0);
    ASSERT_EQ(HeadlessPlays().size(), plays + 1);
    EXPECT_EQ(HeadlessPlays().back().sound, teleportSound);

    // Arrived on the rune: it is not saved again.
    std::filesystem::remove(RuneSavePath());
    CheckRuneTouch();
    EXPECT_FALSE(std::filesystem::exists(RuneSavePath()));

    // The arrival gate stands with its top 32 px above the rune's cell, for 4 s.
    auto arrivalGates = [] {
        HeadlessClearDraws();
        DrawLevel();
        return DrawsWhere(HeadlessDraws(), [](const HeadlessDraw& d) {
                   return d.kind == HeadlessDrawKind::Image && d.image == tileImages[TILE_GATE];
               })
            .size();
    };
    EXPECT_EQ(arrivalGates(), 1u);
    // The sparkles are drawn after the gate picture, so the last draw is a rect.
    EXPECT_EQ(HeadlessDraws().back().kind, HeadlessDrawKind::Rect);  // its sparkles
    HeadlessSetTime(now + 3999);
    EXPECT_EQ(arrivalGates(), 1u);
    HeadlessSetTime(now + 4000);
    EXPECT_EQ(arrivalGates(), 0u);
}

TEST_F(GatesTest, TheViewCentresTheRuneUnlessTheLevelStartIsNear) {
    struct Case {
        int column, scroll;
    };
    // Column 100 gives 2533, 22 gives 37 and 21 gives 5. For column 20, 656 - 683 is negative, so
    // the scroll stays at 0.
    const Case cases[] = {{100, 2533}, {22, 37}, {21, 5}, {20, 0}, {0, 0}};
    for (const Case& c : cases) {
        SetUp();
        SaveRune(c.column, 11);
        levelTiles[9][52] = TILE_GATE;
        ASSERT_EQ(CheckGateTouch(), 1) << c.column;
        EXPECT_EQ(scrollX, c.scroll) << c.column;
    }
    // Near the level's end the grid grows ahead of the view.
    SetUp();
    // A rune in the last column is centred without stopping at the level's end, so the grid must
    // grow to cover the view plus two columns.
    int last = columnCount - 1;
    SaveRune(last, 11);
    levelTiles[9][52] = TILE_GATE;
    ASSERT_EQ(CheckGateTouch(), 1);
    EXPECT_GE(columnCount, scrollColumn + visibleColumns + 2);
    EXPECT_EQ(scrollColumn, (32 * last + 16 - 683) / 32);
}

TEST_F(GatesTest, AGateActsOnceUntilLeftAndNotSoonAfterATeleport) {
    SaveRune(100, 11);
    levelTiles[9][52] = TILE_GATE;
    struct Case {
        int sinceTeleport, result;
    };
    // A gate is refused 1199 ms after a teleport and works from 1200 ms on.
    for (const Case& c : {Case{1199, 0}, Case{1200, 1}}) {
        // Clearing the last gate makes each case a fresh entry.
        lastGateColumn = lastGateRow = -1;
        scrollX = 1000;
        lastTeleportTime = TickMilliseconds() - c.sinceTeleport;
        EXPECT_EQ(CheckGateTouch(), c.result) << c.sinceTeleport;
    }
    // Reached too soon: staying inside does nothing even once the pause is over...
    scrollX = 1000;
    lastGateColumn = lastGateRow = -1;
    // Even a refused touch records the gate as entered, so staying inside after the pause still
    // does nothing.
    lastTeleportTime = TickMilliseconds() - 1000;
    EXPECT_EQ(CheckGateTouch(), 0);
    HeadlessAdvanceTime(5000);
    EXPECT_EQ(CheckGateTouch(), 0);
    // ...until the player leaves and comes back.
    scrollX = 1200;
    EXPECT_EQ(CheckGateTouch(), 0);
    EXPECT_EQ(lastGateColumn, -1);
    scrollX = 1000;
    EXPECT_EQ(CheckGateTouch(), 1);
}

TEST_F(GatesTest, StandingInAGateShowsItsMessageOnce) {
    // There is no save, so the gate shows code 3.
    levelTiles[9][52] = TILE_GATE;
    CheckGateTouch();
    int until = runeMessageUntil;
    EXPECT_EQ(runeMessageCode, 3);
    // 300 frames of 16 ms (4800 ms) inside the gate never renew the message, and leaving and
    // returning shows it for a new 3500 ms.
    for (int i = 0; i < 300; i++) {
        HeadlessAdvanceTime(16);
        CheckGateTouch();
    }
    EXPECT_EQ(runeMessageUntil, until);
    scrollX = 1200;
    CheckGateTouch();
    scrollX = 1000;
    CheckGateTouch();
    EXPECT_EQ(runeMessageUntil, TickMilliseconds() + 3500);
}

TEST_F(GatesTest, NoGateWorksOutsidePlayOnFoot) {
    std::function<void()> states[] = {
        [] { playMode = 0; }, [] { dying = 1; }, [] { warping = 1; }, [] { flightMode = 1; },
        [] { tileImages[TILE_GATE] = nullptr; },
    };
    for (auto& state : states) {
        SetUp();
        // Kept and put back at the end of each pass, since one state clears the picture.
        TImage gate = tileImages[TILE_GATE];
        SaveRune(100, 11);
        levelTiles[9][52] = TILE_GATE;
        state();
        EXPECT_EQ(CheckGateTouch(), 0);
        EXPECT_EQ(lastGateColumn, -1);
        EXPECT_EQ(scrollX, 1000);
        tileImages[TILE_GATE] = gate;
    }
    // Falling is no excuse.
    SetUp();
    SaveRune(100, 11);
    levelTiles[9][52] = TILE_GATE;
    // Falling does not stop the teleport, and the teleport clears it.
    falling = 1;
    EXPECT_EQ(CheckGateTouch(), 1);
    EXPECT_EQ(falling, 0);
}

class GateDrawingTest : public GatesTest {
protected:
    static std::vector<HeadlessDraw> Rects() {
        return DrawsWhere(HeadlessDraws(), [](const HeadlessDraw& d) { return d.kind == HeadlessDrawKind::Rect; });
    }
    static std::vector<HeadlessDraw> ImagesOf(TImage image) {
        return DrawsWhere(HeadlessDraws(), [&](const HeadlessDraw& d) {
            return d.kind == HeadlessDrawKind::Image && d.image == image;
        });
    }
};

TEST_F(GateDrawingTest, TheGateGlowsOnceASecondUnderItsSparkles) {
    struct Case {
        int now, grey;
        float alpha;
    };
    // The glow runs over each second: 210 and 0.7 at 1000 ms, a peak of 255 and 1.0 at 1250 ms,
    // and 165 and 0.4 at 1750 ms.
    for (const Case& c : {Case{1000, 210, 0.7f}, Case{1250, 255, 1.0f}, Case{1750, 165, 0.4f}}) {
        HeadlessSetTime(c.now);
        HeadlessClearDraws();
        DrawGate(100, 200);
        std::vector<HeadlessDraw> gate = ImagesOf(tileImages[TILE_GATE]);
        ASSERT_EQ(gate.size(), 1u);
        EXPECT_EQ(gate[0].r, c.grey) << c.now;
        EXPECT_EQ(gate[0].g, gate[0].r);
        EXPECT_NEAR(gate[0].alpha, c.alpha, 1e-4) << c.now;
        EXPECT_EQ(std::vector<float>({gate[0].x, gate[0].y}), std::vector<float>({100, 200}));
    }
    // At 1000 ms the first sparkle of the gate at (100, 200) seen from scroll 1000:
    // h = 17 * 1100 + 29 * 200 = 24500, q = (24500 + 173 * 11) % 9973 = 6457.
    HeadlessSetTime(1000);
    HeadlessClearDraws();
    DrawGate(100, 200);
    std::vector<HeadlessDraw> rects = Rects();
    ASSERT_EQ(rects.size(), 8u);  // |200 + 1100| has bit 5 clear: four sparkles of two bars
    // Each sparkle is a 3x1 bar with a 1x3 bar crossing it. For q = 6457 the first bar is at x 100
    // + 2 + 33 - 1 = 134 and y 200 - 5 + 27 = 222.
    EXPECT_EQ(std::vector<float>({rects[0].x, rects[0].y, rects[0].w, rects[0].h}),
              std::vector<float>({100 + 2 + 6457 % 44 - 1, 200 - 5 + 6457 / 11 % 112, 3, 1}));
    EXPECT_EQ(std::vector<float>({rects[1].x, rects[1].y, rects[1].w, rects[1].h}),
              std::vector<float>({rects[0].x + 1, rects[0].y - 1, 1, 3}));
    EXPECT_EQ(std::vector<int>({rects[0].r, rects[0].g, rects[0].b}), std::vector<int>({240, 250, 255}));
    // 6457 / 7 = 922, and 922 % 4 = 2, so the alpha is 0.85.
    EXPECT_NEAR(rects[0].alpha, 0.65f + 0.1f * (6457 / 7 % 4), 1e-4);
    // Every sparkle stays within x 101..146 of a gate drawn at 100.
    for (const HeadlessDraw& r : rects) {
        EXPECT_GE(r.x, 100 + 2 - 1);
        EXPECT_LE(r.x, 100 + 2 + 43 + 1);
    }
    HeadlessClearDraws();
    DrawGate(100, 232);  // |232 + 1100| has bit 5 set
    EXPECT_EQ(Rects().size(), 10u);
    // The state is put back.
    DrawRect(0, 0, 1, 1);
    EXPECT_EQ(std::vector<int>({HeadlessDraws().back().r, HeadlessDraws().back().b}), std::vector<int>({255, 255}));
    EXPECT_EQ(HeadlessDraws().back().alpha, 1.0f);
}

TEST_F(GateDrawingTest, TheSpellIconHangsOverTheHeadWhileItRuns) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        float x, y;  // y -1: not drawn
    };
    // The standing icon is at (579, 346). A jump lifts it by jumpHeight, but never above 0.
    // deathDX 10.7 gives 589, so the offset is cut to a whole pixel. The warp hop lifts it by 20,
    // and power form 2 lowers it by 3. When crouching it sits 46 px above the top of the crouch
    // picture.
    const Case cases[] = {
        {"standing", [] {}, 579, 346},
        {"jumping", [] { jumpHeight = 100; }, 579, 246},
        {"never above the canvas", [] { jumpHeight = 400; }, 579, 0},
        {"dying, thrown aside", [] { deathDX = 10.7f; }, 589, 346},
        {"warp hop", [] { warpHop = 20; }, 579, 326},
        {"power form 2", [] {
             RaisePowerLevel();
             RaisePowerLevel();
         }, 579, 349},
        // A stand-in crouch picture 90 px tall shows that it replaces the walk frame.
        {"crouching in form 1", [] {
             RaisePowerLevel();
             crouchForm1R = tileImages[TILE_RUNE];
             Hold(40, true);
         }, 579, 542 - 90 - 46},
        {"dead", [] { dying = 1; }, 0, -1},
        {"in flight", [] { flightMode = 1; }, 0, -1},
        {"in the editor", [] { playMode = 0; }, 0, -1},
        {"after 3 s", [] { HeadlessAdvanceTime(3000); }, 0, -1},
    };
    for (const Case& c : cases) {
        SetUp();
        spellIconUntil = TickMilliseconds() + 3000;
        c.arrange();
        // An odd viewport and rotation are set on purpose: the icon must still draw in the full
        // 1366-wide view with no rotation.
        SetViewport(10, 10, 10, 10);
        SetRotation(30);
        HeadlessClearDraws();
        DrawSpellIcon();
        std::vector<HeadlessDraw> icon = ImagesOf(spellIconImage);
        if (c.y < 0) {
            EXPECT_TRUE(icon.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(icon.size(), 1u) << c.what;
        EXPECT_EQ(std::vector<float>({icon[0].x, icon[0].y}), std::vector<float>({c.x, c.y})) << c.what;
        EXPECT_EQ(std::vector<int>({icon[0].viewX, icon[0].viewW, (int)icon[0].rotation}),
                  std::vector<int>({0, 1366, 0}))
            << c.what;
    }
}

TEST_F(GateDrawingTest, TheMessageBoxShowsThePairOfItsCode) {
    struct Case {
        int code;
        const char* first;
        const char* second;
    };
    // Codes 0 and 6 fall back to the code-1 text.
    const Case cases[] = {
        {1, "PREMI 5 VOLTE -K- PER", "CREARE IL PORTALE"},
        {2, "IMPOSSIBILE SALVARE LA RUNA", "CONTROLLA LA CARTELLA DEL GIOCO"},
        {3, "RUNA NON DISPONIBILE", "TOCCA PRIMA UNA RUNA CP"},
        {4, "RUNA DI UN ALTRO LIVELLO", "TORNA PRIMA AL LIVELLO GIUSTO"},
        {5, "SPAZIO PER IL PORTALE OCCUPATO", "SPOSTATI VERSO UNA ZONA LIBERA"},
        {0, "PREMI 5 VOLTE -K- PER", "CREARE IL PORTALE"},
        {6, "PREMI 5 VOLTE -K- PER", "CREARE IL PORTALE"},
    };
    // The line at y from its glyphs (spaces draw nothing), and where it starts.
    auto line = [](float y, float* x0) {
        std::string text;
        *x0 = -1;
        for (const HeadlessDraw& d : HeadlessDraws()) {
            if (d.kind != HeadlessDrawKind::Image || d.image != glyphAtlas || d.y != y) continue;
            if (*x0 < 0) *x0 = d.x;
            size_t at = (size_t)((d.x - *x0) / 14);
            if (text.size() < at) text.resize(at, ' ');
            text += (char)d.frame;
            EXPECT_EQ(std::vector<int>({d.r, d.g, d.b}), std::vector<int>({255, 235, 110}));
        }
        return text;
    };
    for (const Case& c : cases) {
        runeMessageCode = c.code;
        SetViewport(10, 10, 10, 10);
        HeadlessClearDraws();
        DrawRuneMessage();
        std::vector<HeadlessDraw> box = Rects();
        ASSERT_EQ(box.size(), 1u);
        // The box is centred in the full width: (1366 - 540) / 2 = 413.
        EXPECT_EQ(std::vector<float>({box[0].x, box[0].y, box[0].w, box[0].h}),
                  std::vector<float>({413, 270, 540, 72}));
        EXPECT_EQ(box[0].r + box[0].g + box[0].b, 0);
        EXPECT_NEAR(box[0].alpha, 0.72f, 1e-6);
        EXPECT_EQ(box[0].viewW, 1366);
        float x0;
        EXPECT_EQ(line(279, &x0), c.first) << c.code;
        // A line is centred at 14 px per glyph. "PREMI 5 VOLTE -K- PER" has 21 characters, which
        // gives 294 px and a start of (1366 - 294) / 2 = 536.
        EXPECT_EQ(x0, (1366 - 14.0f * std::strlen(c.first)) * 0.5f) << c.code;
        EXPECT_EQ(line(310, &x0), c.second) << c.code;
    }
}

}  // namespace
