// The ship flight and landing.
#pragma once

#include "game/types.h"

extern int flightStart;       // the slide and the speed-up run from it
extern int flightLastFrame;
extern int flightScanColumn;  // last column searched for generators and the landing trigger
extern float flightScrollRemainder;
extern float shipY;           // canvas y of the ship picture's top
extern float shipSteerX;      // the player's offset from the automatic slide
extern int landingStart;
extern int landingStartScrollX, landingTargetScrollX;
extern float landingStartShipX, landingTargetShipX;
extern float landingStartY, landingTargetY;
extern int landingRow;        // the player stands on this row after the landing
extern int shipCrashTime;     // -1 unless the ship was hit
extern float shipCrashX, shipCrashY;  // canvas position of the ship when it was hit

void CheckShipBoarding();
void StartFlight();
void UpdateFlight();
void StartLanding(int column);
void FinishLanding();
void CollectFlightPickups();
void DrawShipCrash();
int ShipScreenX();
TImage CurrentShipFrame();  // the two frames alternate every 120 ms; null when missing
void ResetShipState();
