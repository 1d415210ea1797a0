// Run reset, respawn and the player's power form.
#pragma once

extern int lives;

void ResetPlayerForm();
void ResetRunResetState();
