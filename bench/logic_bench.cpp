// The game's own per-frame work: update plus drawing into the headless recorder, on level 1
// (running right, jumping, warping ahead now and then, one ship flight), against the recorder
// alone taking the same number of draw calls of each kind per frame, in the same run.
//   bench_logic [--frames N] [--runs N]
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "game/images.h"
#include "game/run_reset.h"
#include "game/score.h"
#include "game/ship.h"
#include "game/startup.h"
#include "platform/headless.h"

namespace {

struct FrameCounts {
    int cls = 0, rects = 0, images = 0, imageRects = 0, texts = 0;
};

// The autopilot of a long play: Right held, a jump now and then, five '+' presses to warp,
// Space or R after a death, a flight once the run is under way.
double PlayGame(int frames, std::vector<FrameCounts>& counts) {
    HeadlessReset();
    HeadlessTempDir dir;
    GameStartup();
    HeadlessSetFrameStep(16);
    HeadlessSetKeyDown(39, true);
    counts.assign(frames, {});
    const double start = bench::NowSeconds();
    for (int frame = 0; frame < frames; frame++) {
        if (frame % 37 == 0) HeadlessPressKey(32);
        if (frame % 400 >= 200 && frame % 400 < 205) HeadlessPressKey(187);
        if (dying && frame % 50 == 0) HeadlessPressKey(lives > 0 ? 32 : 82);
        if (frame == frames / 2 && !dying && !warping) StartFlight();
        GameFrame();
        FrameCounts& c = counts[frame];
        for (const HeadlessDraw& d : HeadlessLastFrame()) {
            switch (d.kind) {
                case HeadlessDrawKind::Cls: c.cls++; break;
                case HeadlessDrawKind::Rect: c.rects++; break;
                case HeadlessDrawKind::Image: c.images++; break;
                case HeadlessDrawKind::ImageRect: c.imageRects++; break;
                case HeadlessDrawKind::Text: c.texts++; break;
            }
        }
    }
    return (bench::NowSeconds() - start) * 1e9 / frames;
}

// The same count of calls of each kind, with a state change per picture as the game makes.
double ReplayDraws(const std::vector<FrameCounts>& counts) {
    TImage tile = tileImages[5];
    const double start = bench::NowSeconds();
    for (const FrameCounts& c : counts) {
        for (int i = 0; i < c.cls; i++) Cls();
        for (int i = 0; i < c.rects; i++) DrawRect((float)i, 10, 32, 32);
        for (int i = 0; i < c.images; i++) {
            SetColor(255, 255, 255);
            SetAlpha(1);
            DrawImage(tile, (float)(i * 32 % 1366), 178, 0);
        }
        for (int i = 0; i < c.imageRects; i++) DrawImageRect(tile, 0, 0, 64, 64);
        for (int i = 0; i < c.texts; i++) DrawText("+500", (float)i, 100);
        Flip(1);
    }
    return (bench::NowSeconds() - start) * 1e9 / counts.size();
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = bench::IntArg(argc, argv, "--frames", 20000);
    const int runs = bench::IntArg(argc, argv, "--runs", 3);
    std::vector<double> game, bare;
    std::vector<FrameCounts> counts;
    for (int run = 0; run < runs; run++) {
        game.push_back(PlayGame(frames, counts));
        bare.push_back(ReplayDraws(counts));
    }
    long draws = 0;
    for (const FrameCounts& c : counts) draws += c.cls + c.rects + c.images + c.imageRects + c.texts;
    const double g = bench::Median(game), b = bench::Median(bare);
    std::printf("logic: %d frames of level 1 with a flight, median of %d runs, %.0f draws a frame\n",
                frames, runs, (double)draws / frames);
    std::printf("%-34s %10s %10s %10s\n", "", "game", "recorder", "game/rec.");
    std::printf("%-34s %10.0f %10.0f %10.2f\n", "ns per frame", g, b, g / b);
    return 0;
}
