/*
 * Drives one frame of input and update. UpdateFrame checks keys in a fixed order: level choice,
 * death keys, the editor switch, test mode, fullscreen, the checkpoint jump, the jump start and
 * the editor keys. It then updates terrain, column offsets, the player and the scroll, counts idle
 * frames, and in playMode 0 applies the mouse wheel and painting. A ship crash ends the frame
 * early for 1600 ms, before any of the other keys or updates run.
 */
#include "game/input.h"

#include "game/arrows.h"
#include "game/editor.h"
#include "game/hidden.h"
#include "game/hits.h"
#include "game/level_files.h"
#include "game/levels.h"
#include "game/pickups.h"
#include "game/player.h"
#include "game/run_reset.h"
#include "game/score.h"
#include "game/ship.h"
#include "game/sound.h"
#include "game/startup.h"
#include "game/terrain.h"

// The previous wheel reading, so each frame sees only the change.
int lastMouseZ;

void ResetFrameInputState() { lastMouseZ = 0; }

// Windows virtual-key codes read here.
enum {
    KEY_END = 35, KEY_LEFT = 37, KEY_UP = 38, KEY_RIGHT = 39, KEY_DOWN = 40, KEY_SPACE = 32,
    KEY_1 = 49, KEY_2 = 50, KEY_A = 65, KEY_D = 68, KEY_I = 73, KEY_P = 80, KEY_R = 82,
    KEY_F1 = 112, KEY_F5 = 116, KEY_F9 = 120, KEY_F11 = 122, KEY_LSHIFT = 160, KEY_RSHIFT = 161
};

// Returns 1 when the frame is cut short by the wait after a ship crash.
static int HandleDeathKeys() {
    if (!dying) return 0;
    if (shipCrashTime >= 0 && TickMilliseconds() - shipCrashTime < 1600) return 1;
    // Space spends a life and restarts the run only while some remain. Spending the last one
    // leaves dying set, so the game-over screen shows until R restores 3 lives.
    if (lives > 0 && KeyHitCount(KEY_SPACE)) {
        lives--;
        if (lives > 0) ResetRun(1);
    }
    if (lives == 0 && KeyHitCount(KEY_R)) {
        lives = 3;
        ResetRun(0);
    }
    return 0;
}

// Entering the editor clears every score counter and starts progress at the last visible column.
static void RestartScoreForEditor() {
    score = 0;
    bonusLifeGiven = 0;
    chicoryPoints = 0;
    chicoryCount = 0;
    hiddenTripCount = 0;
    shoePoints = 0;
    hiddenBonusPoints = 0;
    powerUpPoints = 0;
    arrowPoints = 0;
    extraLifeTime = -1;
    startColumn = furthestColumn = LastVisibleColumn();
}

static void HandleEditorSwitch() {
    if (!KeyHitCount(KEY_F1)) return;
    // In play on level 1 while locked, each F1 press raises editorKeyCount, and the switch is
    // refused until the count passes 4. On level 2 every switch sets levelOneLocked.
    if (playMode == 1 && levelNumber == 1 && !editorUnlocked) {
        editorKeyCount++;
        if (editorKeyCount <= 4) return;
        editorUnlocked = 1;
    } else if (levelNumber == 2) {
        levelOneLocked = 1;
    }
    scrollTarget = -1;
    // Toggles between 0 and 1. Entering play clears godMode, while entering the editor restarts
    // the score.
    playMode = 1 - playMode;
    ResetFieldGeometry();
    if (playMode == 1)
        godMode = 0;
    else
        RestartScoreForEditor();
}

// Turning test mode on also cancels any death, fall or jump in progress; turning it off changes
// nothing else.
static void ToggleTestMode() {
    godMode = 1 - godMode;
    if (!godMode) return;
    dying = falling = knockUpActive = fallActive = 0;
    deathDX = deathDY = deathRotation = 0;
    fallDistance = fallSpeed = 0;
    jumpStartTime = -1;
    jumpHeight = 0;
}

static void StartJumpOnPress() {
    int pressed = KeyHitCount(KEY_SPACE);
    if (!pressed) pressed = KeyHitCount(KEY_LSHIFT);
    if (!pressed || !IsOnGround() || IsCrouching()) return;
    jumpStartTime = TickMilliseconds();
    PlayCue(jumpSound);
    int left = IsKeyDown(KEY_LEFT) || IsKeyDown(KEY_A);
    int right = IsKeyDown(KEY_RIGHT) || IsKeyDown(KEY_D);
    // With both direction keys held, or neither, the jump goes straight up after more than 2 idle
    // frames; otherwise it follows the current facing.
    if (left && !right)
        jumpDirection = -1;
    else if (right && !left)
        jumpDirection = 1;
    else
        jumpDirection = idleFrames > 2 ? 0 : playerFacing;
    if (jumpDirection != 0) playerFacing = jumpDirection;
    jumpStartScrollX = scrollX;
}

// Rereads the level text but restores the scroll it had, then clears the jump, fall, death, walk
// and arrow state so nothing carries over into the reloaded tiles.
static void RereadLevelKeepingTheView() {
    scrollTarget = -1;
    int keptScroll = scrollX;
    LoadLevelText(CurrentLevelSource());
    scrollX = keptScroll;
    scrollColumn = scrollX / 32;
    jumpStartTime = -1;
    jumpHeight = 0;
    dying = falling = 0;
    fallDistance = fallSpeed = 0;
    deathRotation = 0;
    knockUpActive = fallActive = 0;
    deathDX = deathDY = 0;
    playerY = 0;
    playerAnimFrame = 0;
    wallBumped = 0;
    walkRemainder = 0;
    ClearArrows();
}

static void HandleEditorKeys() {
    if (IsKeyDown(KEY_LSHIFT) || IsKeyDown(KEY_RSHIFT)) {
        if (KeyHitCount(KEY_UP)) ShiftColumn(-1);
        if (KeyHitCount(KEY_DOWN)) ShiftColumn(1);
    }
    // Never write one level's tiles over another level's file.
    if (KeyHitCount(KEY_F5) && LevelSaveAllowed()) SaveLevel(LevelSavePath());
    if (KeyHitCount(KEY_F9)) RereadLevelKeepingTheView();
    if (KeyHitCount(KEY_END)) ScrollToLevelEnd();
}

void UpdateFrame() {
    if (playMode == 0 || TickMilliseconds() < levelKeysUntil) {
        if (KeyHitCount(KEY_1)) LoadLevel(1);
        if (KeyHitCount(KEY_2)) LoadLevel(2);
    }
    if (HandleDeathKeys()) return;
    HandleEditorSwitch();
    if (playMode == 0 && KeyHitCount(KEY_I)) ToggleTestMode();
    if (KeyHitCount(KEY_F11)) ToggleFullscreen();
    if (playMode == 0 && KeyHitCount(KEY_P)) FindNextCheckpointScroll();
    StartJumpOnPress();
    if (playMode == 0) HandleEditorKeys();

    if (playMode == 1 && !dying) UpdateTerrainSteps();
    UpdateColumnOffsets();
    // Called again after the player update and the editor glide, which may both move scrollX.
    FollowColumnOffset();
    UpdatePlayer();
    if (playMode == 0) GlideScrollToTarget();
    FollowColumnOffset();

    // idleFrames counts frames without scrolling, capped at 3, which the jump direction reads.
    if (scrollX == lastScrollX) {
        if (idleFrames < 3) idleFrames++;
    } else {
        idleFrames = 0;
        lastScrollX = scrollX;
    }

    int wheel = MouseWheelPosition();
    // The sign is reversed: a wheel going from 0 to -2 gives 2 notches, which scroll 6 columns.
    int notches = lastMouseZ - wheel;
    lastMouseZ = wheel;
    // The wheel is still read in play, so switching to the editor does not scroll by the turns
    // made meanwhile.
    if (playMode == 1) return;
    if (notches != 0) ScrollByColumns(3 * notches);
    if (MouseHitCount(1)) PickPaletteTile();
    PaintCellUnderMouse();
}
