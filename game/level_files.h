// Level text files: reading both layouts, saving, and where each level lives.
#pragma once

#include <string>

extern int mapSavedUntil;
// The level whose tiles the grid holds (0: nothing read yet). F5 must not write one
// level's tiles over another level's file after a read was rejected.
extern int gridLevel;

void LoadLevelText(const std::string& path);
int SaveLevel(const std::string& path);  // 1 when the file was written whole
int LevelSaveAllowed();
std::string LevelOneSource();
std::string CurrentLevelSource();
std::string LevelSavePath();
void ResetLevelFilesState();
