// Score, score popups and the best-score file.
#pragma once

#include <string>

#include "game/types.h"

constexpr int POPUP_SLOTS = 32;
constexpr int POPUP_LIFE_MS = 950;
constexpr const char* BEST_SCORE_FILE = "highscore.log";

extern FloatArray popupX, popupY;  // world x of the text's centre, canvas y of its top
extern IntArray popupTime;         // spawn time, 0 free
extern StringArray popupText;
extern int score;
extern int bestScore;
extern int startColumn;
extern int furthestColumn;
extern int furthestScrollColumn;
extern int furthestX;       // furthest world x of the view centre reached
extern int bonusLifeGiven;  // the one extra life for passing 9999 points

// Every source of points has a counter of its own.
extern int chicoryPoints, shoePoints, powerUpPoints, flyerTilePoints, arrowPoints, walkerPoints;
extern int hiddenBonusPoints, hiddenTripPoints;

void LoadBestScore();
void SaveBestScore();
void UpdateScore();
// During play the popup is put over the player's head (over the ship in flight) whatever
// the caller passed; in the editor it stays where asked.
void SpawnScorePopup(float x, float y, const std::string& text);
void SpawnScorePopupAtCell(int column, int row, const std::string& text);
void DrawScorePopups();
void ResetScoreState();
