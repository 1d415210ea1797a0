/*
 * Puts a run back to its start, fully for a new run or partly for a respawn after a death.
 * ResetRun clears the player's transient state, then either places the player at the rune,
 * checkpoint or level start or forgets the respawn point. It then resets the creatures, arrows and
 * flyers, and either restores the speed shoes or clears the hidden trips, touched cells and score.
 * The crash flag is read before ClearPlayerState clears shipCrashTime, and ClearScore reads
 * scrollX and scrollColumn only after ForgetRespawnPoint has zeroed them.
 */
#include "game/run_reset.h"

#include <algorithm>

#include "game/arrows.h"
#include "game/birds.h"
#include "game/checkpoints.h"
#include "game/flyers.h"
#include "game/gates.h"
#include "game/hidden.h"
#include "game/hits.h"
#include "game/images.h"
#include "game/level_grid.h"
#include "game/pickups.h"
#include "game/player.h"
#include "game/player_draw.h"
#include "game/rune.h"
#include "game/score.h"
#include "game/ship.h"
#include "game/sky.h"
#include "game/sound.h"
#include "game/spiders.h"
#include "game/startup.h"
#include "game/walkers.h"

int lives;

// A fresh game starts with 3 lives.
void ResetRunResetState() { lives = 3; }

void ResetPlayerForm() {
    StopFadingMusic();
    powerLevel = 0;
    UseFormFrames();
    playerAnimFrame = 0;
    flightMode = 0;
    landing = 0;
    flightScanColumn = -1;
    flightStart = 0;
    flightScrollRemainder = 0;
    // The flight timing starts again from now.
    flightLastFrame = TickMilliseconds();
    burstStart = -1;
}

static void ClearPlayerState() {
    dying = falling = warping = 0;
    knockUpActive = fallActive = 0;
    jumpStartTime = -1;
    jumpHeight = 0;
    fallDistance = fallSpeed = playerY = 0;
    deathRotation = deathDX = deathDY = 0;
    playerAnimFrame = 0;
    warpSpin = warpHop = 0;
    invulnerableUntil = 0;
    shipCrashTime = -1;
    // The water sound is let play to its end.
    inWater = 0;
    lastWaterCheck = 0;
    waterChannel = NULL_CHANNEL;
    lastRuneRow = lastRuneColumn = -1;
    touchedCheckpointRow = touchedCheckpointColumn = -1;
    lastGateRow = lastGateColumn = -1;
    lastTeleportTime = -5000;
    spellKeyCount = 0;
    portalSpellPending = 0;
    spellIconUntil = 0;
}

// The rune, else the checkpoint, else the level start; a ship crash restarts the flight a
// little before the checkpoint.
static void PlaceAtRespawnPoint(int crashed) {
    // The rune counts only with respawnKind 2 and a rune column inside the grid.
    if (respawnKind == 2 && runeColumn >= 0 && runeColumn < columnCount) {
        scrollX = runeScrollX;
        playerY = runePlayerY;
    } else if (checkpointSet == 1) {
        // After a crash the flight restarts 1600 pixels before the checkpoint, clamped at 0, so a
        // checkpoint at 1000 gives 0.
        scrollX = crashed ? std::max(checkpointScrollX - 1600, 0) : checkpointScrollX;
        playerY = checkpointPlayerY;
    } else {
        // playerY stays at the 0 set by ClearPlayerState.
        scrollX = 0;
    }
    if (crashed) {
        landing = 0;
        flightScrollRemainder = 0;
        flightStart = flightLastFrame = TickMilliseconds();
        // Flight scanning resumes from the last visible column.
        flightScanColumn = LastVisibleColumn();
    }
    scrollColumn = scrollX / 32;
    ResetSky();
    if (flightMode == 1) ScatterNightStars();
}

static void ForgetRespawnPoint() {
    scrollX = 0;
    scrollColumn = 0;
    checkpointSet = 0;
    checkpointRow = checkpointColumn = -1;
    respawnKind = 0;
    runeColumn = -1;
    runeScrollX = 0;
    runePlayerY = 0;
}

static void ClearHiddenTrips() {
    for (int r = 0; r < GRID_ROWS; r++) {
        std::fill(cellState[r].begin(), cellState[r].end(), 0);
        std::fill(cellTimer[r].begin(), cellTimer[r].end(), 0);
    }
    hiddenTripPoints = 0;
    hiddenTripLastColumn = -1;
}

// Only the speed shoes come back after a death; every other pickup stays taken.
static void RestoreSpeedShoes() {
    // Clearing cellTouched lets the shoes be taken again; the speed and the carried fraction
    // return to the base walk.
    for (int r = 0; r < GRID_ROWS; r++)
        for (int c = 0; c < columnCount; c++)
            if (levelTiles[r][c] == TILE_SPEED_SHOES) cellTouched[r][c] = 0;
    speedShoes = 0;
    walkRemainder = 0;
}

static void ClearScore() {
    score = bonusLifeGiven = 0;
    chicoryPoints = chicoryCount = hiddenTripCount = 0;
    shoePoints = hiddenBonusPoints = powerUpPoints = arrowPoints = walkerPoints = 0;
    flyerTilePoints = 0;
    extraLifeTime = -1;
    furthestScrollColumn = scrollColumn;
    // With the scroll at 0, the furthest point is the screen's centre.
    furthestX = screenWidth / 2 + scrollX;
    startColumn = furthestColumn = visibleColumns - 1;
}

void ResetRun(int respawn) {
    int crashed = 0;
    if (!respawn) {
        ResetPortalState();
        teleportFlash = 0;
        ResetPlayerForm();
        ResetSky();
    } else if (flightMode == 1) {
        // The ship reappears 256 pixels below fieldTop.
        shipY = (float)(fieldTop + 256);
        flightLastFrame = TickMilliseconds();
        crashed = shipCrashTime >= 0;  // noted before the player's state clears it
    }
    ClearPlayerState();
    if (respawn)
        PlaceAtRespawnPoint(crashed);
    else
        ForgetRespawnPoint();
    ResetBirds();
    ResetWalkers();
    ResetSpiders();
    if (!respawn) {
        musicZoneScanColumn = -1;
        robotScanColumn = -1;
    }
    ClearArrows();
    flyerScanColumn = -1;
    flyerScanStarted = 0;
    ClearFlyers();
    if (respawn) {
        RestoreSpeedShoes();
    } else {
        ClearHiddenTrips();
        ResetTouchedCells();
        ClearScore();
    }
    std::fill(popupTime.begin(), popupTime.end(), 0);
    // Respawning in flight restarts the engine cue.
    if (respawn && flightMode == 1) PlayCue(engineSound);
}
