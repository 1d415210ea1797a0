/*
 * Draws the editor's tile palette and the overlays that show the player's collision areas.
 * DrawTilePalette lays out one bordered cell per tile id, each with its icon and its number.
 * Numbers of ids listed in IsHighlightedTile share one pulsing shade. DrawEditorHitboxes draws
 * translucent body and foot boxes from the same feet line the play code uses. It outlines the
 * cells that ProbeRowNear finds 30 px either side of the player's centre, and marks hazard tiles
 * near the feet.
 */
#include <cmath>

#include "game/editor.h"
#include "game/hud.h"
#include "game/images.h"
#include "game/level_grid.h"
#include "game/player.h"
#include "game/startup.h"
#include "platform/platform.h"

// Tiles with a behaviour the author should spot at once; their numbers pulse.
static int IsHighlightedTile(int id) {
    // Linear scan over 17 ids, called once per palette cell each frame; the order of the list does
    // not matter.
    static const int IDS[] = {14, 15, 27, 57, 81, 17, 20, 21, 22, 25, 31, 32, 47, 61, 62, 64, 73};
    for (int v : IDS)
        if (v == id) return 1;
    return 0;
}

// 180..254 and back once every 1333 ms, the same for every highlighted number.
static int PulseLevel() {
    // Milliseconds into a 1333 ms period times 0.2700675 give degrees from 0 to about 359.7. At
    // 333 ms that is about 89.9°, where sin is near 1, so the level is about 2 × 37.5 + 180 ≈ 254.
    float degrees = (float)(TickMilliseconds() % 1333) * 0.2700675f;
    return (int)((std::sin(degrees * 0.017453292519943295) + 1.0) * 37.5) + 180;
}

void DrawTileIcon(int id, int x, int y) {
    // Ids outside TILE_COUNT and ids past the loaded image list draw nothing, so a short image
    // list leaves those cells blank.
    if (id < 0 || id >= TILE_COUNT || id >= (int)tileImages.size()) return;
    SetColor(255, 255, 255);
    SetAlpha(1.0f);
    DrawImageRect(tileImages[id], (float)x, (float)y, 32, 32);
}

// Fills the palette strip, then draws each cell: a 1 px border (yellow for selectedTile), a black
// inside, the 32×32 icon at (+5, +2) and the id at (+4, +32). PulseLevel is read once so every
// highlighted number gets the same shade in one frame.
void DrawTilePalette() {
    SetColor(34, 34, 46);
    DrawRect(0, 0, (float)paletteWidth, (float)screenHeight);
    int pulse = PulseLevel();
    for (int id = 0; id < TILE_COUNT; id++) {
        float cx = (float)PaletteCellX(id), cy = (float)PaletteCellY(id);
        if (id == selectedTile)
            SetColor(250, 220, 80);
        else
            SetColor(90, 90, 110);
        DrawRect(cx, cy, PALETTE_CELL_WIDTH, PALETTE_CELL_HEIGHT);
        SetColor(0, 0, 0);
        DrawRect(cx + 1, cy + 1, PALETTE_CELL_WIDTH - 2, PALETTE_CELL_HEIGHT - 2);
        DrawTileIcon(id, (int)cx + 5, (int)cy + 2);
        if (IsHighlightedTile(id))
            SetColor(pulse, pulse, 0);
        else
            SetColor(50, 50, 50);
        std::string number = StringFromInt(id);
        // The small font is switched off after each number so later text uses the default; without
        // fontSmall the glyph atlas draws it.
        if (fontSmall) {
            SetImageFont(fontSmall);
            DrawText(number, cx + 4, cy + 32);
            SetImageFont(nullptr);
        } else {
            DrawGlyphText(number, cx + 4, cy + 32);
        }
    }
}

int IsEditorCrouching() { return playMode == 0 && IsCrouchHeld() ? 1 : 0; }

static int IsProbeTransparent(int id) {
    return id == TILE_EMPTY || id == 12 || id == 87 || IsAnimatedWaterTile(id) || IsDecorationTile(id);
}

// In the column under worldX it picks the non-transparent cell whose top lies from 32 px above y
// to 48 px below it, nearest first. With none, it falls back to the row y falls in: y = fieldTop +
// 100 gives 3.125, so row 3, clamped to 0..GRID_ROWS-1. It returns -1 only when worldX is off the
// grid.
int ProbeRowNear(int worldX, float y) {
    if (worldX < 0 || worldX / TILE_SIZE >= columnCount) return -1;
    int column = worldX / TILE_SIZE;
    int best = -1;
    float bestDistance = 10000.0f;
    for (int r = 0; r < GRID_ROWS; r++) {
        if (IsProbeTransparent(levelTiles[r][column])) continue;
        float d = (float)(fieldTop + TILE_SIZE * r) - y;
        if (d < -32.0f || d > 48.0f) continue;
        if (std::fabs(d) < bestDistance) {  // strictly nearer: the upper row wins a tie
            bestDistance = std::fabs(d);
            best = r;
        }
    }
    if (best >= 0) return best;
    float rows = (y - (float)fieldTop) * 0.03125f;
    if (!(rows >= 1.0f)) return 0;  // NaN as well
    if (rows >= (float)GRID_ROWS) return GRID_ROWS - 1;
    return (int)rows;
}

// Outlines the probed cell with four 2 px bars at 55% alpha; nothing is drawn when the column is
// scrolled outside the visible field.
void OutlineCell(int worldX, float y, int r, int g, int b) {
    if (worldX < 0 || worldX / TILE_SIZE >= columnCount) return;
    int row = ProbeRowNear(worldX, y);
    if (row < 0 || row >= GRID_ROWS) return;
    int sx = fieldLeft + TILE_SIZE * (worldX / TILE_SIZE) - scrollX;
    if (sx + TILE_SIZE < fieldLeft || sx > fieldLeft + visibleColumns * TILE_SIZE) return;
    float x0 = (float)sx, y0 = (float)(fieldTop + TILE_SIZE * row);
    SetColor(r, g, b);
    SetAlpha(0.55f);
    DrawRect(x0, y0, 32, 2);
    DrawRect(x0, y0 + 30, 32, 2);
    DrawRect(x0, y0, 2, 32);
    DrawRect(x0 + 30, y0, 2, 32);
    SetAlpha(1.0f);
}

// The walk frame on screen now, or none before the pictures are loaded.
static TImage ShownWalkFrame() {
    ImageArray* frames = playerFacing < 0 ? playerFramesL : playerFramesR;
    if (!frames || playerAnimFrame < 0 || playerAnimFrame >= (int)frames->size()) return nullptr;
    return (*frames)[playerAnimFrame];
}

// Layers in order: translucent body boxes, outlines of the cells probed 30 px left and right of
// the player's centre at the feet line, a red 28×20 foot box, and red marks on hazard tiles in the
// columns the foot box spans plus one on each side.
void DrawEditorHitboxes() {
    TImage img = ShownWalkFrame();
    int w = ImageWidth(img), h = ImageHeight(img);
    int px = (screenWidth - w) / 2;
    int feet = fieldTop + FEET_LINE_OFFSET + (int)playerY - jumpHeight + (int)fallDistance;
    int imgTop = feet - h;
    // centreX is the player's centre in field world x; feetY is the same feet line as a float,
    // passed to the probes.
    int centreX = scrollX + px + w / 2 - fieldLeft;
    float feetY = (float)(fieldTop + FEET_LINE_OFFSET) - (float)jumpHeight + (playerY + fallDistance);

    SetRotation(0);
    SetColor(255, 255, 255);
    SetAlpha(0.2f);
    if (powerLevel <= 0) {
        // Form 0 uses fixed sizes measured from the feet: a body box 67 px tall ending 3 px above
        // them, and side strips 55 px tall.
        DrawRect((float)(px + 18), (float)(feet - 70), (float)(w - 36), 67);
        DrawRect((float)(px + 14), (float)(feet - 60), 4, 55);
        DrawRect((float)(px + w - 18), (float)(feet - 60), 4, 55);
    } else {
        // The walker test keeps the standing box in the editor; this shows the crouch anyway.
        int crouching = IsEditorCrouching();
        // For example, form 1 crouching puts the top 70 px below the image top, and the body box
        // then runs down to 3 px above the feet.
        int top = imgTop + (powerLevel == 1 ? (crouching ? 70 : 33) : (crouching ? 57 : 28));
        DrawRect((float)(px + 18), (float)top, (float)(w - 36), (float)(feet - 3 - top));
        DrawRect((float)(px + 14), (float)top, 4, (float)(feet - 5 - top));
        DrawRect((float)(px + w - 18), (float)top, 4, (float)(feet - 5 - top));
    }

    SetAlpha(1.0f);
    OutlineCell(centreX - 30, feetY, 255, 230, 80);
    OutlineCell(centreX + 30, feetY, 80, 220, 255);

    SetColor(255, 45, 45);
    SetAlpha(0.25f);
    DrawRect((float)(px + w / 2 - 14), (float)(feet - 22), 28, 20);

    SetAlpha(0.32f);
    int fx = scrollX + px + w / 2 - 14 - fieldLeft;
    for (int c = fx / TILE_SIZE - 1; c <= (fx + 28) / TILE_SIZE + 1; c++) {
        if (c < 0 || c >= columnCount) continue;
        for (int r = 0; r < GRID_ROWS; r++) {
            if (IsHazardTile(levelTiles[r][c]))
                DrawRect((float)(TILE_SIZE * c + fieldLeft - scrollX + 5), (float)(fieldTop + TILE_SIZE * r), 22,
                         23);
        }
    }
    SetAlpha(1.0f);
    SetColor(255, 255, 255);
}
