#include "game/ship.h"

int flightStart;
int flightLastFrame;
int flightScanColumn;
float flightScrollRemainder;

void ResetShipState() {
    flightStart = flightLastFrame = 0;
    flightScanColumn = -1;
    flightScrollRemainder = 0;
}

// The flight arrives with the ship.
void CheckShipBoarding() {}
