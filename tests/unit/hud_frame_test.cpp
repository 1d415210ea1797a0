/*
 * Checks the drawing of a whole frame: the HUD scores and counters, the minimap, the start and
 * editor texts, the death screen layering, and the draw state DrawFrame leaves behind. Every check
 * reads the headless draw log. Frame() clears the log, runs DrawFrame and returns the draws,
 * GlyphRun looks for a text placed glyph by glyph, and ImagesOf keeps the draws of one image.
 * SetUp starts the game at time 20000, and the timed texts count from startTime, 200 ms later.
 */
#include <fstream>

#include "game/frame.h"
#include "game/gates.h"
#include "game/hidden.h"
#include "game/hud.h"
#include "game/images.h"
#include "game/level_files.h"
#include "game/level_grid.h"
#include "game/pickups.h"
#include "game/player.h"
#include "game/run_reset.h"
#include "game/ship.h"
#include "game/score.h"
#include "game_fixture.h"
#include "platform/internal.h"

namespace {

class HudFrameTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // GameStartup runs at a fixed time so that the timed texts have known deadlines.
        HeadlessSetTime(20000);
        GameStartup();
        startTime = 20000 + 200;  // the splash pause
    }

    static std::vector<HeadlessDraw> Frame() {
        HeadlessClearDraws();
        DrawFrame();
        return HeadlessDraws();
    }
    // The glyphs drawn for a text starting at x, y, or empty when it isn't there whole.
    static std::vector<HeadlessDraw> GlyphRun(const std::vector<HeadlessDraw>& draws,
                                             const std::string& text, float x, float y) {
        // Each character must be drawn as its own glyph at x + 14 * i on line y. Spaces draw
        // nothing but still take their 14 px. The first matching draw is used, and one missing
        // glyph makes the whole run empty.
        std::vector<HeadlessDraw> run;
        for (size_t i = 0; i < text.size(); i++) {
            if (text[i] == ' ') continue;
            bool found = false;
            for (const HeadlessDraw& d : draws) {
                if (d.image == glyphAtlas && d.frame == (unsigned char)text[i] &&
                    d.x == x + 14.0f * (float)i && d.y == y) {
                    run.push_back(d);
                    found = true;
                    break;
                }
            }
            if (!found) return {};
        }
        return run;
    }
    static std::vector<HeadlessDraw> ImagesOf(const std::vector<HeadlessDraw>& draws, TImage image) {
        return DrawsWhere(draws, [&](const HeadlessDraw& d) { return d.image == image; });
    }

    int startTime = 0;
};

TEST_F(HudFrameTest, GlyphTextAdvances14PixelsAndSkipsCodesOutsideTheAtlas) {
    HeadlessClearDraws();
    // Tab and byte 0xE9 are outside the atlas, so they draw nothing but still advance: B lands at
    // 100 + 2 * 14 = 128 and C at 156.
    DrawGlyphText("A\tB\xe9" "C", 100, 50);
    const std::vector<HeadlessDraw>& d = HeadlessDraws();
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0].frame, 'A');
    EXPECT_EQ(d[0].x, 100.0f);
    EXPECT_EQ(d[1].frame, 'B');
    EXPECT_EQ(d[1].x, 128.0f);
    EXPECT_EQ(d[2].frame, 'C');
    EXPECT_EQ(d[2].x, 156.0f);
    EXPECT_EQ(GlyphTextWidth("ABC"), 42);
    // ScoreDigits pads with zeros to six digits and leaves longer numbers whole.
    EXPECT_EQ(ScoreDigits(42), "000042");
    EXPECT_EQ(ScoreDigits(1234567), "1234567");
    EXPECT_EQ(ScoreDigits(0), "000000");
}

TEST_F(HudFrameTest, ScoresStandUnderTheirCaptions) {
    score = 42;
    bestScore = 1234567;
    std::vector<HeadlessDraw> draws = Frame();
    std::vector<HeadlessDraw> p1 = GlyphRun(draws, "1P", 1047, 10);
    ASSERT_EQ(p1.size(), 2u);
    // Frame 49 is the character code of '1', and the caption is drawn in 255, 75, 85.
    EXPECT_EQ(p1[0].frame, 49);
    EXPECT_EQ(p1[0].r, 255);
    EXPECT_EQ(p1[0].g, 75);
    EXPECT_EQ(p1[0].b, 85);
    // "HIGH SCORE" gives nine glyphs because its space draws none.
    ASSERT_EQ(GlyphRun(draws, "HIGH SCORE", 1171, 10).size(), 9u);
    std::vector<HeadlessDraw> own = GlyphRun(draws, "000042", 1019, 33);
    ASSERT_EQ(own.size(), 6u);
    EXPECT_EQ(own[0].r, 255);
    EXPECT_EQ(own[0].g, 255);
    // The best score is centred on x 1241: its seven glyphs span 98 px, so it starts 49 px to the
    // left.
    EXPECT_EQ(GlyphRun(draws, "1234567", 1241 - 49, 33).size(), 7u);
}

TEST_F(HudFrameTest, LivesMeterAndChicoryCount) {
    struct Case {
        int lives, trips, chicory;
        std::vector<float> lifeX;
        int filled;
        std::string count;
    };
    // In these cases one life icon fewer than lives is drawn, 43 px apart from x 12. The meter
    // fills hiddenTripCount mod 5 of its five slots: 7 gives 2, 5 gives 0 and 4 gives 4.
    const Case cases[] = {{3, 7, 5, {12, 55}, 2, "005"},
                          {1, 5, 1234, {}, 0, "1234"},
                          {7, 4, 40, {12, 55, 98, 141, 184, 227}, 4, "040"}};
    for (const Case& c : cases) {
        lives = c.lives;
        hiddenTripCount = c.trips;
        chicoryCount = c.chicory;
        std::vector<HeadlessDraw> draws = Frame();
        std::vector<HeadlessDraw> icons = ImagesOf(draws, livesImage);
        ASSERT_EQ(icons.size(), c.lifeX.size()) << c.lives;
        for (size_t i = 0; i < icons.size(); i++) {
            EXPECT_EQ(icons[i].x, c.lifeX[i]);
            EXPECT_EQ(icons[i].y, 8.0f);
        }
        std::vector<HeadlessDraw> full = ImagesOf(draws, tileImages[49]);
        std::vector<HeadlessDraw> empty = ImagesOf(draws, meterEmptyImage);
        ASSERT_EQ((int)full.size(), c.filled);
        ASSERT_EQ((int)empty.size(), 5 - c.filled);
        // The slots stand 41 px apart, each stretched to 36 x 33, with the filled ones first.
        const float slots[5] = {241, 282, 323, 364, 405};
        for (int i = 0; i < 5; i++) {
            const HeadlessDraw& d = i < c.filled ? full[i] : empty[i - c.filled];
            EXPECT_EQ(d.kind, HeadlessDrawKind::ImageRect);
            EXPECT_EQ(d.x, slots[i]);
            EXPECT_EQ(d.y, 9.0f);
            EXPECT_EQ(d.w, 36.0f);
            EXPECT_EQ(d.h, 33.0f);
        }
        std::vector<HeadlessDraw> head = DrawsWhere(draws, [](const HeadlessDraw& d) {
            return d.image == tileImages[21] && d.kind == HeadlessDrawKind::ImageRect;
        });
        ASSERT_EQ(head.size(), 1u);
        EXPECT_EQ(head[0].x, 464.0f);
        EXPECT_EQ(head[0].w, 16.0f);
        EXPECT_EQ(head[0].h, 32.0f);
        // The count is centred on x 515. "005" spans 42 px, so it starts at 515 - 21 = 494, and
        // "1234" is shown unpadded.
        EXPECT_EQ(GlyphRun(draws, c.count, 515.0f - 7.0f * (float)c.count.size(), 17).size(),
                  c.count.size())
            << c.count;
    }
}

TEST_F(HudFrameTest, MinimapFollowsTheViewAcrossLevelOne) {
    // At the start the map shows from its left end and the marker sits at its left edge.
    scrollX = -683;  // focus 0
    std::vector<HeadlessDraw> draws = Frame();
    std::vector<HeadlessDraw> map = ImagesOf(draws, minimapImage);
    std::vector<HeadlessDraw> marker = ImagesOf(draws, minimapMarkerImage);
    ASSERT_EQ(map.size(), 1u);
    ASSERT_EQ(marker.size(), 1u);
    // The map is drawn clipped to a 1326 x 19 window at 20, 747.
    EXPECT_EQ(map[0].x, 20.0f);
    EXPECT_EQ(map[0].y, 747.0f);
    EXPECT_EQ(map[0].viewX, 20);
    EXPECT_EQ(map[0].viewY, 747);
    EXPECT_EQ(map[0].viewW, 1326);
    EXPECT_EQ(map[0].viewH, 19);
    EXPECT_EQ(marker[0].x, 21.0f);
    EXPECT_EQ(marker[0].y, 747.0f + 11 - 12 - 11);  // feet in row 11
    // The marker is clipped to the 35 px strip that starts at y 732.
    EXPECT_EQ(marker[0].viewY, 732);
    EXPECT_EQ(marker[0].viewH, 35);

    // At this scroll the map is shifted left by 2172 - 1326 = 846, and the marker's right edge, at
    // x + 25, meets the window's right edge at 1346.
    scrollX = 58784;
    draws = Frame();
    map = ImagesOf(draws, minimapImage);
    marker = ImagesOf(draws, minimapMarkerImage);
    EXPECT_EQ(map[0].x, 20.0f - (2172 - 1326));
    EXPECT_EQ(marker[0].x + 25, 1346.0f);

    std::vector<HeadlessDraw> strip = DrawsWhere(draws, [](const HeadlessDraw& d) {
        return d.kind == HeadlessDrawKind::Rect && d.x == 15 && d.y == 732 && d.h == 35;
    });
    ASSERT_EQ(strip.size(), 1u);
    // The backing strip reaches 5 px beyond the window on each side, from 15 to 1351, giving width
    // 1336, in black at 0.82 alpha.
    EXPECT_EQ(strip[0].w, 1336.0f);
    EXPECT_NEAR(strip[0].alpha, 0.82f, 1e-6);
    EXPECT_EQ(strip[0].r, 0);

    // Only level one draws a minimap.
    levelNumber = 2;
    EXPECT_TRUE(ImagesOf(Frame(), minimapImage).empty());
}

TEST_F(HudFrameTest, InFlightTheMinimapMarkerFollowsTheShipsCentre) {
    flightMode = 1;
    // A finished landing holds the ship's screen x at its target: 300, centre 417.
    landing = 1;
    landingStart = TickMilliseconds() - 100000;
    landingStartShipX = landingTargetShipX = 300;
    ASSERT_EQ(ShipScreenX(), 300);
    shipY = 178 + 32 * 5;  // centre 32.5 px lower: row 6
    struct Case {
        int scroll;
        float mapX, markerX;
    };
    // Focus 5878 (a tenth of the level): u 217.08, the map unscrolled, the marker at
    // 217 - 12 + 33. Focus 29392 (half): u 1085.5, the map scrolled by 422.5 so the marker
    // stands at the window's middle, 663 - 12 + 33.
    const Case cases[] = {{5878 - 417, 20, 238}, {29392 - 417, 20 - 422, 684}};
    for (const Case& c : cases) {
        scrollX = c.scroll;
        HeadlessClearDraws();
        DrawMinimap();
        std::vector<HeadlessDraw> map = ImagesOf(HeadlessDraws(), minimapImage);
        std::vector<HeadlessDraw> marker = ImagesOf(HeadlessDraws(), minimapMarkerImage);
        ASSERT_EQ(map.size(), 1u);
        ASSERT_EQ(marker.size(), 1u);
        EXPECT_EQ(map[0].x, c.mapX) << c.scroll;
        EXPECT_EQ(marker[0].x, c.markerX) << c.scroll;
        EXPECT_EQ(marker[0].y, 747.0f + 6 - 12 - 11) << c.scroll;
    }
    landing = 0;
    flightMode = 0;
}

TEST_F(HudFrameTest, StartHintsDisappearAtTheirDeadline) {
    const std::string intro = INTRO_HINT, keys = LEVEL_KEYS_HINT;
    // At 9999 ms after startTime both start hints show, the intro with red 230; at 10000 ms both
    // are gone.
    HeadlessSetTime(startTime + 9999);
    std::vector<HeadlessDraw> draws = Frame();
    std::vector<HeadlessDraw> introRun = GlyphRun(draws, intro, 431, 116);
    ASSERT_FALSE(introRun.empty());
    EXPECT_EQ(introRun[0].r, 230);
    EXPECT_FALSE(GlyphRun(draws, keys, 291, 697).empty());
    HeadlessSetTime(startTime + 10000);
    draws = Frame();
    EXPECT_TRUE(GlyphRun(draws, intro, 431, 116).empty());
    EXPECT_TRUE(GlyphRun(draws, keys, 291, 697).empty());

    // Level two shows its own hint, which is hidden while dying.
    levelNumber = 2;
    EXPECT_FALSE(GlyphRun(Frame(), LEVEL_TWO_HINT, 459, 697).empty());
    dying = 1;
    EXPECT_TRUE(GlyphRun(Frame(), LEVEL_TWO_HINT, 459, 697).empty());
}

TEST_F(HudFrameTest, EditorShowsItsKeyLineTheSaveConfirmationAndTheTestMark) {
    // The editor shows its key line but no HUD; the save text and the "I" mark wait for a save and
    // for godMode.
    playMode = 0;
    std::vector<HeadlessDraw> draws = Frame();
    EXPECT_FALSE(GlyphRun(draws, EDITOR_KEYS_LINE, 431, 740).empty());
    EXPECT_TRUE(GlyphRun(draws, MAP_SAVED_TEXT, 592, 710).empty());
    EXPECT_TRUE(GlyphRun(draws, "I", 1338, 10).empty());
    EXPECT_TRUE(ImagesOf(draws, livesImage).empty());  // no HUD in the editor
    EXPECT_TRUE(GlyphRun(draws, "1P", 1047, 10).empty());

    // A successful SaveLevel sets mapSavedUntil. The text shows until one millisecond before that
    // time and is gone at it.
    ASSERT_EQ(SaveLevel("hiscore.dll"), 1);
    int until = mapSavedUntil;
    HeadlessSetTime(until - 1);
    EXPECT_FALSE(GlyphRun(Frame(), MAP_SAVED_TEXT, 592, 710).empty());
    HeadlessSetTime(until);
    EXPECT_TRUE(GlyphRun(Frame(), MAP_SAVED_TEXT, 592, 710).empty());

    // The "I" mark needs both godMode and the editor, so back in play it disappears.
    godMode = 1;
    EXPECT_FALSE(GlyphRun(Frame(), "I", 1338, 10).empty());
    playMode = 1;
    EXPECT_TRUE(GlyphRun(Frame(), "I", 1338, 10).empty());
}

TEST_F(HudFrameTest, MissingLevelMessageOnlyWithoutAnyLevelOneText) {
    const std::string message = MISSING_LEVEL_TEXT;
    ASSERT_EQ(message.size(), 46u);
    // The 46 glyphs span 644 px, so x0 is (1366 - 644) / 2 = 361.
    const float x0 = (1366.0f - 14.0f * 46) * 0.5f;
    EXPECT_TRUE(GlyphRun(Frame(), message, x0, 374).empty());  // embedded copy present

    // With the embedded copies cleared, the message appears over a black shadow 1 px right and 1
    // px down.
    ClearEmbeddedRegistry();
    std::vector<HeadlessDraw> draws = Frame();
    std::vector<HeadlessDraw> shadow = GlyphRun(draws, message, x0 + 1, 375);
    std::vector<HeadlessDraw> text = GlyphRun(draws, message, x0, 374);
    ASSERT_FALSE(shadow.empty());
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(shadow[0].r, 0);
    EXPECT_EQ(text[0].r, 255);

    // A file of that name on disk is enough to hide the message again.
    std::ofstream("hiscore.dll") << "-1\r\n";
    EXPECT_TRUE(GlyphRun(Frame(), message, x0, 374).empty());  // a loose file is enough
}

// Later layers cover earlier ones: in play the death screen is the top one, in the editor
// its key line lies over it.
TEST_F(HudFrameTest, TheDeathScreenTopsThePlayScreenButNotTheEditorsTexts) {
    // Returns the index of the first matching draw, or -1; a larger index means the draw comes
    // later and lies on top.
    auto firstIndex = [](const std::vector<HeadlessDraw>& draws, auto match) {
        for (size_t i = 0; i < draws.size(); i++)
            if (match(draws[i])) return (int)i;
        return -1;
    };
    lives = 0;
    dying = 1;
    std::vector<HeadlessDraw> play = Frame();
    int gameOver = firstIndex(play, [](const HeadlessDraw& d) { return d.image == gameOverImage; });
    int meter = firstIndex(play, [](const HeadlessDraw& d) { return d.image == meterEmptyImage; });
    int hint = firstIndex(play, [](const HeadlessDraw& d) { return d.image == glyphAtlas && d.y == 116; });
    ASSERT_GE(gameOver, 0);
    ASSERT_GE(meter, 0);
    ASSERT_GE(hint, 0);
    EXPECT_GT(gameOver, meter);
    EXPECT_GT(gameOver, hint);

    // In the editor the game over picture comes before the key line at y 740, so the key line
    // covers it.
    playMode = 0;
    std::vector<HeadlessDraw> editor = Frame();
    gameOver = firstIndex(editor, [](const HeadlessDraw& d) { return d.image == gameOverImage; });
    int keyLine = firstIndex(editor, [](const HeadlessDraw& d) { return d.image == glyphAtlas && d.y == 740; });
    ASSERT_GE(gameOver, 0);
    ASSERT_GE(keyLine, 0);
    EXPECT_LT(gameOver, keyLine);
}

TEST_F(HudFrameTest, TheSpellIconShowsOnlyInPlayOnFootWhileAlive) {
    // The icon shows while the time is before spellIconUntil and is gone at that deadline; dying,
    // flying and the editor also hide it.
    spellIconUntil = startTime + 1000;
    struct Case {
        const char* what;
        int mode, dead, flying, now;
        bool shown;
    };
    const Case cases[] = {{"play", 1, 0, 0, startTime, true},
                          {"timer run out", 1, 0, 0, startTime + 1000, false},
                          {"dead", 1, 1, 0, startTime, false},
                          {"flying", 1, 0, 1, startTime, false},
                          {"editor", 0, 0, 0, startTime, false}};
    for (const Case& c : cases) {
        playMode = c.mode;
        dying = c.dead;
        flightMode = c.flying;
        HeadlessSetTime(c.now);
        EXPECT_EQ(ImagesOf(Frame(), spellIconImage).empty(), !c.shown) << c.what;
    }
    flightMode = dying = 0;
}

TEST_F(HudFrameTest, FrameStartsWithTheClearAndLeavesTheStateWhole) {
    std::vector<HeadlessDraw> draws = Frame();
    ASSERT_FALSE(draws.empty());
    // The frame's first draw clears the screen, and the sky rectangle follows.
    EXPECT_EQ(draws[0].kind, HeadlessDrawKind::Cls);
    EXPECT_EQ(draws[1].kind, HeadlessDrawKind::Rect);  // the sky
    // A plain draw after the frame shows that DrawFrame leaves alpha 1, no rotation and the full
    // 1366 x 768 view, so later drawing is neither clipped nor faded.
    DrawRect(0, 0, 1, 1);
    const HeadlessDraw& after = HeadlessDraws().back();
    EXPECT_EQ(after.alpha, 1.0f);
    EXPECT_EQ(after.rotation, 0.0f);
    EXPECT_EQ(after.viewX, 0);
    EXPECT_EQ(after.viewW, 1366);
    EXPECT_EQ(after.viewH, 768);
}

}  // namespace
