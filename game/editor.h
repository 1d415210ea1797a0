// The built-in editor: palette, painting, column shifts, scrolling and its drawing.
#pragma once

extern int scrollTarget;  // glide target of the view, -1 none

void ShiftColumn(int direction);
void FindNextCheckpointScroll();
void ScrollToLevelEnd();
void GlideScrollToTarget();
void ScrollByColumns(int columns);
void PickPaletteTile();
void PaintCellUnderMouse();
void DrawTilePalette();
void DrawEditorHitboxes();
void ResetEditorState();
