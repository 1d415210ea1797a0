// What each reset of the game keeps and what it empties, family by family: a respawn, a new
// run, reading the level file, switching level, the editor's re-read and the ship's landing.
#include <functional>
#include <string>

#include "game/arrows.h"
#include "game/birds.h"
#include "game/checkpoints.h"
#include "game/editor.h"
#include "game/flyers.h"
#include "game/gates.h"
#include "game/hidden.h"
#include "game/hits.h"
#include "game/level_files.h"
#include "game/levels.h"
#include "game/pickups.h"
#include "game/rune.h"
#include "game/run_reset.h"
#include "game/score.h"
#include "game/ship.h"
#include "game/sound.h"
#include "game/sky.h"
#include "game/spiders.h"
#include "game/terrain.h"
#include "game/walkers.h"
#include "player_fixture.h"

namespace {

// K kept, E emptied (its start value), R moved to the respawn point or turned right, a digit:
// set to it,
// '-' not looked at; '?' is what a family reports when it is neither kept nor emptied.
enum Event { RESPAWN, NEW_RUN, READ, SWITCH, REREAD, LANDING, EVENT_COUNT };
// These names are used only in failure messages and are indexed by Event, so they must stay in the
// enum's order.
const char* const EVENT_NAMES[EVENT_COUNT] = {"respawn", "new run", "level read", "level switch",
                                              "F9", "landing"};

// One family of state: fill plants values that differ from the start values, observe reports them
// as a letter or digit, and expected is compared position by position against the event just run.
struct Family {
    const char* name;
    std::function<void()> fill;
    std::function<char()> observe;
    const char* expected;  // one letter per event, in the order above
};

// Kept wins when both tests hold. '?' marks a value that matched neither, and it always fails,
// since no expected string contains '?'.
char KeptOrEmptied(bool kept, bool emptied) { return kept ? 'K' : emptied ? 'E' : '?'; }

// Tiles of the level file written before the families are filled.
constexpr int TRIP_COLUMN = 30, CHICORY_COLUMN = 31, SHOES_COLUMN = 32, ROW = 5;

// Builds the table afresh on each call. The lambdas capture nothing and act on the game's globals,
// so their order here is also the order in which fill runs.
std::vector<Family> Families() {
    return {
        {"walkers", [] { walkerAlive[0] = 1; walkerSpawnTime[0] = TickMilliseconds(); },
         [] { return KeptOrEmptied(walkerAlive[0] == 1, walkerAlive[0] == 0); }, "EEKEKK"},
        {"birds", [] { birdAlive[0] = 1; birdSpawnTime[0] = TickMilliseconds(); },
         [] { return KeptOrEmptied(birdAlive[0] == 1, birdAlive[0] == 0); }, "EEEEEK"},
        {"spiders", [] { spiderAlive[0] = 1; spiderSpawnTime[0] = TickMilliseconds(); },
         [] { return KeptOrEmptied(spiderAlive[0] == 1, spiderAlive[0] == 0); }, "EEEEEK"},
        {"arrows",
         [] {
             arrowAlive[0] = 1;
             arrowX[0] = 100000;  // far ahead: nothing moves it out of the pool meanwhile
             arrowSpawnTime[0] = TickMilliseconds();
         },
         [] { return KeptOrEmptied(arrowAlive[0] == 1, arrowAlive[0] == 0); }, "EEKEEK"},
        {"flyers", [] { flyerAlive[0] = 1; },
         [] { return KeptOrEmptied(flyerAlive[0] == 1, flyerAlive[0] == 0); }, "EEKEKE"},
        {"popups", [] { popupTime[3] = TickMilliseconds(); popupText[3] = "+50"; },
         [] { return KeptOrEmptied(popupTime[3] != 0, popupTime[3] == 0); }, "EEKEKK"},
        {"placed gates and portal items",
         [] {
             // A single placed cell at column 40, row 10, with both portal items alive and the
             // flash flag set.
             portalCellColumn[0] = 40;
             portalCellRow[0] = 10;
             portalCellCount = 1;
             firstPortalPlaced = 1;
             portalItemAlive[0] = portalItemAlive[1] = 1;
             teleportFlash = 1;
         },
         [] {
             // Only the cell count, the placed flag and the first portal item decide the result;
             // teleportFlash and the second item are set but not observed.
             return KeptOrEmptied(portalCellCount == 1 && firstPortalPlaced == 1 && portalItemAlive[0] == 1,
                                  portalCellCount == 0 && firstPortalPlaced == 0 && portalItemAlive[0] == 0);
         },
         "KEEEEK"},
        {"pending spell", [] { portalSpellPending = 1; portalSpellAt = TickMilliseconds() + 1000; },
         [] { return KeptOrEmptied(portalSpellPending == 1, portalSpellPending == 0); }, "EEEEEK"},
        {"sky", [] { dayZone = 2; skyScanColumn = 50; skyFading = 1; },
         [] {
             // Kept needs the zone and the scan column. Emptied also needs the fade stopped, with
             // −1 as the scan column's start value.
             return KeptOrEmptied(dayZone == 2 && skyScanColumn == 50,
                                  dayZone == 0 && skyScanColumn == -1 && skyFading == 0);
         },
         "EEEEEK"},
        {"hidden trips",
         [] {
             // Works on the hidden-trip tile that SetUp placed and saved: the cell state becomes 2
             // with a fresh timer, alongside the run's trip points and count.
             cellState[ROW][TRIP_COLUMN] = 2;
             cellTimer[ROW][TRIP_COLUMN] = TickMilliseconds();
             hiddenTripPoints = 2000;
             hiddenTripCount = 1;
         },
         [] {
             return KeptOrEmptied(cellState[ROW][TRIP_COLUMN] == 2 && hiddenTripPoints == 2000 && hiddenTripCount == 1,
                                  cellState[ROW][TRIP_COLUMN] == 0 && hiddenTripPoints == 0 && hiddenTripCount == 0);
         },
         "KEEEEK"},
        {"a taken chicory head", [] { cellTouched[ROW][CHICORY_COLUMN] = 1; chicoryCount = 5; },
         [] {
             // The chicory cell's taken flag and the count move together. 'KEEEEK' keeps them
             // through a respawn and the landing only.
             return KeptOrEmptied(cellTouched[ROW][CHICORY_COLUMN] == 1 && chicoryCount == 5,
                                  cellTouched[ROW][CHICORY_COLUMN] == 0 && chicoryCount == 0);
         },
         "KEEEEK"},
        {"taken speed shoes", [] { cellTouched[ROW][SHOES_COLUMN] = 1; speedShoes = 1; },
         [] {
             // Unlike the chicory head, the shoes' taken flag and speedShoes are emptied even by a
             // respawn.
             return KeptOrEmptied(cellTouched[ROW][SHOES_COLUMN] == 1 && speedShoes == 1,
                                  cellTouched[ROW][SHOES_COLUMN] == 0 && speedShoes == 0);
         },
         "EEEEEK"},
        {"checkpoint respawn point",
         [] {
             // A respawn keeps this checkpoint, whose scroll of 1000 is also the value the scroll
             // family's 'R' expects after a respawn.
             checkpointSet = 1;
             checkpointColumn = 40;
             checkpointRow = 11;
             checkpointScrollX = 1000;
             respawnKind = 1;
         },
         [] {
             // Emptied means no checkpoint, column −1 and respawn kind 0.
             return KeptOrEmptied(checkpointSet == 1 && checkpointColumn == 40 && respawnKind == 1,
                                  checkpointSet == 0 && checkpointColumn == -1 && respawnKind == 0);
         },
         "KEEEEK"},
        {"rune of this run", [] { runeColumn = 4; runeRow = 3; runeScrollX = 0; },
         [] { return KeptOrEmptied(runeColumn == 4, runeColumn == -1); }, "KEEEEK"},
        {"walker points and score", [] { walkerPoints = 300; score = 345; },
         [] { return KeptOrEmptied(walkerPoints == 300 && score == 345, walkerPoints == 0 && score == 0); },
         "KEKEKK"},
        {"arrow, bonus and power-up points",
         [] {
             // These three point pools survive only a respawn and the landing, whereas
             // walkerPoints and score also survive the level read and the re-read.
             arrowPoints = 100;
             hiddenBonusPoints = 1000;
             powerUpPoints = 1000;
         },
         [] {
             return KeptOrEmptied(arrowPoints == 100 && hiddenBonusPoints == 1000 && powerUpPoints == 1000,
                                  arrowPoints == 0 && hiddenBonusPoints == 0 && powerUpPoints == 0);
         },
         "KEEEEK"},
        {"lives", [] { lives = 2; }, [] { return lives == 2 ? 'K' : (char)('0' + lives); }, "KKK3KK"},
        {"scroll", [] { scrollX = 1500; scrollColumn = scrollX / 32; },
         [] { return scrollX == 1500 ? 'K' : scrollX == 0 ? 'E' : scrollX == 1000 ? 'R' : '?'; }, "REEEKK"},
        {"flight", [] { flightMode = 1; landing = 1; },
         [] { return KeptOrEmptied(flightMode == 1 && landing == 1, flightMode == 0 && landing == 0); },
         "KEKE-E"},
        {"power form", [] {
             // Sets form 1 and applies its frames. Observe returns a changed level as a digit, so
             // 'K0K0K2' means a new run and a switch drop the form to 0, while the landing raises
             // it to 2.
             powerLevel = 1;
             UseFormFrames();
         },
         [] { return powerLevel == 1 ? 'K' : (char)('0' + powerLevel); }, "K0K0K2"},
        {"terrain steps", [] { columnShift[5] = 32; stepScanColumn = 50; stepShiftY = -12; },
         [] {
             // A respawn keeps the steps, the new run goes unchecked, and the read, switch and
             // re-read clear them. Emptied needs no shift, the scan column at −1 and no step lift.
             return KeptOrEmptied(columnShift[5] == 32 && stepScanColumn == 50,
                                  columnShift[5] == 0 && stepScanColumn == -1 && stepShiftY == 0);
         },
         "K-EEEK"},
        {"a death", [] { dying = 1; fallActive = 1; deathDY = 30; },
         [] { return KeptOrEmptied(dying == 1 && fallActive == 1, dying == 0 && fallActive == 0 && deathDY == 0); },
         "EEKEE-"},
        {"invulnerability after a hit", [] { invulnerableUntil = TickMilliseconds() + 3000; },
         [] { return KeptOrEmptied(invulnerableUntil > TickMilliseconds(), invulnerableUntil == 0); }, "EEKEKK"},
        {"the pause after a teleport", [] { lastTeleportTime = TickMilliseconds(); },
         [] { return KeptOrEmptied(lastTeleportTime == TickMilliseconds(), lastTeleportTime == -5000); },
         "EEKEKK"},
        {"the checkpoint being stood in", [] { touchedCheckpointColumn = 40; touchedCheckpointRow = 11; },
         [] {
             // Kept looks at the column only; emptied needs both the column and the row at −1.
             return KeptOrEmptied(touchedCheckpointColumn == 40, touchedCheckpointColumn == -1 &&
                                                                      touchedCheckpointRow == -1);
         },
         "EEEEEK"},
        {"music and robot zone scans", [] { musicZoneScanColumn = robotScanColumn = 50; },
         [] {
             // Both scans start at −1. A new run and a switch reset them; the other events keep
             // them.
             return KeptOrEmptied(musicZoneScanColumn == 50 && robotScanColumn == 50,
                                  musicZoneScanColumn == -1 && robotScanColumn == -1);
         },
         "KEKEKK"},
        {"the level-key window", [] { levelKeysUntil = TickMilliseconds() + 5000; },
         [] { return KeptOrEmptied(levelKeysUntil > TickMilliseconds(), levelKeysUntil == 0); }, "KKKEKK"},
        {"the editor's glide", [] { scrollTarget = 5000; },
         [] { return KeptOrEmptied(scrollTarget == 5000, scrollTarget == -1); }, "KKKEEK"},
        {"the distance score's base", [] { startColumn = furthestColumn = 100; },
         [] {
             // 41 is the start value of both columns, the value left wherever this family expects
             // 'E'.
             return KeptOrEmptied(startColumn == 100 && furthestColumn == 100,
                                  startColumn == 41 && furthestColumn == 41);
         },
         "KEKEKK"},
        {"facing left", [] { playerFacing = -1; },
         [] { return playerFacing == -1 ? 'K' : playerFacing == 1 ? 'R' : '?'; }, "KKKKKR"},
        {"a fraction of a walk step", [] { walkRemainder = 0.5f; },
         [] { return KeptOrEmptied(walkRemainder == 0.5f, walkRemainder == 0.0f); }, "EEEEEE"},
        {"an edit not saved", [] { levelTiles[3][35] = 55; },
         [] { return KeptOrEmptied(levelTiles[3][35] == 55, levelTiles[3][35] == TILE_EMPTY); }, "KKEEEK"},
    };
}

// Before each round, the three tiles are written and the grid is saved to hiscore.dll, with a
// return of 1 required. The level file then holds the tiles the hidden-trip, chicory and shoes
// families work on.
class LifecycleTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        levelTiles[ROW][TRIP_COLUMN] = TILE_HIDDEN_TRIP;
        levelTiles[ROW][CHICORY_COLUMN] = TILE_CHICORY;
        levelTiles[ROW][SHOES_COLUMN] = TILE_SPEED_SHOES;
        ASSERT_EQ(SaveLevel("hiscore.dll"), 1);
    }
    static void Run(Event e) {
        switch (e) {
            case RESPAWN: ResetRun(1); break;
            case NEW_RUN: ResetRun(0); break;
            case READ: LoadLevelText(LevelOneSource()); break;
            case SWITCH: LoadLevel(1); break;
            // The re-read is driven as a player would drive it: editor mode, key 120 (the event
            // named F9) pressed, then one UpdateFrame to act on it.
            case REREAD:
                playMode = 0;
                HeadlessPressKey(120);
                UpdateFrame();
                break;
            case LANDING: FinishLanding(); break;
            default: break;
        }
    }
};

// Each event gets its own round. SetUp rebuilds the grid and the level file, every family is
// filled, the single event runs, and each family is compared with its letter for that event, with
// '-' skipping the check.
TEST_F(LifecycleTest, EachResetKeepsOrEmptiesEveryFamily) {
    const std::vector<Family> families = Families();
    for (int e = 0; e < EVENT_COUNT; e++) {
        SetUp();
        for (const Family& f : families) f.fill();
        Run((Event)e);
        for (const Family& f : families) {
            char want = f.expected[e];
            if (want == '-') continue;
            EXPECT_EQ(f.observe(), want) << f.name << " after the " << EVENT_NAMES[e];
        }
    }
}

}  // namespace
