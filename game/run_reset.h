// Run reset, respawn and the player's power form.
#pragma once

extern int lives;

// 1: a respawn after a death, keeping the run's progress; 0: a new run from the level start.
// Neither touches lives, the level number, the best score, the tiles, the mode or godMode.
void ResetRun(int respawn);
void ResetPlayerForm();
void ResetRunResetState();
