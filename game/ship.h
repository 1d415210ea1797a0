// The ship flight and landing.
#pragma once

extern int flightStart;
extern int flightLastFrame;
extern int flightScanColumn;
extern float flightScrollRemainder;
extern float shipY;
extern int shipCrashTime;  // -1 unless the ship was hit

void CheckShipBoarding();
void StartFlight();
void UpdateFlight();
void DrawShipCrash();
int ShipScreenX();
void ResetShipState();
