#include "game/editor.h"

int scrollTarget;

void ResetEditorState() { scrollTarget = -1; }

// The editor arrives with its own work.
void ShiftColumn(int direction) {}
void FindNextCheckpointScroll() {}
void ScrollToLevelEnd() {}
void GlideScrollToTarget() {}
void ScrollByColumns(int columns) {}
void PickPaletteTile() {}
void PaintCellUnderMouse() {}
void DrawTilePalette() {}
void DrawEditorHitboxes() {}
