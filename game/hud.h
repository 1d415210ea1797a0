// Glyph text, the head-up display and the minimap.
#pragma once

#include <string>

constexpr int GLYPH_ADVANCE = 14;

void LoadGlyphAtlas();
