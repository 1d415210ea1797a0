// Hidden bonuses and hidden trips.
#pragma once

extern int hiddenTripCount;
extern int hiddenTripLastColumn;

void CheckHiddenBonus();
void UpdateHiddenTripHint(int direction);
void UpdateHiddenTrips();
void ResetHiddenState();
