#include "game/discharge.h"
#include "game/hits.h"
#include "game/level_files.h"
#include "game/run_reset.h"
#include "game/startup.h"
#include "player_fixture.h"

namespace {

// The player stands in form 0 (84 x 150): its box runs from x 657 to 709 and y 410 to 537.
// An arc is 256 x 58 and ends 5 px left of its trap's cell; in row r (no offset) it spans
// y 161 + 32r to 219 + 32r. So a trap whose cell starts at canvas x X kills when
// 662 < X < 970, in rows 6 to 11.
class DischargeTest : public PlayerTest {
protected:
    // Starts the shared cycle now and moves to the first millisecond of its deadly phase.
    static void EnterDeadlyPhase() {
        DischargeActive();
        HeadlessAdvanceTime(5000);
    }
    int PlaysOf(const char* name) const {
        int n = 0;
        for (size_t i = mark; i < HeadlessPlays().size(); i++)
            n += HeadlessPlays()[i].url == std::string(EMBEDDED_SCHEME) + name;
        return n;
    }
    static std::vector<HeadlessDraw> ArcDraws() {
        return DrawsWhere(HeadlessDraws(), [](const HeadlessDraw& d) {
            return d.image && (d.image == trapFrames[0] || d.image == trapFrames[1]);
        });
    }
};

TEST_F(DischargeTest, OneSharedCycleOf7000MsIsDeadlyInItsLast2000AndNeverRestarts) {
    // The editor's frames don't start it.
    playMode = 0;
    CheckDischargeHit();
    EXPECT_EQ(trapCycleStart, -1);
    playMode = 1;
    const int start = TickMilliseconds();
    CheckDischargeHit();
    ASSERT_EQ(trapCycleStart, start);
    EXPECT_EQ(dying, 0);

    // Neither a new run, a respawn nor a level load moves it.
    ResetRun(0);
    ResetRun(1);
    LoadLevelText(LevelOneSource());
    EXPECT_EQ(trapCycleStart, start);

    struct Case {
        int at;
        int active;
    };
    const Case cases[] = {{0, 0},     {4999, 0},  {5000, 1},  {6999, 1},
                          {7000, 0}, {11999, 0}, {12000, 1}, {13999, 1}};
    for (const Case& c : cases) {
        HeadlessSetTime(start + c.at);
        EXPECT_EQ(DischargeActive(), c.active) << c.at;
    }
}

TEST_F(DischargeTest, AnArcKillsWhereItOverlapsThePlayersBox) {
    struct Case {
        const char* what;
        int scroll, column, row;
        float offset;
        int dies;
    };
    // The trap stands in column 40 (world x 1280); the scroll places its cell on the canvas.
    const Case cases[] = {
        {"arc's right end just inside the box", 617, 40, 10, 0, 1},   // cell at 663
        {"arc's right end on the box's left", 618, 40, 10, 0, 0},     // cell at 662
        {"arc's left end just inside the box", 311, 40, 10, 0, 1},    // cell at 969
        {"arc's left end on the box's right", 310, 40, 10, 0, 0},     // cell at 970
        {"highest row reaching the box", 400, 40, 6, 0, 1},
        {"row above it", 400, 40, 5, 0, 0},
        {"lowest row reaching the box", 400, 40, 11, 0, 1},
        {"row below it", 400, 40, 12, 0, 0},
        {"lifted by its column's offset", 400, 40, 12, -9.5f, 1},  // cut to -9
        {"lifted a pixel short", 400, 40, 12, -8.9f, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        scrollX = c.scroll;
        levelTiles[c.row][c.column] = TILE_DISCHARGE;
        columnOffsetY[c.column] = c.offset;
        EnterDeadlyPhase();
        CheckDischargeHit();
        EXPECT_EQ(dying, c.dies) << c.what;
    }
}

TEST_F(DischargeTest, TheArcKillsAtOnceWithTheFallWhateverTheForm) {
    RaisePowerLevel();
    RaisePowerLevel();
    ASSERT_EQ(powerLevel, 2);
    playerFacing = -1;
    jumpStartTime = TickMilliseconds();
    scrollX = 617;
    levelTiles[10][40] = TILE_DISCHARGE;
    EnterDeadlyPhase();
    mark = HeadlessPlays().size();
    const int now = TickMilliseconds();
    CheckDischargeHit();
    EXPECT_EQ(dying, 1);
    EXPECT_EQ(powerLevel, 2);
    EXPECT_EQ(fallActive, 1);
    EXPECT_EQ(fallAnimStart, now);
    EXPECT_EQ(knockUpActive, 0);
    EXPECT_EQ(deathDirection, -1);
    EXPECT_EQ(jumpStartTime, -1);
    EXPECT_EQ(PlaysOf("morte.wav"), 1);
    EXPECT_EQ(HeadlessPlays().size() - mark, 1u);
}

TEST_F(DischargeTest, NoArcKillsOutsidePlayOnFootOrWhileThePlayerIsProtected) {
    struct Case {
        const char* what;
        void (*apply)();
    };
    const Case cases[] = {
        {"editor", [] { playMode = 0; }},
        {"god mode", [] { godMode = 1; }},
        {"flight", [] { flightMode = 1; }},
        {"warp", [] { warping = 1; }},
        {"invulnerable", [] { invulnerableUntil = TickMilliseconds() + 1; }},
    };
    for (const Case& c : cases) {
        SetUp();
        scrollX = 617;
        levelTiles[10][40] = TILE_DISCHARGE;
        EnterDeadlyPhase();
        c.apply();
        CheckDischargeHit();
        EXPECT_EQ(dying, 0) << c.what;
        EXPECT_EQ(fallActive, 0) << c.what;
    }
    // Already dying: no second death and no second sound.
    SetUp();
    scrollX = 617;
    levelTiles[10][40] = TILE_DISCHARGE;
    EnterDeadlyPhase();
    dying = 1;
    CheckDischargeHit();
    EXPECT_EQ(fallActive, 0);
    EXPECT_EQ(PlaysOf("morte.wav"), 0);
}

TEST_F(DischargeTest, ArcsAreDrawnFlickeringInTheDeadlyPhaseWithOneSoundPerCycle) {
    scrollX = 320;  // columns 7 to 52 are drawn
    levelTiles[3][6] = levelTiles[3][7] = levelTiles[3][52] = levelTiles[3][53] = TILE_DISCHARGE;
    levelTiles[10][30] = TILE_DISCHARGE;
    columnOffsetY[30] = 2.7f;
    const int start = TickMilliseconds();

    HeadlessClearDraws();
    DrawDischargeTraps();
    EXPECT_EQ(trapCycleStart, start);
    HeadlessSetTime(start + 4999);
    DrawDischargeTraps();
    EXPECT_TRUE(ArcDraws().empty());

    HeadlessSetTime(start + 5000);
    const int frame = ((start + 5000) / 32) % 2;
    SetAlpha(0.5f);
    DrawDischargeTraps();
    DrawRect(0, 0, 1, 1);
    auto arcs = ArcDraws();
    ASSERT_EQ(arcs.size(), 3u);
    // Row by row, then left to right.
    EXPECT_EQ(arcs[0].x, 224.0f - 320.0f - 261.0f);
    EXPECT_EQ(arcs[0].y, 161.0f + 32.0f * 3);
    EXPECT_EQ(arcs[1].x, 1664.0f - 320.0f - 261.0f);
    EXPECT_EQ(arcs[2].x, 960.0f - 320.0f - 261.0f);
    EXPECT_EQ(arcs[2].y, 161.0f + 320.0f + 2.0f);
    for (const HeadlessDraw& d : arcs) {
        EXPECT_EQ(d.image, trapFrames[frame]);
        EXPECT_EQ(d.alpha, 1.0f);
        EXPECT_EQ(d.viewX, 0);
        EXPECT_EQ(d.viewY, 62);
        EXPECT_EQ(d.viewW, 42 * 32);
        EXPECT_EQ(d.viewH, 628);
    }
    const HeadlessDraw& after = HeadlessDraws().back();
    EXPECT_EQ(after.viewW, 1366);
    EXPECT_EQ(after.viewH, 768);
    EXPECT_EQ(PlaysOf("scarica.wav"), 1);

    // 32 ms later the other picture; still the same cycle's sound.
    HeadlessClearDraws();
    HeadlessSetTime(start + 5032);
    DrawDischargeTraps();
    EXPECT_EQ(ArcDraws().front().image, trapFrames[1 - frame]);
    EXPECT_EQ(PlaysOf("scarica.wav"), 1);

    HeadlessSetTime(start + 12000);
    DrawDischargeTraps();
    EXPECT_EQ(PlaysOf("scarica.wav"), 2);
}

TEST_F(DischargeTest, NothingIsDrawnInTheEditorNorSoundedWithoutAnArcInView) {
    levelTiles[10][30] = TILE_DISCHARGE;
    EnterDeadlyPhase();
    playMode = 0;
    HeadlessClearDraws();
    DrawDischargeTraps();
    EXPECT_TRUE(ArcDraws().empty());
    EXPECT_EQ(PlaysOf("scarica.wav"), 0);

    // A deadly phase with every trap out of the drawn columns plays nothing and leaves the
    // cycle unsounded, so the trap coming into view still sounds.
    playMode = 1;
    scrollX = 1000 * 32;
    EnsureColumns(1100);
    DrawDischargeTraps();
    EXPECT_EQ(trapSoundCycle, -1);
    scrollX = 0;
    DrawDischargeTraps();
    EXPECT_EQ(PlaysOf("scarica.wav"), 1);
}

}  // namespace
