// Glyph text, the head-up display and the minimap.
#pragma once

#include <string>

constexpr int GLYPH_ADVANCE = 14;
constexpr float LEVEL_ONE_LENGTH = 58784.0f;  // 1837 columns of 32 px

void LoadGlyphAtlas();
void DrawGlyphText(const std::string& text, float x, float y);
int GlyphTextWidth(const std::string& text);
void DrawGlyphTextCentred(const std::string& text, int centreX, int y);
std::string ScoreDigits(int value);
void DrawHud();
void DrawHudScores();
void DrawMinimap();
