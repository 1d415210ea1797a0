// Hidden bonuses and hidden trips.
#pragma once

constexpr int HIDDEN_BONUS_POINTS = 1000;
constexpr int HIDDEN_TRIP_POINTS = 2000;
constexpr int TRIPS_PER_LIFE = 5;

extern int hiddenTripCount;       // trips scored in this run
extern int hiddenTripLastColumn;  // column of the last reveal roll, -1 none
extern int tripHintColumn;        // column of the last hint, -1 none
extern int tripHintTimer;         // start of the current periodic-lean period, -1 none
extern int tripHintSoundTime;     // last hint sound, -1 never; kept for the whole program run

void CheckHiddenBonus();
int IsFarBehindProgress(int column);
void UpdateHiddenTripHint(int moving);  // moving: this frame's walking direction, -1, 0 or 1
void UpdateHiddenTrips();
void ResetHiddenState();
