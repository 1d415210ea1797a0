#include "game/frame.h"

#include "platform/platform.h"

// Only the clear for now: the level, the creatures and the HUD join as they are built.
void DrawFrame() { Cls(); }
