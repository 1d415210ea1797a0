// Feeds arbitrary bytes to the level reader as the embedded level, then draws the result in
// both modes, so that no file can make the game index out of range.
#include <cstddef>
#include <cstdint>

#include "game/images.h"
#include "game/level_draw.h"
#include "game/level_files.h"
#include "game/level_grid.h"
#include "game/startup.h"
#include "platform/headless.h"
#include "platform/internal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = false;
    if (!ready) {
        HeadlessReset();
        ResetGameState();
        CreatePoolArrays();
        ResetFieldGeometry();
        AllocateLevelGrid();
        tileImages.assign(TILE_COUNT, nullptr);
        ready = true;
    }
    ClearEmbeddedRegistry();
    RegisterEmbeddedFile("hiscore.dll", data, (int)size);
    LoadLevelText(EMBEDDED_SCHEME "hiscore.dll");
    for (int mode = 0; mode <= 1; mode++) {
        playMode = mode;
        DrawLevel();
        HeadlessClearDraws();
    }
    FloorYInColumn(0);
    return 0;
}
