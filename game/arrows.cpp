#include "game/arrows.h"

IntArray arrowAlive, arrowPassed;
FloatArray arrowX, arrowY, arrowSpeed;
IntArray arrowSpawnTime;

// Arrows arrive with the traps.
void CheckArrowTraps() {}
void UpdateArrows() {}
void ClearArrows() {}
void DrawArrows() {}
