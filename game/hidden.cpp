#include "game/hidden.h"

int hiddenTripCount;
int hiddenTripLastColumn;

void ResetHiddenState() {
    hiddenTripCount = 0;
    hiddenTripLastColumn = -1;
}
