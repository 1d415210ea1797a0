#include "game/ship.h"

#include "game/startup.h"

int flightStart;
int flightLastFrame;
int flightScanColumn;
float flightScrollRemainder;
float shipY;
int shipCrashTime;

void ResetShipState() {
    flightStart = flightLastFrame = 0;
    flightScanColumn = -1;
    flightScrollRemainder = 0;
    shipY = 0;
    shipCrashTime = -1;
}

// The flight arrives with the ship.
void CheckShipBoarding() {}
void StartFlight() {}
void UpdateFlight() {}
void DrawShipCrash() {}
int ShipScreenX() { return screenWidth / 2; }
