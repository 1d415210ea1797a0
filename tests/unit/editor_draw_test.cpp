/*
 * Checks the editor's drawing routines against the headless renderer's record of draw calls: the
 * tile palette, single tile icons, the player's body and foot boxes, the probe outlines, the spike
 * boxes, and the queries ProbeRowNear and IsEditorCrouching. Each test sets shared game globals
 * such as time, tiles, scroll, form and held keys. It then clears the record, calls one routine
 * and compares the recorded rectangles, images and text by position, size and colour. Tests read
 * the record before calling StateAfter, because that helper appends a draw of its own.
 */
#include <string>

#include "game/editor.h"
#include "game/images.h"
#include "game/level_grid.h"
#include "game/player.h"
#include "game_fixture.h"

namespace {

// Tile ids whose palette number is drawn in the pulsing yellow; every other number is dark grey.
const int HIGHLIGHTED[] = {14, 15, 17, 20, 21, 22, 25, 27, 31, 32, 47, 57, 61, 62, 64, 73, 81};

// Linear search over the short table; returns false for any id not listed, including ids outside
// 0..101.
bool IsHighlighted(int id) {
    for (int v : HIGHLIGHTED)
        if (v == id) return true;
    return false;
}

// A loaded game in the editor over an empty 64-column grid, the player standing in power form 0.
class EditorDrawTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        HeadlessSetTime(20000);
        GameStartup();
        columnCount = INITIAL_COLUMNS;  // level 1 made it long; a short grid shows its end
        // Reallocated after columnCount is lowered, so the tile arrays match the short grid.
        AllocateLevelGrid();
        // The per-column arrays are resized to the same 64 entries and zeroed, so no column keeps
        // data from the loaded level.
        columnShift.assign(INITIAL_COLUMNS, 0);
        columnOffsetY.assign(INITIAL_COLUMNS, 0.0f);
        columnHasStep.assign(INITIAL_COLUMNS, 0);
        playMode = 0;
        SetForm(0);
    }

    // Form 0 uses the base frames, form 1 its own, and any other value falls to the form 2 frames;
    // both facing directions are switched together with powerLevel.
    static void SetForm(int form) {
        powerLevel = form;
        playerFramesR = form == 0 ? &baseFramesR : form == 1 ? &form1FramesR : &form2FramesR;
        playerFramesL = form == 0 ? &baseFramesL : form == 1 ? &form1FramesL : &form2FramesL;
    }
    // Filters by exact float size, so a box is picked out only if the routine drew it at exactly w
    // by h.
    static std::vector<HeadlessDraw> Rects(const std::vector<HeadlessDraw>& draws, float w, float h) {
        return DrawsWhere(draws, [&](const HeadlessDraw& d) {
            return d.kind == HeadlessDrawKind::Rect && d.w == w && d.h == h;
        });
    }
    // The drawing state a routine left behind, read from one probe rectangle.
    static HeadlessDraw StateAfter() {
        // The probe is appended to the record, so any draws to be checked must be copied out
        // before this call.
        DrawRect(0, 0, 1, 1);
        return HeadlessDraws().back();
    }
    static void ExpectRect(const HeadlessDraw& d, float x, float y, float w, float h) {
        EXPECT_EQ(d.kind, HeadlessDrawKind::Rect);
        EXPECT_EQ(d.x, x);
        EXPECT_EQ(d.y, y);
        EXPECT_EQ(d.w, w);
        EXPECT_EQ(d.h, h);
    }
    static void ExpectColour(const HeadlessDraw& d, int r, int g, int b, float alpha) {
        EXPECT_EQ(d.r, r);
        EXPECT_EQ(d.g, g);
        EXPECT_EQ(d.b, b);
        EXPECT_FLOAT_EQ(d.alpha, alpha);
    }
};

// The cases trace a wave about 217 that peaks at 254 a quarter into a 1333 ms cycle and dips to
// 180 at three quarters; selecting tile 96 checks the one cell in the side column.
TEST_F(EditorDrawTest, PaletteDrawsEveryCellInOrderWithThePulsingNumbers) {
    selectedTile = 96;
    struct Case {
        int msIntoCycle, pulse;
    } cases[] = {{0, 217}, {333, 254}, {666, 217}, {1000, 180}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.msIntoCycle) + " ms into the cycle");
        // Thirty whole cycles are added so the phase equals msIntoCycle.
        HeadlessSetTime(1333 * 30 + c.msIntoCycle);
        HeadlessClearDraws();
        DrawTilePalette();
        std::vector<HeadlessDraw> draws = HeadlessDraws();
        // One background panel, then four draws for each of the 102 tiles: border, black inner
        // box, icon, number.
        ASSERT_EQ(draws.size(), 1u + 4u * 102u);
        // The palette panel spans the full 768 px height and the first 318 px of the width.
        ExpectRect(draws[0], 0, 0, 318, 768);
        ExpectColour(draws[0], 34, 34, 46, 1);
        for (int id = 0; id < 102; id++) {
            SCOPED_TRACE("id " + std::to_string(id));
            // Ids 0..95 fill a 6-wide grid from (6, 5) on a 44 px by 46 px pitch, and 96..101
            // stack in a column at x 270; id 23 lands at (6 + 44*5, 5 + 46*3) = (226, 143).
            float cx = (float)(id < 96 ? 6 + 44 * (id % 6) : 270);
            float cy = (float)(id < 96 ? 5 + 46 * (id / 6) : 5 + 46 * (id - 96));
            const HeadlessDraw* cell = &draws[1 + 4 * id];
            ExpectRect(cell[0], cx, cy, 42, 44);
            // The selected tile's border is yellow, all others grey.
            if (id == 96)
                ExpectColour(cell[0], 250, 220, 80, 1);
            else
                ExpectColour(cell[0], 90, 90, 110, 1);
            // The black box is inset 1 px on every side of the border.
            ExpectRect(cell[1], cx + 1, cy + 1, 40, 42);
            ExpectColour(cell[1], 0, 0, 0, 1);
            // The icon is the tile's own image, drawn 32x32 at (+5, +2) in white so it is not
            // tinted.
            EXPECT_EQ(cell[2].kind, HeadlessDrawKind::ImageRect);
            EXPECT_EQ(cell[2].image, tileImages[id]);
            EXPECT_EQ(cell[2].x, cx + 5);
            EXPECT_EQ(cell[2].y, cy + 2);
            EXPECT_EQ(cell[2].w, 32);
            EXPECT_EQ(cell[2].h, 32);
            ExpectColour(cell[2], 255, 255, 255, 1);
            // The number is the id as text at (+4, +32) in the small font.
            EXPECT_EQ(cell[3].kind, HeadlessDrawKind::Text);
            EXPECT_EQ(cell[3].text, std::to_string(id));
            EXPECT_EQ(cell[3].x, cx + 4);
            EXPECT_EQ(cell[3].y, cy + 32);
            EXPECT_EQ(cell[3].font, fontSmall);
            if (IsHighlighted(id))
                ExpectColour(cell[3], c.pulse, c.pulse, 0, 1);
            else
                ExpectColour(cell[3], 50, 50, 50, 1);
        }
        EXPECT_EQ(StateAfter().font, nullptr);  // back to the built-in font
    }
}

// With fontSmall cleared, each digit becomes one glyph-atlas draw instead of a Text draw.
TEST_F(EditorDrawTest, WithoutTheSmallFontNumbersComeFromTheGlyphAtlas) {
    fontSmall = nullptr;
    HeadlessSetTime(1333 * 30 + 333);
    HeadlessClearDraws();
    DrawTilePalette();
    std::vector<HeadlessDraw> draws = HeadlessDraws();
    EXPECT_TRUE(DrawsWhere(draws, [](const HeadlessDraw& d) { return d.kind == HeadlessDrawKind::Text; }).empty());
    std::vector<HeadlessDraw> glyphs =
        DrawsWhere(draws, [](const HeadlessDraw& d) { return d.image == glyphAtlas; });
    // Ids 0..9 give one glyph each, 10..99 two, and 100 and 101 three: 10 + 180 + 6 = 196.
    ASSERT_EQ(glyphs.size(), 10u + 2u * 90u + 3u * 2u);
    // "101" is the last number drawn, at (274, 267), one glyph every 14 px.
    const HeadlessDraw* last = &glyphs[glyphs.size() - 3];
    const char digits[] = "101";
    for (int i = 0; i < 3; i++) {
        // Each glyph's frame is the digit's character code.
        EXPECT_EQ(last[i].frame, digits[i]);
        EXPECT_EQ(last[i].x, 274.0f + 14.0f * (float)i);
        EXPECT_EQ(last[i].y, 267.0f);
        ExpectColour(last[i], 50, 50, 50, 1);
    }
    // "81" pulses in the glyph atlas too: its cell is at (138, 603).
    std::vector<HeadlessDraw> eightyOne = DrawsWhere(glyphs, [](const HeadlessDraw& d) {
        // Its number sits at (138 + 4, 603 + 32) = (142, 635), with the second digit 14 px right
        // at 156.
        return d.y == 635.0f && (d.x == 142.0f || d.x == 156.0f);
    });
    ASSERT_EQ(eightyOne.size(), 2u);
    // 333 ms into the cycle is the peak, 254.
    ExpectColour(eightyOne[0], 254, 254, 0, 1);

    // Without the atlas as well, only the three box and icon draws per cell remain.
    glyphAtlas = nullptr;
    HeadlessClearDraws();
    DrawTilePalette();
    EXPECT_EQ(HeadlessDraws().size(), 1u + 3u * 102u);  // numbers left out, cells still drawn
}

TEST_F(EditorDrawTest, TileIconOutsideTheTileRangeDrawsNothingAndKeepsTheState) {
    // Valid ids are 0..101, so -1 and 102 test both ends of the range.
    for (int id : {-1, 102}) {
        // A distinctive colour and alpha are set first, so any change the routine made would show
        // in the probe.
        SetColor(1, 2, 3);
        SetAlpha(0.5f);
        HeadlessClearDraws();
        DrawTileIcon(id, 40, 50);
        EXPECT_TRUE(HeadlessDraws().empty()) << id;
        ExpectColour(StateAfter(), 1, 2, 3, 0.5f);
    }
}

TEST_F(EditorDrawTest, BodyBoxesFollowThePowerFormAndTheCrouch) {
    // The expected boxes are placed from this frame's width, so it is pinned at 84 px first.
    ASSERT_EQ(ImageWidth(baseFramesR[0]), 84);
    // Feet line: 178 + 364 + trunc(2.7) - 10 + trunc(1.6) = 535; the picture's left edge 641.
    playerY = 2.7f;
    fallDistance = 1.6f;
    jumpHeight = 10;
    struct Case {
        int form, crouch;
        float top;  // 0: the fixed boxes of form 0
    } cases[] = {
        {0, 0, 0}, {0, 1, 0},  // form 0 can't crouch
        {1, 0, 535 - 152 + 33}, {1, 1, 535 - 152 + 70},
        {2, 0, 535 - 152 + 28}, {2, 1, 535 - 152 + 57},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("form " + std::to_string(c.form) + (c.crouch ? " crouching" : " standing"));
        // Form 0 always gets the same fixed boxes; forms 1 and 2 move their top by form and
        // crouch, while the bottoms stay at 532 for the body and 530 for the side strips.
        SetForm(c.form);
        // Key 83 is S, one of the crouch keys.
        HeadlessSetKeyDown(83, c.crouch);
        SetRotation(25);  // as the tilted player picture may leave it
        HeadlessClearDraws();
        DrawEditorHitboxes();
        std::vector<HeadlessDraw> draws = HeadlessDraws();
        ASSERT_GE(draws.size(), 4u);
        if (c.top == 0) {
            ExpectRect(draws[0], 659, 465, 48, 67);
            ExpectRect(draws[1], 655, 475, 4, 55);
            ExpectRect(draws[2], 707, 475, 4, 55);
        } else {
            ExpectRect(draws[0], 659, c.top, 48, 532 - c.top);
            ExpectRect(draws[1], 655, c.top, 4, 530 - c.top);
            ExpectRect(draws[2], 707, c.top, 4, 530 - c.top);
        }
        // The body box and both side strips are translucent white at 0.2.
        for (int i = 0; i < 3; i++) ExpectColour(draws[i], 255, 255, 255, 0.2f);
        // Exactly one 28x20 foot box, red at 0.25, at the same spot in every form and crouch.
        std::vector<HeadlessDraw> foot = Rects(draws, 28, 20);
        ASSERT_EQ(foot.size(), 1u);
        ExpectRect(foot[0], 669, 513, 28, 20);
        ExpectColour(foot[0], 255, 45, 45, 0.25f);
        // Every draw is unrotated despite the rotation of 25 set beforehand.
        for (const HeadlessDraw& d : draws) EXPECT_EQ(d.rotation, 0.0f);
        HeadlessDraw after = StateAfter();
        // The routine leaves opaque white and no rotation for whatever draws next.
        ExpectColour(after, 255, 255, 255, 1);
        EXPECT_EQ(after.rotation, 0.0f);
    }
}

TEST_F(EditorDrawTest, ProbeOutlinesMarkTheSolidCellNearestTheFeetOnEachSide) {
    // Centre at world x 683: the probes look at world x 653 (column 20) and 713 (column 22).
    playerY = 0.5f;  // feet at 542.5
    // Rows start at screen y 178 + 32 * row, so row 11 is at 530 and row 12 at 562.
    levelTiles[11][20] = 1;   // top 530, 12.5 above the feet
    levelTiles[12][20] = 1;   // top 562, 19.5 below
    levelTiles[11][22] = 96;  // decoration: the nearer top, but looked through
    levelTiles[12][22] = 1;
    HeadlessClearDraws();
    DrawEditorHitboxes();
    struct Outline {
        int r, g, b;
        float x, y;
    } outlines[] = {{255, 230, 80, 640, 530}, {80, 220, 255, 704, 562}};
    for (const Outline& o : outlines) {
        std::vector<HeadlessDraw> bars = DrawsWhere(HeadlessDraws(), [&](const HeadlessDraw& d) {
            return d.kind == HeadlessDrawKind::Rect && d.r == o.r && d.g == o.g && d.b == o.b;
        });
        ASSERT_EQ(bars.size(), 4u) << o.x;
        // Each outline is four 2 px bars around a 32 px cell: top, bottom, left, right, in that
        // order.
        ExpectRect(bars[0], o.x, o.y, 32, 2);
        ExpectRect(bars[1], o.x, o.y + 30, 32, 2);
        ExpectRect(bars[2], o.x, o.y, 2, 32);
        ExpectRect(bars[3], o.x + 30, o.y, 2, 32);
        for (const HeadlessDraw& d : bars) EXPECT_FLOAT_EQ(d.alpha, 0.55f);
    }

    // Columns past the grid's end are not outlined.
    scrollX = 32 * 64 - 683 + 10;
    HeadlessClearDraws();
    DrawEditorHitboxes();
    // The left probe is still outlined with no solid tile in its column, so the outline does not
    // need one.
    EXPECT_EQ(Rects(HeadlessDraws(), 32, 2).size(), 2u);  // only the left probe, at column 63
}

TEST_F(EditorDrawTest, SpikeBoxesCoverTheColumnsAroundTheFootBox) {
    // The foot box starts at world x scrollX + 669.
    for (int c = 25; c <= 35; c++) levelTiles[14][c] = TILE_SPIKES;
    // Tile 92 gets a spike box of its own, while tile 14 in column 30 never does.
    levelTiles[3][29] = 92;
    levelTiles[3][30] = 14;
    struct Case {
        int scroll, first, last;
    } cases[] = {
        {964 - 669, 29, 32},  // foot box from x 964: columns 30..31, one more each side
        {954 - 669, 28, 31},  // from x 954: columns 29..30
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("scroll " + std::to_string(c.scroll));
        scrollX = c.scroll;
        HeadlessClearDraws();
        DrawEditorHitboxes();
        std::vector<HeadlessDraw> boxes = Rects(HeadlessDraws(), 22, 23);
        std::vector<std::pair<float, float>> expected;
        // Boxes come column by column, and within column 29 the row 3 box precedes the row 14 box.
        for (int col = c.first; col <= c.last; col++) {
            if (col == 29) expected.push_back({(float)(32 * 29 - c.scroll + 5), 178 + 32 * 3});
            // Each box is 22x23, 5 px in from the column's left edge, at the row's top.
            expected.push_back({(float)(32 * col - c.scroll + 5), 178 + 32 * 14});
        }
        ASSERT_EQ(boxes.size(), expected.size());
        for (size_t i = 0; i < boxes.size(); i++) {
            EXPECT_EQ(boxes[i].x, expected[i].first) << i;
            EXPECT_EQ(boxes[i].y, expected[i].second) << i;
            ExpectColour(boxes[i], 255, 45, 45, 0.32f);
        }
    }
}

TEST_F(EditorDrawTest, ProbeRowNearPicksTheNearestSolidTopOrTheRowOfY) {
    // World x 167 lies in column 5, whose cells start at screen y 178 + 32 * row.
    const int X = 32 * 5 + 7;  // column 5
    struct Case {
        std::vector<std::pair<int, int>> tiles;  // row, id
        int worldX;
        float y;
        int row;
    } cases[] = {
        {{{10, 14}, {12, 14}}, X, 178 + 352, 10},  // equally near: the upper row
        {{{4, 1}, {5, 1}}, X, 330, 5},
        {{}, X, 178 + 352 + 5, 11},
        {{}, X, 178 + 224 + 25, 7},  // truncated, not rounded
        {{}, X, 100, 0},
        {{}, X, 178 + 600, 15},
        {{}, X, 177.5f, 0},
        {{{5, 1}}, X, 338 - 48, 5},      // top 48 px below y
        {{{5, 1}}, X, 289.9f, 3},        // just further
        {{{5, 1}}, X, 338 + 32, 5},      // top 32 px above y
        {{{5, 1}}, X, 370.5f, 6},
        {{{12, 97}}, X, 178 + 362, 12},
        {{}, -1, 400, -1},
        {{}, 32 * 64, 400, -1},
        {{{12, 23}}, 32 * 64 - 1, 178 + 362, 12},  // the grid's last column
    };
    for (const Case& c : cases) {
        // The grid is rebuilt for each case so earlier tiles don't remain.
        AllocateLevelGrid();
        for (auto [row, id] : c.tiles) levelTiles[row][c.worldX / 32] = id;
        EXPECT_EQ(ProbeRowNear(c.worldX, c.y), c.row) << "x " << c.worldX << " y " << c.y;
    }
    // Tiles the probe looks through, each alone in row 12 below y in row 11.
    for (int id : {12, 87, 83, 84, 85, 86, 90, 91, 93, 94, 96, 98, 99, 100, 101}) {
        AllocateLevelGrid();
        levelTiles[12][5] = id;
        EXPECT_EQ(ProbeRowNear(X, 178 + 362), 11) << id;
    }
}

// Crouching needs all of: editor mode, form 1 or 2, no dying, falling or warping, and one of S
// (83), Down (40) or keypad 2 (98) held; key 87 doesn't count.
TEST_F(EditorDrawTest, EditorCrouchNeedsTheEditorARaisedFormAndFirmFooting) {
    struct Case {
        const char* what;
        int mode, form, dying, falling, warping, key, crouching;
    } cases[] = {
        {"S in form 1", 0, 1, 0, 0, 0, 83, 1},   {"Down in form 2", 0, 2, 0, 0, 0, 40, 1},
        {"keypad 2", 0, 1, 0, 0, 0, 98, 1},      {"no key", 0, 1, 0, 0, 0, 0, 0},
        {"another key", 0, 1, 0, 0, 0, 87, 0},   {"form 0", 0, 0, 0, 0, 0, 83, 0},
        {"in play", 1, 1, 0, 0, 0, 83, 0},       {"dying", 0, 1, 1, 0, 0, 83, 0},
        {"falling", 0, 1, 0, 1, 0, 83, 0},       {"warping", 0, 1, 0, 0, 1, 83, 0},
    };
    for (const Case& c : cases) {
        playMode = c.mode;
        powerLevel = c.form;
        dying = c.dying;
        falling = c.falling;
        warping = c.warping;
        // All four keys are set every case, so a key from the previous case doesn't stay held.
        for (int key : {83, 40, 98, 87}) HeadlessSetKeyDown(key, key == c.key);
        EXPECT_EQ(IsEditorCrouching(), c.crouching) << c.what;
    }
}

}  // namespace
