// Feeds arbitrary bytes to the level reader as the embedded level, then plays a few frames on
// the result in both modes, so that no file can make the game index out of range. Slow and
// deep; level_reader_fuzz.cpp covers the reader itself at speed.
#include <cstddef>
#include <cstdint>

#include "fuzz_game.h"
#include "game/level_files.h"
#include "game/player.h"
#include "platform/internal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = false;
    if (!ready) {
        StartGameOnce();
        HeadlessSetFrameStep(16);
        ready = true;
    }
    // The registry keeps the first entry of a name: drop the old level and offer this one.
    ClearEmbeddedRegistry();
    RegisterEmbeddedFile("hiscore.dll", data, (int)size);
    LoadLevelText(EMBEDDED_SCHEME "hiscore.dll");
    dying = 0;
    for (int mode = 1; mode >= 0; mode--) {
        playMode = mode;
        HeadlessSetKeyDown(39, true);
        for (int frame = 0; frame < 6; frame++) {
            if (frame == 1) HeadlessPressKey(32);
            GameFrame();
        }
        HeadlessSetKeyDown(39, false);
    }
    HeadlessClearDraws();
    return 0;
}
