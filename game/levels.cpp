#include "game/levels.h"

int editorUnlocked;
int editorKeyCount;
int levelOneLocked;

void ResetLevelsState() { editorUnlocked = editorKeyCount = levelOneLocked = 0; }

// Level switching arrives with the built-in level 2.
void LoadLevel(int level) {}
