/*
 * Checks how DrawLevel turns the tile grid, the per-cell flags, play or editor mode and the clock
 * into image draws, read back from the headless renderer's draw log. The fixture empties the grid
 * and the scroll before each test. DrawLevelNow clears the log, draws once and keeps only image
 * draws, so each test sees just the pictures it placed. Tests set shared globals such as playMode,
 * flightMode and the portal arrays, and put back the ones that later cases read.
 */
#include <algorithm>
#include <optional>

#include "game/gates.h"
#include "game/images.h"
#include "game/level_draw.h"
#include "game/level_grid.h"
#include "game/player.h"
#include "game/score.h"
#include "game_fixture.h"

namespace {

class LevelDrawTest : public GameTest {
protected:
    // Runs the base fixture and GameStartup first, then overwrites the whole grid with -1 and
    // zeroes the scroll. Pictures loaded at startup are in place, while no tile or scroll position
    // carries over between tests. TiltAnglesDependOnlyOnTheCell calls this again part-way through
    // for the same reset.
    void SetUp() override {
        GameTest::SetUp();
        GameStartup();
        for (int r = 0; r < GRID_ROWS; r++) std::fill(levelTiles[r].begin(), levelTiles[r].end(), -1);
        scrollX = 0;
        scrollColumn = 0;
    }

    // Which tile's picture an image is: its id, 1000 for the cat, -1 otherwise.
    static int PictureOf(TImage image) {
        // Scans ids from 0 upward, so if two tile ids share one image the lower id is reported.
        if (image == catImage) return 1000;
        for (int id = 0; id < TILE_COUNT; id++)
            if (tileImages[id] == image) return id;
        return -1;
    }

    // Only image draws are kept, so the sky rectangle and the editor grid lines that DrawLevel
    // also draws never count toward the sizes the tests assert. SkyAndEditorGridComeFirst reads
    // the unfiltered log instead.
    static std::vector<HeadlessDraw> DrawLevelNow() {
        HeadlessClearDraws();
        DrawLevel();
        return DrawsWhere(HeadlessDraws(), [](const HeadlessDraw& d) { return d.kind == HeadlessDrawKind::Image; });
    }
};

TEST_F(LevelDrawTest, EachTileKindShowsItsPictureInPlayAndInTheEditor) {
    // Column 5, row 10 puts the cell at x = 32 * 5 = 160 and y = 178 + 32 * 10 = 498. spikeLift
    // depends on the column: here it is 11 + (365 + 17) % 5 = 11 + 2 = 13.
    const int col = 5, row = 10;
    const float x = 160, y = 178 + 320;
    const int spikeLift = 11 + (73 * col + 17) % 5;
    struct Case {
        // mode 1 is play and 0 the editor; touched and state are written to cellTouched and
        // cellState for the cell.
        int tile, touched, state, mode;
        int picture;  // -1: nothing drawn
        float dy;     // from the cell's top
        bool tilted;
    };
    // Each row pairs a tile and its cell flags with the one picture expected, or with none. For
    // example, tile 95 in play shows picture 94 lifted 18 px, while in the editor it shows itself
    // on the cell.
    const Case cases[] = {
        {14, 0, 0, 1, 8, 0, false},    {14, 0, 0, 0, 14, 0, false},  {15, 0, 0, 1, 16, 0, false},
        {27, 0, 0, 1, 11, 0, false},   {8, 0, 0, 1, 8, 0, false},    {57, 0, 0, 1, 52, 0, false},
        {57, 0, 0, 0, 57, 0, false},   {64, 0, 0, 1, 51, 0, false},  {64, 0, 0, 0, 64, 0, false},
        {81, 0, 0, 1, 80, 0, false},   {95, 0, 0, 1, 94, -18, false}, {95, 0, 0, 0, 95, 0, false},
        {94, 0, 0, 0, 94, -18, false}, {92, 0, 0, 1, 92, -(float)spikeLift, true},
        {92, 0, 0, 0, 92, -(float)spikeLift, false}, {40, 0, 0, 1, 40, -100, false},
        {41, 0, 0, 0, 41, -100, false}, {62, 0, 0, 1, -1, 0, false}, {62, 0, 0, 0, 62, 0, false},
        {93, 0, 0, 1, -1, 0, false},   {93, 0, 0, 0, 93, 0, false},  {25, 1, 0, 1, -1, 0, false},
        {25, 1, 0, 0, 25, 0, false},   {21, 0, 0, 1, 21, 0, true},   {21, 0, 0, 0, 21, 0, false},
        {21, 1, 0, 1, -1, 0, false},   {21, 2, 0, 1, 1000, -12, false}, {21, 2, 0, 0, -1, 0, false},
        {47, 0, 0, 1, 47, 0, true},    {47, 1, 0, 1, -1, 0, false},  {48, 1, 0, 0, -1, 0, false},
        {61, 0, 0, 1, -1, 0, false},   {61, 0, 1, 1, 49, 0, false},  {61, 0, 3, 1, 1000, -12, false},
        {61, 0, 0, 0, 61, 0, false},   {63, 0, 0, 1, -1, 0, false},  {63, 0, 0, 0, 63, 0, false},
        {63, 1, 0, 0, -1, 0, false},   {31, 0, 0, 0, 31, 0, false},  {31, 0, 0, 1, -1, 0, false},
        {36, 0, 0, 1, 36, 0, false},   {12, 0, 0, 1, 12, 0, false},
    };
    // Each case sets the cell, draws, and clears the cell again at the end, so no case sees the
    // previous case's tile or flags.
    for (const Case& c : cases) {
        levelTiles[row][col] = c.tile;
        cellTouched[row][col] = c.touched;
        cellState[row][col] = c.state;
        playMode = c.mode;
        std::vector<HeadlessDraw> draws = DrawLevelNow();
        std::string what = "tile " + std::to_string(c.tile) + " mode " + std::to_string(c.mode) +
                           " touched " + std::to_string(c.touched) + " state " + std::to_string(c.state);
        if (c.picture < 0) {
            EXPECT_TRUE(draws.empty()) << what;
        } else {
            ASSERT_EQ(draws.size(), 1u) << what;
            const HeadlessDraw& d = draws[0];
            EXPECT_EQ(PictureOf(d.image), c.picture) << what;
            // A tilted draw carries a handle at half the picture's width. The checked position is
            // therefore the draw point minus the handle, which must still land on the cell's
            // corner plus dy.
            if (c.tilted) {  // about the picture's centre
                EXPECT_EQ(d.handleX, (float)(ImageWidth(d.image) / 2)) << what;
                EXPECT_EQ(d.x - d.handleX, x) << what;
                EXPECT_EQ(d.y - d.handleY, y + c.dy) << what;
            } else {
                EXPECT_EQ(d.rotation, 0.0f) << what;
                EXPECT_EQ(d.x, x) << what;
                EXPECT_EQ(d.y, y + c.dy) << what;
            }
        }
        levelTiles[row][col] = -1;
        cellTouched[row][col] = cellState[row][col] = 0;
    }
}

TEST_F(LevelDrawTest, FlyerSpawnersShowInPlayOnlyWhileTheShipFliesUntilCrossed) {
    // In play a spawner is hidden until flightMode is set. It then shows its own picture until its
    // cell is marked touched. flightMode is put back to 0 because it is shared global state.
    playMode = 1;
    levelTiles[6][4] = TILE_FLYER_SPAWNER;
    EXPECT_TRUE(DrawLevelNow().empty());
    flightMode = 1;
    std::vector<HeadlessDraw> draws = DrawLevelNow();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(PictureOf(draws[0].image), TILE_FLYER_SPAWNER);
    cellTouched[6][4] = 1;
    EXPECT_TRUE(DrawLevelNow().empty());
    flightMode = 0;
}

TEST_F(LevelDrawTest, GatesAndPortalItemsShowWithinTheirReach) {
    // Collects the position of every draw that uses the gate picture, whether it came from a gate
    // tile or from a placed portal gate.
    auto gatesAt = [](const std::vector<HeadlessDraw>& draws) {
        std::vector<std::pair<float, float>> at;
        for (const HeadlessDraw& d : draws)
            if (d.image == tileImages[TILE_GATE]) at.push_back({d.x, d.y});
        return at;
    };
    // A gate tile stands 20 px above its cell in play; the editor shows the plain picture.
    levelTiles[9][10] = TILE_GATE;
    playMode = 1;
    std::vector<HeadlessDraw> draws = DrawLevelNow();
    ASSERT_EQ(gatesAt(draws).size(), 1u);
    // Column 10, row 9 gives x = 320 and y = 178 + 288, less the 20 px lift. The gate is drawn in
    // the tall view that starts at y 62.
    EXPECT_EQ(gatesAt(draws)[0], std::make_pair(320.0f, 178.0f + 288 - 20));
    EXPECT_EQ(draws.back().viewY, 62);
    playMode = 0;
    draws = DrawLevelNow();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].y, 178.0f + 288);
    EXPECT_EQ(draws[0].alpha, 1.0f);
    levelTiles[9][10] = -1;

    // Placed gates reach 64 px past the field on each side, portal items 32; play only.
    playMode = 1;
    // With scrollX = 320, columns 10 to 51 fill the 1344 px field (42 columns). Gates at columns 8
    // to 53 and items at 9 to 52 are then within reach, matching the table.
    scrollX = 32 * 10;
    struct Case {
        int column;
        bool gate, item;
    };
    const Case cases[] = {{8, true, false}, {9, true, true},   {51, true, true},
                          {52, true, true},  {53, true, false}, {54, false, false}};
    for (const Case& c : cases) {
        portalCellCount = 1;
        portalCellColumn[0] = c.column;
        portalCellRow[0] = 7;
        portalItemAlive[0] = 1;
        portalItemTaken[0] = 0;
        portalItemColumn[0] = c.column;
        portalItemRow[0] = 3;
        // An offset of 6.9 appears as 6 in both expected y values, so the offset is truncated
        // before drawing.
        columnOffsetY[c.column] = 6.9f;
        draws = DrawLevelNow();
        // x is the column's left edge relative to the scroll; column 8, for example, gives 256 -
        // 320 = -64.
        float x = (float)(32 * c.column - scrollX);
        std::vector<std::pair<float, float>> gates = gatesAt(draws);
        ASSERT_EQ(gates.size(), c.gate ? 1u : 0u) << c.column;
        if (c.gate) {
            EXPECT_EQ(gates[0], std::make_pair(x, 178.0f + 224 + 6 - 20)) << c.column;
        }
        std::vector<HeadlessDraw> items = DrawsWhere(draws, [](const HeadlessDraw& d) {
            return d.image == tileImages[TILE_POWER_UP];
        });
        ASSERT_EQ(items.size(), c.item ? 1u : 0u) << c.column;
        if (c.item) {
            EXPECT_EQ(items[0].x, x);
            EXPECT_EQ(items[0].y, 178.0f + 96 + 6);
            EXPECT_EQ(items[0].viewY, 62);
        }
        columnOffsetY[c.column] = 0;
    }
    // A taken item is not drawn, and the editor draws no placed gate even with the portal data
    // still set. The portal globals are cleared at the end.
    portalItemTaken[0] = 1;
    EXPECT_TRUE(DrawsWhere(DrawLevelNow(), [](const HeadlessDraw& d) {
                    return d.image == tileImages[TILE_POWER_UP];
                }).empty());
    playMode = 0;
    portalItemTaken[0] = 0;
    EXPECT_TRUE(gatesAt(DrawLevelNow()).empty());
    portalCellCount = 0;
    portalItemAlive[0] = 0;
}

TEST_F(LevelDrawTest, TiltAnglesDependOnlyOnTheCell) {
    playMode = 1;
    struct Case {
        int tile, col, row;
        float angle;
    };
    // h = 37 row + 73 col + 19 picks the angle
    const Case cases[] = {{21, 0, 0, 0.0f},    // h 19, mod 3 = 1
                          {21, 1, 1, -30.0f},  // h 129, mod 3 = 0
                          {21, 4, 0, 10.0f},   // h 311, mod 3 = 2
                          {47, 0, 0, 7.0f},    // h odd
                          {47, 1, 0, -7.0f}};  // h 92, even
    // Each case places a single tilted tile, checks its angle and its centred handle, then clears
    // the cell.
    for (const Case& c : cases) {
        levelTiles[c.row][c.col] = c.tile;
        std::vector<HeadlessDraw> draws = DrawLevelNow();
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].rotation, c.angle) << c.tile << " at " << c.col;
        EXPECT_EQ(draws[0].handleX, (float)(ImageWidth(tileImages[c.tile]) / 2));
        levelTiles[c.row][c.col] = -1;
    }
    // The handle and the rotation are put back.
    SetUp();
    playMode = 1;
    levelTiles[3][3] = 21;
    DrawLevelNow();
    levelTiles[3][3] = 6;
    std::vector<HeadlessDraw> after = DrawLevelNow();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].rotation, 0.0f);
    EXPECT_EQ(after[0].handleX, 0.0f);
    // The tilted pictures' own handles are back at their corners.
    for (int tile : {21, 47, 92}) {
        // DrawImage called straight after DrawLevel uses the picture's own settings, so any handle
        // or rotation left behind by the tilted draw would show up here.
        levelTiles[3][3] = tile;
        DrawLevelNow();
        HeadlessClearDraws();
        DrawImage(tileImages[tile], 0, 0, 0);
        ASSERT_EQ(HeadlessDraws().size(), 1u);
        EXPECT_EQ(HeadlessDraws()[0].handleX, 0.0f) << tile;
        EXPECT_EQ(HeadlessDraws()[0].handleY, 0.0f) << tile;
        EXPECT_EQ(HeadlessDraws()[0].rotation, 0.0f) << tile;
    }
}

TEST_F(LevelDrawTest, PassesRunInOrderOverTheirColumnRanges) {
    playMode = 1;
    for (int c = 0; c < columnCount; c++) {
        levelTiles[0][c] = 6;   // small
        levelTiles[1][c] = 36;  // large
    }
    // Scrolling to 32 * 20 + 13 = 653 makes column 20 the first visible one, drawn 13 px left of
    // the field at x = -13.
    scrollX = 32 * 20 + 13;
    std::vector<HeadlessDraw> draws = DrawLevelNow();
    std::vector<int> small, large;
    size_t lastSmall = 0, firstLarge = draws.size();
    for (size_t i = 0; i < draws.size(); i++) {
        const HeadlessDraw& d = draws[i];
        // Inverts the scroll: x + 13 is a multiple of 32 counted from column 20. A large picture
        // at x = -269, for example, gives -256 / 32 = -8, which is column 12.
        int column = (int)(d.x + 13) / 32 + 20;
        // Small tiles are drawn in the 1344 x 512 field view from y 178, and large ones in the
        // taller view from y 62. Every small draw must come before the first large one.
        if (PictureOf(d.image) == 6) {
            small.push_back(column);
            lastSmall = i;
            EXPECT_EQ(d.viewY, 178);
            EXPECT_EQ(d.viewH, 512);
            EXPECT_EQ(d.viewW, 1344);
        } else {
            large.push_back(column);
            firstLarge = std::min(firstLarge, i);
            EXPECT_EQ(d.viewY, 62);
            EXPECT_EQ(d.viewH, 628);
        }
    }
    EXPECT_LT(lastSmall, firstLarge);
    ASSERT_EQ(small.size(), 43u);  // the view and the partly visible column on the right
    EXPECT_EQ(small.front(), 20);
    EXPECT_EQ(small.back(), 62);
    ASSERT_EQ(large.size(), 51u);  // eight more on the left for wide pictures
    EXPECT_EQ(large.front(), 12);
    EXPECT_EQ(large.back(), 62);
    EXPECT_EQ(draws.front().x, -13.0f);
}

TEST_F(LevelDrawTest, AnimationsFollowTheClock) {
    playMode = 0;
    // In the editor, tile 33 swaps with 34 every 2000 ms. now / 2000 is even at 8000 and 12000 (4
    // and 6), showing 33, and odd at 10000 and 11999 (5), showing 34.
    levelTiles[0][0] = 33;
    struct Alternation {
        int now, picture;
    };
    for (Alternation a : {Alternation{8000, 33}, {9999, 33}, {10000, 34}, {11999, 34}, {12000, 33}}) {
        HeadlessSetTime(a.now);
        std::vector<HeadlessDraw> draws = DrawLevelNow();
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(PictureOf(draws[0].image), a.picture) << a.now;
    }

    levelTiles[0][0] = -1;
    playMode = 1;
    levelTiles[5][0] = 83;
    levelTiles[5][1] = 83;
    levelTiles[6][0] = 84;
    const int cycle[6] = {83, 84, 85, 86, 85, 84};
    for (int step = 0; step < 6; step++) {
        // The base 210 * 6 * 100 is a whole number of 1260 ms cycles, so step 0 starts the
        // sequence 83, 84, 85, 86, 85, 84 at its first frame.
        HeadlessSetTime(210 * 6 * 100 + 210 * step);
        std::vector<HeadlessDraw> draws = DrawLevelNow();
        ASSERT_EQ(draws.size(), 3u);
        for (const HeadlessDraw& d : draws) {
            // Each cell's frame is shifted one step per column and one more for row 6. At step 0,
            // the cell at row 5, column 1 and the cell at row 6, column 0 therefore both show 84.
            int column = (int)d.x / 32, rowOffset = d.y == 178 + 6 * 32 ? 1 : 0;
            EXPECT_EQ(PictureOf(d.image), cycle[(step + column + rowOffset) % 6]) << step;
        }
    }
    playMode = 0;  // the editor's water stands still
    std::vector<HeadlessDraw> still = DrawLevelNow();
    for (const HeadlessDraw& d : still) EXPECT_EQ(PictureOf(d.image), d.y == 178 + 6 * 32 ? 84 : 83);
}

TEST_F(LevelDrawTest, PowerUpsPulseEveryOneAndAHalfSeconds) {
    levelTiles[2][2] = 20;
    struct Pulse {
        int now;
        float alpha;
    };
    // Alpha follows a triangle over 1500 ms: 0.5 at 3000, rising 0.25 every 375 ms to 1.0 at 3750,
    // then falling back to 0.5 at 4500. Play and editor agree.
    for (Pulse p : {Pulse{3000, 0.5f}, {3375, 0.75f}, {3750, 1.0f}, {4125, 0.75f}, {4500, 0.5f}}) {
        for (int mode : {0, 1}) {
            playMode = mode;
            HeadlessSetTime(p.now);
            std::vector<HeadlessDraw> draws = DrawLevelNow();
            ASSERT_EQ(draws.size(), 1u);
            EXPECT_NEAR(draws[0].alpha, p.alpha, 1e-5) << p.now;
        }
    }
    // The alpha is put back for whatever is drawn next.
    SetAlpha(0.3f);
    DrawLevelNow();
    DrawRect(0, 0, 1, 1);
    EXPECT_EQ(HeadlessDraws().back().alpha, 1.0f);
    EXPECT_EQ(HeadlessDraws().back().viewW, 1366);
}

TEST_F(LevelDrawTest, HiddenBonusShowsOnlyFarBehindTheFurthestProgress) {
    playMode = 1;
    levelTiles[4][100] = 31;
    scrollX = 32 * 95;
    // furthestX / 32 is 123 here, which keeps the bonus at column 100 hidden. Raising it to 124 *
    // 32 makes the bonus show, in the field view from y 178.
    furthestX = 123 * 32 + 31;  // div 32 = 123: column 100 needs more than 123
    EXPECT_TRUE(DrawLevelNow().empty());
    furthestX = 124 * 32;
    std::vector<HeadlessDraw> draws = DrawLevelNow();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(PictureOf(draws[0].image), 31);
    EXPECT_EQ(draws[0].viewY, 178);
}

TEST_F(LevelDrawTest, PlayDrawsTheColumnOffsetAndTheEditorDoesNot) {
    levelTiles[10][3] = 6;
    columnOffsetY[3] = -12.7f;
    playMode = 1;
    // -12.7 is drawn as -12, so the offset is truncated toward zero before it is added.
    EXPECT_EQ(DrawLevelNow()[0].y, 178 + 320 - 12);
    playMode = 0;
    EXPECT_EQ(DrawLevelNow()[0].y, 178 + 320);
}

TEST_F(LevelDrawTest, SkyAndEditorGridComeFirst) {
    playMode = 0;
    HeadlessClearDraws();
    DrawLevel();
    // Reads the unfiltered log: the sky rectangle first, then 44 vertical lines of the field's 512
    // px height starting at draws[1], then 17 horizontal lines across its 1344 px width.
    const std::vector<HeadlessDraw>& draws = HeadlessDraws();
    ASSERT_GE(draws.size(), 1u + 44 + 17);
    EXPECT_EQ(draws[0].kind, HeadlessDrawKind::Rect);
    EXPECT_EQ(draws[0].x, 0.0f);
    EXPECT_EQ(draws[0].y, 62.0f);
    EXPECT_EQ(draws[0].w, 1344.0f);
    EXPECT_EQ(draws[0].h, 628.0f);
    EXPECT_EQ(draws[1].r, 22);
    EXPECT_EQ(draws[1].h, 512.0f);
    EXPECT_EQ(draws[44].h, 512.0f);   // the last of the 44 column lines
    EXPECT_EQ(draws[45].w, 1344.0f);  // the first of the 17 row lines
}

}  // namespace
