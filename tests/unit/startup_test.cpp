/*
 * Tests for GameStartup and the main loop: the start values of the globals, the window and the
 * splash frame, the table of embedded files, picture sizes, which load failure is reported, and
 * how GameMain, GameFrame, Escape and a warp act through the headless close, key and flip hooks.
 * Each test runs on the GameTest fixture. Most call GameStartup and then check what it built;
 * GlobalsStartAtTheirStartValues reads the globals without calling it. The loop tests end GameMain
 * by requesting a close and expecting HeadlessExit.
 */
#include <fstream>

#include "game/arrows.h"
#include "game/birds.h"
#include "game/checkpoints.h"
#include "game/discharge.h"
#include "game/editor.h"
#include "game/embedded_assets.h"
#include "game/flyers.h"
#include "game/gates.h"
#include "game/hidden.h"
#include "game/hits.h"
#include "game/hud.h"
#include "game/images.h"
#include "game/level_files.h"
#include "game/level_grid.h"
#include "game/pickups.h"
#include "game/player.h"
#include "game/player_draw.h"
#include "game/rune.h"
#include "game/run_reset.h"
#include "game/score.h"
#include "game/ship.h"
#include "game/sky.h"
#include "game/sound.h"
#include "game/spiders.h"
#include "game/terrain.h"
#include "game/walkers.h"
#include "game_fixture.h"

namespace {

using StartupTest = GameTest;

TEST_F(StartupTest, StartsInPlayOnLevelOneWithBothHintsArmed) {
    // Fixing the clock at 5000 ms makes the hint deadlines exact numbers.
    HeadlessSetTime(5000);
    GameStartup();
    // The splash pause is the only time that passes during start-up here.
    EXPECT_EQ(levelKeysUntil, 5000 + 200 + 10000);
    EXPECT_EQ(introHintUntil, 5000 + 200 + 10000);
    EXPECT_EQ(playMode, 1);
    EXPECT_EQ(levelNumber, 1);
    // 42 columns of 32 px fit the 1366 px width. Both scan columns start at 41, one less than that
    // count.
    EXPECT_EQ(visibleColumns, 42);
    EXPECT_EQ(startColumn, 41);
    EXPECT_EQ(furthestColumn, 41);
    EXPECT_EQ(applicationTitle, "Treska Pilvo morvel 373");

    // The window matches the 1366 by 768 virtual canvas at depth 0, the values a later exit from
    // full screen returns to.
    HeadlessGraphicsCall window = HeadlessLastOpenGraphics();
    EXPECT_EQ(HeadlessOpenGraphicsCount(), 1);
    EXPECT_EQ(window.width, 1366);
    EXPECT_EQ(window.height, 768);
    EXPECT_EQ(window.depth, 0);
    EXPECT_EQ(window.hertz, 60);
    EXPECT_EQ(window.x, -1);
    EXPECT_EQ(window.y, -1);
    EXPECT_EQ(HeadlessVirtualWidth(), 1366.0f);
    EXPECT_EQ(HeadlessVirtualHeight(), 768.0f);

    // The splash covered the whole canvas in the one frame flipped during start-up.
    EXPECT_EQ(HeadlessFlipCount(), 1);
    const std::vector<HeadlessDraw>& splash = HeadlessLastFrame();
    ASSERT_EQ(splash.size(), 2u);
    EXPECT_EQ(splash[0].kind, HeadlessDrawKind::Cls);
    EXPECT_EQ(splash[1].kind, HeadlessDrawKind::ImageRect);
    EXPECT_EQ(HeadlessImageUrl(splash[1].image), EMBEDDED_SCHEME "startup_c64.jpg");
    EXPECT_EQ(splash[1].w, 1366.0f);
    EXPECT_EQ(splash[1].h, 768.0f);

    ASSERT_NE(glyphAtlas, nullptr);
    // The glyph atlas is checked as a strip of 128 frames, each 20 px wide.
    EXPECT_EQ(HeadlessImageFrameCount(glyphAtlas), 128);
    EXPECT_EQ(ImageWidth(glyphAtlas), 20);
    EXPECT_EQ(HeadlessFontSize(fontLarge), 30);
    EXPECT_EQ(HeadlessFontSize(fontSmall), 14);
    EXPECT_EQ(columnCount, 1856);  // 64 grown in steps of 32 to hold level 1's 1837 columns
}

// The first run begins from these values: start-up calls no run reset.
TEST_F(StartupTest, GlobalsStartAtTheirStartValues) {
    struct Start {
        const char* name;
        int value, expected;
    };
    // Each value is copied into the table when it is built, before any call, so the check sees the
    // globals as they are before start-up.
    const Start starts[] = {
        {"playMode", playMode, 1}, {"levelNumber", levelNumber, 1},
        {"playerFacing", playerFacing, 1}, {"jumpDirection", jumpDirection, 1},
        {"deathDirection", deathDirection, 1}, {"lives", lives, 3}, {"idleFrames", idleFrames, 3},
        {"columnCount", columnCount, 64}, {"fieldTop", fieldTop, 178},
        {"paletteWidth", paletteWidth, 318}, {"screenHeight", screenHeight, 768},
        {"screenWidth", screenWidth, 1366}, {"lastTeleportTime", lastTeleportTime, -5000},
        {"dying", dying, 0}, {"falling", falling, 0}, {"warping", warping, 0},
        {"flightMode", flightMode, 0}, {"landing", landing, 0}, {"godMode", godMode, 0},
        {"fullscreen", fullscreen, 0}, {"mapSavedUntil", mapSavedUntil, 0},
        {"scrollX", scrollX, 0}, {"score", score, 0}, {"dayZone", dayZone, 0},
        {"starsOn", starsOn, 0},
        {"scrollTarget", scrollTarget, -1}, {"startColumn", startColumn, -1},
        {"furthestColumn", furthestColumn, -1}, {"jumpStartTime", jumpStartTime, -1},
        {"shipCrashTime", shipCrashTime, -1}, {"extraLifeTime", extraLifeTime, -1},
        {"burstStart", burstStart, -1}, {"musicFadeStart", musicFadeStart, -1},
        {"checkpointRow", checkpointRow, -1}, {"checkpointColumn", checkpointColumn, -1},
        {"touchedCheckpointRow", touchedCheckpointRow, -1},
        {"touchedCheckpointColumn", touchedCheckpointColumn, -1},
        {"runeColumn", runeColumn, -1}, {"lastRuneRow", lastRuneRow, -1},
        {"lastRuneColumn", lastRuneColumn, -1}, {"lastGateRow", lastGateRow, -1},
        {"lastGateColumn", lastGateColumn, -1}, {"savedRuneLevel", savedRuneLevel, -1},
        {"savedRuneRow", savedRuneRow, -1}, {"savedRuneColumn", savedRuneColumn, -1},
        {"savedRuneFeetY", savedRuneFeetY, -1}, {"teleportLevel", teleportLevel, -1},
        {"teleportRow", teleportRow, -1}, {"teleportColumn", teleportColumn, -1},
        {"warpTargetRow", warpTargetRow, -1}, {"warpTargetColumn", warpTargetColumn, -1},
        {"portalSpotLevel", portalSpotLevel, -1}, {"portalSpotRow", portalSpotRow, -1},
        {"portalSpotColumn", portalSpotColumn, -1},
        {"portalSpotItemRow1", portalSpotItemRow1, -1},
        {"portalSpotItemRow2", portalSpotItemRow2, -1},
        {"flightScanColumn", flightScanColumn, -1}, {"landingRow", landingRow, -1},
        {"flyerScanColumn", flyerScanColumn, -1}, {"flyerSoundTime", flyerSoundTime, -1},
        {"birdScanColumn", birdScanColumn, -1}, {"walkerScanColumn", walkerScanColumn, -1},
        {"spiderScanColumn", spiderScanColumn, -1},
        {"musicZoneScanColumn", musicZoneScanColumn, -1},
        {"robotScanColumn", robotScanColumn, -1}, {"robotLastPlayed", robotLastPlayed, -1},
        {"skyScanColumn", skyScanColumn, -1}, {"stepScanColumn", stepScanColumn, -1},
        {"stepFlagsUpTo", stepFlagsUpTo, -1}, {"stepDecayScrollX", stepDecayScrollX, -1},
        {"trapSoundCycle", trapSoundCycle, -1}, {"trapCycleStart", trapCycleStart, -1},
        {"tripHintColumn", tripHintColumn, -1}, {"tripHintTimer", tripHintTimer, -1},
        {"tripHintSoundTime", tripHintSoundTime, -1},
        {"hiddenTripLastColumn", hiddenTripLastColumn, -1}, {"leanStart", leanStart, -1},
    };
    for (const Start& s : starts) EXPECT_EQ(s.value, s.expected) << s.name;
}

TEST_F(StartupTest, PoolsAndColumnArraysExistAtTheirLengths) {
    GameStartup();
    // Pool lengths are fixed by their declarations. The per-column arrays below must instead match
    // columnCount after the grid has grown.
    EXPECT_EQ(walkerAlive.size(), 4u);
    EXPECT_EQ(walkerBigFrames.size(), 2u);
    EXPECT_EQ(birdFrequency.size(), 10u);
    EXPECT_EQ(spiderVX.size(), 8u);
    EXPECT_EQ(popupText.size(), 32u);
    EXPECT_EQ(burstSpin.size(), 15u);
    EXPECT_EQ(arrowSpawnTime.size(), 16u);
    EXPECT_EQ(flyerAmplitude.size(), 16u);
    EXPECT_EQ(zoneTracks.size(), 4u);
    EXPECT_EQ(portalCellRow.size(), 64u);
    EXPECT_EQ(portalItemTaken.size(), 2u);
    EXPECT_EQ(starY.size(), 20u);
    // The per-column arrays follow the grid as it grows with level 1.
    EXPECT_EQ((int)columnOffsetY.size(), columnCount);
    EXPECT_EQ((int)columnHasStep.size(), columnCount);
    EXPECT_EQ((int)columnShift.size(), columnCount);
}

TEST_F(StartupTest, EveryEmbeddedFileIsRegisteredWithTheLevelFirst) {
    GameStartup();
    EXPECT_GT(EmbeddedFileSize("hiscore.dll"), 0);
    EXPECT_GT(EmbeddedFileSize("squared.ttf"), 0);
    EXPECT_GT(EmbeddedFileSize("res/pellet_glyphs.png"), 0);
    // A name absent from the table (res/af.png) reports size 0.
    EXPECT_EQ(EmbeddedFileSize("res/af.png"), 0);

    // The whole table, in its order.
    static const char* const NAMES[] = {
        "hiscore.dll", "map.png", "indicatore.png", "res/a.png", "res/b.png", "res/c.png",
        "res/d.png", "res/e.png", "res/f.png", "res/g.png", "res/h.png", "res/i.png", "res/j.png",
        "res/l.png", "res/k.png", "res/m.png", "res/n.png", "res/o.png", "res/p.png", "res/q.png",
        "res/r.png", "res/s.png", "res/t.png", "res/u.png", "res/v.png", "res/w.png", "res/x.png",
        "res/y.png", "res/z.png", "res/aa.png", "res/ab.png", "res/ac.png", "res/ad.png",
        "res/ae.png", "res/ag.png", "res/ah.png", "res/ai.png", "res/aj.png", "res/c1.png",
        "res/c2.png", "res/c3.png", "res/v1.png", "res/v2.png", "res/ak.png", "res/al.png",
        "res/f1.png", "res/f2.png", "res/am.png", "res/an.png", "res/ao.png", "res/ap.png",
        "res/aq.png", "res/ar.png", "res/1987.png", "res/as.png", "res/at.png", "res/au.png",
        "res/av.png", "res/aw.png", "res/ax.png", "res/ay.png", "res/az.png", "res/ba.png",
        "res/bb.png", "res/bc.png", "res/bd.png", "res/be.png", "res/bf.png", "res/bg.png",
        "res/bh.png", "res/bi.png", "res/bj.png", "res/bk.png", "res/bl.png", "res/bm.png",
        "res/bn.png", "res/bo.png", "res/br.png", "res/bs.png", "res/bt.png", "res/bu.png",
        "res/bv.png", "res/bw.png", "res/bx.png", "res/by.png", "res/bz.png", "res/ca.png",
        "res/cb.png", "res/cc.png", "res/cd.png", "res/ce.png", "res/cf.png", "res/cg.png",
        "res/ch.png", "res/ci.png", "res/cj.png", "res/ck.png", "res/cl.png", "res/cm.png",
        "res/cn.png", "res/co.png", "res/cp.png", "res/cq.png", "res/cr.png", "res/cs.png",
        "vasrelpor.png", "spell.wav", "res/spider.png", "res/bp.png", "res/bq.png", "gho1.png",
        "gho2.png", "gho3.png", "gho4.png", "gho5.png", "ghost.wav", "u1.png", "u2.png", "u3.png",
        "startup_c64.jpg", "freccia.png", "zorbit.png", "esplosione.png", "ferccia.wav",
        "res/d1.png", "res/d2.png", "res/d3.png", "res/s1.png", "res/s2.png", "res/s3.png",
        "res/u20d1.png", "res/u20d2.png", "res/u20d3.png", "res/u20s1.png", "res/u20s2.png",
        "res/u20s3.png", "res/dd1.png", "res/dd2.png", "res/dd3.png", "res/sd1.png", "res/sd2.png",
        "res/sd3.png", "res/u20duck_r.png", "res/u20duck_l.png", "res/i3d.png", "res/i3s.png",
        "res/u30d1.png", "res/u30d2.png", "intro.wav", "morte.wav", "passo.wav", "passi2.wav",
        "acqua.wav", "jumpspider.wav", "umh.wav", "mortef.wav", "salto.wav", "scarpa.wav",
        "bonus.wav", "banane.wav", "ankh.wav", "tele.wav", "powewr.wav", "fenno.wav", "musica.ogg",
        "musica1.ogg", "musica2.ogg", "musica3.ogg", "musica4.ogg", "motore.wav", "atterraggio.wav",
        "scarica.wav", "robot.ogg", "star.png", "vite.png", "1up.png", "1up.wav", "sagoma.png",
        "res/gatto.png", "gameover.png", "urto.wav", "res/pellet_glyphs.png", "squared.ttf",
    };
    // The count is checked both against the literal 183 and against EMBEDDED_ASSET_COUNT, so
    // adding a file means updating both. The order is checked entry by entry too, including
    // res/l.png before res/k.png.
    const int count = (int)(sizeof NAMES / sizeof NAMES[0]);
    ASSERT_EQ(count, 183);
    ASSERT_EQ(EMBEDDED_ASSET_COUNT, count);
    for (int i = 0; i < count; i++) {
        EXPECT_STREQ(EMBEDDED_ASSETS[i].name, NAMES[i]) << i;
        // A file's size is the distance between its end and begin pointers, and every file must be
        // non-empty.
        int size = (int)(EMBEDDED_ASSETS[i].end - EMBEDDED_ASSETS[i].begin);
        EXPECT_EQ(EmbeddedFileSize(NAMES[i]), size) << NAMES[i];
        EXPECT_GT(size, 0) << NAMES[i];
    }
}

TEST_F(StartupTest, PicturesHaveTheirBodySizes) {
    GameStartup();
    struct Size {
        TImage image;
        int w, h;
    };
    // tileImages[0] is a single 32 px cell; the other tiles checked are larger pictures.
    const Size sizes[] = {{minimapImage, 2172, 19},  {minimapMarkerImage, 25, 25},
                          {spellIconImage, 207, 34}, {spiderImage, 27, 19},
                          {walkerBigFrames[1], 91, 70}, {walkerBobImage, 40, 64},
                          {catImage, 64, 64},        {gameOverImage, 484, 64},
                          {baseFramesR[0], 84, 150}, {form2FramesL[3], 84, 152},
                          {shipFrames[1], 234, 65},  {trapFrames[0], 256, 58},
                          {tileImages[35], 217, 132}, {tileImages[39], 184, 260},
                          {tileImages[54], 64, 175}, {tileImages[0], 32, 32}};
    for (const Size& s : sizes) {
        EXPECT_EQ(ImageWidth(s.image), s.w) << HeadlessImageUrl(s.image);
        EXPECT_EQ(ImageHeight(s.image), s.h) << HeadlessImageUrl(s.image);
    }
    // At start the player uses the base frame sets, which later form changes can switch away from.
    EXPECT_EQ(playerFramesR, &baseFramesR);
    EXPECT_EQ(playerFramesL, &baseFramesL);
    // Form-2 frames 0 and 2 are the same image, while frame 3 is a different one.
    EXPECT_EQ(form2FramesR[0], form2FramesR[2]);
    EXPECT_EQ(form2FramesL[0], form2FramesL[2]);
    EXPECT_NE(form2FramesR[0], form2FramesR[3]);
}

// The first failure in loading order is the one reported.
TEST_F(StartupTest, AMissingPictureStopsStartUpWithItsMessage) {
    struct Case {
        std::vector<std::string> spoiled;
        std::string message;
    };
    // Where two files are spoiled, the message names whichever loads first. For example, spoiling
    // both gho3.png and map.png reports the minimap, and res/ay.png with star.png reports
    // star.png, so star.png loads before the tiles.
    const Case cases[] = {
        {{"res/pellet_glyphs.png"}, "Pellet Tower glyph atlas non caricato"},
        {{"gho3.png", "map.png"}, "Minimappa: map.png/indicatore.png non caricati"},
        {{"vasrelpor.png"}, "vasrelpor.png non caricato"},
        {{"res/spider.png", "u1.png"}, "Impossibile caricare res/spider.png"},
        {{"gho5.png"}, "gho1/gho2/gho3/gho4/gho5 non caricati"},
        {{"u2.png", "u3.png"}, "Impossibile caricare uccellino u2.png"},
        {{"gameover.png"}, "gameover.png non caricata"},
        {{"res/ay.png"}, "Impossibile caricare tile embedded n. 57"},
        {{"res/ay.png", "star.png"}, "star.png non caricata"},
        {{"res/ay.png", "res/bq.png"}, "Scariche elettriche BP/BQ mancanti"},
        {{"res/dd3.png"}, "Impossibile caricare sprite embedded dd3.png"},
        {{"res/sd3.png", "res/s3.png"}, "Impossibile caricare sprite embedded s3.png"},
        {{"res/sd2.png", "res/d3.png"}, "Impossibile caricare sprite embedded sd2.png"},
        {{"res/u20s2.png", "res/u20d3.png"}, "Impossibile caricare u20s2.png"},
        {{"res/i3s.png", "res/u30d1.png"}, "Impossibile caricare res/i3s.png"},
        {{"res/u30d2.png"}, "Impossibile caricare sprite embedded u30d2.png"},
    };
    for (const Case& c : cases) {
        // SetUp restores every embedded file before the next case spoils its own.
        SetUp();
        SpoilEmbedded(c.spoiled);
        // A failed load is expected to throw HeadlessRuntimeError; returning normally counts as a
        // test failure.
        try {
            GameStartup();
            ADD_FAILURE() << "start-up went on without " << c.spoiled[0];
        } catch (const HeadlessRuntimeError& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.spoiled[0];
        }
    }
}

TEST_F(StartupTest, AMissingSplashIsReportedOnStandardOutputWithoutAPause) {
    SpoilEmbedded({"startup_c64.jpg"});
    HeadlessSetTime(7000);
    testing::internal::CaptureStdout();
    GameStartup();
    std::string out = testing::internal::GetCapturedStdout();
    // A missing splash only prints a warning and start-up goes on.
    EXPECT_EQ(out, "ATTENZIONE: startup_c64.jpg non caricato\n");
    EXPECT_EQ(HeadlessFlipCount(), 0);
    // 7000 + 10000 with no 200 ms pause added, since there is no splash to show.
    EXPECT_EQ(introHintUntil, 17000);
}

TEST_F(StartupTest, ACloseRequestBeforeTheFirstFrameEndsWithoutDrawingOne) {
    // With a close already pending, GameMain leaves through HeadlessExit before its first loop
    // frame.
    HeadlessRequestClose();
    EXPECT_THROW(GameMain(), HeadlessExit);
    EXPECT_EQ(HeadlessFlipCount(), 1);  // only the splash
}

TEST_F(StartupTest, TheLoopRunsOneFlipPerFrameUntilClosed) {
    int frames = 0;
    // The hook runs on every flip, the splash included, and requests a close on the fourth.
    HeadlessSetFlipHook([&] {
        if (++frames == 4) HeadlessRequestClose();
    });
    EXPECT_THROW(GameMain(), HeadlessExit);
    // Clearing the hook keeps it from counting or closing in later tests.
    HeadlessSetFlipHook(nullptr);
    EXPECT_EQ(HeadlessFlipCount(), 4);  // the splash and three frames
    const std::vector<HeadlessDraw>& last = HeadlessLastFrame();
    ASSERT_FALSE(last.empty());
    EXPECT_EQ(last[0].kind, HeadlessDrawKind::Cls);
    // Each loop frame begins by clearing to the colour (12, 12, 20).
    EXPECT_EQ(last[0].r, 12);
    EXPECT_EQ(last[0].g, 12);
    EXPECT_EQ(last[0].b, 20);
}

TEST_F(StartupTest, EscapeLeavesTheEditorThenTheFullScreen) {
    GameStartup();
    // Full screen reopens the graphics at the desktop width with depth 32.
    ToggleFullscreen();
    EXPECT_EQ(fullscreen, 1);
    EXPECT_EQ(HeadlessLastOpenGraphics().width, HEADLESS_DESKTOP_WIDTH);
    EXPECT_EQ(HeadlessLastOpenGraphics().depth, 32);
    playMode = 0;
    godMode = 1;
    // The first Escape only leaves the editor and turns test mode off; full screen stays on.
    HeadlessPressKey(27);
    GameFrame();
    EXPECT_EQ(playMode, 1);
    EXPECT_EQ(godMode, 0);
    EXPECT_EQ(fullscreen, 1);
    // The second Escape returns to the 1366 px window at depth 0 and restores screenWidth and
    // visibleColumns.
    HeadlessPressKey(27);
    GameFrame();
    EXPECT_EQ(fullscreen, 0);
    EXPECT_EQ(HeadlessLastOpenGraphics().width, 1366);
    EXPECT_EQ(HeadlessLastOpenGraphics().depth, 0);
    EXPECT_EQ(screenWidth, 1366);
    EXPECT_EQ(visibleColumns, 42);
    int opened = HeadlessOpenGraphicsCount();
    HeadlessPressKey(27);  // in play in a window: nothing
    GameFrame();
    // No new graphics are opened, which shows that the third Escape did nothing.
    EXPECT_EQ(HeadlessOpenGraphicsCount(), opened);
    EXPECT_EQ(playMode, 1);
}

// The warp replaces the per-frame handler: keys pressed meanwhile wait for it to end.
TEST_F(StartupTest, KeysPressedDuringAWarpActAfterIt) {
    GameStartup();
    // A checkpoint tile at row 10, column 62 is placed so that pressing key 187 over five frames
    // starts a warp, as the assert checks.
    levelTiles[10][62] = TILE_CHECKPOINT;
    for (int i = 0; i < 5; i++) {
        HeadlessPressKey(187);
        GameFrame();
    }
    ASSERT_EQ(warping, 1);
    HeadlessPressKey(122);  // F11
    int frames = 0;
    // The 200-frame cap makes a warp that never ends fail the assert below instead of looping
    // forever.
    while (warping && frames < 200) {
        GameFrame();
        // F11 has not acted while the warp runs.
        EXPECT_EQ(fullscreen, 0);
        frames++;
    }
    ASSERT_EQ(warping, 0);
    // The first frame after the warp handles the waiting F11 and enters full screen.
    GameFrame();
    EXPECT_EQ(fullscreen, 1);
}

}  // namespace
