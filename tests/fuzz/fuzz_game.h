// Shared by the fuzz targets: one start-up per process, and the few resets a target needs
// so that one input cannot slow down or steer the inputs after it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/level_grid.h"
#include "game/startup.h"
#include "platform/headless.h"

// The game as the program starts it (pictures, sounds, level 1), in a temporary directory
// that is the working and the application directory for the rest of the process (so the
// fuzzer must be given absolute paths).
inline void StartGameOnce() {
    static HeadlessTempDir* directory = nullptr;
    if (directory) return;
    HeadlessReset();
    directory = new HeadlessTempDir();
    std::atexit([] { delete directory; });
    GameStartup();
}

// The grid back at its start width: it never shrinks on its own, and a wide one would make
// every later input pay for clearing it. Only for targets that play no frames: the game's
// scan columns assume a grid that never shrinks.
inline void ShrinkGrid() {
    columnCount = INITIAL_COLUMNS;
    AllocateLevelGrid();
    columnShift.assign(INITIAL_COLUMNS, 0);
    columnOffsetY.assign(INITIAL_COLUMNS, 0.0f);
    columnHasStep.assign(INITIAL_COLUMNS, 0);
}

inline void WriteWholeFile(const std::string& path, const void* data, size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
}

// A broken promise of the game: report it the way the fuzzer notices.
#define FUZZ_CHECK(condition)                                                  \
    do {                                                                       \
        if (!(condition)) {                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                      \
        }                                                                      \
    } while (0)
