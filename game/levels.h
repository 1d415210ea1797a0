// Switching between the two levels, and the built-in level 2.
#pragma once

extern int editorUnlocked;
extern int editorKeyCount;
extern int levelOneLocked;

void LoadLevel(int level);
void ResetLevelsState();
