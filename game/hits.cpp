/*
 * Tracks the player's power form, hits and deaths. powerLevel 0 to 2 selects the walking picture
 * sets through UseFormFrames. RaisePowerLevel climbs to at most 2. TakeHit absorbs a hit by
 * dropping form 2 to form 1 and granting HIT_INVULNERABLE_MS of invulnerability, and reports any
 * other hit as lethal. StartFallDeath and StartKnockUpDeath set dying and start one of two timed
 * animations. Their update functions rewrite deathDX, deathDY and deathRotation each frame until
 * the animation ends. DrawDeathScreen shows the retry prompt, or the game-over panel once no lives
 * remain.
 */
#include "game/hits.h"

#include "game/hud.h"
#include "game/images.h"
#include "game/level_grid.h"
#include "game/player.h"
#include "game/player_draw.h"
#include "game/run_reset.h"
#include "game/ship.h"
#include "game/sound.h"
#include "game/startup.h"

int invulnerableUntil;
int knockUpActive, knockUpStart;
int fallActive, fallAnimStart;
int deathDirection;
float deathDX, deathDY;
float deathRotation;

// deathDirection starts at 1, the sign that UpdateFallAnimation multiplies into its slide and
// turn.
void ResetHitState() {
    invulnerableUntil = 0;
    knockUpActive = knockUpStart = 0;
    fallActive = fallAnimStart = 0;
    deathDirection = 1;
    deathDX = deathDY = deathRotation = 0;
}

void UseFormFrames() {
    if (powerLevel == 2) {
        playerFramesR = &form2FramesR;
        playerFramesL = &form2FramesL;
    } else if (powerLevel == 1) {
        playerFramesR = &form1FramesR;
        playerFramesL = &form1FramesL;
    } else {
        playerFramesR = &baseFramesR;
        playerFramesL = &baseFramesL;
    }
}

// At level 2 nothing changes. The frame index returns to 0 because the new set may be shorter: the
// form-2 sets hold 4 pictures and the others hold 3.
void RaisePowerLevel() {
    if (powerLevel > 1) return;
    powerLevel++;
    UseFormFrames();
    playerAnimFrame = 0;
    burstStart = TickMilliseconds();
    FillBurstStars();
    PlayCue(powerUpSound);
    if (powerLevel == 2) PlayCue(formTwoSound);
}

int IsInvulnerable() { return TickMilliseconds() < invulnerableUntil ? 1 : 0; }

// Invulnerability is checked first, so any hit during it is absorbed. Flight, dying, and a
// powerLevel of 0 or 1 all return 0. An absorbed hit also cancels both death animations and their
// offsets.
int TakeHit() {
    if (IsInvulnerable()) return 1;
    if (flightMode || dying) return 0;
    if (powerLevel != 2) return 0;
    int now = TickMilliseconds();
    powerLevel = 1;
    UseFormFrames();
    playerAnimFrame = 0;
    playerAnimTime = now;
    knockUpActive = fallActive = 0;
    deathDX = deathDY = deathRotation = 0;
    invulnerableUntil = now + HIT_INVULNERABLE_MS;
    PlayCue(powerUpSound);
    PlayCue(deathSound);
    return 1;
}

// Only the lowest 20 px of the player meet the spikes, and only the middle of a spike cell
// hurts, so a spike beside the head or brushed at the cell's edge is harmless.
int TouchesHazardTile() {
    int c = PlayerCentreX();
    int f = FeetLine();
    // The box is 28 px wide around the centre and runs from 22 to 3 px above the feet line.
    int left = c - 14, right = c + 13, top = f - 22, bottom = f - 3;
    for (int row = (top - fieldTop) / 32; row <= (bottom - fieldTop) / 32; row++) {
        if (row < 0 || row >= GRID_ROWS) continue;
        int cellTop = fieldTop + 32 * row;
        for (int col = left / 32; col <= right / 32; col++) {
            if (col < 0 || col >= columnCount || !IsHazardTile(levelTiles[row][col])) continue;
            // Only x 5 to 26 of a cell and its top 22 px hurt. For column 10, which spans 320 to
            // 351, the hurting band is 325 to 346, so a right edge at 324 is harmless.
            if (left <= 32 * col + 26 && right >= 32 * col + 5 && top <= cellTop + 22 &&
                bottom >= cellTop)
                return 1;
        }
    }
    return 0;
}

// Shared start of both deaths: it ends any jump or fall and zeroes the offsets so each animation
// starts from the player's position.
static void StartDeath() {
    dying = 1;
    jumpStartTime = -1;
    jumpHeight = 0;
    falling = 0;
    deathDX = deathDY = deathRotation = 0;
}

void StartFallDeath() {
    StartDeath();
    knockUpActive = 0;
    fallActive = 1;
    fallAnimStart = TickMilliseconds();
    deathDirection = playerFacing;
}

void StartKnockUpDeath() {
    StartDeath();
    fallActive = 0;
    knockUpActive = 1;
    knockUpStart = TickMilliseconds();
}

// Thrown to the left whatever way the player faced.
void UpdateKnockUpAnimation() {
    if (!knockUpActive) return;
    int elapsed = TickMilliseconds() - knockUpStart;
    // Elapsed time is clamped to 0..350 ms, and the factor is 1/350, so t runs from 0 to 1. At 175
    // ms, t = 0.5 gives dx -110, rotation -35 and dy 28.75; at the end the values reach -220, -70
    // and 115.
    int e = elapsed < 0 ? 0 : elapsed > 350 ? 350 : elapsed;
    float t = (float)e * 0.0028571428f;
    deathDX = -220.0f * t;
    deathRotation = -70.0f * t;
    deathDY = 115.0f * t * t;
    if (elapsed > 349) knockUpActive = 0;
}

// Slides and turns the way the player faced.
void UpdateFallAnimation() {
    if (!fallActive) return;
    int elapsed = TickMilliseconds() - fallAnimStart;
    int e = elapsed < 0 ? 0 : elapsed > 420 ? 420 : elapsed;
    // The factor is 1/420, so t reaches 1 at 420 ms. There dy is 64, and dx and rotation are 50
    // and 70 in the facing direction.
    float t = (float)e * 0.0023809525f;
    deathDY = 64.0f * t * t;
    deathDX = (float)deathDirection * 50.0f * t;
    deathRotation = (float)deathDirection * 70.0f * t;
    if (elapsed >= 420) fallActive = 0;
}

// Centring assumes the 14 px per-character advance of the glyph text.
static void DrawPromptCentred(const char* text) {
    int length = (int)std::string(text).size();
    DrawGlyphText(text, (float)((screenWidth - 14 * length) / 2), (float)(fieldTop + 519));
}

void DrawDeathScreen() {
    // For the first 1600 ms after a ship crash nothing is drawn, which matches the wait in which
    // HandleDeathKeys ignores keys.
    if (shipCrashTime >= 0 && TickMilliseconds() - shipCrashTime <= 1599) return;
    SetColor(255, 255, 255);
    if (lives != 0) {
        DrawPromptCentred(RETRY_PROMPT);
        return;
    }
    int w = ImageWidth(gameOverImage), h = ImageHeight(gameOverImage);
    int x = (screenWidth - w) / 2, y = (screenHeight - h) / 2 - 30;
    SetColor(0, 0, 0);
    SetAlpha(0.4f);
    // A 40% black panel with 18 px side and 14 px vertical margins goes behind the game-over
    // picture.
    DrawRect((float)(x - 18), (float)(y - 14), (float)(w + 36), (float)(h + 28));
    SetColor(255, 255, 255);
    SetAlpha(1.0f);
    DrawImage(gameOverImage, (float)x, (float)y, 0);
    DrawPromptCentred(NEW_GAME_PROMPT);
}
