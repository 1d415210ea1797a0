#include "game/arrows.h"

IntArray arrowAlive, arrowPassed;
FloatArray arrowX, arrowY, arrowSpeed;
IntArray arrowSpawnTime;

// Arrows arrive with the traps.
void DrawArrows() {}
