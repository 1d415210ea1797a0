#include "game/run_reset.h"

#include "game/images.h"
#include "game/player.h"
#include "game/player_draw.h"
#include "game/ship.h"
#include "game/sound.h"
#include "game/startup.h"

int lives;

void ResetRunResetState() { lives = 3; }

// The full reset arrives with the respawn.
void ResetRun(int respawn) {}

void ResetPlayerForm() {
    StopFadingMusic();
    powerLevel = 0;
    playerFramesR = &baseFramesR;
    playerFramesL = &baseFramesL;
    playerAnimFrame = 0;
    flightMode = 0;
    landing = 0;
    flightScanColumn = -1;
    flightStart = 0;
    flightScrollRemainder = 0;
    flightLastFrame = TickMilliseconds();
    burstStart = -1;
}
