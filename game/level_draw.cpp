/*
 * Draws the visible part of the level each frame: the sky colour and drifting stars, an editor
 * grid, the tile layers, hidden bonuses, portal power-ups and gates, and the arrival gate after a
 * teleport. DrawLevel derives a CellView from scrollX, giving the whole columns scrolled and the
 * leftover pixels, and passes it to each step. Between steps it switches the clip viewport between
 * the tile field starting at fieldTop and a taller band starting at y 62, where large pictures
 * lifted above their cells still show. The layers read the shared grid arrays levelTiles,
 * cellTouched and cellState; with playMode 1 some ids show their in-play picture and some markers
 * are hidden. The steps run in a fixed order so later layers paint over earlier ones, and the
 * viewport goes back to the whole screen at the end.
 */
#include "game/level_draw.h"

#include <cmath>

#include "game/gates.h"
#include "game/hidden.h"
#include "game/images.h"
#include "game/level_grid.h"
#include "game/player.h"
#include "game/score.h"
#include "game/sky.h"
#include "game/startup.h"

static const double DEGREES_TO_RADIANS = 0.017453292519943295;

// Gives null for ids outside 0..TILE_COUNT-1 or before any tile pictures are loaded, so callers
// can skip the draw instead of indexing past the array.
static TImage TilePicture(int tile) {
    if (tile < 0 || tile >= TILE_COUNT || tileImages.empty()) return nullptr;
    return tileImages[tile];
}

float PowerUpPulseAlpha() {
    // The clock wraps every 1500 ms, and 0.24 degrees per ms maps that span onto 0..360 degrees,
    // so alpha runs from 0.5 up to 1.0 at 750 ms and back; at 375 ms the angle is 90 degrees, cos
    // is 0, and alpha is 0.75.
    float degrees = (float)(TickMilliseconds() % 1500) * 0.24f;
    return (float)(0.75 - 0.25 * std::cos((double)degrees * DEGREES_TO_RADIANS));
}

void DrawTileSized(int tile, float x, float y, int size) {
    TImage picture = TilePicture(tile);
    if (tile < 0 || tile >= TILE_COUNT) return;
    SetColor(255, 255, 255);
    // Only the power-up pulses; alpha is put back to 1 after the draw so later pictures are not
    // faded.
    SetAlpha(tile == TILE_POWER_UP ? PowerUpPulseAlpha() : 1.0f);
    DrawImage(picture, x, y, 0);
    SetAlpha(1.0f);
}

void DrawTiltedTile(int tile, float x, float y, int column, int row) {
    TImage picture = TilePicture(tile);
    if (!picture) return;
    // h is a fixed hash of the cell position, so each cell keeps the same tilt every frame; for
    // column 2, row 1, h = 37+146+19 = 202, which is even, so an ordinary tile tilts -7 degrees
    // and a chicory takes index 202 % 3 = 1, which is 0 degrees.
    int h = 37 * row + 73 * column + 19;
    float angle;
    if (tile == TILE_CHICORY) {
        static const float CHICORY_ANGLES[3] = {-30.0f, 0.0f, 10.0f};
        // Adding 3 and taking the remainder again keeps the index in 0..2 when h is negative.
        angle = CHICORY_ANGLES[((h % 3) + 3) % 3];
    } else {
        angle = (h % 2 != 0) ? 7.0f : -7.0f;
    }
    int w = ImageWidth(picture), hh = ImageHeight(picture);
    SetColor(255, 255, 255);
    SetAlpha(1.0f);
    // The picture turns about its centre: the handle moves to the centre and the draw point moves
    // by the same half size, so the unturned picture covers the same pixels as a plain draw at
    // x,y; rotation and handle are both reset afterwards.
    SetImageHandle(picture, (float)(w / 2), (float)(hh / 2));
    SetRotation(angle);
    DrawImage(picture, x + (float)(w / 2), y + (float)(hh / 2), 0);
    SetRotation(0);
    SetImageHandle(picture, 0, 0);
}

// Only ids 83..86 animate; any other id comes back unchanged.
int AnimatedTileFrame(int tile, int column) {
    if (tile < 83 || tile > 86) return tile;
    // The step advances every 210 ms and runs a 6-step cycle mapped to frames 83,84,85,86,85,84,
    // so the water swings back and forth; adding the column and the tile's own offset staggers
    // neighbouring cells. For example s = 4 gives 83+6-4 = 85.
    int s = (column + TickMilliseconds() / 210 + tile - 83) % 6;
    if (s < 0) s += 6;
    return s < 4 ? 83 + s : 83 + 6 - s;
}

// Where each cell of the view stands on the canvas.
struct CellView {
    // scrollCol is the grid column at the left edge of the view, sub the pixels of that column
    // already scrolled out, fieldW the view width in pixels.
    int scrollCol, sub, fieldW;
};

static float CellX(const CellView& v, int column) {
    // With scrollX 70, scrollCol is 2 and sub is 6, so column 3 lands at fieldLeft+32-6 =
    // fieldLeft+26.
    return (float)(fieldLeft + 32 * (column - v.scrollCol) - v.sub);
}

static float CellY(int column, int row, int shifted) {
    float y = (float)(fieldTop + 32 * row);
    // In play each column's cells move down by that column's columnOffsetY; the editor draws the
    // unshifted grid.
    if (shifted) y += (float)(int)columnOffsetY[column];
    return y;
}

static void DrawSkyAndStars(const CellView& v) {
    int now = TickMilliseconds();
    SetColor((int)skyColourR, (int)skyColourG, (int)skyColourB);
    // The sky fill covers y 62 to 690 and is drawn before any viewport is set.
    DrawRect((float)fieldLeft, 62, (float)v.fieldW, 628);
    if (!starsOn) return;
    float t = 1.0f;
    // On foot in a day zone with the sky fading, the stars fade out over 10 s: t drops by 0.0001
    // per ms from 1 to 0.
    if (!flightMode && dayZone && skyFading) {
        int d = now - skyFadeStart;
        t = d > 10000 ? 0.0f : 1.0f - (float)d * 0.0001f;
    }
    SetColor(235, 242, 255);
    // Stars move at 0.048 of the distance scrolled since starsStartScroll, and x wraps into
    // 0..1365 so a star leaving on the left comes back on the right.
    float shift = (float)(scrollX - starsStartScroll) * 0.048f;
    for (int i = 0; i < STAR_COUNT; i++) {
        float alpha = t;
        if (!flightMode) {
            // On foot each star fades in over 5750 ms, star i starting 750 ms after star i-1, and
            // stars not yet started are skipped; star 2 at 2000 ms is at (2000-1500)/5750, about
            // 0.09.
            float a = (float)(now - starsStartTime - 750 * i) / 5750.0f;
            a = std::fmin(std::fmax(a, 0.0f), 1.0f);
            if (a <= 0.0f) continue;
            alpha = a * t;
        }
        int x = (int)((float)starX[i] - shift);
        x %= 1366;
        if (x < 0) x += 1366;
        SetAlpha(alpha);
        DrawRect((float)x, (float)starY[i], 1, 1);
    }
    SetAlpha(1.0f);
}

static void DrawEditorGrid(const CellView& v) {
    SetColor(22, 22, 27);
    // One vertical line per column edge plus one more, so the partly scrolled column at the right
    // still gets its edge; 17 horizontal lines bound the 16 rows.
    for (int k = 0; k <= visibleColumns + 1; k++)
        DrawRect((float)(fieldLeft + 32 * k - v.sub), (float)fieldTop, 1, 512);
    for (int r = 0; r <= 16; r++) DrawRect((float)fieldLeft, (float)(fieldTop + 32 * r), (float)v.fieldW, 1);
}

// Small pictures (ids below 35), row by row.
static void DrawSmallTiles(const CellView& v) {
    int play = playMode == 1;
    // Id 33 swaps between pictures 33 and 34 every 2 s.
    int alternate = (TickMilliseconds() % 4000) < 2000 ? 33 : 34;
    for (int r = 0; r < GRID_ROWS; r++) {
        for (int k = 0; k <= visibleColumns; k++) {
            int j = v.scrollCol + k;
            if (j >= columnCount) break;
            if (j < 0) continue;
            int t = levelTiles[r][j];
            if (t == TILE_EMPTY) continue;
            // Ids 20, 21 and 22 vanish from this layer once touched.
            if ((t == 20 || t == 21 || t == 22) && cellTouched[r][j] != 0) continue;
            float x = CellX(v, j), y = CellY(j, r, play);
            int p = t;
            if (t == 33) p = alternate;
            // In play, ids 31 and 57 are not drawn here, 14, 15 and 27 show as 8, 16 and 11, a
            // touched 25 is hidden, and chicory is drawn tilted; in the editor only 31 is skipped,
            // since DrawHiddenBonuses draws it.
            if (play) {
                if (t == 31 || t == 57) continue;
                if (t == 14) p = 8;
                else if (t == 15) p = 16;
                else if (t == 27) p = 11;
                else if (t == 25 && cellTouched[r][j] != 0) continue;
                if (t == TILE_CHICORY) {
                    DrawTiltedTile(TILE_CHICORY, x, y, j, r);
                    continue;
                }
            } else if (t == 31) {
                continue;
            }
            // Ids 35 and up belong to DrawLargeTiles.
            if (t < 0 || t >= 35) continue;
            DrawTileSized(p, x, y, 32);
        }
    }
}

// Large pictures (ids 35 and up), from eight columns left of the view so wide ones show.
static void DrawLargeTiles(const CellView& v) {
    int play = playMode == 1;
    for (int r = 0; r < GRID_ROWS; r++) {
        // Starting eight columns left of the view lets a wide picture anchored off-screen still
        // reach into it.
        for (int k = -8; k <= visibleColumns; k++) {
            int j = v.scrollCol + k;
            if (j < 0 || j >= columnCount) continue;
            int t = levelTiles[r][j];
            float x = CellX(v, j), y = CellY(j, r, play);
            // Ids 47, 48 and 63 disappear once touched; 63 is also hidden on foot in play, so it
            // shows only in flight or in the editor.
            if (t == 47 || t == 48 || t == 63) {
                if (cellTouched[r][j] != 0) continue;
                if (t == 63 && play && !flightMode) continue;
            } else if (play) {
                if (t == TILE_CHICORY) {
                    // A touched chicory with mark 2 shows the cat picture 12 px up; a chicory
                    // draws nothing else in this pass.
                    if (cellTouched[r][j] == 2) {
                        SetColor(255, 255, 255);
                        SetAlpha(1.0f);
                        DrawImage(catImage, x, y - 12, 0);
                    }
                    continue;
                }
                if (t == TILE_HIDDEN_TRIP) {
                    SetColor(255, 255, 255);
                    SetAlpha(1.0f);
                    // A hidden trip shows picture 49 while its cellState is 1 and the cat while it
                    // is 3; any other state draws nothing.
                    if (cellState[r][j] == 1) DrawImage(tileImages[49], x, y, 0);
                    else if (cellState[r][j] == 3) DrawImage(catImage, x, y - 12, 0);
                    continue;
                }
                if (t == 62 || t == 93) continue;
            }
            if (t < 35 || t > 101) continue;
            int p = t;
            float lift = 0;
            // lift raises the picture above its cell: id 92 by 11..15 px picked per column, e.g.
            // column 1 gives 90 % 5 = 0, so 11; id 94 by 18; ids 40 and 41 by 100.
            if (t == 92) lift = (float)(11 + (73 * j + 17) % 5);
            else if (t == 94) lift = 18;
            else if (t == 40 || t == 41) lift = 100;
            if (play) {
                // In play some ids show another picture: 57 as 52, 64 as 51, 81 as 80, 95 as 94
                // with 94's lift, and 83..86 animate.
                if (t == 57) p = 52;
                else if (t == 64) p = 51;
                else if (t == 81) p = 80;
                else if (t == 95) p = 94, lift = 18;
                else if (t >= 83 && t <= 86) p = AnimatedTileFrame(t, j);
            }
            y -= lift;
            SetColor(255, 255, 255);
            SetAlpha(1.0f);
            // In play ids 47 and 92 are drawn tilted and the gate picture goes through DrawGate 20
            // px higher; every other case is a plain draw.
            if (play && (t == 47 || t == 92)) {
                DrawTiltedTile(p, x, y, j, r);
            } else if (play && p == TILE_GATE) {
                if (tileImages[TILE_GATE]) DrawGate((int)x, (int)y - 20);
            } else {
                DrawImage(tileImages[p], x, y, 0);
            }
        }
    }
}

static void DrawHiddenBonuses(const CellView& v) {
    int play = playMode == 1;
    for (int r = 0; r < GRID_ROWS; r++) {
        for (int k = -2; k <= visibleColumns; k++) {
            int j = v.scrollCol + k;
            if (j < 0 || j >= columnCount) continue;
            if (levelTiles[r][j] != TILE_HIDDEN_BONUS || cellTouched[r][j] != 0) continue;
            // In play an untouched hidden bonus shows only when IsFarBehindProgress holds for its
            // column; in the editor every untouched one shows.
            if (play && !IsFarBehindProgress(j)) continue;
            SetColor(255, 255, 255);
            SetAlpha(1.0f);
            DrawImage(tileImages[TILE_HIDDEN_BONUS], CellX(v, j), CellY(j, r, play), 0);
        }
    }
}

static void DrawPortalsAndGates(const CellView& v) {
    for (int i = 0; i < 2; i++) {
        // The two portal power-ups draw while alive and not yet taken, and only within one cell of
        // either edge of the view.
        if (!portalItemAlive[i] || portalItemTaken[i]) continue;
        int c = portalItemColumn[i];
        if (c < 0 || c >= columnCount) continue;
        int x = fieldLeft + 32 * c - scrollX;
        if (x < fieldLeft - 32 || x > fieldLeft + v.fieldW + 31) continue;
        DrawTileSized(TILE_POWER_UP, (float)x,
                      (float)(fieldTop + 32 * portalItemRow[i] + (int)columnOffsetY[c]), 32);
    }
    // The count is also capped by MAX_PORTAL_CELLS, and gate cells use a 64 px margin on each
    // side.
    for (int i = 0; i < portalCellCount && i < MAX_PORTAL_CELLS; i++) {
        int c = portalCellColumn[i];
        if (c < 0 || c >= columnCount) continue;
        int x = fieldLeft + 32 * c - scrollX;
        if (x < fieldLeft - 64 || x > fieldLeft + v.fieldW + 63 || !tileImages[TILE_GATE]) continue;
        DrawGate(x, fieldTop + 32 * portalCellRow[i] + (int)columnOffsetY[c] - 20);
    }
}

static void DrawArrivalGate(const CellView& v) {
    if (!teleportFlash) return;
    // The flash lasts 4 s and then clears itself, even when it was not drawn because of the mode
    // or the level.
    if (TickMilliseconds() - teleportTime > 3999) {
        teleportFlash = 0;
        return;
    }
    if (playMode != 1 || levelNumber != teleportLevel) return;
    if (teleportColumn < 0 || teleportColumn >= columnCount || teleportRow < 0 || teleportRow > 15)
        return;
    SetViewport(fieldLeft, 62, v.fieldW, 628);
    // The arrival gate is drawn one row above the arrival cell, inside the taller band.
    if (tileImages[TILE_GATE])
        DrawGate(fieldLeft + 32 * teleportColumn - scrollX,
                 fieldTop + 32 * (teleportRow - 1) + (int)columnOffsetY[teleportColumn]);
}

void DrawLevel() {
    CellView v;
    v.fieldW = visibleColumns * 32;
    // For scrollX 70: scrollCol 2, sub 6.
    v.scrollCol = scrollX / 32;
    v.sub = scrollX % 32;
    // Field height runs down to y 690, or 0 when fieldTop is below it.
    int fieldH = 690 - fieldTop > 0 ? 690 - fieldTop : 0;

    DrawSkyAndStars(v);
    // The grid and small tiles clip at fieldTop; large tiles clip to the band from y 62 so lifted
    // pictures show above the field.
    SetViewport(fieldLeft, fieldTop, v.fieldW, fieldH);
    if (playMode == 0) DrawEditorGrid(v);
    DrawSmallTiles(v);
    SetViewport(fieldLeft, 62, v.fieldW, 628);
    DrawLargeTiles(v);
    SetViewport(fieldLeft, fieldTop, v.fieldW, fieldH);
    DrawHiddenBonuses(v);
    if (playMode == 1) {
        SetViewport(fieldLeft, 62, v.fieldW, 628);
        DrawPortalsAndGates(v);
    }
    DrawArrivalGate(v);
    SetViewport(0, 0, screenWidth, screenHeight);
}
