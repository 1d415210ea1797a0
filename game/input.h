// Per-frame input and update of both modes.
#pragma once

extern int lastMouseZ;

void UpdateFrame();
void ResetFrameInputState();
