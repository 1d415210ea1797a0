/*
 * Runs the ship sequence. Boarding a ship cell starts a flight; each frame then steers, climbs and
 * auto-scrolls the view while scanning newly visible columns, and a landing trigger starts a timed
 * glide to a pad, after which the player is on foot again. Flight time drives a 6-second eased
 * slide of the ship to the left and a scroll speed that ramps from 1x to 2x; the landing eases the
 * scroll, the ship's x and the ship's y over 4.2 seconds. StartLanding fixes the start and target
 * values that ShipScreenX and GlideToLanding read, and FinishLanding hands control back to the
 * player code.
 */
#include "game/ship.h"

#include <algorithm>
#include <cmath>

#include "game/checkpoints.h"
#include "game/flyers.h"
#include "game/hidden.h"
#include "game/hits.h"
#include "game/images.h"
#include "game/level_grid.h"
#include "game/pickups.h"
#include "game/player.h"
#include "game/player_draw.h"
#include "game/score.h"
#include "game/sky.h"
#include "game/sound.h"
#include "game/startup.h"

int flightStart;
int flightLastFrame;
int flightScanColumn;
float flightScrollRemainder;
float shipY;
float shipSteerX;
int landingStart;
int landingStartScrollX, landingTargetScrollX;
float landingStartShipX, landingTargetShipX;
float landingStartY, landingTargetY;
int landingRow;
int shipCrashTime;
float shipCrashX, shipCrashY;

// The slide to the left and the doubling of the scroll both take this long.
static const int SLIDE_MS = 6000;
// This is 1/SLIDE_MS: elapsed ms times it gives the 0..1 fraction of the slide.
static const float PER_SLIDE_MS = 0.00016666666f;
static const int LANDING_MS = 4200;
// This is 1/LANDING_MS, used in the same way for the glide.
static const float PER_LANDING_MS = 0.00023809524f;
// How many pixels the ship has moved left by the end of the slide.
static const float SLIDE_DISTANCE = 450.0f;
static const float STEER_SPEED = 0.34500003f;     // px per ms
static const float CLIMB_SPEED = 0.54492754f;     // px per ms
static const float SCROLL_SPEED = 0.53040004f;    // px per ms before the speed-up
// The smallest shipY allowed, in canvas pixels.
static const int SHIP_TOP_LIMIT = 94;
static const double DEGREES_TO_RADIANS = 0.017453292519943295;

void ResetShipState() {
    flightStart = flightLastFrame = 0;
    // -1 makes the first scan only record the visible edge.
    flightScanColumn = -1;
    flightScrollRemainder = 0;
    shipY = 0;
    shipSteerX = 0;
    landingStart = 0;
    landingStartScrollX = landingTargetScrollX = 0;
    landingStartShipX = landingTargetShipX = 0;
    landingStartY = landingTargetY = 0;
    landingRow = -1;
    // -1 means no crash is in progress.
    shipCrashTime = -1;
    shipCrashX = shipCrashY = 0;
}

// The two frames alternate every 120 ms.
static TImage ShipFrameAt(int now) {
    if (shipFrames.size() < 2) return nullptr;
    // now/120 counts 120 ms steps and &1 takes the parity: at 250 ms the step is 2 and frame 0
    // shows, at 370 ms the step is 3 and frame 1 shows.
    return shipFrames[(now / 120) & 1];
}

TImage CurrentShipFrame() { return ShipFrameAt(TickMilliseconds()); }

// Frame 0's height sets the climb limit and the landing height; it is 0 when there are no frames.
static int ShipFrameZeroHeight() { return shipFrames.empty() ? 0 : ImageHeight(shipFrames[0]); }

// Eases s from 0 to 1 with zero slope at both ends: 0.5 stays 0.5, and 0.25 becomes 0.15625.
static float Smoothstep(float s) { return s * s * (3.0f - 2.0f * s); }

static float SlideAt(int now) {
    // Time before flightStart counts as 0. At 3000 ms the fraction is 0.5 and the slide is 225 px;
    // after 6 s it stays at 450 px.
    float e = (float)std::max(0, now - flightStart);
    if (e > (float)SLIDE_MS) return SLIDE_DISTANCE;
    return SLIDE_DISTANCE * Smoothstep(e * PER_SLIDE_MS);
}

int ShipScreenX() {
    int now = TickMilliseconds();
    TImage frame = ShipFrameAt(now);
    // Without frames the ship is reported at mid-screen.
    if (!frame) return screenWidth / 2;
    int w = ImageWidth(frame);
    if (landing) {
        // The clamp holds the end points for any time outside the glide.
        float s = std::clamp((float)(now - landingStart) * PER_LANDING_MS, 0.0f, 1.0f);
        return (int)(landingStartShipX + Smoothstep(s) * (landingTargetShipX - landingStartShipX));
    }
    int x = (int)shipSteerX + (screenWidth - w) / 2 - (int)SlideAt(now);
    // The centred x, less the slide, plus the steering, kept between the left edge and half the
    // screen width. For example, with an 800 px screen and a 100 px frame, 350 - 450 + 0 is
    // clamped to 0.
    return std::clamp(x, 0, screenWidth / 2);
}

// The current picture inset by 8 px on the left, 9 on the right, 6 at the top and 3 at the
// bottom; a ship cell that was used once is never boarded again in this run.
void CheckShipBoarding() {
    TImage picture = CurrentPlayerPicture();
    if (!picture) return;
    int w = ImageWidth(picture), h = ImageHeight(picture);
    int left = (screenWidth - w) / 2 + (int)deathDX + scrollX - fieldLeft;
    // The player picture's world box: left from the centred screen position plus the death shake
    // and the scroll; top from FEET_LINE_OFFSET less the height and the jump, plus the fall and
    // the shake, less the warp hop.
    int top = FEET_LINE_OFFSET - h - jumpHeight + (int)playerY + (int)fallDistance + (int)deathDY -
              (int)warpHop;
    int right = left + w - 9, bottom = top + h - 3;
    // A box lying wholly left of or above the grid touches no cell.
    if (right < 0 || bottom < 0) return;
    int firstColumn = std::max(0, left + 8) / 32;
    int lastColumn = std::min(right / 32, columnCount - 1);
    int firstRow = std::max(0, top + 6) / 32;
    // Rows below the grid are clamped to the last row.
    int lastRow = bottom >= GRID_ROWS * 32 ? GRID_ROWS - 1 : bottom / 32;
    if (firstRow > lastRow) return;
    for (int row = firstRow; row <= lastRow; row++) {
        for (int column = firstColumn; column <= lastColumn; column++) {
            // The first untouched ship cell ends the search, and it is marked touched even when a
            // flight is already running.
            if (levelTiles[row][column] != TILE_SHIP || cellTouched[row][column] != 0) continue;
            cellTouched[row][column] = 1;
            if (!flightMode) StartFlight();
            return;
        }
    }
}

void StartFlight() {
    // A second call during a flight changes nothing.
    if (flightMode) return;
    int now = TickMilliseconds();
    flightMode = 1;
    flyerScanStarted = 0;

    ScatterNightStars();
    // In flight the stars cover the whole field, not only the sky above the ground.
    for (int i = 0; i < STAR_COUNT; i++) starY[i] = RandomInt(70, fieldTop + 511);

    // The ship starts at canvas y fieldTop + 294.
    shipY = (float)(fieldTop + 294);
    flightScrollRemainder = 0;
    shipSteerX = 0;
    // The slide and speed-up clock and the frame clock both start now, so the first UpdateFlight
    // gets a dt near 0.
    flightStart = flightLastFrame = now;

    // Any jump, fall, knock-up or lean still in progress is cancelled so that none carries on
    // under the ship.
    landing = 0;
    jumpStartTime = -1;
    jumpHeight = 0;
    falling = 0;
    fallDistance = 0;
    knockUpActive = 0;
    fallActive = 0;
    leanStart = -1;
    leanPeriodic = 0;
    tripHintTimer = -1;
    playerFacing = 1;
    playerAnimFrame = 0;

    // Columns already visible are never scanned for generators or landing triggers; only columns
    // that come into view later are.
    flightScanColumn = LastVisibleColumn();

    burstStart = now;
    FillBurstStars();
    ClearFlyers();
    PlayCue(powerUpSound);

    // The flight music takes over the fading channel; the zone music plays on.
    StopFadingMusic();
    if (flightMusic) {
        musicFadeChannel = PlayCue(flightMusic);
        // PlayCue returns NULL_CHANNEL when the sound is missing, so the volume is set only on a
        // real channel.
        if (musicFadeChannel != NULL_CHANNEL) SetChannelVolume(musicFadeChannel, 1.0f);
    }
}

static void SteerShip(int now, float dt) {
    TImage frame = ShipFrameAt(now);
    if (!frame) return;
    float slide = SlideAt(now);
    // The x of a centred frame, before the slide and the steering are applied.
    float centre = (float)((screenWidth - ImageWidth(frame)) / 2);
    // The first key tested steers left and the second steers right, each by STEER_SPEED times the
    // frame's milliseconds.
    if (IsKeyDown(37)) shipSteerX -= STEER_SPEED * dt;
    if (IsKeyDown(39)) shipSteerX += STEER_SPEED * dt;
    float x = centre - slide + shipSteerX;
    if (x < 0) {
        // At the left edge the steering is rewritten so that the sum lands exactly on 0: holding
        // the key gains nothing, and reversing takes effect at once.
        shipSteerX = slide - centre;
        x = 0;
    }
    // The right limit of half the screen width works the same way; x itself isn't stored because
    // ShipScreenX clamps it again.
    if (x > (float)(screenWidth / 2)) shipSteerX = (float)(screenWidth / 2) + slide - centre;
}

static void ClimbShip(float dt) {
    if (IsKeyDown(87) || IsKeyDown(38)) shipY -= CLIMB_SPEED * dt;
    if (IsKeyDown(83) || IsKeyDown(40)) shipY += CLIMB_SPEED * dt;
    if (shipY < (float)SHIP_TOP_LIMIT) shipY = (float)SHIP_TOP_LIMIT;
    // The lowest top edge keeps the ship's bottom at fieldTop + 508.
    float lowest = (float)(fieldTop + 508 - ShipFrameZeroHeight());
    if (shipY > lowest) shipY = lowest;
}

// Generators release flyers and a landing trigger ends the search: what lies below it in its
// column, and every later column, stays unscanned.
static void ScanFlightColumns() {
    int last = LastVisibleColumn();
    // The first call only records the visible edge.
    if (flightScanColumn < 0) {
        flightScanColumn = last;
        return;
    }
    if (flightScanColumn >= last) return;
    // Each newly visible column is searched top to bottom; m < columnCount skips columns that
    // aren't in the grid yet.
    for (int m = flightScanColumn + 1; m <= last && m < columnCount; m++) {
        int triggered = 0;
        for (int row = 0; row < GRID_ROWS && !triggered; row++) {
            int tile = levelTiles[row][m];
            if (tile == TILE_FLYER_SPAWNER) {
                // The spawn height mirrors the row: row 0 gives fieldTop + 480 and row 3 gives
                // fieldTop + 384.
                SpawnFlyer((float)(fieldTop + 480 - 32 * row));
            } else if (tile == TILE_LANDING_TRIGGER) {
                StartLanding(m);
                triggered = 1;
            }
        }
        if (triggered) break;
    }
    // The scan mark moves to the visible edge even after a trigger, so columns skipped at that
    // point are never scanned later.
    flightScanColumn = last;
}

static void AutoScroll(int now, float dt) {
    float e = (float)std::max(0, now - flightStart);
    // The speed factor rises linearly from 1 to 2 over the slide time, reaching 1.5 at 3000 ms.
    float factor = e > (float)SLIDE_MS ? 2.0f : 1.0f + e * PER_SLIDE_MS;
    float v = dt * SCROLL_SPEED * factor + flightScrollRemainder;
    scrollX += (int)v;
    // The fractional pixel is carried to the next frame so slow scrolling isn't lost: a v of 2.7
    // scrolls 2 px and keeps 0.7.
    flightScrollRemainder = v - (float)(int)v;
}

// Returns 1 when the glide is over and the player stands on foot again.
static int GlideToLanding(int now) {
    int e = std::max(0, now - landingStart);
    // At the end the targets are set exactly and scrollColumn is updated before FinishLanding puts
    // the player back on foot.
    if (e >= LANDING_MS) {
        scrollX = landingTargetScrollX;
        shipY = landingTargetY;
        scrollColumn = scrollX / 32;
        FinishLanding();
        return 1;
    }
    float k = Smoothstep((float)e * PER_LANDING_MS);
    // The scroll and the ship's y share one eased fraction; ShipScreenX uses the same curve for
    // the ship's x.
    scrollX = landingStartScrollX + (int)((float)(landingTargetScrollX - landingStartScrollX) * k);
    shipY = landingStartY + k * (landingTargetY - landingStartY);
    return 0;
}

void UpdateFlight() {
    int now = TickMilliseconds();
    // dt is capped at 50 ms so a stall can't throw the ship far, and a clock that goes backwards
    // gives 0.
    float dt = (float)std::clamp(now - flightLastFrame, 0, 50);
    flightLastFrame = now;

    // While landing, steering, climbing, scanning and auto-scroll all stop, and the glide alone
    // moves the ship.
    if (!landing) {
        SteerShip(now, dt);
        ClimbShip(dt);
        ScanFlightColumns();
        // ScanFlightColumns may have just started a landing; in that case this frame's auto-scroll
        // is skipped.
        if (!landing) AutoScroll(now, dt);
    }
    // Once the glide is over, the rest of the frame is skipped.
    if (landing && GlideToLanding(now)) return;

    scrollColumn = scrollX / 32;
    // A flight past the level's end flies on over empty columns.
    if (scrollColumn + visibleColumns + 1 >= columnCount) EnsureColumns(scrollColumn + visibleColumns + 2);

    // Outside play mode 1 the flight still moves, but flyers and pickups are not updated.
    if (playMode != 1) return;
    if (flyerImage) UpdateFlyers();
    if (flightMode) CollectFlightPickups();
}

void StartLanding(int column) {
    // A landing already under way is not restarted.
    if (landing) return;
    int target = -1, row = -1;
    // The target is the first column to the right of the trigger that holds a pad, and within it
    // the topmost pad.
    for (int c = column + 1; c < columnCount && target < 0; c++) {
        for (int r = 0; r < GRID_ROWS; r++) {
            if (levelTiles[r][c] == TILE_LANDING_PAD) {
                target = c;
                row = r;
                break;
            }
        }
    }
    if (target < 0) {
        // No pad left in the level: lay one down a little way ahead.
        EnsureColumns(column + 34);
        for (int c = column + 22; c <= column + 32; c++)
            if (levelTiles[12][c] == TILE_EMPTY) levelTiles[12][c] = TILE_LANDING_PAD;
        // The player lands on row 12 of the column 22 past the trigger. Only empty cells in
        // columns +22 to +32 become pad; any other tile there is kept.
        target = column + 22;
        row = 12;
    }

    int now = TickMilliseconds();
    // The start x is read before landing is set, so ShipScreenX still returns the slid and steered
    // position rather than a glide position.
    landingStartShipX = (float)ShipScreenX();
    landing = 1;
    TImage frame = ShipFrameAt(now);
    landingTargetShipX = (float)(frame ? (screenWidth - ImageWidth(frame)) / 2 : screenWidth / 2);
    PlayCue(landingSound);
    // The flight music fades out over 1.5 s from here.
    StartMusicFade();
    landingStartScrollX = scrollX;
    landingStart = now;
    landingStartY = shipY;

    // The scroll that puts the centre of the form-2 player over the pad's column.
    int p = form2FramesR.empty() ? 0 : ImageWidth(form2FramesR[0]);
    int j = fieldLeft + 32 * target + 16 - ((screenWidth - p) / 2 + p / 2);
    // j puts the pad column's centre under the centre of the form-2 picture. For example, with
    // fieldLeft 0, target 40, a 40 px picture and an 800 px screen, j = 1296 - 400 = 896. A target
    // at or behind the current scroll is replaced by one column ahead, so the view never scrolls
    // back.
    landingTargetScrollX = j > scrollX ? j : scrollX + 32;
    landingRow = row;
    // The ship's bottom comes to rest on the top edge of the pad row.
    landingTargetY = (float)(fieldTop + 32 * row - ShipFrameZeroHeight());
}

// The player steps out in the top form, whatever form boarded.
void FinishLanding() {
    flightMode = 0;
    landing = 0;
    // Clearing the scan mark and the remainder lets the next flight begin its scanning afresh.
    flightScanColumn = -1;
    flightScrollRemainder = 0;

    powerLevel = 2;
    UseFormFrames();
    playerAnimFrame = 0;
    playerAnimTime = TickMilliseconds();
    playerFacing = 1;

    jumpStartTime = -1;
    jumpHeight = 0;
    falling = 0;
    fallDistance = 0;
    fallSpeed = 0;
    deathRotation = 0;
    walkRemainder = 0;

    // With this value, FEET_LINE_OFFSET + playerY equals 32 * landingRow, so the picture's bottom
    // (as CheckShipBoarding places it) lands on the top of the pad row.
    playerY = (float)(32 * landingRow - FEET_LINE_OFFSET);
    ClearFlyers();
}

static void ScoreNow() {
    // The score is updated only in play mode 1.
    if (playMode == 1) UpdateScore();
}

// Only generator cells and chicory heads are taken in flight; every other pickup waits for
// the player on foot.
void CollectFlightPickups() {
    int now = TickMilliseconds();
    TImage frame = ShipFrameAt(now);
    if (!frame) return;
    int w = ImageWidth(frame), h = ImageHeight(frame);
    int left = ShipScreenX() + scrollX - fieldLeft;
    int top = (int)shipY - fieldTop;
    int firstColumn = (left + 10) / 32, lastColumn = (left + w - 11) / 32;
    // The ship's world box, inset 10 px on the left and right and 8 px at the top and bottom (w -
    // 11 is the last pixel less 10).
    int firstRow = (top + 8) / 32, lastRow = (top + h - 9) / 32;
    for (int row = firstRow; row <= lastRow; row++) {
        // Rows and columns outside the grid are skipped.
        if (row < 0 || row >= GRID_ROWS) continue;
        for (int column = firstColumn; column <= lastColumn; column++) {
            if (column < 0 || column >= columnCount || cellTouched[row][column] != 0) continue;
            int tile = levelTiles[row][column];
            if (tile == TILE_FLYER_SPAWNER) {
                cellTouched[row][column] = 1;
                flyerTilePoints += 50;
                SpawnScorePopupAtCell(column, row, "NICE!");
                ScoreNow();
                PlayCue(popSound);
            } else if (tile == TILE_CHICORY) {
                cellTouched[row][column] = CountChicory() ? 2 : 1;
                chicoryPoints += 50;
                // Each chicory head restarts the speed boost from now instead of adding to the
                // time left.
                speedBoostUntil = TickMilliseconds() + SPEED_BOOST_MS;
                SpawnScorePopupAtCell(column, row, "+50");
                ScoreNow();
                PlayCue(pickupSound);
            }
        }
    }
}

// The ship tumbles away to the lower left in a trail of explosions, each copy showing where
// the ship was 65 ms before the next.
void DrawShipCrash() {
    // t is the time since the crash in seconds, and 0 if the clock reads earlier than the crash.
    float t = (float)std::max(0, TickMilliseconds() - shipCrashTime) * 0.001f;
    TImage frame = ShipFrameAt(TickMilliseconds());
    if (!frame) return;
    float w = (float)ImageWidth(frame), h = (float)ImageHeight(frame);
    SetColor(255, 255, 255);
    SetAlpha(1.0f);
    if (explosionImage) {
        float ew = (float)ImageWidth(explosionImage), eh = (float)ImageHeight(explosionImage);
        // Ten copies are drawn oldest first. Copy n shows the path at t - 0.065n and appears only
        // once that time has passed; alpha rises from 0.25 for n = 9 to 0.835 for n = 0.
        for (int n = 9; n >= 0; n--) {
            float m = t - 0.065f * (float)n;
            if (m < 0) continue;
            SetAlpha(0.25f + 0.065f * (float)(9 - n));
            // Each copy gets a fixed sideways offset of up to 12 px, from the sine of 41n degrees.
            float shake = (float)(12.0 * std::sin(41.0 * n * DEGREES_TO_RADIANS));
            float x = shipCrashX - 95.0f * m + (w - ew) * 0.5f + shake;
            // The path moves 95 px left per second, and y grows by (380t + 110)t: at t = 0.5 s
            // that is 47.5 px left and 150 px down.
            float y = shipCrashY + (380.0f * m + 110.0f) * m + (h - eh) * 0.5f;
            DrawImage(explosionImage, x, y, 0);
        }
    }
    SetAlpha(1.0f);
    int hw = (int)w / 2, hh = (int)h / 2;
    // The handle is moved to the frame's centre so the frame spins about it; the drawing position
    // adds half the size back so the centre follows the same path as the copies.
    SetImageHandle(frame, (float)hw, (float)hh);
    SetRotation(200.0f * t);
    DrawImage(frame, shipCrashX - 95.0f * t + (float)hw, shipCrashY + (380.0f * t + 110.0f) * t + (float)hh, 0);
    SetRotation(0);
    // The handle and rotation are put back so later drawing of the shared frame isn't affected.
    SetImageHandle(frame, 0, 0);
    SetAlpha(1.0f);
}
