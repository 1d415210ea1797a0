// Drawing of the sky, the stars and the level's cells.
#pragma once

void DrawLevel();
void DrawTileSized(int tile, float x, float y, int size);
void DrawTiltedTile(int tile, float x, float y, int column, int row);
int AnimatedTileFrame(int tile, int column);
float PowerUpPulseAlpha();
