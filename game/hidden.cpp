#include "game/hidden.h"

int hiddenTripCount;
int hiddenTripLastColumn;

// Hidden bonuses and trips arrive with their own work.
void CheckHiddenBonus() {}
void UpdateHiddenTripHint(int direction) {}
void UpdateHiddenTrips() {}

void ResetHiddenState() {
    hiddenTripCount = 0;
    hiddenTripLastColumn = -1;
}
