#include "game/editor.h"

void ResetEditorState() {}

// The editor arrives with its own work.
void DrawTilePalette() {}
void DrawEditorHitboxes() {}
