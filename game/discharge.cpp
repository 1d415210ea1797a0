#include "game/discharge.h"

#include "platform/platform.h"

int trapCycleStart;
int trapSoundCycle;

void ResetDischargeState() { trapCycleStart = trapSoundCycle = -1; }

int DischargeActive() {
    int now = TickMilliseconds();
    if (trapCycleStart < 0) {
        trapCycleStart = now;
        return 0;
    }
    return ((now - trapCycleStart) % 7000) > 4999 ? 1 : 0;
}

// The sparks and their hits arrive with the traps.
void DrawDischargeTraps() {}
void CheckDischargeHit() {}
