#include "game/ship.h"

#include "game/startup.h"

int flightStart;
int flightLastFrame;
int flightScanColumn;
float flightScrollRemainder;
float shipY;

void ResetShipState() {
    flightStart = flightLastFrame = 0;
    flightScanColumn = -1;
    flightScrollRemainder = 0;
    shipY = 0;
}

// The flight arrives with the ship.
void CheckShipBoarding() {}
int ShipScreenX() { return screenWidth / 2; }
