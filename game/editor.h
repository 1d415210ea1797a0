// The built-in editor's palette and hit boxes.
#pragma once

void DrawTilePalette();
void DrawEditorHitboxes();
void ResetEditorState();
