// The rune save point and its file.
#pragma once

#include <string>

constexpr int RUNE_SAVE_SIZE = 58;
constexpr int RUNE_MESSAGE_MS = 7000;

extern int runeColumn, runeRow;
extern int runeScrollX;
extern float runePlayerY;
extern int lastRuneColumn, lastRuneRow;  // the rune cell touched now, -1 none
// What the file held when it was last read successfully; -1 before.
extern int savedRuneLevel, savedRuneColumn, savedRuneRow, savedRuneFeetY;

std::string RuneSavePath();
int ScrambleRuneSaveByte(int value, int index);  // its own inverse
int WriteRuneSave(int level, int column, int row, int feetY);  // 1 when written
int LoadRuneSave();  // 1 when the file is valid; the saved values change only then
void CheckRuneTouch();
void ResetRuneState();
