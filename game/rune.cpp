#include "game/rune.h"

int runeColumn, runeRow;
int runeScrollX;
float runePlayerY;

void ResetRuneState() {
    runeColumn = -1;
    runeRow = 0;
    runeScrollX = 0;
    runePlayerY = 0;
}
