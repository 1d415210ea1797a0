// Run reset, respawn and the player's power form.
#pragma once

extern int lives;

void ResetRun(int respawn);
void ResetPlayerForm();
void ResetRunResetState();
