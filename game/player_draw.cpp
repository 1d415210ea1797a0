/*
 * Draws the player, or the ship in flight, and two timed effects: the rising 1-up picture and the
 * power-up star burst. Positions reuse the movement state (playerY, jumpHeight, fallDistance) plus
 * the death offsets and warp hop, with the player centred horizontally. Each effect is keyed by a
 * start time, extraLifeTime or burstStart, that clears itself to -1 once the effect is over. The
 * burst reads the star arrays that FillBurstStars must fill first, and rotation, image handles and
 * alpha are global drawing state that is reset after use.
 */
#include "game/player_draw.h"

#include <algorithm>
#include <cmath>

#include "game/checkpoints.h"
#include "game/hits.h"
#include "game/images.h"
#include "game/pickups.h"
#include "game/player.h"
#include "game/ship.h"
#include "game/startup.h"

int leanStart;
int leanPeriodic;
FloatArray burstAngle, burstDistance, burstSpeed, burstSpin;
int burstStart;

static const double DEGREES_TO_RADIANS = 0.017453292519943295;

void ResetPlayerDrawState() {
    leanStart = -1;
    leanPeriodic = 0;
    burstStart = -1;
}

void FillBurstStars() {
    for (int i = 0; i < BURST_STARS; i++) {
        // Steps of 24 degrees spread the 15 stars over a full circle; speeds run from 1.00 to
        // 2.20.
        burstAngle[i] = (float)i * 24.000002f;
        burstDistance[i] = (float)RandomInt(2, 10);
        burstSpeed[i] = (float)RandomInt(100, 220) * 0.01f;
        burstSpin[i] = (float)RandomInt(0, 359);
    }
}

// Top-left of a picture of this size standing on the feet line, moved by the death offsets and
// lifted by the warp hop.
static int PictureX(int w) { return (screenWidth - w) / 2 + (int)deathDX; }

static int PictureY(int h) {
    return fieldTop + FEET_LINE_OFFSET - h - jumpHeight + (int)playerY + (int)fallDistance +
           (int)deathDY - (int)warpHop;
}

// The handle makes the picture turn about that point, and drawing at x + handle keeps its
// unrotated top-left at x, y; both are reset because later draws share them.
static void DrawRotatedAbout(TImage picture, float x, float y, float handleX, float handleY,
                             float degrees) {
    SetImageHandle(picture, handleX, handleY);
    SetRotation(degrees);
    DrawImage(picture, x + handleX, y + handleY, 0);
    SetRotation(0);
    SetImageHandle(picture, 0, 0);
}

// The lean ramps up over the first 64 ms, holds, and ramps down over the last 160 ms of 3000. It
// is 2 degrees, or 1 for the periodic lean in form 2, and is mirrored when facing left; elapsed
// 2920 ms gives 2 × 80 × 0.00625 = 1.
float PlayerLeanAngle() {
    if (leanStart < 0 || dying || warping) return 0;
    int e = TickMilliseconds() - leanStart;
    if (e < 0 || e > 2999) return 0;
    float base = leanPeriodic && powerLevel == 2 ? 1.0f : 2.0f;
    float angle;
    if (e <= 64)
        angle = base * (float)e * 0.015384615f;
    else if (e > 2840)
        angle = base * (float)(3000 - e) * 0.00625f;
    else
        angle = base;
    return playerFacing < 0 ? -angle : angle;
}

int PlayerBlinkedOut() {
    int now = TickMilliseconds();
    // While invulnerable the player is hidden in every other 80 ms slice: from 160 to 239 ms, 160
    // / 80 = 2 is even, so the player is hidden.
    return playMode == 1 && now < invulnerableUntil && (now / 80) % 2 == 0 ? 1 : 0;
}

void DrawPlayer() {
    if (playMode == 1 && flightMode) {
        if (shipCrashTime >= 0) {
            DrawShipCrash();
            return;
        }
        SetColor(255, 255, 255);
        SetAlpha(1.0f);
        DrawImage(CurrentShipFrame(), (float)ShipScreenX(), (float)(int)shipY, 0);
        return;
    }
    if (PlayerBlinkedOut()) return;

    TImage picture = CurrentPlayerPicture();
    if (!picture) return;
    int w = ImageWidth(picture), h = ImageHeight(picture);
    // Form 2 pictures are drawn 5 pixels lower.
    int formShift = powerLevel == 2 ? 5 : 0;
    int x = PictureX(w), y = PictureY(h) + formShift;
    // Nothing is drawn when the picture lies wholly outside the visible field.
    if (x + w <= fieldLeft || x >= fieldLeft + visibleColumns * 32) return;

    SetColor(255, 255, 255);
    SetAlpha(1.0f);
    if (warping) {
        DrawRotatedAbout(picture, (float)x, (float)y, (float)(w / 2), (float)(h / 2), warpSpin);
    } else if (falling || dying) {
        DrawRotatedAbout(picture, (float)x, (float)y, (float)(w / 2), (float)(h / 2), deathRotation);
    } else if (IsCrouchHeld()) {
        TImage crouch = CrouchPicture();
        int cw = ImageWidth(crouch), ch = ImageHeight(crouch);
        DrawImage(crouch, (float)PictureX(cw), (float)(PictureY(ch) + formShift), 0);
    } else {
        // A lean turns the picture about its bottom centre so the feet stay in place.
        float lean = PlayerLeanAngle();
        if (lean == 0)
            DrawImage(picture, (float)x, (float)y, 0);
        else
            DrawRotatedAbout(picture, (float)x, (float)y, (float)(w / 2), (float)h, lean);
    }
}

// The picture rises 65 pixels and fades out over 1300 ms: at 650 ms f is 0.5, alpha is 0.5 and the
// rise is 32.5 pixels.
void DrawOneUpRise() {
    if (extraLifeTime < 0) return;
    int e = TickMilliseconds() - extraLifeTime;
    if (e > 1299) {
        extraLifeTime = -1;
        return;
    }
    float centreX, top;
    if (flightMode) {
        TImage ship = CurrentShipFrame();
        centreX = (float)(ShipScreenX() + ImageWidth(ship) / 2);
        top = shipY - 8.0f;
    } else {
        TImage picture = IsCrouchHeld() ? CrouchPicture() : CurrentPlayerPicture();
        int w = ImageWidth(picture), h = ImageHeight(picture);
        centreX = (float)(PictureX(w) + w / 2);
        top = (float)(PictureY(h) - 8);
    }
    // The viewport is widened to the whole screen so the picture can rise above the field.
    SetViewport(0, 0, screenWidth, screenHeight);
    SetRotation(0);
    SetColor(255, 255, 255);
    float f = (float)e * 0.00076923077f;
    SetAlpha(1.0f - f);
    int w = ImageWidth(oneUpImage), h = ImageHeight(oneUpImage);
    DrawImage(oneUpImage, centreX - (float)(w / 2), top - 65.0f * f - (float)(h / 2), 0);
    SetAlpha(1.0f);
}

// Two rings of the 15 stars. In each ring, star i starts i × delay ms late and runs its own t to 1
// over what is left of the 1500 ms, so in ring 0 star 5 starts at 160 ms and t = (e - 160) / 1340.
void DrawPowerUpBurst() {
    if (burstStart < 0) return;
    int e = TickMilliseconds() - burstStart;
    if (e > 1499) {
        burstStart = -1;
        return;
    }
    float cx, cy;
    if (flightMode) {
        TImage ship = CurrentShipFrame();
        cx = (float)ShipScreenX() + (float)ImageWidth(ship) * 0.5f;
        cy = shipY + (float)ImageHeight(ship) * 0.5f;
    } else {
        TImage picture = CurrentPlayerPicture();
        int w = ImageWidth(picture), h = ImageHeight(picture);
        // The same place as PictureX and PictureY with float playerY, taken at the picture's
        // centre and without the form shift.
        cx = (float)w * 0.5f + deathDX + (float)((screenWidth - w) / 2);
        cy = (float)h * 0.5f + (float)(fieldTop + FEET_LINE_OFFSET - h - jumpHeight) +
             (playerY + fallDistance + (deathDY - warpHop));
    }
    SetColor(255, 255, 255);
    SetImageHandle(starImage, (float)(ImageWidth(starImage) / 2), (float)(ImageHeight(starImage) / 2));
    struct Ring {
        int delay;
        float cosPhase, sinPhase, angleOffset, angularSpeed, radialSpeed;
    };
    static const Ring RINGS[2] = {{32, 0, 0, 0, 120, 120.9f}, {58, 23, 29, 18, -70, 60.84f}};
    for (int p = 0; p < 2; p++) {
        const Ring& ring = RINGS[p];
        for (int i = 0; i < BURST_STARS; i++) {
            int v = e - i * ring.delay;
            if (v < 0) continue;
            float t = std::min((float)v / (float)std::max(1500 - i * ring.delay, 1), 1.0f);
            double angle = (double)((float)((i % 4) * 6) + burstAngle[i] +
                                    burstSpeed[i] * t * ring.angularSpeed + ring.angleOffset);
            // Each star circles the centre on an ellipse flattened to 0.82 in height, with a
            // radius that grows with t, plus a small wobble of its own.
            double radius = 1.8 * burstDistance[i] + 6.0 * (p + 1) + ((i % 5) * 5 + ring.radialSpeed) * t;
            double x = std::cos(angle * DEGREES_TO_RADIANS) * radius + cx +
                       (4 + 2 * p) * std::cos((270.0 * t + ring.cosPhase + 17.0 * i) * DEGREES_TO_RADIANS);
            double y = 0.82 * radius * std::sin(angle * DEGREES_TO_RADIANS) + cy +
                       (3 + 2 * p) * std::sin((220.0 * t + ring.sinPhase + 13.0 * i) * DEGREES_TO_RADIANS);
            // Alpha climbs over the first tenth of t, falls from 1 at t = 0.58 to 0 at t = 1, and
            // is squared before use.
            float k = t < 0.1f ? 10.0f * t : 1.0f;
            if (t > 0.58f) k = k * (1.0f - t) * 2.3809524f;
            float alpha = std::max(k, 0.0f);
            SetAlpha(alpha * alpha);
            SetRotation(burstSpin[i] + 11.0f * (float)p + burstSpeed[i] * t * 420.0f);
            DrawImage(starImage, (float)x, (float)y, 0);
        }
    }
    SetRotation(0);
    SetImageHandle(starImage, 0, 0);
    SetAlpha(1.0f);
}
