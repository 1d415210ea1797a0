/*
 * Builds each frame: update the sky, clear, then draw the play screen or the editor screen
 * depending on playMode. Each screen draws its layers back to front, so later calls cover earlier
 * ones. Timed hints compare their until-times with TickMilliseconds. The death screen and the text
 * lines come last so they stay on top.
 */
#include "game/frame.h"

#include <cstring>

#include "game/arrows.h"
#include "game/birds.h"
#include "game/checkpoints.h"
#include "game/discharge.h"
#include "game/editor.h"
#include "game/flyers.h"
#include "game/gates.h"
#include "game/hits.h"
#include "game/hud.h"
#include "game/images.h"
#include "game/level_draw.h"
#include "game/level_files.h"
#include "game/pickups.h"
#include "game/player_draw.h"
#include "game/score.h"
#include "game/sky.h"
#include "game/spiders.h"
#include "game/startup.h"
#include "game/walkers.h"

// Hints start at (screenWidth - 14 * length) / 2 computed in floats, unlike the HUD's centring.
void DrawHintCentred(const char* text, float y) {
    if (!glyphAtlas) return;
    // With 10 characters on an 800 px screen the text starts at (800 - 140) × 0.5 = 330, taking 14
    // px per glyph.
    float x0 = ((float)screenWidth - 14.0f * (float)std::strlen(text)) * 0.5f;
    DrawGlyphText(text, x0, y);
}

static int LevelOneTextMissing() {
    // Counts as missing only when there is neither a file on disk (type 1) nor an embedded copy
    // with any bytes.
    return GetFileType("hiscore.dll") != 1 && EmbeddedFileSize("hiscore.dll") == 0;
}

static void DrawPlayerAndEffects(int withSpellIcon) {
    int now = TickMilliseconds();
    DrawPlayer();
    // The spell icon shows only in play, only while its time lasts, and not while dying or flying.
    if (withSpellIcon && spellIconImage && now < spellIconUntil && playMode == 1 && !dying &&
        !flightMode)
        DrawSpellIcon();
    if (extraLifeTime >= 0 && oneUpImage) DrawOneUpRise();
    // The spinner goes with the player's picture, blinking with it.
    if (warping && !PlayerBlinkedOut()) DrawWarpSpinner();
    if (burstStart >= 0 && starImage) DrawPowerUpBurst();
}

static void DrawPlayScreen() {
    DrawLevel();
    // Traps are drawn only while the discharge is active and their first frame is loaded.
    if (!trapFrames.empty() && trapFrames[0] && DischargeActive()) DrawDischargeTraps();
    DrawBirds();
    DrawWalkers();
    if (spiderImage) DrawSpiders();
    DrawScorePopups();
    DrawPlayerAndEffects(1);
    DrawArrows();
    if (flyerImage) DrawFlyers();
    DrawHudScores();
    if (livesImage) DrawHud();
    if (levelNumber == 1) {
        DrawMinimap();
        if (LevelOneTextMissing() && glyphAtlas) {
            // Drawn twice, black 1 px down and right and then white, to give a shadow; vertically
            // centred for a 20 px line.
            float x0 = ((float)screenWidth - 14.0f * (float)std::strlen(MISSING_LEVEL_TEXT)) * 0.5f;
            float y = (float)(screenHeight - 20) * 0.5f;
            SetColor(0, 0, 0);
            DrawGlyphText(MISSING_LEVEL_TEXT, x0 + 1, y + 1);
            SetColor(255, 255, 255);
            DrawGlyphText(MISSING_LEVEL_TEXT, x0, y);
        }
    }
    int now = TickMilliseconds();
    if (now < introHintUntil) {
        SetColor(230, 230, 230);
        DrawHintCentred(INTRO_HINT, 116);
    }
    if (now < levelKeysUntil) {
        SetColor(255, 255, 255);
        DrawHintCentred(LEVEL_KEYS_HINT, (float)(fieldTop + 519));
    }
    // This hint has no timer: it stays for all of level 2 until the player dies.
    if (levelNumber == 2 && !dying) {
        SetColor(255, 255, 255);
        DrawHintCentred(LEVEL_TWO_HINT, (float)(fieldTop + 519));
    }
    if (now < runeMessageUntil) DrawRuneMessage();
    if (dying) DrawDeathScreen();
}

static void DrawEditorScreen() {
    DrawLevel();
    DrawBirds();
    DrawWalkers();
    if (spiderImage) DrawSpiders();
    DrawScorePopups();
    // The palette goes under the player, so the player is drawn over it.
    DrawTilePalette();
    DrawPlayerAndEffects(0);
    DrawArrows();
    if (flyerImage) DrawFlyers();
    DrawEditorHitboxes();
    if (dying) DrawDeathScreen();
    SetColor(255, 255, 255);
    DrawHintCentred(EDITOR_KEYS_LINE, (float)(screenHeight - 28));
    if (TickMilliseconds() < mapSavedUntil) DrawHintCentred(MAP_SAVED_TEXT, (float)(screenHeight - 58));
    // An "I" in the top-right corner marks god mode.
    if (godMode && glyphAtlas) DrawGlyphText("I", (float)(screenWidth - 28), 10);
}

void DrawFrame() {
    UpdateSky();
    Cls();
    if (playMode == 1)
        DrawPlayScreen();
    else
        DrawEditorScreen();
}
