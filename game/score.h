// Score, score popups and the best-score file.
#pragma once

#include "game/types.h"

constexpr int POPUP_SLOTS = 32;

extern FloatArray popupX, popupY;
extern IntArray popupTime;
extern StringArray popupText;
extern int score;
extern int bestScore;
extern int startColumn;
extern int furthestColumn;
extern int furthestX;
extern int bonusLifeGiven;  // the one extra life for passing 9999 points  // furthest world x of the view centre reached

// Every source of points has a counter of its own.
extern int chicoryPoints, shoePoints, powerUpPoints, flyerTilePoints, arrowPoints, walkerPoints;
extern int hiddenBonusPoints, hiddenTripPoints;

void LoadBestScore();
void UpdateScore();
void DrawScorePopups();
void ResetScoreState();
