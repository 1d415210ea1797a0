// Pieces the headless sources share; tests use platform/headless.h.
#pragma once

void HeadlessResetGraphics();
void HeadlessResetAudio();
int HeadlessFrameStep();
