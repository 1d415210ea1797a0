#include "game/score.h"

FloatArray popupX, popupY;
IntArray popupTime;
StringArray popupText;
int score;
int bestScore;
int startColumn;
int furthestColumn;
int furthestX;
int bonusLifeGiven;
int chicoryPoints, shoePoints, powerUpPoints, flyerTilePoints, arrowPoints, walkerPoints;
int hiddenBonusPoints, hiddenTripPoints;

void ResetScoreState() {
    score = bestScore = 0;
    startColumn = furthestColumn = -1;
    furthestX = 0;
    bonusLifeGiven = 0;
    chicoryPoints = shoePoints = powerUpPoints = flyerTilePoints = arrowPoints = walkerPoints = 0;
    hiddenBonusPoints = hiddenTripPoints = 0;
}

// Scoring arrives with the pickups.
void LoadBestScore() {}
void UpdateScore() {}
void DrawScorePopups() {}
