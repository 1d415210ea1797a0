// The stacking order of a whole frame, the colours of the level's pictures, and the drawing
// state every draw routine hands on to the next one.
#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "game/arrows.h"
#include "game/birds.h"
#include "game/checkpoints.h"
#include "game/discharge.h"
#include "game/editor.h"
#include "game/flyers.h"
#include "game/frame.h"
#include "game/gates.h"
#include "game/hits.h"
#include "game/hud.h"
#include "game/images.h"
#include "game/level_draw.h"
#include "game/level_files.h"
#include "game/run_reset.h"
#include "game/level_grid.h"
#include "game/pickups.h"
#include "game/player.h"
#include "game/player_draw.h"
#include "game/score.h"
#include "game/ship.h"
#include "game/sky.h"
#include "game/spiders.h"
#include "game/walkers.h"
#include "game_fixture.h"

namespace {

constexpr int NOW = 30000;  // a multiple of 1500: the power-up pulse is at its lowest, 0.5

// Each test starts from a game started at 20000 ms and then viewed at NOW, with the level emptied
// and scrolled to the start, so only what the test places is drawn.
class FrameLayersTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        HeadlessSetTime(20000);
        GameStartup();  // the hints run until 30200
        // At NOW the intro and keys hints are still showing, because they last until 30200. Tests
        // that must not see them move to NOW + 300.
        HeadlessSetTime(NOW);
        // Clearing the grid and cellTouched removes the started level and whatever its cells
        // carried, so every tile draw comes from PopulateEverything or the test itself.
        for (int r = 0; r < GRID_ROWS; r++) {
            std::fill(levelTiles[r].begin(), levelTiles[r].end(), TILE_EMPTY);
            std::fill(cellTouched[r].begin(), cellTouched[r].end(), 0);
        }
        scrollX = 0;
        scrollColumn = 0;
    }

    // Something of every layer in view; each picture belongs to one layer only.
    static void PopulateEverything() {
        levelTiles[13][2] = 6;
        levelTiles[13][3] = 20;  // pulses
        levelTiles[13][4] = 6;   // drawn right after the pulse
        levelTiles[12][6] = 47;  // tilted
        levelTiles[10][8] = 40;  // a large picture, lifted
        levelTiles[10][30] = TILE_DISCHARGE;
        // 5500 ms into the 7000 ms cycle falls inside the deadly window, 5000 to 6999, so the
        // sparks are drawn.
        trapCycleStart = NOW - 5500;  // in the deadly phase

        birdAlive[0] = 1;
        birdSpawnTime[0] = NOW;
        birdX[0] = 300;
        birdBaseY[0] = 120;
        // A zero amplitude keeps the bird from wobbling; the flyer below gets the same.
        birdAmplitude[0] = 0;
        walkerAlive[0] = 1;
        walkerSpawnTime[0] = NOW;
        walkerX[0] = 450;
        walkerY[0] = 400;
        walkerKind[0] = 0;
        walkerBig[0] = 0;
        spiderAlive[0] = 1;
        spiderSpawnTime[0] = NOW;
        spiderX[0] = 800;
        spiderY[0] = 500;
        // A popup drawn as text in a font other than fontSmall; Layer counts such text as popups.
        popupTime[0] = NOW;
        popupX[0] = 500;
        popupY[0] = 300;
        popupText[0] = "+100";
        spellIconUntil = NOW + 1000;
        extraLifeTime = NOW;
        // A burst 300 ms old, with its stars filled, puts the burst layer in the frame.
        burstStart = NOW - 300;
        FillBurstStars();
        arrowAlive[0] = 1;
        arrowSpawnTime[0] = NOW;
        arrowX[0] = 900;
        arrowY[0] = 480;
        flyerAlive[0] = 1;
        flyerX[0] = 1000;
        flyerY[0] = 300;
        flyerAmplitude[0] = 0;
        // A rune message code with an end time still ahead brings in the rune layer. The editor
        // tests show it appears in play only.
        runeMessageCode = 1;
        runeMessageUntil = NOW + 1000;
        lives = 3;
    }

    static bool In(TImage image, const ImageArray& pictures) {
        return std::find(pictures.begin(), pictures.end(), image) != pictures.end();
    }
    // Tolerance for comparing float alphas, such as 0.4 and 0.55, which may not be stored exactly.
    static bool Near(float a, float b) { return std::fabs(a - b) < 1e-4f; }

    // The layer a draw record belongs to, by picture and kind (and where one picture serves
    // two layers, by where it is drawn).
    static std::string Layer(const HeadlessDraw& d) {
        using K = HeadlessDrawKind;
        // The checks run in order and the first match wins, so each record gets exactly one layer.
        // Text in the small font belongs to the editor palette; any other text belongs to the
        // popups.
        if (d.kind == K::Cls) return "clear";
        if (d.kind == K::Text) return d.font == fontSmall ? "palette" : "popups";
        // Image rectangles count as hud in play and as palette in the editor.
        if (d.kind == K::ImageRect) return playMode ? "hud" : "palette";
        // Plain rectangles are told apart by shape, colour and alpha. The sky fills the field from
        // y 62 at 628 px high, the editor grid is grey 22, 22, 27, the minimap lies at y 732 or
        // below, the rune panel is 540 px wide at y 270, and the death shade is black at alpha
        // 0.4.
        if (d.kind == K::Rect) {
            if (d.y == 62 && d.h == 628) return "sky";
            if (d.r == 22 && d.g == 22 && d.b == 27) return "grid";
            if (d.y >= 732) return "minimap";
            if (d.y == 270 && d.w == 540) return "rune";
            if (d.r == 0 && Near(d.alpha, 0.4f)) return "death";
            if (Near(d.alpha, 0.2f) || Near(d.alpha, 0.55f) || Near(d.alpha, 0.25f) || Near(d.alpha, 0.32f))
                return "hitboxes";
            if (!playMode && d.x + d.w <= 318) return "palette";
            // A name ending in ? marks a record that no rule matches, so an unexpected draw shows
            // in the joined layer list instead of passing silently.
            return "rect?";
        }
        TImage i = d.image;
        // Glyph draws are sorted by their row. Row 697 is shared by the keys hint and the death
        // prompt, which are split by whether the keys hint is still running.
        if (i == glyphAtlas) {
            if (d.y == 10 && d.x == 1338 && !playMode) return "test mark";
            if (d.y == 10 || d.y == 33) return "scores";
            if (d.y == 17) return "hud";
            if (d.y == 116) return "intro hint";
            if (d.y == 279 || d.y == 310) return "rune";
            if (d.y == 697) return now() < levelKeysUntil ? "keys hint" : "death";
            if (d.y == 740) return "key line";
            if (d.y == 710) return "saved";
            return "glyph?";
        }
        // The hidden bonus picture is one of tileImages, so it must be checked before the tile
        // test to land in the spinner layer.
        if (i == tileImages[TILE_HIDDEN_BONUS]) return "spinner";
        if (i == catImage || In(i, tileImages)) return "tiles";
        if (In(i, trapFrames)) return "sparks";
        if (In(i, birdFrames)) return "birds";
        if (In(i, walkerFrames) || In(i, walkerBigFrames) || i == walkerBobImage) return "walkers";
        if (i == spiderImage) return "spiders";
        // The ship frames and the explosion count as the player's layer, since the ship and its
        // crash are drawn in the player's place.
        if (In(i, baseFramesR) || In(i, baseFramesL) || In(i, form1FramesR) || In(i, shipFrames) ||
            i == explosionImage)
            return "player";
        if (i == spellIconImage) return "spell";
        if (i == oneUpImage) return "one-up";
        if (i == starImage) return "burst";
        if (i == arrowImage) return "arrows";
        if (i == flyerImage) return "flyers";
        if (i == livesImage || i == meterEmptyImage) return "hud";
        if (i == minimapImage || i == minimapMarkerImage) return "minimap";
        if (i == gameOverImage) return "death";
        return "image?";
    }
    static int now() { return TickMilliseconds(); }

    // The frame's layers in drawing order, a run of one layer counted once.
    static std::vector<std::string> Layers(const std::vector<HeadlessDraw>& draws) {
        // Records of one layer in a row collapse to one entry. A layer drawn twice with another
        // between appears twice, which exposes interleaving.
        std::vector<std::string> layers;
        for (const HeadlessDraw& d : draws) {
            std::string l = Layer(d);
            if (layers.empty() || layers.back() != l) layers.push_back(l);
        }
        return layers;
    }
    static std::vector<HeadlessDraw> Frame() {
        // Clearing first keeps only this frame's records.
        HeadlessClearDraws();
        DrawFrame();
        return HeadlessDraws();
    }
    static std::string Joined(const std::vector<std::string>& v) {
        // A single joined string makes a failure print the whole order at once.
        std::string s;
        for (const std::string& x : v) s += (s.empty() ? "" : ", ") + x;
        return s;
    }
};

using LayerList = std::vector<std::string>;

TEST_F(FrameLayersTest, ThePlayScreenStacksEveryLayerInItsPlace) {
    PopulateEverything();
    // With warping on, the spinner joins the play screen. At NOW both hints are still showing, and
    // the rune message is drawn last of all.
    warping = 1;
    const LayerList expected = {"clear",  "sky",    "tiles",  "sparks",     "birds",     "walkers", "spiders",
                             "popups", "player", "spell",  "one-up",     "spinner",   "burst",   "arrows",
                             "flyers", "scores", "hud",    "minimap",    "intro hint", "keys hint", "rune"};
    EXPECT_EQ(Joined(Layers(Frame())), Joined(expected));
}

TEST_F(FrameLayersTest, InPlayTheRuneMessageLiesUnderTheDeathScreen) {
    PopulateEverything();
    // NOW + 300 is past 30200, so neither hint is drawn.
    HeadlessSetTime(NOW + 300);  // past the hints
    runeMessageUntil = NOW + 1000;
    // With lives at 0 the death layer is the game-over screen, drawn last and just over the rune
    // message.
    dying = 1;
    lives = 0;
    const LayerList expected = {"clear",  "sky",    "tiles",  "sparks", "birds",  "walkers", "spiders",
                             "popups", "player", "one-up", "burst",  "arrows", "flyers",  "scores",
                             "hud",    "minimap", "rune",  "death"};
    EXPECT_EQ(Joined(Layers(Frame())), Joined(expected));
    lives = 2;  // the retry prompt alone
    std::vector<std::string> layers = Layers(Frame());
    ASSERT_FALSE(layers.empty());
    EXPECT_EQ(layers.back(), "death");
    EXPECT_EQ(layers[layers.size() - 2], "rune");
}

TEST_F(FrameLayersTest, AShipCrashIsDrawnInThePlayersPlaceUnderTheArrows) {
    PopulateEverything();
    HeadlessSetTime(NOW + 300);
    // With no rune message, the death layer, once drawn, comes last.
    runeMessageUntil = 0;
    flightMode = 1;
    dying = 1;
    shipY = 300;
    shipCrashX = 500;
    shipCrashY = 300;
    // The explosion must be drawn at 100, 1599 and 1600 ms after the crash; only the death layer's
    // presence changes across the three.
    for (int since : {100, 1599, 1600}) {
        shipCrashTime = NOW + 300 - since;
        std::vector<HeadlessDraw> draws = Frame();
        std::vector<HeadlessDraw> booms =
            DrawsWhere(draws, [](const HeadlessDraw& d) { return d.image == explosionImage; });
        EXPECT_FALSE(booms.empty()) << since;
        LayerList expected = {"clear",  "sky",    "tiles",  "sparks", "birds",  "walkers", "spiders",
                           "popups", "player", "one-up", "burst",  "arrows", "flyers",  "scores",
                           "hud",    "minimap"};
        if (since >= 1600) expected.push_back("death");  // held back for the first 1600 ms
        EXPECT_EQ(Joined(Layers(draws)), Joined(expected)) << since;
    }
    flightMode = 0;
}

TEST_F(FrameLayersTest, TheEditorScreenHasItsOwnLayersAndNoneOfPlays) {
    PopulateEverything();
    // The editor draws its grid after the sky, the palette before the player, and the edit-only
    // layers last. No sparks, scores, hud, minimap, hints or rune message appear, though each is
    // populated. mapSavedUntil, still ahead, brings in the saved mark.
    playMode = 0;
    warping = 1;
    godMode = 1;
    mapSavedUntil = NOW + 1;
    const LayerList expected = {"clear",  "sky",     "grid",   "tiles",  "birds",  "walkers",  "spiders",
                             "popups", "palette", "player", "one-up", "spinner", "burst",   "arrows",
                             "flyers", "hitboxes", "key line", "saved", "test mark"};
    EXPECT_EQ(Joined(Layers(Frame())), Joined(expected));

    // Dead in the editor: the death screen lies under the key line, and still no rune message.
    warping = 0;
    dying = 1;
    lives = 1;
    // Past the hints and with the saved mark expired, the only layer that joins is death, drawn
    // just before the key line.
    HeadlessSetTime(NOW + 300);
    mapSavedUntil = 0;
    godMode = 0;
    const LayerList dead = {"clear",  "sky",    "grid",   "tiles",  "birds",    "walkers", "spiders", "popups",
                         "palette", "player", "one-up", "burst", "arrows",   "flyers",  "hitboxes", "death",
                         "key line"};
    EXPECT_EQ(Joined(Layers(Frame())), Joined(dead));
}

// The sparks show only in the last 2000 ms of each 7000 ms cycle, and never in the editor.
TEST_F(FrameLayersTest, DischargeSparksOnlyInPlayInTheDeadlyPhase) {
    levelTiles[10][30] = TILE_DISCHARGE;
    struct Case {
        int mode, sinceCycleStart;
        bool shown;
    };
    // The cycle lasts 7000 ms, with sparks from 5000 to 6999 ms in. 12000 is 5000 ms into the
    // second cycle, so sparks show; the editor cases at the same times show none.
    const Case cases[] = {{1, 4999, false}, {1, 5000, true}, {1, 6999, true}, {1, 7000, false},
                          {1, 12000, true}, {0, 5000, false}, {0, 6999, false}};
    for (const Case& c : cases) {
        playMode = c.mode;
        trapCycleStart = NOW - c.sinceCycleStart;
        std::vector<HeadlessDraw> sparks = DrawsWhere(Frame(), [](const HeadlessDraw& d) { return In(d.image, trapFrames); });
        EXPECT_EQ(!sparks.empty(), c.shown) << c.mode << " " << c.sinceCycleStart;
    }
    // The first play frame starts the cycle, without sparks; the editor doesn't start it.
    trapCycleStart = -1;
    // trapCycleStart = -1 stands for a cycle not yet started, and an editor frame leaves it that
    // way.
    playMode = 0;
    Frame();
    EXPECT_EQ(trapCycleStart, -1);
    // The first play frame starts the cycle at NOW. It is then 0 ms into the cycle, outside the
    // deadly window, so no sparks are drawn.
    playMode = 1;
    EXPECT_TRUE(DrawsWhere(Frame(), [](const HeadlessDraw& d) { return In(d.image, trapFrames); }).empty());
    EXPECT_EQ(trapCycleStart, NOW);
}

// Every picture of the level is drawn in white and opaque, but the power-up's pulse; the
// editor's grid is its dark grey.
TEST_F(FrameLayersTest, LevelPicturesAreWhiteAndOpaqueButThePulsingPowerUp) {
    PopulateEverything();
    // These extra tiles, added to PopulateEverything's, give at least seven picture draws on the
    // tiles layer in both modes.
    levelTiles[12][10] = 21;  // tilted in play
    levelTiles[12][11] = 21;
    cellTouched[12][11] = 2;  // the cat in its place
    levelTiles[9][12] = 95;
    for (int mode : {1, 0}) {
        playMode = mode;
        std::vector<HeadlessDraw> draws = Frame();
        std::vector<HeadlessDraw> tiles = DrawsWhere(draws, [](const HeadlessDraw& d) {
            return d.kind == HeadlessDrawKind::Image && Layer(d) == "tiles";
        });
        ASSERT_GE(tiles.size(), 7u) << mode;
        int pulses = 0;
        for (const HeadlessDraw& d : tiles) {
            EXPECT_EQ(d.r, 255) << mode << " " << HeadlessImageUrl(d.image);
            EXPECT_EQ(d.g, 255) << mode << " " << HeadlessImageUrl(d.image);
            EXPECT_EQ(d.b, 255) << mode << " " << HeadlessImageUrl(d.image);
            // Only tile 20 pulses. At NOW, a multiple of 1500, its alpha is 0.5; every other tile
            // picture is opaque.
            if (d.image == tileImages[20]) {
                pulses++;
                EXPECT_FLOAT_EQ(d.alpha, 0.5f) << mode;
            } else {
                EXPECT_EQ(d.alpha, 1.0f) << mode << " " << HeadlessImageUrl(d.image);
            }
        }
        EXPECT_EQ(pulses, 1) << mode;
        std::vector<HeadlessDraw> grid = DrawsWhere(draws, [](const HeadlessDraw& d) { return Layer(d) == "grid"; });
        // The editor draws its grid as 44 + 17 opaque rects; play draws none.
        EXPECT_EQ(grid.size(), mode ? 0u : 44u + 17u) << mode;
        for (const HeadlessDraw& d : grid) EXPECT_EQ(d.alpha, 1.0f);
        std::vector<HeadlessDraw> sky = DrawsWhere(draws, [](const HeadlessDraw& d) { return Layer(d) == "sky"; });
        ASSERT_EQ(sky.size(), 1u);
        EXPECT_EQ(sky[0].alpha, 1.0f);
    }
}

// With no small picture in view, nothing between the sky (or the editor's grid) and a large
// picture sets white but the large picture's own drawing.
TEST_F(FrameLayersTest, ALargePictureAloneIsStillWhite) {
    // With a non-white sky colour, any white the large pictures carry must come from their own
    // drawing.
    skyColourR = 44;
    skyColourG = 141;
    skyColourB = 222;
    // Tiles 40 and 57 are the only tiles placed, so exactly two large draws are expected,
    // whichever of the three listed pictures they use.
    levelTiles[10][8] = 40;
    levelTiles[11][20] = 57;
    for (int mode : {1, 0}) {
        playMode = mode;
        std::vector<HeadlessDraw> large = DrawsWhere(Frame(), [](const HeadlessDraw& d) {
            return d.kind == HeadlessDrawKind::Image &&
                   (d.image == tileImages[40] || d.image == tileImages[52] || d.image == tileImages[57]);
        });
        ASSERT_EQ(large.size(), 2u) << mode;
        for (const HeadlessDraw& d : large) {
            EXPECT_EQ(d.r, 255) << mode;
            EXPECT_EQ(d.g, 255) << mode;
            EXPECT_EQ(d.b, 255) << mode;
            EXPECT_EQ(d.alpha, 1.0f) << mode;
        }
        // Each large picture sets its own alpha too.
        SetAlpha(0.3f);
        // With alpha 0.3 left over before DrawLevel, each large picture is still drawn at alpha 1.
        HeadlessClearDraws();
        DrawLevel();
        std::vector<HeadlessDraw> direct = DrawsWhere(HeadlessDraws(), [](const HeadlessDraw& d) {
            return d.image == tileImages[40] || d.image == tileImages[52] || d.image == tileImages[57];
        });
        ASSERT_EQ(direct.size(), 2u) << mode;
        for (const HeadlessDraw& d : direct) EXPECT_EQ(d.alpha, 1.0f) << mode;
        SetAlpha(1);
    }
}

// Each routine sets the colour it needs, and leaves alpha 1, rotation 0, the whole canvas and
// the handles of its pictures at (0, 0); some leave the colour white as well.
TEST_F(FrameLayersTest, EveryDrawRoutineLeavesTheDrawingStateWhole) {
    PopulateEverything();
    // A portal cell and tiles 21 and 92 give more routines something to draw. The loop repeats
    // these settings after each SetUp.
    portalCellCount = 1;
    portalCellColumn[0] = 14;
    portalCellRow[0] = 10;
    levelTiles[12][10] = 21;
    levelTiles[11][16] = 92;
    struct Case {
        const char* name;
        std::function<void()> prepare;
        void (*draw)();
        bool leavesWhite;
    };
    auto none = [] {};
    const Case cases[] = {
        {"level in play", none, DrawLevel, false},
        {"level in the editor", [] { playMode = 0; }, DrawLevel, false},
        {"discharge sparks", none, DrawDischargeTraps, false},
        {"birds", none, DrawBirds, false},
        {"walkers", none, DrawWalkers, false},
        {"spiders", none, DrawSpiders, false},
        {"score popups", none, DrawScorePopups, true},
        {"player upright", none, DrawPlayer, true},
        {"player in a warp", [] { warping = 1; warpSpin = 40; }, DrawPlayer, true},
        {"player dead", [] { dying = 1; deathRotation = 30; }, DrawPlayer, true},
        {"player leaning", [] { leanStart = NOW - 1000; }, DrawPlayer, true},
        {"ship", [] { flightMode = 1; shipY = 300; }, DrawPlayer, true},
        {"ship crash", [] { flightMode = 1; shipCrashTime = NOW - 400; shipCrashX = 500; shipCrashY = 300; },
         DrawPlayer, true},
        {"spell icon", none, DrawSpellIcon, false},
        {"one-up", [] { extraLifeTime = NOW - 500; }, DrawOneUpRise, true},  // faded to 0.62
        {"warp spinner", [] { warping = 1; warpSpin = 40; }, DrawWarpSpinner, false},
        {"power-up burst", none, DrawPowerUpBurst, true},
        {"arrows", none, DrawArrows, false},
        {"flyers", none, DrawFlyers, false},
        {"scores", none, DrawHudScores, true},
        {"hud", none, DrawHud, true},
        {"minimap", none, DrawMinimap, true},
        {"rune message", none, DrawRuneMessage, true},
        {"game over", [] { dying = 1; lives = 0; }, DrawDeathScreen, true},
        {"palette", [] { playMode = 0; }, DrawTilePalette, false},
        {"hit boxes", [] { playMode = 0; levelTiles[12][21] = 17; }, DrawEditorHitboxes, true},
    };
    for (const Case& c : cases) {
        SetUp();
        PopulateEverything();
        portalCellCount = 1;
        portalCellColumn[0] = 14;
        portalCellRow[0] = 10;
        levelTiles[12][10] = 21;
        levelTiles[11][16] = 92;
        c.prepare();
        // A known starting state: the full canvas, alpha 1, no rotation, and the marker colour 10,
        // 20, 30. That colour shows up in a draw only if the routine never set its own.
        SetViewport(0, 0, 1366, 768);
        SetAlpha(1);
        SetRotation(0);
        SetColor(10, 20, 30);  // a colour no routine uses
        HeadlessClearDraws();
        c.draw();
        std::vector<HeadlessDraw> drawn = HeadlessDraws();
        // A routine that drew nothing would pass every check below without testing anything, so
        // that case fails here.
        ASSERT_FALSE(drawn.empty()) << c.name;
        for (const HeadlessDraw& d : drawn)
            EXPECT_FALSE(d.r == 10 && d.g == 20 && d.b == 30) << c.name << ": drew in the colour it found";
        std::set<TImage> pictures;
        for (const HeadlessDraw& d : drawn)
            if (d.image) pictures.insert(d.image);
        HeadlessClearDraws();
        // Probe draws after the routine: a 1 px rect, plus each picture it used drawn at the
        // origin, record whatever state it left behind.
        DrawRect(0, 0, 1, 1);
        for (TImage p : pictures) DrawImage(p, 0, 0, 0);
        for (const HeadlessDraw& after : HeadlessDraws()) {
            EXPECT_EQ(after.alpha, 1.0f) << c.name;
            EXPECT_EQ(after.rotation, 0.0f) << c.name;
            EXPECT_EQ(after.viewX, 0) << c.name;
            EXPECT_EQ(after.viewY, 0) << c.name;
            EXPECT_EQ(after.viewW, 1366) << c.name;
            EXPECT_EQ(after.viewH, 768) << c.name;
            // A picture whose handle was moved and not reset would be placed off its point by
            // every later routine that draws it.
            EXPECT_EQ(after.handleX, 0.0f) << c.name << " " << HeadlessImageUrl(after.image);
            EXPECT_EQ(after.handleY, 0.0f) << c.name << " " << HeadlessImageUrl(after.image);
            if (c.leavesWhite) {
                EXPECT_EQ(after.r, 255) << c.name;
                EXPECT_EQ(after.g, 255) << c.name;
                EXPECT_EQ(after.b, 255) << c.name;
            }
        }
    }
}

// These routines set up their own state first, so what an earlier drawing left doesn't reach
// their first picture.
TEST_F(FrameLayersTest, SomeRoutinesSetUpTheirOwnState) {
    // Each case lists which parts of the state the routine sets before its first draw; only those
    // parts are checked.
    struct Case {
        const char* name;
        std::function<void()> prepare;
        void (*draw)();
        bool viewport, rotation;
        float alpha;  // the first draw's alpha, negative when the routine doesn't set it
        bool white;
    };
    auto none = [] {};
    // The one-up, 500 ms into its 1300 ms fade, starts at alpha 1 - 500 / 1300, about 0.615. A
    // negative alpha, as for game over, means alpha is not checked.
    const Case cases[] = {
        {"hud", none, DrawHud, true, true, 1.0f, true},
        {"minimap", none, DrawMinimap, true, true, 0.82f, false},
        {"one-up", [] { extraLifeTime = NOW - 500; }, DrawOneUpRise, true, true, 1.0f - 500.0f / 1300.0f, true},
        {"spell icon", none, DrawSpellIcon, true, true, 1.0f, true},
        {"rune message", none, DrawRuneMessage, true, true, 0.72f, false},
        {"player", none, DrawPlayer, false, false, 1.0f, true},
        {"ship", [] { flightMode = 1; shipY = 300; }, DrawPlayer, false, false, 1.0f, true},
        {"hit boxes", [] { playMode = 0; }, DrawEditorHitboxes, false, true, 0.2f, true},
        {"game over", [] { dying = 1; lives = 0; }, DrawDeathScreen, false, false, -1, false},
        {"birds", none, DrawBirds, false, false, 1.0f, true},
        {"arrows", none, DrawArrows, false, false, 1.0f, true},
        {"flyers", none, DrawFlyers, false, false, 1.0f, true},
        {"walkers", none, DrawWalkers, false, false, 0.6f, true},
        {"spiders", none, DrawSpiders, false, false, 1.0f, true},
    };
    for (const Case& c : cases) {
        SetUp();
        PopulateEverything();
        c.prepare();
        // A hostile state: a 10 x 10 viewport at (100, 100), rotation 33, alpha 0.3 and the marker
        // colour.
        SetViewport(100, 100, 10, 10);
        SetRotation(33);
        SetAlpha(0.3f);
        SetColor(10, 20, 30);
        HeadlessClearDraws();
        c.draw();
        ASSERT_FALSE(HeadlessDraws().empty()) << c.name;
        const HeadlessDraw& first = HeadlessDraws()[0];
        if (c.viewport) {
            EXPECT_EQ(first.viewX, 0) << c.name;
            EXPECT_EQ(first.viewY, 0) << c.name;
            EXPECT_EQ(first.viewW, 1366) << c.name;
            EXPECT_EQ(first.viewH, 768) << c.name;
        }
        if (c.rotation) {
            EXPECT_EQ(first.rotation, 0.0f) << c.name;
        }
        if (c.alpha >= 0) {
            EXPECT_NEAR(first.alpha, c.alpha, 1e-5f) << c.name;
        }
        if (c.white) {
            EXPECT_EQ(first.r, 255) << c.name;
            EXPECT_EQ(first.g, 255) << c.name;
            EXPECT_EQ(first.b, 255) << c.name;
        }
        // Puts the canvas back so the hostile state doesn't outlast the case.
        SetViewport(0, 0, 1366, 768);
        SetRotation(0);
        SetAlpha(1);
    }
}

// The minimap's strip is a see-through black band edged by two solid grey lines.
TEST_F(FrameLayersTest, TheMinimapStripHasSolidGreyEdges) {
    // Three rects are expected: a black strip at alpha 0.82, then two opaque grey lines (80, 80,
    // 85), each 1 px high and 1336 px wide from x 15, at y 732 and 766, the strip's two edges.
    HeadlessClearDraws();
    DrawMinimap();
    std::vector<HeadlessDraw> rects =
        DrawsWhere(HeadlessDraws(), [](const HeadlessDraw& d) { return d.kind == HeadlessDrawKind::Rect; });
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_EQ(rects[0].r, 0);
    EXPECT_NEAR(rects[0].alpha, 0.82f, 1e-6f);
    for (int i : {1, 2}) {
        EXPECT_EQ(rects[i].r, 80) << i;
        EXPECT_EQ(rects[i].g, 80) << i;
        EXPECT_EQ(rects[i].b, 85) << i;
        EXPECT_EQ(rects[i].alpha, 1.0f) << i;
        EXPECT_EQ(rects[i].x, 15.0f) << i;
        EXPECT_EQ(rects[i].w, 1336.0f) << i;
        EXPECT_EQ(rects[i].h, 1.0f) << i;
    }
    EXPECT_EQ(rects[1].y, 732.0f);
    EXPECT_EQ(rects[2].y, 766.0f);
}

}  // namespace
