#include "game/pickups.h"

#include "game/gates.h"
#include "game/hits.h"
#include "game/images.h"
#include "game/level_grid.h"
#include "game/player.h"
#include "game/run_reset.h"
#include "game/score.h"
#include "game/ship.h"
#include "game/sound.h"
#include "game/startup.h"

int speedShoes;
int speedBoostUntil;
int chicoryCount;
int extraLifeTime;

void ResetPickupState() {
    speedShoes = speedBoostUntil = 0;
    chicoryCount = 0;
    extraLifeTime = -1;
}

void GainLife() {
    lives++;
    extraLifeTime = TickMilliseconds();
    PlayCue(oneUpSound);
}

int CountChicory() {
    chicoryCount++;
    if (chicoryCount % HEADS_PER_LIFE != 0) return 0;
    GainLife();
    return 1;
}

// The editor counts awards too; its score catches up when play resumes.
static void ScoreNow() {
    if (playMode == 1) UpdateScore();
}

// Below the top form a power-up raises the form; in it, the power-up pays instead.
static void TakePowerUp(int column, int row) {
    if (powerLevel < 2) {
        RaisePowerLevel();
        return;
    }
    powerUpPoints += 2500;
    SpawnScorePopupAtCell(column, row, "+2500 BONUS");
    ScoreNow();
    PlayCue(bonusSound);
}

static void TakeFruit(int column, int row) {
    speedBoostUntil = TickMilliseconds() + SPEED_BOOST_MS;
    chicoryPoints += 50;
    SpawnScorePopupAtCell(column, row, "+50");
    PlayCue(pickupSound);
    ScoreNow();
}

static void TakeCell(int column, int row) {
    int& mark = cellTouched[row][column];
    switch (levelTiles[row][column]) {
    case TILE_POWER_UP:
        mark = 1;
        TakePowerUp(column, row);
        break;
    case TILE_CHICORY:
        mark = CountChicory() ? 2 : 1;
        TakeFruit(column, row);
        break;
    case TILE_SPEED_SHOES:
        mark = 1;
        speedShoes = 1;
        shoePoints += 100;
        SpawnScorePopupAtCell(column, row, "+100");
        ScoreNow();
        PlayCue(shoeSound);
        break;
    case TILE_APPLE:
        mark = 1;
        TakeFruit(column, row);
        break;
    case TILE_SHIP:
        // The editor neither boards the ship nor uses the cell up.
        if (playMode != 1) break;
        mark = 1;
        if (!flightMode) StartFlight();
        break;
    default:
        break;
    }
}

// The box is the current form's first walking picture inset by 18 px at the sides, 12 px at
// the top and 4 px at the bottom; crouching, the death offsets and the warp hop play no part.
void CollectPickups() {
    if (dying || falling) return;
    TImage frame = (*playerFramesR)[0];
    int w = ImageWidth(frame), h = ImageHeight(frame);
    int left = (screenWidth - w) / 2 + scrollX - fieldLeft;
    int top = FEET_LINE_OFFSET + (int)playerY + (int)fallDistance - jumpHeight - h;
    int firstColumn = (left + 18) / 32, lastColumn = (left + w - 18) / 32;
    int firstRow = (top + 12) / 32, lastRow = (top + h - 4) / 32;
    for (int row = firstRow; row <= lastRow; row++) {
        if (row < 0 || row >= GRID_ROWS) continue;
        for (int column = firstColumn; column <= lastColumn; column++) {
            if (column < 0 || column >= columnCount || cellTouched[row][column] != 0) continue;
            TakeCell(column, row);
        }
    }
    if (playMode != 1) return;
    for (int i = 0; i < 2; i++) {
        if (!portalItemAlive[i] || portalItemTaken[i]) continue;
        int column = portalItemColumn[i], row = portalItemRow[i];
        if (column < firstColumn || column > lastColumn || row < firstRow || row > lastRow) continue;
        portalItemTaken[i] = 1;
        TakePowerUp(column, row);
    }
}
