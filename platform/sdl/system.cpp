// Clock, sleeping and the two ways the program ends.
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>

#include "platform/internal.h"
#include "platform/sdl/sdl_backend.h"

void ShutdownPlatform() {
    ShutdownAudio();
    ShutdownGraphics();
    if (TTF_WasInit()) TTF_Quit();
    SDL_Quit();  // also gives the desktop its display mode back
}

int TickMilliseconds() {
    // SDL starts counting when main() initialises it; +1 keeps the first reading positive.
    const uint64_t ms = SDL_GetTicks64() + 1;
    const int value = (int)(ms & 0x7FFFFFFF);
    return value > 0 ? value : 1;
}

void SleepMilliseconds(int ms) {
    if (ms > 0) SDL_Delay((Uint32)ms);
}

void ThrowRuntimeException(const std::string& message) {
    std::fflush(stdout);
    std::fwrite(message.data(), 1, message.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
    ShutdownPlatform();
    std::exit(255);
}

void ExitProgram() {
    ShutdownPlatform();
    std::exit(0);
}
