// The rune save point and its file.
#pragma once

extern int runeColumn, runeRow;
extern int runeScrollX;
extern float runePlayerY;

void CheckRuneTouch();
void ResetRuneState();
