// The ship flight and landing.
#pragma once

extern int flightStart;
extern int flightLastFrame;
extern int flightScanColumn;
extern float flightScrollRemainder;
extern float shipY;

void CheckShipBoarding();
int ShipScreenX();
void ResetShipState();
