// Hidden bonuses and hidden trips.
#pragma once

extern int hiddenTripCount;
extern int hiddenTripLastColumn;

void ResetHiddenState();
