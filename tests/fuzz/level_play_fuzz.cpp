// Feeds arbitrary bytes to the level reader as the embedded level, then plays a few frames on
// the result in both modes, so that no file can make the game index out of range.
#include <cstddef>
#include <cstdint>

#include "game/level_files.h"
#include "game/level_grid.h"
#include "game/player.h"
#include "game/startup.h"
#include "platform/headless.h"
#include "platform/internal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = false;
    if (!ready) {
        HeadlessReset();
        GameStartup();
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
