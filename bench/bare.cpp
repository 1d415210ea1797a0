// The baseline: a bare SDL2 program with the game's window and renderer, doing only what any
// program showing the same things must do.
//   bench_bare startup      shows the splash picture, loads the same embedded files (pictures
//                           into textures, cues decoded, tunes streamed, the font at both
//                           sizes) and presents a frame
//   bench_bare frame LIST   replays a recorded draw list, setting texture state only when it
//                           changes and pacing to 60 frames/s by sleeping to a deadline
// Results go to PILVO_BENCH_OUT as key=value lines.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <time.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/draw_list.h"
#include "game/embedded_assets.h"

namespace {

SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;

void OpenWindow() {
    SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS);
    window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1366, 768,
                              SDL_WINDOW_SHOWN | SDL_WINDOW_OPENGL);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!window || !renderer) bench::Die(std::string("no window: ") + SDL_GetError());
    SDL_RenderSetScale(renderer, 1, 1);
}

void OpenAudio() {
    SDL_InitSubSystem(SDL_INIT_AUDIO);
    Mix_Init(MIX_INIT_OGG);
    Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024);
    Mix_AllocateChannels(64);
}

void Pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
}

bool EndsWith(const std::string& s, const char* tail) {
    const size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

SDL_RWops* Open(const EmbeddedAsset& a) {
    return SDL_RWFromConstMem(a.begin, (int)(a.end - a.begin));
}

// Runs the startup path in a fixed order. It opens the window, shows the splash, presents and
// takes the first time. Only then does it open audio and fonts and load every asset, presenting
// again for the second time. Both results are absolute CLOCK_MONOTONIC seconds, not durations.
int Startup() {
    OpenWindow();
    const EmbeddedAsset* splash = nullptr;
    // This is a linear search by name. If no asset matches, splash stays null, a cleared frame is
    // presented, and the skip in the loading loop below never fires.
    for (int i = 0; i < EMBEDDED_ASSET_COUNT; i++)
        if (std::strcmp(EMBEDDED_ASSETS[i].name, "startup_c64.jpg") == 0) splash = &EMBEDDED_ASSETS[i];
    if (splash) {
        // Only this one frame uses the texture, so it is destroyed right after the copy. The RWops
        // is freed by the loader because freesrc is 1.
        SDL_Texture* t = IMG_LoadTexture_RW(renderer, Open(*splash), 1);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, t, nullptr, nullptr);
        SDL_DestroyTexture(t);
    }
    SDL_RenderPresent(renderer);
    bench::Results r;
    r["splash_s"] = bench::NowSeconds();
    Pump();

    OpenAudio();
    TTF_Init();
    std::vector<SDL_Texture*> textures;
    std::vector<Mix_Chunk*> cues;
    std::vector<Mix_Music*> tunes;
    std::vector<TTF_Font*> fonts;
    long lines = 0;
    // Assets are sorted by suffix. Pictures, cues and tunes are each loaded once, and fonts are
    // opened twice, at 30 and 14. Every other file only has its newlines counted, which is
    // reported as lines. Nothing loaded here is freed before exit, and a failed load still pushes
    // a null.
    for (int i = 0; i < EMBEDDED_ASSET_COUNT; i++) {
        const EmbeddedAsset& a = EMBEDDED_ASSETS[i];
        const std::string name = a.name;
        if (&a == splash) continue;
        if (EndsWith(name, ".png")) {
            textures.push_back(IMG_LoadTexture_RW(renderer, Open(a), 1));
        } else if (EndsWith(name, ".wav")) {
            cues.push_back(Mix_LoadWAV_RW(Open(a), 1));
        } else if (EndsWith(name, ".ogg")) {
            tunes.push_back(Mix_LoadMUS_RW(Open(a), 1));
        } else if (EndsWith(name, ".ttf")) {
            fonts.push_back(TTF_OpenFontRW(Open(a), 1, 30));
            fonts.push_back(TTF_OpenFontRW(Open(a), 1, 14));
        } else {
            for (const unsigned char* p = a.begin; p < a.end; p++) lines += *p == '\n';
        }
    }
    // The first tune plays once, and only if it loaded.
    if (!tunes.empty() && tunes[0]) Mix_PlayMusic(tunes[0], 0);
    SDL_SetRenderDrawColor(renderer, 12, 12, 20, 255);
    SDL_RenderClear(renderer);
    // Up to 300 textures are laid out in a 40-wide grid of 32 px cells starting at y=178. For
    // example, i=85 is column 5, row 2, so it lands at (160, 242).
    for (size_t i = 0; i < textures.size() && i < 300; i++) {
        SDL_Rect dst = {(int)(i % 40) * 32, (int)(i / 40) * 32 + 178, 32, 32};
        SDL_RenderCopy(renderer, textures[i], nullptr, &dst);
    }
    SDL_RenderPresent(renderer);
    r["play_s"] = bench::NowSeconds();
    r["lines"] = (double)lines;
    // A few frames more, as the game plays some before it is ended.
    const int frames = std::getenv("PILVO_BENCH_FRAMES") ? std::atoi(std::getenv("PILVO_BENCH_FRAMES")) : 30;
    for (int i = 1; i < frames; i++) {
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        Pump();
        SDL_Delay(16);
    }
    bench::WriteResults(std::getenv("PILVO_BENCH_OUT"), r);
    return 0;
}

// Per texture, the state last given to SDL.
struct Applied {
    bool valid = false;
    uint8_t r = 0, g = 0, b = 0, a = 0;
    int blend = -1;
};

// Replays a recorded draw list. It reads the list, rebuilds each texture from its recorded pixels,
// then loops over the list's frames, setting only state that changed and presenting on a fixed 60
// Hz deadline.
int Frame(const char* listPath) {
    bench::DrawList list;
    // An unreadable list or one with zero frames ends here. This also keeps the later k % frames
    // from dividing by zero.
    if (!bench::ReadDrawList(listPath, list) || list.frames.empty()) bench::Die("no draw list");
    // The measured frame count comes from the list itself, not from PILVO_BENCH_FRAMES.
    const int frames = (int)list.frames.size();
    const int warmup = std::getenv("PILVO_BENCH_WARMUP") ? std::atoi(std::getenv("PILVO_BENCH_WARMUP")) : 120;
    OpenWindow();
    OpenAudio();
    std::vector<SDL_Texture*> textures;
    for (const bench::TextureRecord& rec : list.textures) {
        // Null textures are still pushed so that vector indices stay equal to the recorded texture
        // ids. Recorded pixel rows are tightly packed, so the pitch is width * 4.
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                           SDL_TEXTUREACCESS_STATIC, rec.width, rec.height);
        if (t && !rec.rgba.empty()) SDL_UpdateTexture(t, nullptr, rec.rgba.data(), rec.width * 4);
        if (t) SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        textures.push_back(t);
    }
    // This vector runs parallel to textures and is indexed by op.texture.
    std::vector<Applied> applied(textures.size());
    long setters = 0;

    // deadline is an absolute monotonic time that starts now and moves forward one period per
    // frame. Sleeping to it, rather than for a fixed span, stops drift from adding up. period is
    // 16666666 ns.
    timespec deadline;
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    const long period = 1000000000L / 60;
    double measureWall = 0, measureCpu = 0, measureThread = 0, last = 0;
    std::vector<double> intervals;
    // The loop runs warmup+frames+1 iterations and replays the list cyclically. With warmup 120
    // and frames 600, k runs from 0 to 720, measuring starts at k=120, and intervals are taken for
    // k=121..720, which is 600 of them.
    for (int k = 0; k <= warmup + frames; k++) {
        const bool measuring = k >= warmup;
        for (const bench::DrawOp& op : list.frames[k % frames]) {
            switch (op.kind) {
                case bench::OP_CLEAR:
                    SDL_SetRenderDrawColor(renderer, op.r, op.g, op.b, op.a);
                    SDL_RenderClear(renderer);
                    break;
                case bench::OP_COPY:
                case bench::OP_COPY_EX: {
                    // Copies are skipped when their texture was never recorded (id -1) or failed
                    // to be created here.
                    if (op.texture < 0 || !textures[op.texture]) break;
                    SDL_Texture* t = textures[op.texture];
                    Applied& s = applied[op.texture];
                    // Each setter runs only when its value differs from the last one applied. The
                    // comma adds the bool measuring, so calls count only once measuring has begun.
                    if (!s.valid || s.r != op.r || s.g != op.g || s.b != op.b)
                        SDL_SetTextureColorMod(t, op.r, op.g, op.b), setters += measuring;
                    if (!s.valid || s.a != op.a) SDL_SetTextureAlphaMod(t, op.a), setters += measuring;
                    if (!s.valid || s.blend != op.blend)
                        SDL_SetTextureBlendMode(t, (SDL_BlendMode)op.blend), setters += measuring;
                    // Everything the op needs is now set on the texture, so the whole state is
                    // recorded as applied.
                    s = {true, op.r, op.g, op.b, op.a, op.blend};
                    SDL_FRect dst = {op.x, op.y, op.w, op.h};
                    if (op.kind == bench::OP_COPY) {
                        SDL_RenderCopyF(renderer, t, nullptr, &dst);
                    } else {
                        SDL_FPoint c = {op.cx, op.cy};
                        SDL_RenderCopyExF(renderer, t, nullptr, &dst, op.angle, &c, SDL_FLIP_NONE);
                    }
                    break;
                }
                case bench::OP_FILL: {
                    // Draw blend mode and draw colour persist on the renderer. OP_CLEAR also
                    // changes the colour, so both are set again for every fill.
                    SDL_SetRenderDrawBlendMode(renderer, (SDL_BlendMode)op.blend);
                    SDL_SetRenderDrawColor(renderer, op.r, op.g, op.b, op.a);
                    SDL_FRect rect = {op.x, op.y, op.w, op.h};
                    SDL_RenderFillRectF(renderer, &rect);
                    break;
                }
                case bench::OP_QUAD: {
                    // The untextured quad becomes two triangles, (0,1,2) and (0,2,3), with all
                    // four corners in the op's colour. Texture coordinates are unused.
                    SDL_Vertex v[4];
                    for (int i = 0; i < 4; i++) {
                        v[i].position = {op.quad[2 * i], op.quad[2 * i + 1]};
                        v[i].color = {op.r, op.g, op.b, op.a};
                        v[i].tex_coord = {0, 0};
                    }
                    const int indices[6] = {0, 1, 2, 0, 2, 3};
                    SDL_SetRenderDrawBlendMode(renderer, (SDL_BlendMode)op.blend);
                    SDL_RenderGeometry(renderer, nullptr, v, 4, indices, 6);
                    break;
                }
                case bench::OP_CLIP: {
                    SDL_Rect clip = {(int)op.x, (int)op.y, (int)op.w, (int)op.h};
                    SDL_RenderSetClipRect(renderer, &clip);
                    break;
                }
                case bench::OP_NO_CLIP:
                    SDL_RenderSetClipRect(renderer, nullptr);
                    break;
            }
        }
        // Advances the deadline with a carry into seconds. For example, nsec 990000000 plus
        // 16666666 gives 1006666666, which becomes sec+1 and nsec 6666666.
        deadline.tv_nsec += period;
        if (deadline.tv_nsec >= 1000000000L) deadline.tv_sec++, deadline.tv_nsec -= 1000000000L;
        // If the replay is behind, the sleep returns at once and frames then run back to back
        // until the deadlines catch up.
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr);
        SDL_RenderPresent(renderer);
        Pump();
        const double now = bench::NowSeconds();
        // Intervals start only after the k==warmup present, so each one spans a full measured
        // frame.
        if (measuring && k > warmup) intervals.push_back((now - last) * 1000);
        last = now;
        // Measurement starts right after the present that ends the warm-up.
        if (k == warmup) {
            measureWall = now;
            measureCpu = bench::NowSeconds(CLOCK_PROCESS_CPUTIME_ID);
            measureThread = bench::NowSeconds(CLOCK_THREAD_CPUTIME_ID);
        }
    }
    // From the present that ended the warm-up, like the game: one interval per frame.
    const int n = frames;
    bench::Results r;
    r["frames"] = n;
    // Costs are divided by the list's frame count.
    r["cpu_ms"] = (bench::NowSeconds(CLOCK_PROCESS_CPUTIME_ID) - measureCpu) * 1000 / n;
    r["main_cpu_ms"] = (bench::NowSeconds(CLOCK_THREAD_CPUTIME_ID) - measureThread) * 1000 / n;
    r["wall_ms"] = (bench::NowSeconds() - measureWall) * 1000 / n;
    r["p50_ms"] = bench::Percentile(intervals, 0.5);
    r["p99_ms"] = bench::Percentile(intervals, 0.99);
    r["max_ms"] = bench::Percentile(intervals, 1.0);
    int over = 0;
    // An interval counts as over when it exceeds 17.5 ms, just above one 16.67 ms period at 60 Hz.
    for (double i : intervals) over += i > 17.5;
    r["over_17_5"] = over;
    long copies = 0;
    // Copies are counted once over the whole list and then averaged per frame. This count includes
    // copies that the replay skips.
    for (auto& f : list.frames)
        for (auto& op : f) copies += op.kind == bench::OP_COPY || op.kind == bench::OP_COPY_EX;
    r["copies"] = (double)copies / frames;
    // Setters are counted from k=warmup through warmup+frames, which is frames+1 iterations, so
    // they are divided by frames+1.
    r["setters"] = (double)setters / (frames + 1);
    bench::WriteResults(std::getenv("PILVO_BENCH_OUT"), r);
    return 0;
}

}  // namespace

// Dispatches on the subcommand. Any other arguments print usage and return 2.
int main(int argc, char** argv) {
    SDL_SetMainReady();
    if (argc >= 2 && std::strcmp(argv[1], "startup") == 0) return Startup();
    if (argc >= 3 && std::strcmp(argv[1], "frame") == 0) return Frame(argv[2]);
    std::fprintf(stderr, "usage: bench_bare startup | frame LIST\n");
    return 2;
}
