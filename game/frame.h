// Composition of one whole frame, in stacking order.
#pragma once

// These lines are centred at 14 px per character, so changing a string's length moves where it
// starts.
constexpr const char* INTRO_HINT = "AIUTA PILVO A RACCOGLIERE LA CICORIA";
constexpr const char* LEVEL_KEYS_HINT = "PREMI 2 PER CARICARE IL SECONDO LIVELLO   F11 FULLSCREEN";
constexpr const char* LEVEL_TWO_HINT = "PREMI F1 PER MODIFICARE LA MAPPA";
constexpr const char* EDITOR_KEYS_LINE = "F5 SALVA MAPPA     F9 RICARICA MAPPA";
constexpr const char* MAP_SAVED_TEXT = "MAPPA SALVATA";
// The escaped quotes count as characters in the centring width.
constexpr const char* MISSING_LEVEL_TEXT = "\"hiscore.dll\" mancante impossibile continuare.";

void DrawFrame();
void DrawHintCentred(const char* text, float y);
