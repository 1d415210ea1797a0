#include "game/sky.h"

IntArray starX, starY;

// Day and night zones arrive with the sky.
void UpdateSky() {}
void ResetSky() {}
