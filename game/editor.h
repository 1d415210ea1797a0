// The built-in editor: palette, painting, column shifts, scrolling and its drawing.
#pragma once

constexpr int PALETTE_CELL_WIDTH = 42;
constexpr int PALETTE_CELL_HEIGHT = 44;

extern int selectedTile;  // the tile the left button paints
extern int scrollTarget;  // glide target of the view, -1 none

// Input (editor.cpp).
int ViewMouseX();  // pointer on the canvas
int ViewMouseY();
int PaletteCellX(int id);
int PaletteCellY(int id);
void PickPaletteTile();
int ColumnUnderMouse();  // -1 when the pointer is not over a field cell
void PaintCellUnderMouse();
void ShiftColumn(int direction);  // -1 up, +1 down
void FindNextCheckpointScroll();
void GlideScrollToTarget();
void ScrollToLevelEnd();
void ScrollByColumns(int columns);
void ResetEditorState();

// Drawing (editor_draw.cpp).
void DrawTilePalette();
void DrawTileIcon(int id, int x, int y);
void DrawEditorHitboxes();
int ProbeRowNear(int worldX, float y);
void OutlineCell(int worldX, float y, int r, int g, int b);
int IsEditorCrouching();
