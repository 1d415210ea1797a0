// Composition of one whole frame.
#pragma once

void DrawFrame();
