// The rune save point and its file.
#pragma once

extern int runeColumn, runeRow;
extern int runeScrollX;
extern float runePlayerY;
extern int lastRuneColumn, lastRuneRow;  // the rune cell touched now, -1 none

void CheckRuneTouch();
void ResetRuneState();
