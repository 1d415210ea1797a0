// Discharge traps: sparks that kill during the last 2000 ms of every 7000 ms.
#pragma once

extern int trapCycleStart;
extern int trapSoundCycle;

int DischargeActive();
void CheckDischargeHit();
void DrawDischargeTraps();
void ResetDischargeState();
