/*
 * Keeps the running score, the best score and its file, and a set of short-lived text popups.
 * UpdateScore adds the columns reached past startColumn to every per-source point counter, gives
 * one extra life past 9999 and saves each new best at once through SaveBestScore. SpawnScorePopup
 * reuses the first free or expired slot and, during play, moves the text over the player or ship.
 * DrawScorePopups fades and raises each live popup and frees its slot once its life is over.
 */
#include "game/score.h"

#include <algorithm>

#include "game/checkpoints.h"
#include "game/hits.h"
#include "game/hud.h"
#include "game/images.h"
#include "game/pickups.h"
#include "game/player.h"
#include "game/ship.h"
#include "game/startup.h"

FloatArray popupX, popupY;
IntArray popupTime;
StringArray popupText;
int score;
int bestScore;
int startColumn;
int furthestColumn;
int furthestScrollColumn;
int furthestX;
int bonusLifeGiven;
int chicoryPoints, shoePoints, powerUpPoints, flyerTilePoints, arrowPoints, walkerPoints;
int hiddenBonusPoints, hiddenTripPoints;

void ResetScoreState() {
    score = bestScore = 0;
    startColumn = furthestColumn = -1;
    furthestScrollColumn = 0;
    furthestX = 0;
    bonusLifeGiven = 0;
    chicoryPoints = shoePoints = powerUpPoints = flyerTilePoints = arrowPoints = walkerPoints = 0;
    hiddenBonusPoints = hiddenTripPoints = 0;
}

void UpdateScore() {
    furthestX = std::max(furthestX, scrollX + screenWidth / 2);
    // Only new columns count: with startColumn 10 and furthestColumn 45 the distance part is 35,
    // and scrolling back leaves it unchanged.
    furthestColumn = std::max(furthestColumn, LastVisibleColumn());
    score = furthestColumn - startColumn + chicoryPoints + shoePoints + hiddenBonusPoints +
            arrowPoints + walkerPoints + hiddenTripPoints + flyerTilePoints + powerUpPoints;
    // bonusLifeGiven makes the extra life a one-time event: a score of 10000 grants it, 9999 does
    // not.
    if (score > 9999 && bonusLifeGiven == 0) {
        bonusLifeGiven = 1;
        GainLife();
    }
    // bestScore is 0 after ResetScoreState until LoadBestScore reads a positive value, so which of
    // the two ran last decides when the first write happens.
    if (score > bestScore) {
        bestScore = score;
        SaveBestScore();
    }
}

// Runs at every new best, several times a second: written beside the old file and renamed
// over it, so a crash or a full disk never costs the best score already kept.
void SaveBestScore() {
    std::string temporary = StringConcat(BEST_SCORE_FILE, ".tmp");
    TStream stream = OpenWriteStream(temporary);
    // If the temporary file can't be opened, nothing is written and the old file stays as it was.
    if (!stream) return;
    int ok = WriteStreamLine(stream, StringFromInt(bestScore));
    // A failed close counts as a failed write, because buffered data may not have reached the
    // disk.
    if (!CloseStream(stream)) ok = 0;
    // The rename happens only after a complete write; on any failure the temporary file is removed
    // so no partial copy is left behind.
    if (!ok || !RenameFile(temporary, BEST_SCORE_FILE)) DeleteFile(temporary);
}

void LoadBestScore() {
    // Only file type 1 is read, as with the loose sounds; a missing file leaves bestScore
    // unchanged.
    if (GetFileType(BEST_SCORE_FILE) != 1) return;
    TStream stream = OpenReadStream(BEST_SCORE_FILE);
    if (!stream) return;
    if (!StreamEof(stream)) {
        int value = StringToInt(Trim(ReadStreamLine(stream)));
        // A value that is not positive is ignored, so a zero line keeps the current best.
        if (value > 0) bestScore = value;
    }
    CloseStream(stream);
}

// The picture the player shows now, as the drawing places it; null when not loaded.
static TImage ShownPlayerPicture() {
    TImage picture = CurrentPlayerPicture();
    // While crouching, the crouch picture replaces the current one if it is loaded, so the popup
    // sits over the head that is actually shown.
    if (IsCrouching()) {
        TImage crouch = CrouchPicture();
        if (crouch) picture = crouch;
    }
    return picture;
}

void SpawnScorePopup(float x, float y, const std::string& text) {
    int now = TickMilliseconds();
    // Slot 0 is the fallback: when every slot is still live, the popup in slot 0 is overwritten.
    int slot = 0;
    for (int i = 0; i < POPUP_SLOTS; i++) {
        // A slot is free when its time is 0 or its popup has reached POPUP_LIFE_MS, even if
        // DrawScorePopups hasn't cleared it yet.
        if (popupTime[i] == 0 || now - popupTime[i] >= POPUP_LIFE_MS) {
            slot = i;
            break;
        }
    }
    if (playMode == 1) {
        if (flightMode) {
            TImage frame = CurrentShipFrame();
            if (frame) {
                // The ship's centre in world x: its screen x plus scrollX plus half the frame
                // width, less fieldLeft; DrawScorePopups adds fieldLeft back and subtracts
                // scrollX.
                x = (float)(ShipScreenX() + scrollX + ImageWidth(frame) / 2 - fieldLeft);
                y = shipY - 12.0f;
            }
        } else if (TImage picture = ShownPlayerPicture()) {
            int w = ImageWidth(picture), h = ImageHeight(picture);
            x = (float)((int)deathDX + (screenWidth - w) / 2 + scrollX + w / 2 - fieldLeft);
            // The top of the picture: the feet line at fieldTop + 352 plus the vertical offsets,
            // less the picture height, the jump and the warp hop.
            y = (float)(fieldTop + 352 + (int)playerY + (int)fallDistance + (int)deathDY - h -
                        jumpHeight - (int)warpHop);
        }
    }
    popupX[slot] = x;
    popupY[slot] = y;
    popupText[slot] = text;
    // The time is set last because a nonzero time is what marks the slot as live.
    popupTime[slot] = now;
}

void SpawnScorePopupAtCell(int column, int row, const std::string& text) {
    // A cell maps to its horizontal centre and its top edge: column 3, row 2 gives x 112 and y
    // fieldTop + 64.
    SpawnScorePopup((float)(column * 32 + 16), (float)(fieldTop + row * 32), text);
}

static void DrawPopupText(const std::string& text, float x, float y) {
    // With the large font the text is centred, drawn first in black one pixel to the right as a
    // shadow, then in white on top; the font is reset afterwards.
    if (fontLarge) {
        SetImageFont(fontLarge);
        float left = x - (float)TextWidth(text) / 2.0f;
        SetColor(0, 0, 0);
        DrawText(text, left + 1.0f, y);
        SetColor(255, 255, 255);
        DrawText(text, left, y);
        SetImageFont(nullptr);
        return;
    }
    // The glyph fallback is centred by allowing 14 px per character, so a 5-character text starts
    // 35 px left of x.
    DrawGlyphText(text, x - 7.0f * (float)text.size(), y);
}

void DrawScorePopups() {
    int now = TickMilliseconds();
    SetViewport(fieldLeft, 84, visibleColumns * 32, fieldTop + 428);
    for (int i = 0; i < POPUP_SLOTS; i++) {
        // A time of 0 marks a free slot; negative times are skipped as well.
        if (popupTime[i] <= 0) continue;
        int age = now - popupTime[i];
        if (age > POPUP_LIFE_MS - 1) {
            popupTime[i] = 0;
            continue;
        }
        // Visible for about 528 ms of its life, rising 17 px over the whole of it.
        float fage = (float)age;
        // Alpha falls linearly from 1 (about 0.5 at 264 ms) and is held at 0 from about 527.78 ms
        // on, so it never goes negative.
        float alpha = fage > 527.78f ? 0.0f : 1.0f - 1.8f * fage / 950.0f;
        SetAlpha(alpha);
        SetColor(255, 255, 255);
        float x = popupX[i] + (float)fieldLeft - (float)scrollX;
        float y = popupY[i] - 17.0f * fage / 950.0f;
        DrawPopupText(popupText[i], x, y);
    }
    // Full alpha, white and the whole-screen viewport are restored so later drawing is unaffected.
    SetAlpha(1.0f);
    SetColor(255, 255, 255);
    SetViewport(0, 0, screenWidth, screenHeight);
}
