/*
 * Owns the run-state flags, play-field geometry and fonts, and drives the program: GameMain runs
 * GameStartup once, then GameFrame until termination is requested. Start-up first puts every
 * module back to its start values and empties the pools. It then registers the embedded files,
 * resizes the pools and opens the window, and loads fonts, images, the first level and sounds
 * before resetting walkers and spiders, which need both the sized pools and the loaded view. Each
 * frame handles Esc, runs the per-mode updates in a fixed order, draws and flips.
 */
#include "game/startup.h"

#include "game/arrows.h"
#include "game/birds.h"
#include "game/checkpoints.h"
#include "game/discharge.h"
#include "game/editor.h"
#include "game/embedded_assets.h"
#include "game/flyers.h"
#include "game/frame.h"
#include "game/gates.h"
#include "game/hits.h"
#include "game/hidden.h"
#include "game/hud.h"
#include "game/images.h"
#include "game/input.h"
#include "game/level_files.h"
#include "game/level_grid.h"
#include "game/levels.h"
#include "game/player.h"
#include "game/pickups.h"
#include "game/player_draw.h"
#include "game/sky.h"
#include "game/rune.h"
#include "game/run_reset.h"
#include "game/score.h"
#include "game/ship.h"
#include "game/sound.h"
#include "game/spiders.h"
#include "game/terrain.h"
#include "game/walkers.h"

int playMode;
int dying;
int falling;
int warping;
int flightMode;
int landing;
int godMode;
int fullscreen;
int levelNumber;

int screenWidth;
int screenHeight;
int fieldLeft;
int fieldTop;
int visibleColumns;
int paletteWidth;

TImage glyphAtlas;
TImageFont fontLarge;
TImageFont fontSmall;

int introHintUntil;
int levelKeysUntil;

void ResetStartupState() {
    // Defaults are play mode, level 1, the 1366x768 canvas and a field starting 178 px down;
    // visibleColumns stays 0 until ResetFieldGeometry runs.
    playMode = 1;
    dying = falling = warping = flightMode = landing = godMode = fullscreen = 0;
    levelNumber = 1;
    screenWidth = 1366;
    screenHeight = 768;
    fieldLeft = 0;
    fieldTop = 178;
    visibleColumns = 0;
    paletteWidth = 318;
    glyphAtlas = nullptr;
    fontLarge = fontSmall = nullptr;
    introHintUntil = levelKeysUntil = 0;
}

// The pools and per-column arrays, in creation order; they exist from start-up on.
void CreatePoolArrays() {
    // assign sets the length and zeroes each element, so calling this again also empties every
    // slot.
    walkerFrames.assign(2, nullptr);
    walkerBigFrames.assign(2, nullptr);
    walkerAlive.assign(WALKER_SLOTS, 0);
    walkerScored.assign(WALKER_SLOTS, 0);
    for (FloatArray* a : {&walkerX, &walkerY, &walkerSpeed}) a->assign(WALKER_SLOTS, 0.0f);
    for (IntArray* a : {&walkerSpawnTime, &walkerDirection, &walkerKind, &walkerBig})
        a->assign(WALKER_SLOTS, 0);
    birdFrames.assign(3, nullptr);
    birdAlive.assign(BIRD_SLOTS, 0);
    for (FloatArray* a : {&birdX, &birdBaseY, &birdSpeed, &birdPhase, &birdAmplitude, &birdFrequency})
        a->assign(BIRD_SLOTS, 0.0f);
    birdSpawnTime.assign(BIRD_SLOTS, 0);
    spiderAlive.assign(SPIDER_SLOTS, 0);
    for (FloatArray* a : {&spiderX, &spiderY, &spiderVY, &spiderVX}) a->assign(SPIDER_SLOTS, 0.0f);
    spiderSpawnTime.assign(SPIDER_SLOTS, 0);
    columnHasStep.assign(INITIAL_COLUMNS, 0);
    columnOffsetY.assign(INITIAL_COLUMNS, 0.0f);
    columnShift.assign(INITIAL_COLUMNS, 0);
    popupX.assign(POPUP_SLOTS, 0.0f);
    popupY.assign(POPUP_SLOTS, 0.0f);
    popupTime.assign(POPUP_SLOTS, 0);
    popupText.assign(POPUP_SLOTS, std::string());
    for (FloatArray* a : {&burstAngle, &burstDistance, &burstSpeed, &burstSpin})
        a->assign(BURST_STARS, 0.0f);
    arrowAlive.assign(ARROW_SLOTS, 0);
    arrowPassed.assign(ARROW_SLOTS, 0);
    for (FloatArray* a : {&arrowX, &arrowY, &arrowSpeed}) a->assign(ARROW_SLOTS, 0.0f);
    arrowSpawnTime.assign(ARROW_SLOTS, 0);
    flyerAlive.assign(FLYER_SLOTS, 0);
    for (FloatArray* a : {&flyerX, &flyerY, &flyerSpeed, &flyerPhase, &flyerAmplitude})
        a->assign(FLYER_SLOTS, 0.0f);
    zoneTracks.assign(4, nullptr);
    trapFrames.assign(2, nullptr);
    portalCellColumn.assign(MAX_PORTAL_CELLS, 0);
    portalCellRow.assign(MAX_PORTAL_CELLS, 0);
    for (IntArray* a : {&portalItemColumn, &portalItemRow, &portalItemAlive, &portalItemTaken})
        a->assign(2, 0);
    starX.assign(STAR_COUNT, 0);
    starY.assign(STAR_COUNT, 0);
}

// Empties only the listed arrays to length 0; the image-frame arrays and the per-column arrays
// keep their contents until CreatePoolArrays assigns them.
static void ClearPoolArrays() {
    for (IntArray* a : {&walkerAlive, &walkerScored, &walkerSpawnTime, &walkerDirection, &walkerKind,
                        &walkerBig, &birdAlive, &birdSpawnTime, &spiderAlive, &spiderSpawnTime,
                        &popupTime, &arrowAlive, &arrowPassed, &arrowSpawnTime, &flyerAlive,
                        &portalCellColumn, &portalCellRow, &portalItemColumn, &portalItemRow,
                        &portalItemAlive, &portalItemTaken, &starX, &starY})
        a->clear();
    for (FloatArray* a : {&walkerX, &walkerY, &walkerSpeed, &birdX, &birdBaseY, &birdSpeed, &birdPhase,
                          &birdAmplitude, &birdFrequency, &spiderX, &spiderY, &spiderVY, &spiderVX,
                          &popupX, &popupY, &burstAngle, &burstDistance, &burstSpeed, &burstSpin,
                          &arrowX, &arrowY, &arrowSpeed, &flyerX, &flyerY, &flyerSpeed, &flyerPhase,
                          &flyerAmplitude})
        a->clear();
    popupText.clear();
    zoneTracks.clear();
}

// Start-up values come first, then the emptied pools, then each module's own reset. ResetWalkers
// and ResetSpiders, which write every slot, are not called here; GameStartup calls them after
// CreatePoolArrays.
void ResetGameState() {
    ResetStartupState();
    ClearPoolArrays();
    ResetLevelGridState();
    ResetLevelFilesState();
    ResetImageState();
    ResetFrameInputState();
    ResetPlayerState();
    ResetRunResetState();
    ResetScoreState();
    ResetPickupState();
    ResetPlayerDrawState();
    ResetSoundState();
    ResetCheckpointState();
    ResetGateState();
    ResetFlyerState();
    ResetShipState();
    ResetHitState();
    ResetBirdState();
    ResetWalkerState();
    ResetSpiderState();
    ResetTerrainState();
    ResetEditorState();
    ResetHiddenState();
    ResetRuneState();
    ResetSkyState();
    ResetDischargeState();
    ResetLevelsState();
}

void ResetFieldGeometry() {
    fieldLeft = 0;
    fieldTop = 178;
    // One column per 32 canvas pixels, rounded down: 1366 / 32 gives 42 columns with 22 px spare,
    // and at least one column is kept.
    visibleColumns = screenWidth / 32;
    if (visibleColumns < 1) visibleColumns = 1;
}

// Index of the rightmost column with any pixel in view: with 42 columns, scrollX 0 gives 1343 / 32
// = 41, and scrollX 10 gives 42, a partly shown column.
int LastVisibleColumn() { return (visibleColumns * 32 + scrollX - 1) / 32; }

void ShowSplash() {
    TImage picture = LoadImage(EMBEDDED_SCHEME "startup_c64.jpg", -1);
    // If the picture can't be loaded, a warning is printed and start-up continues without a
    // splash.
    if (!picture) {
        PrintLine("ATTENZIONE: startup_c64.jpg non caricato");
        return;
    }
    Cls();
    SetColor(255, 255, 255);
    SetAlpha(1.0f);
    DrawImageRect(picture, 0, 0, (float)GraphicsWidth(), (float)GraphicsHeight());
    Flip(1);
    SleepMilliseconds(200);
}

static void ApplyDrawingSetup() {
    // Needed after every OpenGraphics; the fixed 1366x768 virtual resolution keeps game
    // coordinates the same in a window and at desktop size.
    SetVirtualResolution(1366.0f, 768.0f);
    SetBlend(3);
    SetClsColor(CLEAR_R, CLEAR_G, CLEAR_B);
}

void ToggleFullscreen() {
    screenWidth = 1366;
    screenHeight = 768;
    int wasFullscreen = fullscreen;
    fullscreen = 1 - fullscreen;
    // Leaving full screen reopens a 1366x768 window; entering it opens at the desktop's size with
    // depth 32.
    if (wasFullscreen)
        OpenGraphics(1366, 768, 0, 60, 0, -1, -1);
    else
        OpenGraphics(DesktopWidth(0), DesktopHeight(0), 32, 60, 0, -1, -1);
    ApplyDrawingSetup();
    ResetFieldGeometry();
}

void RegisterEmbeddedAssets() {
    for (int i = 0; i < EMBEDDED_ASSET_COUNT; i++) {
        const EmbeddedAsset& asset = EMBEDDED_ASSETS[i];
        RegisterEmbeddedFile(asset.name, asset.begin, (int)(asset.end - asset.begin));
    }
}

void GameStartup() {
    ResetGameState();
    // Registration comes before any EMBEDDED_SCHEME load, the splash and fonts included.
    RegisterEmbeddedAssets();
    // Pools are sized after ResetGameState emptied them and before anything writes a slot.
    CreatePoolArrays();
    applicationTitle = APPLICATION_TITLE;
    OpenGraphics(1366, 768, 0, 60, 0, -1, -1);
    ApplyDrawingSetup();
    ShowSplash();
    ResetFieldGeometry();
    LoadGlyphAtlas();
    fontLarge = LoadImageFont(EMBEDDED_SCHEME "squared.ttf", 30, 4);
    fontSmall = LoadImageFont(EMBEDDED_SCHEME "squared.ttf", 14, 4);
    BuildTileCatalogue();
    LoadImages();
    AllocateLevelGrid();
    LoadBestScore();
    LoadLevelText(LevelOneSource());
    // Both progress columns start at the rightmost visible column, which needs visibleColumns from
    // ResetFieldGeometry; furthestX starts at the screen's horizontal middle.
    startColumn = furthestColumn = LastVisibleColumn();
    furthestX = scrollX + screenWidth / 2;
    LoadSounds();
    if (introSound) PlaySound(introSound, NULL_CHANNEL);
    // Both resets read LastVisibleColumn as their scan start, so they follow the level load and
    // geometry.
    ResetWalkers();
    ResetSpiders();
    lastMouseZ = MouseWheelPosition();
    // Both hints expire 10 s after start-up.
    levelKeysUntil = TickMilliseconds() + 10000;
    introHintUntil = TickMilliseconds() + 10000;
}

void GameFrame() {
    // Esc (key code 27) leaves the editor for play, with god mode off and the field geometry
    // restored. In play it only leaves full screen, and in a window it does nothing.
    if (KeyHitCount(27)) {
        if (playMode == 0) {
            playMode = 1;
            godMode = 0;
            ResetFieldGeometry();
        } else if (fullscreen == 1) {
            ToggleFullscreen();
        }
    }
    CountWarpKey();
    int spellCast = HandlePortalSpellKey();
    // A frame that casts the portal spell skips the normal update; while warping, only the player
    // is updated.
    if (!spellCast) {
        if (warping == 1)
            UpdatePlayer();
        else
            UpdateFrame();
    }
    if (portalSpellPending == 1) UpdatePortalSpell();
    SpawnFlyersFromColumns();
    if (playMode == 1 && flightMode == 0) {
        if (flyerImage) UpdateFlyers();
        // The flags are tested again because UpdateFlyers runs between the outer check and this
        // one.
        if (playMode == 1 && !dying && !warping && !flightMode) CheckShipBoarding();
    }
    if (knockUpActive) UpdateKnockUpAnimation();
    if (fallActive) UpdateFallAnimation();
    if (playMode == 1) UpdateScore();
    UpdateMusicFade();
    UpdateBirds();
    if (playMode == 1 && dying == 0) TriggerMusicZones();
    if (playMode == 1 && dying == 0) TriggerRobotZones();
    // Walkers and spiders are updated in every mode and apply their own mode checks.
    UpdateWalkers();
    UpdateSpiders();
    DrawFrame();
    Flip(1);
}

void GameMain() {
    GameStartup();
    while (!AppTerminateRequested()) GameFrame();
    ExitProgram();
}
