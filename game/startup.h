// Start-up, main loop, run-state flags, play-field geometry and window mode.
#pragma once

#include "platform/platform.h"

// Run-state flags (0 or 1).
extern int playMode;  // 1 play, 0 editor
extern int dying;
extern int falling;
extern int warping;
extern int flightMode;
extern int landing;
extern int godMode;
extern int fullscreen;
extern int levelNumber;  // 1 or 2

// Play-field geometry, canvas pixels.
extern int screenWidth;
extern int screenHeight;
extern int fieldLeft;
extern int fieldTop;
extern int visibleColumns;
extern int paletteWidth;

extern TImage glyphAtlas;  // 128 frames of 20x20, frame = character code
extern TImageFont fontLarge;
extern TImageFont fontSmall;

extern int introHintUntil;
extern int levelKeysUntil;

constexpr const char* APPLICATION_TITLE = "Treska Pilvo morvel 373";
constexpr int CLEAR_R = 12, CLEAR_G = 12, CLEAR_B = 20;

void GameMain();
void GameStartup();  // everything before the first frame
void RegisterEmbeddedAssets();  // the files compiled into the program, in registration order
void GameFrame();    // one pass of the main loop, Flip included
void ShowSplash();
void ResetFieldGeometry();
void ToggleFullscreen();
int LastVisibleColumn();

// Puts every game global back to its start value (tests; the program starts from them).
void ResetGameState();
void CreatePoolArrays();  // the pools and per-column arrays at their start lengths
void ResetStartupState();
