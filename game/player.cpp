/*
 * Runs the player on foot each frame. The player stays at the screen's horizontal centre and the
 * world scrolls under it, so the player's world x is derived from scrollX. UpdatePlayer hands each
 * frame to flight, warp or OnFootFrame. OnFootFrame reads the keys and moves through RunJumpArc or
 * Walk, both of which use MoveScrollToward and its pixel-by-pixel wall test; it then follows the
 * ground or falls, and runs the touch tests, hazards, sounds and animation. Height has three
 * parts: playerY sets the standing line, jumpHeight lifts the feet and fallDistance lowers them,
 * all in globals shared with drawing and reset code.
 */
#include "game/player.h"

#include <cmath>

#include "game/arrows.h"
#include "game/checkpoints.h"
#include "game/discharge.h"
#include "game/gates.h"
#include "game/hidden.h"
#include "game/hits.h"
#include "game/images.h"
#include "game/level_grid.h"
#include "game/pickups.h"
#include "game/rune.h"
#include "game/ship.h"
#include "game/sound.h"
#include "game/startup.h"

int scrollX;
int scrollColumn;
float playerY;
int jumpStartTime;
int jumpStartScrollX;
int jumpDirection;
int jumpHeight;
int playerFacing;
int idleFrames;
int lastScrollX;
float walkRemainder;
int wallBumped;
float fallSpeed;
float fallDistance;
int powerLevel;
int playerAnimFrame;
int playerAnimTime;
int lastStepSound;
int inWater;
int lastWaterCheck;
TChannel waterChannel;

static const float JUMP_MS = 650.0f;
// Multiplying elapsed milliseconds by this maps the jump onto t from 0 to 1; 325 ms gives t = 0.5.
static const float JUMP_RATE = 0.0015384615f;  // 1 / 650
static const int JUMP_DISTANCE = 150;

// jumpStartTime -1 marks no jump running and NULL_CHANNEL marks no water loop held; the other
// fields start at zero or a fixed start value.
void ResetPlayerState() {
    scrollX = scrollColumn = 0;
    playerY = 0;
    jumpStartTime = -1;
    jumpStartScrollX = 0;
    jumpDirection = 1;
    jumpHeight = 0;
    playerFacing = 1;
    idleFrames = 3;
    lastScrollX = 0;
    walkRemainder = 0;
    wallBumped = 0;
    fallSpeed = fallDistance = 0;
    powerLevel = 0;
    playerAnimFrame = playerAnimTime = 0;
    lastStepSound = 0;
    inWater = lastWaterCheck = 0;
    waterChannel = NULL_CHANNEL;
}

// ---- Geometry ------------------------------------------------------------------------------------

int PlayerFrameWidth() {
    // Without a loaded right-facing set the width is 0, and the centre then falls at screenWidth /
    // 2.
    if (!playerFramesR || playerFramesR->empty()) return 0;
    return ImageWidth((*playerFramesR)[0]);
}

static int ScreenCentreX() {
    int w = PlayerFrameWidth();
    // Both halves are rounded down separately, so with screenWidth 640 and w 45 this gives 297 +
    // 22 = 319, not 320.
    return (screenWidth - w) / 2 + w / 2;
}

// Adds the scroll and removes the field's left margin to turn the screen centre into world x;
// passing a candidate scroll lets WallAhead test a position before moving there.
static int WorldCentreX(int scroll) { return scroll + ScreenCentreX() - fieldLeft; }

int PlayerCentreX() { return WorldCentreX(scrollX); }

TImage CrouchPicture() {
    if (powerLevel == 1) return playerFacing < 0 ? crouchForm1L : crouchForm1R;
    if (powerLevel == 2) return playerFacing < 0 ? crouchForm2L : crouchForm2R;
    return nullptr;
}

int PlayerColumn() {
    int x = WorldCentreX(scrollX);
    // Columns are 32 pixels wide, so world x 100 is column 3; a negative x gives -1 so it never
    // maps to a column.
    return x < 0 ? -1 : x >> 5;
}

TImage CurrentPlayerPicture() {
    ImageArray* set = playerFacing < 0 ? playerFramesL : playerFramesR;
    // Null when the set is missing or the frame index is out of range; DrawPlayer checks for this.
    if (!set || playerAnimFrame < 0 || playerAnimFrame >= (int)set->size()) return nullptr;
    return (*set)[playerAnimFrame];
}

// The standing line without jump or fall; FeetLine adds both, so it gives where the feet are
// drawn.
float StandingLine() { return (float)(fieldTop + FEET_LINE_OFFSET) + playerY; }

// Truncates playerY and fallDistance each before adding, so it can differ by a pixel from
// FeetLineFloat.
int FeetLine() { return fieldTop + FEET_LINE_OFFSET + (int)playerY + (int)fallDistance - jumpHeight; }

float FeetLineFloat() { return (float)(fieldTop + FEET_LINE_OFFSET) + playerY + fallDistance - (float)jumpHeight; }

// Clamps the scroll at 0 and asks for more columns before the view reaches the grid's end:
// scrollColumn 10 with 20 visible columns and 31 columns gives 31 >= 31, so EnsureColumns gets 32.
void RefreshScrollColumn() {
    if (scrollX < 0) scrollX = 0;
    scrollColumn = scrollX / 32;
    if (scrollColumn + visibleColumns + 1 >= columnCount) EnsureColumns(scrollColumn + visibleColumns + 2);
}

// ---- Probes ----------------------------------------------------------------------------------------

int FloorYUnderPlayer() { return FloorYInColumn(PlayerColumn()); }

static bool InList(int id, std::initializer_list<int> ids) {
    for (int v : ids)
        if (v == id) return true;
    return false;
}

// Used when FloorYInColumn finds nothing. It scans one grid column, 30 pixels ahead when facing
// right, for tiles outside the skip list whose top lies from 32 above to 48 below the standing
// line, and returns the top nearest the standing line, or -1.
int GroundYUnderPlayer() {
    int floor = FloorYUnderPlayer();
    if (floor >= 0) return floor;
    int probe = WorldCentreX(scrollX) + (playerFacing > 0 ? 30 : 0);
    if (probe < 0 || probe / 32 >= columnCount) return -1;
    int column = probe / 32;
    float standing = StandingLine();
    int result = -1;
    float best = 0;
    for (int r = 0; r < GRID_ROWS; r++) {
        int t = levelTiles[r][column];
        if (InList(t, {-1, 12, 14, 15, 27, 57, 81, 95, 84, 85, 86, 87, 90, 91, 93, 94, 96, 98, 99, 100, 101}))
            continue;
        // The tile's top includes the column's vertical offset.
        int y = fieldTop + 32 * r + (int)columnOffsetY[column];
        float d = (float)y - standing;
        if (d < -32.0f || d > 48.0f) continue;
        if (result < 0 || std::fabs(d) < best) {
            result = y;
            best = std::fabs(d);
        }
    }
    return result;
}

int HasGroundUnderPlayer() { return GroundYUnderPlayer() >= 0 ? 1 : 0; }

// Returns -1 while jumping, falling, dying, flying or warping, so only a standing player reports a
// tile.
int TileUnderFeet() {
    if (jumpStartTime >= 0 || dying || falling || flightMode || warping || jumpHeight != 0 ||
        fallDistance > 0)
        return -1;
    int w = PlayerFrameWidth();
    // Half-width of the foot span is 16 below 48 pixels, 36 above 110, else a third, so a 60-pixel
    // frame spans 20 pixels each side.
    int hw = w < 48 ? 16 : w > 110 ? 36 : w / 3;
    int centre = WorldCentreX(scrollX);
    float standing = StandingLine();
    int result = -1;
    float best = 100000.0f;
    for (int c = (centre - hw) / 32; c <= (centre + hw) / 32; c++) {
        if (c < 0 || c >= columnCount) continue;
        for (int r = 0; r < GRID_ROWS; r++) {
            int t = levelTiles[r][c];
            if (t == TILE_EMPTY) continue;
            float top = (float)(fieldTop + 32 * r);
            // The column offset is added only in play mode 1.
            if (playMode == 1) top += columnOffsetY[c];
            float u = top - standing;
            if (u < -48.0f || u > 40.0f) continue;
            // A water surface wins at once, in scan order, over any closer solid tile.
            if (IsWaterSurfaceTile(t)) return t;
            if (InList(t, {12, 17, 82, 84, 85, 86, 87, 90, 91, 92, 93, 94, 96, 98, 99, 100, 101})) continue;
            // Otherwise the tile whose top is nearest 20 pixels above the standing line (u = -20)
            // is kept.
            float distance = std::fabs(u + 20.0f);
            if (distance < best) {
                best = distance;
                result = t;
            }
        }
    }
    return result;
}

// The boost end moves forward only for gaps of 1 to 9999 ms and only while the boost still runs: a
// boost ending at 5000 with checks at 3000 and 3016 in water ends at 5016.
void UpdateWaterState() {
    int now = TickMilliseconds();
    // The speed boost stands still while the player wades.
    if (inWater && lastWaterCheck > 0 && now - lastWaterCheck >= 1 && now - lastWaterCheck <= 9999 &&
        lastWaterCheck < speedBoostUntil)
        speedBoostUntil += now - lastWaterCheck;
    lastWaterCheck = now;
    int tile = TileUnderFeet();
    if (IsWaterSurfaceTile(tile)) {
        // Setting the last step 450 ms back lets the water sound start at the next step test.
        if (!inWater) lastStepSound = now - 450;
        inWater = 1;
    } else if (tile != TILE_EMPTY) {
        if (inWater && waterChannel != NULL_CHANNEL) {
            StopChannel(waterChannel);
            waterChannel = NULL_CHANNEL;
        }
        inWater = 0;
    }
}

// ---- Movement ----------------------------------------------------------------------------------

float WalkSpeed() {
    // Water fixes the speed at 2 whatever the shoes or boost; the boost doubles the base speed, 2
    // to 4, or 3.4 to 6.8 with shoes.
    if (inWater) return 2.0f;
    if (TickMilliseconds() < speedBoostUntil) return speedShoes ? 6.8f : 4.0f;
    return speedShoes ? 3.4f : 2.0f;
}

int IsCrouchHeld() {
    if (dying || warping || falling || powerLevel <= 0) return 0;
    // Any of three key codes counts; form 0 and a dying, warping or falling player never crouch.
    return IsKeyDown(83) || IsKeyDown(40) || IsKeyDown(98) ? 1 : 0;
}

int IsCrouching() { return playMode == 1 && IsCrouchHeld() ? 1 : 0; }

// Tests a 16-pixel-wide box, world x from cx - 8 to cx + 7 at the given scroll, over the rows from
// 32 pixels above the feet line down to the pixel above it; the direction only matters when it is
// 0.
int WallAhead(int scroll, int direction) {
    if (direction == 0) return 0;
    int cx = WorldCentreX(scroll);
    if (cx + 7 < 0) return 0;
    int f = FeetLine();
    int below = f - 1 - fieldTop;
    if (below < 0) return 0;
    int firstColumn = (cx - 8) / 32;
    int lastColumn = (cx + 7) / 32;
    if (lastColumn > columnCount - 1) lastColumn = columnCount - 1;
    int lastRow = below >= 512 ? 15 : below / 32;
    int above = f - 32 - fieldTop;
    int firstRow = above < -31 ? 0 : above / 32;
    for (int r = firstRow; r <= lastRow; r++)
        for (int c = firstColumn; c <= lastColumn; c++)
            if (c >= 0 && IsWallTile(levelTiles[r][c])) return 1;
    return 0;
}

// Moves one pixel at a time so a wall stops the scroll at the last free pixel, and returns the
// signed distance moved: from 100 toward 103 with a wall found at 102 it stops at 101 and returns
// 1. The bump cue plays once per contact because wallBumped stays set until a step succeeds.
int MoveScrollToward(int target) {
    int step = target > scrollX ? 1 : -1;
    int moved = 0;
    while (scrollX != target) {
        int next = scrollX + step;
        if (next < 0) break;
        if (WallAhead(next, step)) {
            if (!wallBumped) PlayCue(bumpSound);
            wallBumped = 1;
            break;
        }
        scrollX = next;
        wallBumped = 0;
        moved += step;
    }
    return moved;
}

// The fraction of a pixel carries over: at 3.4 pixels per frame the moves are 3, 3, 4 with
// remainders 0.4, 0.8, 0.2. Leftward the cast rounds toward zero, so the remainder is negative,
// and a blocked move drops it.
static void Walk(int direction) {
    float x = (float)direction * WalkSpeed() + walkRemainder;
    int n = (int)x;
    walkRemainder = x - (float)n;
    if (MoveScrollToward(scrollX + n) != n) walkRemainder = 0;
}

// Height follows 4t(1 - t) × peak, highest at t = 0.5 with 100 pixels, or 132 in form 2. The
// scroll target is the jump start plus round(150t) in the jump's direction, so at t = 0.5 it is 75
// pixels on; after 650 ms the height is 0 and the target is the full 150.
static void RunJumpArc() {
    float e = (float)(TickMilliseconds() - jumpStartTime);
    float t;
    int offset;
    if (e <= JUMP_MS) {
        t = e * JUMP_RATE;
        float peak = powerLevel == 2 ? 132.0f : 100.0f;
        jumpHeight = (int)((1.0f - t) * (4.0f * t) * peak);
        offset = (int)(150.0f * t + 0.5f);
    } else {
        t = 1.0f;
        jumpHeight = 0;
        offset = JUMP_DISTANCE;
    }
    // The target is measured from the jump's start, so a wall only holds the scroll back and does
    // not shorten later frames' targets.
    MoveScrollToward(jumpStartScrollX + offset * jumpDirection);
    RefreshScrollColumn();

    int floor = FloorYUnderPlayer();
    float standing = StandingLine();
    // Lands once the standing line is at or below a floor, either past the apex with the lifted
    // feet also at or below it, or at the arc's end; playerY then snaps to the floor.
    if (floor >= 0 && standing >= (float)floor) {
        if ((t >= 0.5f && standing - (float)jumpHeight >= (float)floor) || t >= 1.0f) {
            jumpStartTime = -1;
            jumpHeight = 0;
            playerY = (float)(floor - (fieldTop + FEET_LINE_OFFSET));
        }
    } else if (t >= 1.0f) {
        jumpStartTime = -1;
        jumpHeight = 0;
    }
}

// Returns 1 when the ground is gone and a fall has started.
static int FollowGround() {
    // Eases playerY toward the floor at twice the walk speed per frame: at speed 2 a 10-pixel step
    // takes 4, 4, then 2.
    int floor = FloorYUnderPlayer();
    if (floor >= 0) {
        float target = (float)(floor - (fieldTop + FEET_LINE_OFFSET));
        float step = 2.0f * WalkSpeed();
        if (playerY < target) playerY = playerY + step >= target ? target : playerY + step;
        else if (playerY > target) playerY = playerY - step <= target ? target : playerY - step;
    }
    // A fall starts only when neither probe finds ground and godMode is off; it zeroes the fall
    // state and rotation and plays the death cue.
    if (godMode || floor >= 0 || GroundYUnderPlayer() >= 0) return 0;
    falling = 1;
    fallSpeed = 0;
    fallDistance = 0;
    deathRotation = 0;
    PlayCue(deathSound);
    return 1;
}

static void FallStep() {
    // Speed grows 0.45 per frame up to 14; once above 13.55 it goes straight to 14.
    fallSpeed = fallSpeed > 13.55f ? 14.0f : fallSpeed + 0.45f;
    fallDistance += fallSpeed;
    // The fall ends 168 pixels below the base standing line; with playerY 0 the limit is 168, and
    // reaching it sets dying.
    int limit = 168 - (int)playerY;
    if (limit < 0) limit = 0;
    // Rotation follows the fraction fallen, up to 70 at the limit; half the limit gives 35.
    deathRotation = limit == 0 ? 70.0f : std::fmin(fallDistance / (float)limit, 1.0f) * 70.0f;
    if (fallDistance >= (float)limit) {
        fallDistance = (float)limit;
        deathRotation = 70.0f;
        falling = 0;
        dying = 1;
    }
}

static void StepSoundsAndAnimation(int direction) {
    int now = TickMilliseconds();
    if (direction != 0 && !falling && jumpStartTime < 0) {
        // Step intervals by form 0 to 2; shoes shorten each, and water uses 450 for every form.
        static const int INTERVALS[3] = {250, 390, 480};
        static const int SHOE_INTERVALS[3] = {213, 332, 408};
        // Clamps the form so the arrays are never indexed out of range.
        int form = powerLevel < 0 ? 0 : powerLevel > 2 ? 2 : powerLevel;
        int interval = inWater ? 450 : speedShoes ? SHOE_INTERVALS[form] : INTERVALS[form];
        if (now - lastStepSound >= interval) {
            if (inWater) {
                // The water loop starts again only after the previous one ended.
                if (waterSound && (waterChannel == NULL_CHANNEL || !IsChannelPlaying(waterChannel)))
                    waterChannel = PlaySound(waterSound, NULL_CHANNEL);
            } else {
                PlayCue(powerLevel == 2 ? bigStepSound : stepSound);
            }
            lastStepSound = now;
        }
    }
    if (direction != 0 && !falling) {
        playerFacing = direction;
        // Frames advance after more than 114 ms and cycle through 3 frames, or 4 in form 2;
        // standing still resets to frame 0.
        if (now - playerAnimTime > 114) {
            playerAnimFrame = (playerAnimFrame + 1) % (powerLevel == 2 ? 4 : 3);
            playerAnimTime = now;
        }
    } else {
        playerAnimFrame = 0;
        playerAnimTime = now;
    }
}

// Order matters: water state is read before movement so WalkSpeed and the boost pause see it,
// movement and RefreshScrollColumn come before the ground probes, and the touch tests run only
// after the player is placed.
static void OnFootFrame() {
    if (!dying && !flightMode && !warping) UpdateWaterState();

    int right = IsKeyDown(39) || IsKeyDown(68);
    int left = IsKeyDown(37) || IsKeyDown(65);
    // Both directions held cancel to 0.
    int direction = right && !left ? 1 : left && !right ? -1 : 0;

    // Crouching stops walking only on the ground; a running jump keeps its direction.
    if (IsCrouching()) {
        walkRemainder = 0;
        if (jumpStartTime < 0) {
            direction = 0;
            wallBumped = 0;
        }
    }

    if (jumpStartTime >= 0) {
        // A running jump overrides the keys with its own direction, which also sets facing and the
        // step animation.
        direction = jumpDirection;
        RunJumpArc();
    } else if (direction == 0) {
        wallBumped = 0;
    } else if (!falling) {
        Walk(direction);
    }
    RefreshScrollColumn();
    if (direction != 0) playerFacing = direction;

    if (falling) {
        FallStep();
    } else if (jumpStartTime < 0) {
        if (FollowGround()) FallStep();
    }

    if (!dying) {
        // Checked again so the tile under the new position counts this frame.
        if (!flightMode && !warping) UpdateWaterState();
        if (!dying && !falling) CollectPickups();
        if (!dying && !falling) CheckCheckpointTouch();
    }
    if (playMode == 1 && !flightMode && !warping && !dying && !falling) CheckRuneTouch();
    // A gate touch ends the frame here, skipping arrows, hazards and animation.
    if (CheckGateTouch()) return;
    if (!dying) {
        if (!falling) CheckHiddenBonus();
        if (!dying) CheckArrowTraps();
    }
    ExpireArrows();
    if (!dying && !flightMode) UpdateArrows();
    CheckDischargeHit();
    if (dying) return;
    // A hazard tile kills at once unless godMode is on or the hit invulnerability still runs.
    if (!godMode && TickMilliseconds() >= invulnerableUntil && TouchesHazardTile()) {
        StartFallDeath();
        PlayCue(deathSound);
        return;
    }
    StepSoundsAndAnimation(direction);
    UpdateHiddenTripHint(direction);
    if (playMode == 1 && !dying && !warping) UpdateHiddenTrips();
}

// Tolerance is 5 pixels against the floor probe but 22 against the grid scan.
int IsOnGround() {
    if (jumpStartTime >= 0 || falling || dying || jumpHeight != 0 || fallDistance > 0) return 0;
    float standing = StandingLine();
    int floor = FloorYUnderPlayer();
    if (floor >= 0) return std::fabs(standing - (float)floor) <= 5.0f ? 1 : 0;
    int ground = GroundYUnderPlayer();
    if (ground >= 0) return std::fabs(standing - (float)ground) <= 22.0f ? 1 : 0;
    return 0;
}

// CheckShipBoarding can switch to flight or warp, so both are tested again before the foot frame;
// outside play mode 1 only warp is checked.
void UpdatePlayer() {
    if (dying) return;
    if (playMode == 1) {
        if (flightMode) {
            UpdateFlight();
            return;
        }
        if (warping) {
            UpdateWarp();
            return;
        }
        CheckShipBoarding();
        if (flightMode && playMode == 1) {
            UpdateFlight();
            return;
        }
        if (warping) {
            UpdateWarp();
            return;
        }
        OnFootFrame();
        return;
    }
    if (warping)
        UpdateWarp();
    else
        OnFootFrame();
}
