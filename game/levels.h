// Switching between the two levels, and the built-in level 2.
#pragma once

extern int editorUnlocked;   // F1 opens the editor at the first press
extern int editorKeyCount;   // F1 presses counted on level 1 before it opens
extern int levelOneLocked;   // set by F1 on level 2: key 1 loads nothing from then on

void LoadLevel(int level);
void LoadDemoLevel();
void EnsureStartFloor();
void ResetLevelsState();
