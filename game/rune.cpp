#include "game/rune.h"

int runeColumn, runeRow;
int runeScrollX;
float runePlayerY;
int lastRuneColumn, lastRuneRow;

// The rune save arrives with the rune file.
void CheckRuneTouch() {}

void ResetRuneState() {
    runeColumn = -1;
    runeRow = 0;
    runeScrollX = 0;
    runePlayerY = 0;
    lastRuneColumn = lastRuneRow = -1;
}
