/*
 * Handles the portal spell and the gates that send the player back to a saved rune. Five quick
 * presses of SPELL_KEY, with the saved rune reachable on this level, make FindPortalSpot pick a
 * free cell behind the player. After SPELL_DELAY_MS, UpdatePortalSpell turns that cell into a
 * portal, and the first portal also places two items in the next column. CheckGateTouch finds a
 * gate tile or placed portal overlapping the player and calls Teleport, which moves the view and
 * the player to the rune. Errors go through runeMessageCode and runeMessageUntil to
 * DrawRuneMessage.
 */
#include "game/gates.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "game/checkpoints.h"
#include "game/frame.h"
#include "game/hits.h"
#include "game/images.h"
#include "game/level_grid.h"
#include "game/player.h"
#include "game/rune.h"
#include "game/sound.h"
#include "game/startup.h"

// Parallel arrays with portalCellCount entries in use, grown by UpdatePortalSpell up to
// MAX_PORTAL_CELLS.
IntArray portalCellColumn, portalCellRow;
// PORTAL_ITEMS slots, sized by ResetPortalState.
IntArray portalItemColumn, portalItemRow, portalItemAlive, portalItemTaken;
int portalSpellPending;
int portalSpellAt;
int firstPortalPlaced;
// Spot chosen by FindPortalSpot, -1 for none; the item rows are the spot's row + 1 and its row.
int portalSpotColumn, portalSpotRow, portalSpotItemRow1, portalSpotItemRow2;
int portalSpotLevel;
int teleportFlash;
int lastTeleportTime;
// Last gate touched, so staying on one gate teleports only once.
int lastGateColumn, lastGateRow;
// Presses in the current quick run of the spell key.
int spellKeyCount;
int spellKeyTime;
int portalCellCount;
int spellIconUntil;
int runeMessageCode;
int runeMessageUntil;
int teleportTime;
int teleportLevel, teleportRow, teleportColumn;

// Message codes, shared with the rune touch.
constexpr int MESSAGE_NO_RUNE = 3;
constexpr int MESSAGE_OTHER_LEVEL = 4;
constexpr int MESSAGE_NO_ROOM = 5;

// By message code; index 0 stands for every unknown code.
static const char* const MESSAGE_LINES[][2] = {
    {"PREMI 5 VOLTE -K- PER", "CREARE IL PORTALE"},
    {"PREMI 5 VOLTE -K- PER", "CREARE IL PORTALE"},
    {"IMPOSSIBILE SALVARE LA RUNA", "CONTROLLA LA CARTELLA DEL GIOCO"},
    {"RUNA NON DISPONIBILE", "TOCCA PRIMA UNA RUNA CP"},
    {"RUNA DI UN ALTRO LIVELLO", "TORNA PRIMA AL LIVELLO GIUSTO"},
    {"SPAZIO PER IL PORTALE OCCUPATO", "SPOSTATI VERSO UNA ZONA LIBERA"},
};

void ResetGateState() {
    portalSpellPending = 0;
    portalSpellAt = 0;
    firstPortalPlaced = 0;
    portalSpotColumn = portalSpotRow = portalSpotItemRow1 = portalSpotItemRow2 = -1;
    portalSpotLevel = -1;
    teleportFlash = 0;
    // -5000 stops the pause from blocking a touch right after a reset, for pauses up to 5000 ms.
    lastTeleportTime = -5000;
    lastGateColumn = lastGateRow = -1;
    spellKeyCount = 0;
    spellKeyTime = 0;
    portalCellCount = 0;
    spellIconUntil = runeMessageCode = runeMessageUntil = 0;
    teleportTime = 0;
    teleportLevel = teleportRow = teleportColumn = -1;
}

static void ShowGateMessage(int code, int now) {
    runeMessageCode = code;
    // The message shows while now < runeMessageUntil; a new message replaces the old one.
    runeMessageUntil = now + GATE_MESSAGE_MS;
}

static TImage GatePicture() {
    // Null when the tile images don't reach TILE_GATE; callers check for it.
    return (int)tileImages.size() > TILE_GATE ? tileImages[TILE_GATE] : nullptr;
}

static TImage PlayerFrameZero() {
    return playerFramesR && !playerFramesR->empty() ? (*playerFramesR)[0] : nullptr;
}

static int IsFreeCell(int column, int row) {
    // A cell is free only when its tile is empty and no placed portal or untaken item is on it.
    return levelTiles[row][column] == TILE_EMPTY && !IsPortalCellTaken(column, row);
}

// The checks a cast and a gate share: 0 with the message (if any) already shown when the
// saved rune can't be reached from here.
static int SavedRuneReachable(int now) {
    // Each failure replaces any message already shown. A column outside the grid or a row number
    // over 15 fails with no message.
    if (!LoadRuneSave()) {
        ShowGateMessage(MESSAGE_NO_RUNE, now);
        return 0;
    }
    if (savedRuneLevel != levelNumber) {
        ShowGateMessage(MESSAGE_OTHER_LEVEL, now);
        return 0;
    }
    if (savedRuneColumn < 0 || savedRuneColumn >= columnCount || savedRuneRow > 15) return 0;
    if (levelTiles[savedRuneRow][savedRuneColumn] != TILE_RUNE) {
        ShowGateMessage(MESSAGE_NO_RUNE, now);
        return 0;
    }
    return 1;
}

int HandlePortalSpellKey() {
    // The key is left unread meanwhile, so presses made now act as one when play resumes.
    if (playMode != 1 || dying || warping || flightMode || portalSpellPending) {
        spellKeyCount = 0;
        return 0;
    }
    // The key is read only when casting is allowed.
    if (KeyHitCount(SPELL_KEY) == 0) return 0;
    int now = TickMilliseconds();
    // Presses at 0, 200, 400, 600 and 800 ms, each gap under SPELL_KEY_GAP_MS, count 1 to 5, and
    // the fifth goes on. A longer gap restarts the count at 1.
    if (now - spellKeyTime > SPELL_KEY_GAP_MS) {
        spellKeyTime = now;
        spellKeyCount = 1;
        return 0;
    }
    spellKeyTime = now;
    if (++spellKeyCount <= 4) return 0;
    // The count is reset whether or not the spell then starts.
    spellKeyCount = 0;
    if (!SavedRuneReachable(now)) return 0;
    if (!FindPortalSpot()) {
        ShowGateMessage(MESSAGE_NO_ROOM, now);
        return 0;
    }
    portalSpellPending = 1;
    portalSpellAt = now + SPELL_DELAY_MS;
    playerFacing = -1;  // toward the spot behind
    runeMessageUntil = 0;
    spellIconUntil = now + SPELL_ICON_MS;
    PlayCue(spellSound);
    return 1;
}

int FindPortalSpot() {
    int cx = PlayerCentreX();
    // Needs at least three columns (96 px) behind the player.
    if (cx < 96 || portalCellCount >= MAX_PORTAL_CELLS) return 0;
    // The feet line without the fall; a gate hung 20 px above this row stands on the ground.
    int v = (int)playerY - jumpHeight + FEET_LINE_OFFSET;
    // A feet line at 400 gives (368 >> 5) - 2 = 9; the result is clamped to 0..13.
    int row = std::clamp(((v - 32) >> 5) - 2, 0, 13);
    int centreColumn = cx / 32;
    // Scans from 3 to 13 columns behind the player's column, nearest first, stopping at column 0.
    for (int k = centreColumn - 3; k >= centreColumn - 13 && k >= 0; k--) {
        if (k + 1 >= columnCount) continue;
        // Only the first portal needs the next column free in both row and row + 1, for its items.
        if (!firstPortalPlaced && !(IsFreeCell(k + 1, row + 1) && IsFreeCell(k + 1, row))) continue;
        if (!IsFreeCell(k, row)) continue;
        portalSpotColumn = k;
        portalSpotRow = row;
        portalSpotItemRow2 = row;
        portalSpotItemRow1 = row + 1;
        portalSpotLevel = levelNumber;
        return 1;
    }
    return 0;
}

void UpdatePortalSpell() {
    if (!portalSpellPending) return;
    if (playMode != 1 || dying || warping || flightMode || portalSpotLevel != levelNumber) {
        portalSpellPending = 0;
        return;
    }
    // The delay counts from the cast. Free cells are checked again because the grid may change
    // meanwhile.
    if (TickMilliseconds() < portalSpellAt) return;
    portalSpellPending = 0;
    int column = portalSpotColumn, row = portalSpotRow;
    // These checks fail silently: the cast is spent and no message is shown.
    if (portalCellCount >= MAX_PORTAL_CELLS || column < 0 || column + 1 >= columnCount) return;
    if (row < 0 || row > 14) return;
    if (!firstPortalPlaced &&
        !(IsFreeCell(column + 1, portalSpotItemRow1) && IsFreeCell(column + 1, portalSpotItemRow2)))
        return;
    if (!IsFreeCell(column, row)) return;
    portalCellColumn[portalCellCount] = column;
    portalCellRow[portalCellCount] = row;
    portalCellCount++;
    if (!firstPortalPlaced) {
        // Item 0 goes to row + 1 and item 1 to the spot's row, both in the next column.
        const int rows[PORTAL_ITEMS] = {portalSpotItemRow1, portalSpotItemRow2};
        for (int i = 0; i < PORTAL_ITEMS; i++) {
            portalItemColumn[i] = column + 1;
            portalItemRow[i] = rows[i];
            portalItemAlive[i] = 1;
            portalItemTaken[i] = 0;
        }
        firstPortalPlaced = 1;
    }
}

int IsPlacedPortalCell(int column, int row) {
    for (int i = 0; i < portalCellCount; i++)
        if (portalCellColumn[i] == column && portalCellRow[i] == row) return 1;
    return 0;
}

int IsPortalCellTaken(int column, int row) {
    if (IsPlacedPortalCell(column, row)) return 1;
    // Bounded by both the array size and PORTAL_ITEMS, so it works before ResetPortalState has
    // sized the arrays.
    for (int i = 0; i < (int)portalItemAlive.size() && i < PORTAL_ITEMS; i++)
        if (portalItemAlive[i] && !portalItemTaken[i] && portalItemColumn[i] == column &&
            portalItemRow[i] == row)
            return 1;
    return 0;
}

static void Teleport(int now) {
    // Clears placed portals but keeps the items and firstPortalPlaced, so later portals place no
    // new items.
    ClearPlacedPortals();
    // Centres the rune's column: column 50 on an 800 px screen with fieldLeft 0 gives 1600 + 16 -
    // 400 = 1216; the result is clamped at 0 near the start.
    scrollX = std::max(0, 32 * savedRuneColumn + 16 - screenWidth / 2 + fieldLeft);
    scrollColumn = scrollX / 32;
    // Grows the grid when the view plus a column of margin reaches its end.
    if (scrollColumn + visibleColumns + 1 >= columnCount) EnsureColumns(scrollColumn + visibleColumns + 2);

    // playerY is an offset from the standard feet line, so the saved feet y puts the feet back
    // where they were.
    playerY = (float)(savedRuneFeetY - (fieldTop + FEET_LINE_OFFSET));
    jumpStartTime = -1;
    jumpHeight = 0;
    jumpDirection = 0;
    walkRemainder = 0;
    falling = 0;
    fallDistance = fallSpeed = 0;
    deathRotation = deathDX = deathDY = 0;

    // Copies the rune and this view into the respawn fields, with kind 2.
    respawnKind = 2;
    runeColumn = savedRuneColumn;
    runeRow = savedRuneRow;
    runeScrollX = scrollX;
    runePlayerY = playerY;
    lastRuneColumn = savedRuneColumn;  // standing on the rune now must not write the save again
    lastRuneRow = savedRuneRow;
    touchedCheckpointColumn = touchedCheckpointRow = -1;

    teleportLevel = levelNumber;
    teleportColumn = savedRuneColumn;
    teleportRow = savedRuneRow;
    teleportTime = now;
    teleportFlash = 1;
    lastTeleportTime = now;
    runeMessageUntil = 0;
    PlayCue(teleportSound);
}

int CheckGateTouch() {
    if (playMode != 1 || dying || warping || flightMode) return 0;
    TImage frame = PlayerFrameZero(), gate = GatePicture();
    if (!frame || !gate) return 0;
    int ph = ImageHeight(frame);
    int gw = ImageWidth(gate), gh = ImageHeight(gate);
    int cx = screenWidth / 2 + scrollX - fieldLeft;
    int top = fieldTop + FEET_LINE_OFFSET - ph - jumpHeight + (int)playerY + (int)fallDistance;
    // The player's test band runs from a third of the way down the picture to 6 px above its
    // bottom, and 15 px either side of the centre.
    int upper = top + ph / 3, lower = top + ph - 6;

    // Columns whose gate picture could reach the player, plus one on each side, clamped to the
    // grid.
    int firstColumn = std::max(0, (cx - 15 - gw) / 32 - 1);
    int lastColumn = std::min((cx + 15) / 32 + 1, columnCount - 1);
    int touchedColumn = -1, touchedRow = -1;
    // Rows are scanned top-down, and the first hit ends both loops.
    for (int r = 0; r < GRID_ROWS && touchedColumn < 0; r++) {
        for (int c = firstColumn; c <= lastColumn; c++) {
            if (levelTiles[r][c] != TILE_GATE && !IsPlacedPortalCell(c, r)) continue;
            // The gate picture stands 20 px above its cell top, shifted by the column's vertical
            // offset.
            int gy = fieldTop + 32 * r + (int)columnOffsetY[c] - 20;
            if (cx + 15 > 32 * c && cx - 15 < 32 * c + gw && gy + gh > upper && lower > gy) {
                touchedColumn = c;
                touchedRow = r;
                break;
            }
        }
    }
    // Touching no gate clears the last one, so entering the same gate again can teleport again.
    if (touchedColumn < 0) {
        lastGateColumn = lastGateRow = -1;
        return 0;
    }
    if (touchedColumn == lastGateColumn && touchedRow == lastGateRow) return 0;
    // Recorded before the pause and rune checks, so a gate touched during the pause or with an
    // unreachable rune won't act until it is left and touched again.
    lastGateColumn = touchedColumn;
    lastGateRow = touchedRow;
    int now = TickMilliseconds();
    if (now - lastTeleportTime < TELEPORT_PAUSE_MS) return 0;
    if (!SavedRuneReachable(now)) return 0;
    Teleport(now);
    return 1;
}

void ResetPortalState() {
    portalCellCount = 0;
    portalSpellPending = 0;
    portalSpellAt = 0;
    firstPortalPlaced = 0;
    // assign sizes both arrays to PORTAL_ITEMS and zeroes them.
    portalItemAlive.assign(PORTAL_ITEMS, 0);
    portalItemTaken.assign(PORTAL_ITEMS, 0);
}

void ClearPlacedPortals() {
    portalCellCount = 0;
    portalSpellPending = 0;
}

void DrawGate(int x, int y) {
    TImage gate = GatePicture();
    int now = TickMilliseconds();
    // At 0.36° per ms the glow cycles once every 1000 ms; glow from 0 to 1 gives grey from 165 to
    // 255 and alpha from 0.4 to 1.
    float glow = (float)((1.0 + std::sin((now % 1000) * 0.36 * 0.017453292519943295)) * 0.5);
    int grey = (int)(90.0f * glow) + 165;
    SetColor(grey, grey, grey);
    SetAlpha(0.4f + 0.6f * glow);
    DrawImage(gate, (float)x, (float)y, 0);

    int gw = ImageWidth(gate), gh = ImageHeight(gate);
    // At least 1, so the modulo positions below never divide by zero.
    int mx = gw - 4 > 0 ? gw - 4 : 1;
    int my = gh - 8 > 0 ? gh - 8 : 1;
    // 64-bit so that long runs and far columns can't overflow the sparkle hash.
    int64_t wx = (int64_t)scrollX + x - fieldLeft;
    // The hash is seeded from the gate's world position, so each gate sparkles its own way and
    // keeps that pattern as it scrolls.
    int64_t h = 17 * wx + 29 * (int64_t)y;
    // 4 or 5 sparkles, chosen by bit 5 of y + wx.
    int sparkles = (std::llabs(y + wx) >> 5) & 1 ? 5 : 4;
    for (int i = 0; i < sparkles; i++) {
        int64_t tick = TickMilliseconds();
        // Each sparkle moves every 85 ms, offset by 41 ms per index. q in 0..9972 sets the colour
        // by its parity, alpha from 0.65 to 0.95, and the position inside the picture.
        int64_t q = std::llabs(h + 173 * ((41 * i + tick) / 85)) % 9973;
        if (q % 2 == 0) SetColor(200, 225, 255);
        else SetColor(240, 250, 255);
        SetAlpha(0.65f + 0.1f * (float)((q / 7) % 4));
        float sx = (float)(x + 2 + q % mx), sy = (float)(y - 5 + (q / 11) % my);
        DrawRect(sx - 1, sy, 3, 1);
        DrawRect(sx, sy - 1, 1, 3);
        // Steps the hash so each sparkle gets its own position.
        h += 811;
    }
    SetColor(255, 255, 255);
    SetAlpha(1);
}

static TImage SpellIconPlayerPicture() {
    TImage picture = CurrentPlayerPicture();
    // Uses the crouch picture only while crouch is held and that picture exists.
    if (!picture || !IsCrouchHeld()) return picture;
    TImage crouch = CrouchPicture();
    return crouch ? crouch : picture;
}

void DrawSpellIcon() {
    if (!spellIconImage || TickMilliseconds() >= spellIconUntil || playMode != 1 || dying || flightMode)
        return;
    TImage picture = SpellIconPlayerPicture();
    if (!picture) return;
    // Same top as the shown player, including the death drift and the warp hop; the icon sits 12
    // px above it, clamped to the top of the screen.
    int top = fieldTop + FEET_LINE_OFFSET - ImageHeight(picture) - jumpHeight + (int)playerY +
              (int)fallDistance + (int)deathDY - (int)warpHop;
    if (powerLevel == 2) top += 5;
    SetViewport(0, 0, screenWidth, screenHeight);
    SetColor(255, 255, 255);
    SetAlpha(1);
    SetRotation(0);
    int iw = ImageWidth(spellIconImage), ih = ImageHeight(spellIconImage);
    DrawImage(spellIconImage, (float)((int)deathDX + (screenWidth - iw) / 2),
              (float)std::max(0, top - ih - 12), 0);
}

void DrawRuneMessage() {
    // Codes outside 1..5 show line pair 0.
    int code = runeMessageCode >= 1 && runeMessageCode <= MESSAGE_NO_ROOM ? runeMessageCode : 0;
    SetViewport(0, 0, screenWidth, screenHeight);
    SetRotation(0);
    SetColor(0, 0, 0);
    SetAlpha(0.72f);
    // A 540×72 panel, centred across the screen, holds the two lines drawn at y 279 and 310.
    DrawRect((float)(screenWidth / 2 - 270), 270, 540, 72);
    SetAlpha(1);
    SetColor(255, 235, 110);
    DrawHintCentred(MESSAGE_LINES[code][0], 279);
    DrawHintCentred(MESSAGE_LINES[code][1], 310);
    SetColor(255, 255, 255);
}
