// The real program's entry: the program's directory becomes the working directory, SDL starts,
// and the game takes over. GameMain never returns; it ends through ExitProgram or a runtime error.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "platform/internal.h"
#include "platform/platform.h"

namespace {

std::string ProgramDirectory() {
    std::string path;
    char buffer[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer);
    if (n > 0 && n < (ssize_t)sizeof buffer) {
        path.assign(buffer, (size_t)n);
    } else if (char* base = SDL_GetBasePath()) {  // ends in '/'
        path = base;
        SDL_free(base);
    }
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

int main(int argc, char** argv) {
    SDL_SetMainReady();
    applicationDirectory = ProgramDirectory();
    if (chdir(applicationDirectory.c_str()) != 0)
        ThrowRuntimeException("Cannot enter the program's directory " + applicationDirectory);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0)
        ThrowRuntimeException(std::string("Cannot start SDL: ") + SDL_GetError());
    SeedRandom((uint32_t)SDL_GetPerformanceCounter());
    GameMain();
    ExitProgram();
}
