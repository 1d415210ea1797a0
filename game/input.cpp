#include "game/input.h"

int lastMouseZ;

void ResetFrameInputState() { lastMouseZ = 0; }

// The keys of both modes arrive with the player.
void UpdateFrame() {}
