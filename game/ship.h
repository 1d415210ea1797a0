// The ship flight and landing.
#pragma once

extern int flightStart;
extern int flightLastFrame;
extern int flightScanColumn;
extern float flightScrollRemainder;

void CheckShipBoarding();
void ResetShipState();
