// Linked into the real program for the benchmarks with --wrap on the SDL renderer calls: times
// every present, holds Right from the first frame of play, records the draw list and ends the
// program after a set number of frames. Driven by the environment:
//   PILVO_BENCH_MODE    "frame" or "startup"
//   PILVO_BENCH_FRAMES  frames measured (frame) or played before ending (startup)
//   PILVO_BENCH_WARMUP  frames of play before measuring starts (frame)
//   PILVO_BENCH_OUT     key=value results; PILVO_BENCH_LIST the draw list (frame)
#include <SDL.h>
#include <time.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/bench_support.h"
#include "bench/draw_list.h"
#include "platform/platform.h"

namespace {

// Hooks holds all benchmark state. Its constructor reads the environment once, on the first call
// to H().
struct Hooks {
    bool frameMode = false;
    int frames = 600;
    int warmup = 120;
    std::string out, listPath;
    // presents counts every present: 1 is the splash and 2 is the first frame of play.
    int presents = 0;
    // recording is set from the start of measurement until Finish. Only while it is set do the
    // wrappers append ops.
    bool recording = false;
    double splashAt = 0, playAt = 0;
    double measureWall = 0, measureCpu = 0, measureThreadCpu = 0;
    double lastPresent = 0;
    std::vector<double> intervals;
    // setterCalls and copies are zeroed when measurement starts, so Finish's averages cover only
    // the measured frames.
    long setterCalls = 0;
    long copies = 0;
    bench::DrawList list;
    // ids maps a texture pointer to its index in list.textures and is filled only in frame mode. A
    // reused pointer is remapped to the newer record.
    std::unordered_map<SDL_Texture*, int> ids;
    Hooks() {
        const char* mode = std::getenv("PILVO_BENCH_MODE");
        frameMode = mode && std::strcmp(mode, "frame") == 0;
        if (const char* f = std::getenv("PILVO_BENCH_FRAMES")) frames = std::atoi(f);
        if (const char* w = std::getenv("PILVO_BENCH_WARMUP")) warmup = std::atoi(w);
        if (const char* o = std::getenv("PILVO_BENCH_OUT")) out = o;
        if (const char* l = std::getenv("PILVO_BENCH_LIST")) listPath = l;
    }
};

// The function-local static is built on the first wrapped call, whatever the order of static
// initialisation.
Hooks& H() {
    static Hooks hooks;
    return hooks;
}

// Returns -1 for textures not created through the wrapped calls, or created outside frame mode.
int TextureId(SDL_Texture* t) {
    auto found = H().ids.find(t);
    return found == H().ids.end() ? -1 : found->second;
}

// Appends a record of the texture's size with empty pixels. The creation wrappers fill the pixels
// later, if they can.
void NewTexture(SDL_Texture* t, int w, int h) {
    if (!t || !H().frameMode) return;
    H().ids[t] = (int)H().list.textures.size();
    H().list.textures.push_back({w, h, {}});
}

// The texture's colour, alpha and blend as SDL holds them at the moment of the copy.
bench::DrawOp CopyOp(SDL_Texture* t) {
    bench::DrawOp op;
    op.texture = TextureId(t);
    SDL_GetTextureColorMod(t, &op.r, &op.g, &op.b);
    SDL_GetTextureAlphaMod(t, &op.a);
    SDL_BlendMode blend;
    SDL_GetTextureBlendMode(t, &blend);
    op.blend = blend;
    return op;
}

bench::DrawOp ColourOp(SDL_Renderer* r, uint8_t kind) {
    bench::DrawOp op;
    op.kind = kind;
    SDL_GetRenderDrawColor(r, &op.r, &op.g, &op.b, &op.a);
    SDL_BlendMode blend;
    SDL_GetRenderDrawBlendMode(r, &blend);
    op.blend = blend;
    return op;
}

// Appends to the last frame bucket. It relies on AfterPresent having added a bucket whenever
// recording is set.
void Record(const bench::DrawOp& op) {
    if (H().recording) H().list.frames.back().push_back(op);
}

// Writes the results and ends the program. In frame mode, time, copies and setters are averaged
// over h.frames, and the draw list is written after recording stops. In startup mode, only the two
// present times are written.
void Finish() {
    Hooks& h = H();
    bench::Results r;
    if (h.frameMode) {
        const double cpu = bench::NowSeconds(CLOCK_PROCESS_CPUTIME_ID) - h.measureCpu;
        const double thread = bench::NowSeconds(CLOCK_THREAD_CPUTIME_ID) - h.measureThreadCpu;
        const double wall = bench::NowSeconds() - h.measureWall;
        r["frames"] = h.frames;
        r["cpu_ms"] = cpu * 1000 / h.frames;
        r["main_cpu_ms"] = thread * 1000 / h.frames;
        r["wall_ms"] = wall * 1000 / h.frames;
        r["p50_ms"] = bench::Percentile(h.intervals, 0.5);
        r["p99_ms"] = bench::Percentile(h.intervals, 0.99);
        r["max_ms"] = bench::Percentile(h.intervals, 1.0);
        int over = 0;
        for (double i : h.intervals) over += i > 17.5;
        r["over_17_5"] = over;
        r["copies"] = (double)h.copies / h.frames;
        r["setters"] = (double)h.setterCalls / h.frames;
        h.recording = false;
        if (!h.listPath.empty()) bench::WriteDrawList(h.listPath, h.list);
    } else {
        r["splash_s"] = h.splashAt;
        r["play_s"] = h.playAt;
    }
    bench::WriteResults(h.out, r);
    ExitProgram();
}

// Runs after every real present. It stamps the splash and play times, keeps Right held, and in
// frame mode drives warm-up, measurement, recording and the end.
void AfterPresent() {
    Hooks& h = H();
    const double now = bench::NowSeconds();
    h.presents++;
    if (h.presents == 1) h.splashAt = now;
    if (h.presents == 2) h.playAt = now;
    // From present 2 on, a Right key-down event is pushed whenever IsKeyDown(39) reports false.
    if (h.presents >= 2 && !IsKeyDown(39)) {
        SDL_Event e = {};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = SDL_SCANCODE_RIGHT;
        e.key.keysym.sym = SDLK_RIGHT;
        SDL_PushEvent(&e);
    }
    if (!h.frameMode) {
        // The program ends at the splash plus frames of play. With frames 30, that is present 31.
        if (h.presents >= 1 + h.frames) Finish();
        return;
    }
    // With warmup 120, present 121 gives measured 0, which starts measurement.
    const int measured = h.presents - 1 - h.warmup;  // frames of play measured so far
    // Intervals are pushed for measured 1..frames, giving exactly frames of them.
    if (measured > 0) h.intervals.push_back((now - h.lastPresent) * 1000);
    h.lastPresent = now;
    if (measured == 0) {
        h.measureWall = now;
        h.measureCpu = bench::NowSeconds(CLOCK_PROCESS_CPUTIME_ID);
        h.measureThreadCpu = bench::NowSeconds(CLOCK_THREAD_CPUTIME_ID);
        h.setterCalls = h.copies = 0;
        h.recording = true;
    }
    if (measured >= h.frames) Finish();
    // Opens the bucket for the ops drawn before the next present. The first one is opened at
    // measured 0, so Record always has a frame to append to.
    if (h.recording) h.list.frames.emplace_back();
}

}  // namespace

extern "C" {

// The linker's --wrap routes each __real_ name to the original SDL function.
void __real_SDL_RenderPresent(SDL_Renderer* r);
int __real_SDL_RenderClear(SDL_Renderer* r);
int __real_SDL_RenderCopyF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src,
                           const SDL_FRect* dst);
int __real_SDL_RenderCopyExF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src,
                             const SDL_FRect* dst, double angle, const SDL_FPoint* centre,
                             SDL_RendererFlip flip);
int __real_SDL_RenderFillRectF(SDL_Renderer* r, const SDL_FRect* rect);
int __real_SDL_RenderGeometry(SDL_Renderer* r, SDL_Texture* t, const SDL_Vertex* v, int nv,
                              const int* indices, int ni);
int __real_SDL_RenderSetClipRect(SDL_Renderer* r, const SDL_Rect* rect);
SDL_Texture* __real_SDL_CreateTexture(SDL_Renderer* r, Uint32 format, int access, int w, int h);
SDL_Texture* __real_SDL_CreateTextureFromSurface(SDL_Renderer* r, SDL_Surface* s);
int __real_SDL_UpdateTexture(SDL_Texture* t, const SDL_Rect* rect, const void* pixels, int pitch);
int __real_SDL_SetTextureColorMod(SDL_Texture* t, Uint8 r, Uint8 g, Uint8 b);
int __real_SDL_SetTextureAlphaMod(SDL_Texture* t, Uint8 a);
int __real_SDL_SetTextureBlendMode(SDL_Texture* t, SDL_BlendMode mode);

// The present is timed after the real present returns, so each interval includes the present
// itself.
void __wrap_SDL_RenderPresent(SDL_Renderer* r) {
    __real_SDL_RenderPresent(r);
    AfterPresent();
}

int __wrap_SDL_RenderClear(SDL_Renderer* r) {
    Record(ColourOp(r, bench::OP_CLEAR));
    return __real_SDL_RenderClear(r);
}

int __wrap_SDL_RenderCopyF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src,
                           const SDL_FRect* dst) {
    // Copies are counted even when not recording. A copy with a null dst is counted but not
    // recorded.
    H().copies++;
    if (H().recording && dst) {
        bench::DrawOp op = CopyOp(t);
        op.kind = bench::OP_COPY;
        op.x = dst->x, op.y = dst->y, op.w = dst->w, op.h = dst->h;
        Record(op);
    }
    return __real_SDL_RenderCopyF(r, t, src, dst);
}

int __wrap_SDL_RenderCopyExF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src,
                             const SDL_FRect* dst, double angle, const SDL_FPoint* centre,
                             SDL_RendererFlip flip) {
    H().copies++;
    if (H().recording && dst) {
        bench::DrawOp op = CopyOp(t);
        op.kind = bench::OP_COPY_EX;
        op.x = dst->x, op.y = dst->y, op.w = dst->w, op.h = dst->h;
        op.angle = (float)angle;
        // A null centre leaves cx and cy at 0.
        if (centre) op.cx = centre->x, op.cy = centre->y;
        Record(op);
    }
    return __real_SDL_RenderCopyExF(r, t, src, dst, angle, centre, flip);
}

int __wrap_SDL_RenderFillRectF(SDL_Renderer* r, const SDL_FRect* rect) {
    if (H().recording && rect) {
        bench::DrawOp op = ColourOp(r, bench::OP_FILL);
        op.x = rect->x, op.y = rect->y, op.w = rect->w, op.h = rect->h;
        Record(op);
    }
    return __real_SDL_RenderFillRectF(r, rect);
}

int __wrap_SDL_RenderGeometry(SDL_Renderer* r, SDL_Texture* t, const SDL_Vertex* v, int nv,
                              const int* indices, int ni) {
    // Only untextured four-vertex geometry is recorded, with the colour taken from the first
    // vertex. Any other geometry is drawn but left out of the list.
    if (H().recording && !t && nv == 4) {
        bench::DrawOp op = ColourOp(r, bench::OP_QUAD);
        op.r = v[0].color.r, op.g = v[0].color.g, op.b = v[0].color.b, op.a = v[0].color.a;
        for (int i = 0; i < 4; i++) op.quad[2 * i] = v[i].position.x, op.quad[2 * i + 1] = v[i].position.y;
        Record(op);
    }
    return __real_SDL_RenderGeometry(r, t, v, nv, indices, ni);
}

int __wrap_SDL_RenderSetClipRect(SDL_Renderer* r, const SDL_Rect* rect) {
    bench::DrawOp op;
    op.kind = rect ? bench::OP_CLIP : bench::OP_NO_CLIP;
    // The int clip is stored as floats, and the replay truncates it back to ints.
    if (rect) op.x = (float)rect->x, op.y = (float)rect->y, op.w = (float)rect->w, op.h = (float)rect->h;
    Record(op);
    return __real_SDL_RenderSetClipRect(r, rect);
}

SDL_Texture* __wrap_SDL_CreateTexture(SDL_Renderer* r, Uint32 format, int access, int w, int h) {
    SDL_Texture* t = __real_SDL_CreateTexture(r, format, access, w, h);
    NewTexture(t, w, h);
    return t;
}

// Captures the surface's pixels by converting them to RGBA32. Rows are copied without pitch
// padding into a tight width*4 buffer. If the conversion fails, the record stays unfilled.
SDL_Texture* __wrap_SDL_CreateTextureFromSurface(SDL_Renderer* r, SDL_Surface* s) {
    SDL_Texture* t = __real_SDL_CreateTextureFromSurface(r, s);
    if (!t || !H().frameMode) return t;
    NewTexture(t, s->w, s->h);
    if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0)) {
        auto& pixels = H().list.textures.back().rgba;
        pixels.resize((size_t)s->w * s->h * 4);
        for (int y = 0; y < s->h; y++)
            std::memcpy(&pixels[(size_t)y * s->w * 4], (uint8_t*)rgba->pixels + y * rgba->pitch,
                        (size_t)s->w * 4);
        SDL_FreeSurface(rgba);
    }
    return t;
}

int __wrap_SDL_UpdateTexture(SDL_Texture* t, const SDL_Rect* rect, const void* pixels, int pitch) {
    const int id = TextureId(t);
    // Only whole-texture updates (null rect) are captured, copying height rows of width*4 bytes
    // from the caller's pitch. Partial updates are passed to SDL but not recorded.
    if (id >= 0 && !rect) {
        bench::TextureRecord& rec = H().list.textures[id];
        rec.rgba.resize((size_t)rec.width * rec.height * 4);
        for (int y = 0; y < rec.height; y++)
            std::memcpy(&rec.rgba[(size_t)y * rec.width * 4], (const uint8_t*)pixels + y * pitch,
                        (size_t)rec.width * 4);
    }
    return __real_SDL_UpdateTexture(t, rect, pixels, pitch);
}

// Every call is counted, even when the value does not change, whereas the bare replay counts only
// real changes.
int __wrap_SDL_SetTextureColorMod(SDL_Texture* t, Uint8 r, Uint8 g, Uint8 b) {
    H().setterCalls++;
    return __real_SDL_SetTextureColorMod(t, r, g, b);
}

int __wrap_SDL_SetTextureAlphaMod(SDL_Texture* t, Uint8 a) {
    H().setterCalls++;
    return __real_SDL_SetTextureAlphaMod(t, a);
}

int __wrap_SDL_SetTextureBlendMode(SDL_Texture* t, SDL_BlendMode mode) {
    H().setterCalls++;
    return __real_SDL_SetTextureBlendMode(t, mode);
}

}  // extern "C"
