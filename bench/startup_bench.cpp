// Start-up of the real program against the bare SDL2 program loading the same embedded files,
// alternating under one private Xvfb: time to the first presented frame (the splash), to the
// first frame of play, and peak resident memory.
//   bench_startup [--runs N]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench_support.h"

int main(int argc, char** argv) {
    const int runs = bench::IntArg(argc, argv, "--runs", 11);
    bench::XServer x;
    setenv("DISPLAY", x.Name().c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<double> gSplash, gPlay, gRss, bSplash, bPlay, bRss;
    for (int run = 0; run < runs; run++) {
        bench::Run g = bench::RunChild(GAME_PROGRAM, {},
                                       {{"PILVO_BENCH_MODE", "startup"}, {"PILVO_BENCH_FRAMES", "30"}});
        bench::Run b = bench::RunChild(BARE_PROGRAM, {"startup"}, {{"PILVO_BENCH_FRAMES", "30"}});
        gSplash.push_back(g.results["splash_s"] - g.startedAt);
        gPlay.push_back(g.results["play_s"] - g.startedAt);
        gRss.push_back(g.peakRssKb / 1024.0);
        bSplash.push_back(b.results["splash_s"] - b.startedAt);
        bPlay.push_back(b.results["play_s"] - b.startedAt);
        bRss.push_back(b.peakRssKb / 1024.0);
    }
    const double gs = bench::Median(gSplash), gp = bench::Median(gPlay), gr = bench::Median(gRss);
    const double bs = bench::Median(bSplash), bp = bench::Median(bPlay), br = bench::Median(bRss);
    std::printf("start-up: median of %d runs each\n", runs);
    std::printf("%-34s %10s %10s %10s\n", "", "game", "bare", "game/bare");
    std::printf("%-34s %10.3f %10.3f %10.2f\n", "first presented frame (s)", gs, bs, gs / bs);
    std::printf("%-34s %10.3f %10.3f %10.2f\n", "first frame of play (s)", gp, bp, gp / bp);
    std::printf("%-34s %10.1f %10.1f %10.2f\n", "peak resident memory (MB)", gr, br, gr / br);
    // The game keeps its splash on screen for 200 ms on purpose; the bare program does not.
    std::printf("%-34s %10.2f\n", "play frame / (1.3 bare + 0.2 s)", gp / (1.3 * bp + 0.2));
    std::printf("%-34s %10.1f\n", "peak memory over bare (MB)", gr - br);
    return 0;
}
