// Level text files: reading both layouts, saving, and where each level lives.
#pragma once

#include <string>

extern int mapSavedUntil;
// Where the grid's tiles came from: the level (1 or 2) whose file or built-in copy was last
// read whole, 0 before any read, GRID_LEVEL_REJECTED once a file that is there failed to
// load. F5 writes a level's file only over tiles that came from it: a rejected file is
// most likely the author's own work with a slip in it, and the grid holds none of it.
constexpr int GRID_LEVEL_REJECTED = -1;
extern int gridLevel;

void LoadLevelText(const std::string& path);
int SaveLevel(const std::string& path);  // 1 when the file was written whole
int LevelSaveAllowed();
std::string LevelOneSource();
std::string CurrentLevelSource();
std::string LevelSavePath();
void ResetLevelFilesState();
