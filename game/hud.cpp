/*
 * Draws glyph-atlas text and uses it for the score panel, the lives, trip-meter and chicory bar,
 * and the minimap strip. The atlas is loaded as 128 frames of 20x20, indexed by character code,
 * and text advances GLYPH_ADVANCE px per character whether or not a glyph is drawn. DrawMinimap
 * turns the player's or ship's world x into a fraction of LEVEL_ONE_LENGTH. It scrolls the map
 * picture so that point stays near the strip's middle, then places the marker by that x and by the
 * grid row of the feet.
 */
#include "game/hud.h"

#include <algorithm>

#include "game/checkpoints.h"
#include "game/hidden.h"
#include "game/hits.h"
#include "game/images.h"
#include "game/pickups.h"
#include "game/player.h"
#include "game/run_reset.h"
#include "game/score.h"
#include "game/ship.h"
#include "game/startup.h"

void LoadGlyphAtlas() {
    glyphAtlas = LoadAnimImage(EMBEDDED_SCHEME "res/pellet_glyphs.png", 20, 20, 0, 128, -1);
    if (!glyphAtlas) ThrowRuntimeException("Pellet Tower glyph atlas non caricato");
}

void DrawGlyphText(const std::string& text, float x, float y) {
    if (!glyphAtlas) return;
    for (size_t i = 0; i < text.size(); i++) {
        // Only printable ASCII codes 32 to 126 are drawn, but every character still takes its
        // slot, because x comes from the index.
        int c = (unsigned char)text[i];
        if (c >= 32 && c <= 126) DrawImage(glyphAtlas, x + (float)(GLYPH_ADVANCE * (int)i), y, c);
    }
}

int GlyphTextWidth(const std::string& text) { return (int)text.size() * GLYPH_ADVANCE; }

void DrawGlyphTextCentred(const std::string& text, int centreX, int y) {
    // 7 is half the 14 px advance. "1P" centred at 100 therefore spans 86 to 114.
    DrawGlyphText(text, (float)(centreX - 7 * (int)text.size()), (float)y);
}

// Only pads and never cuts: 1234567 keeps all seven digits.
static std::string ZeroPadded(int value, size_t width) {
    std::string text = StringFromInt(value);
    while (text.size() < width) text = "0" + text;
    return text;
}

std::string ScoreDigits(int value) { return ZeroPadded(value, 6); }

void DrawHudScores() {
    std::string scoreText = ScoreDigits(score);
    std::string bestText = ScoreDigits(bestScore);
    SetColor(255, 75, 85);
    if (glyphAtlas) {
        DrawGlyphTextCentred("1P", screenWidth - 305, 10);
        DrawGlyphTextCentred("HIGH SCORE", screenWidth - 125, 10);
    }
    SetColor(255, 255, 255);
    DrawGlyphTextCentred(scoreText, screenWidth - 305, 33);
    DrawGlyphTextCentred(bestText, screenWidth - 125, 33);
}

void DrawHud() {
    int w = ImageWidth(livesImage);
    SetViewport(0, 0, screenWidth, screenHeight);
    SetRotation(0);
    SetAlpha(1.0f);
    SetColor(255, 255, 255);
    // Shows lives - 1 icons, so the life in play is not shown; 3 lives draw 2 icons, and 0 or 1
    // draw none.
    for (int i = 0; i <= lives - 2; i++) DrawImage(livesImage, (float)(12 + i * (w + 5)), 8, 0);
    // The meter fills one slot per scored trip. Because the fifth trip grants a life, the count
    // wraps to zero there and the meter empties.
    int filled = hiddenTripCount % 5;
    for (int i = 0; i < 5; i++) {
        TImage slot = i < filled ? tileImages[49] : meterEmptyImage;
        // Slots begin past room for five life icons, so the meter does not move as lives change.
        DrawImageRect(slot, (float)(5 * w + 51 + 41 * i), 9, 36, 33);
    }
    SetColor(255, 255, 255);
    if (tileImages[21]) DrawImageRect(tileImages[21], (float)(5 * w + 274), 5, 16, 32);
    DrawGlyphTextCentred(ZeroPadded(chicoryCount, 3), 5 * w + 325, 17);
}

void DrawMinimap() {
    if (!minimapImage || !minimapMarkerImage) return;
    int mapW = ImageWidth(minimapImage), mapH = ImageHeight(minimapImage);
    int markW = ImageWidth(minimapMarkerImage), markH = ImageHeight(minimapMarkerImage);
    int stripW = std::min(screenWidth - 40, mapW);
    if (stripW <= 0 || mapW <= 0) return;

    float focus;
    TImage ship = shipFrames.empty() ? nullptr : shipFrames[0];
    if (flightMode) {
        focus = (float)(ShipScreenX() + scrollX - fieldLeft);
        if (ship) focus += (float)ImageWidth(ship) / 2.0f;
    } else {
        focus = (float)(screenWidth / 2 + scrollX - fieldLeft);
    }
    // t is the focus's share of the level, u its pixel in the map, and v the map's left edge in
    // view, clamped so the window stays inside the picture. With mapW 1000 and stripW 600, t 0.1
    // gives u 99.9 and v 0; t 0.9 gives u 899.1 and v 400.
    float t = std::clamp(focus * (1.0f / LEVEL_ONE_LENGTH), 0.0f, 1.0f);
    float u = t * (float)(mapW - 1);
    float v = std::clamp(u - (float)stripW * 0.5f, 0.0f, (float)(mapW - stripW));

    SetViewport(0, 0, screenWidth, screenHeight);
    SetRotation(0);
    SetColor(0, 0, 0);
    SetAlpha(0.82f);
    DrawRect(15, (float)(screenHeight - 36), (float)(stripW + 10), 35);
    SetAlpha(1.0f);
    SetColor(80, 80, 85);
    DrawRect(15, (float)(screenHeight - 36), (float)(stripW + 10), 1);
    DrawRect(15, (float)(screenHeight - 2), (float)(stripW + 10), 1);

    // This viewport clips the map to the strip width.
    SetViewport(20, screenHeight - 21, stripW, mapH);
    SetColor(255, 255, 255);
    DrawImage(minimapImage, (float)(20 - (int)v), (float)(screenHeight - 21), 0);

    SetViewport(20, screenHeight - 36, stripW, 35);
    // u - v is the focus position inside the strip; the marker is centred on it, shifted 33 px,
    // then clamped within the strip.
    int mx = (int)(u - v) - markW / 2 + 33;
    if (mx < 20) mx = 20;
    if (mx + markW > stripW + 20) mx = stripW + 20 - markW;

    float feetY;
    if (flightMode) {
        feetY = shipY;
        if (ship) feetY += (float)ImageHeight(ship) / 2.0f;
    } else {
        // The foot height includes the jump, the fall, the death drop and the warp hop, so the
        // marker follows what is drawn.
        feetY = (float)(fieldTop + 364 - jumpHeight) + (playerY + fallDistance + (deathDY - warpHop));
    }
    // One grid row of 32 px moves the marker 1 px. Rows are clamped to 0..15.
    int row = std::clamp((int)((feetY - (float)fieldTop) * 0.03125f), 0, 15);
    int my = (screenHeight - 21) + row - markH / 2 - 11;
    DrawImage(minimapMarkerImage, (float)mx, (float)my, 0);
    SetViewport(0, 0, screenWidth, screenHeight);
    SetColor(255, 255, 255);
    SetAlpha(1.0f);
}
