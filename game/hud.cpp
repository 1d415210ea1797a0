#include "game/hud.h"

#include "game/startup.h"

void LoadGlyphAtlas() {
    glyphAtlas = LoadAnimImage(EMBEDDED_SCHEME "res/pellet_glyphs.png", 20, 20, 0, 128, -1);
    if (!glyphAtlas) ThrowRuntimeException("Pellet Tower glyph atlas non caricato");
}
