// Frame cost of the real program on level 1 with Right held, against the bare SDL2 program
// replaying the draw list recorded from it, both under one private Xvfb in the same run.
//   bench_frame [--frames N] [--warmup N] [--runs N]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench_support.h"

int main(int argc, char** argv) {
    const int frames = bench::IntArg(argc, argv, "--frames", 600);
    const int warmup = bench::IntArg(argc, argv, "--warmup", 120);
    const int runs = bench::IntArg(argc, argv, "--runs", 3);
    bench::XServer x;
    setenv("DISPLAY", x.Name().c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Software GL allocates and frees a frame-sized buffer at every present; left to glibc's
    // adaptive thresholds, a process that never freed a large block returns it to the kernel
    // each time and faults it back in (a bare program measured 3x slower that way). The same
    // fixed thresholds for both keep the comparison about the programs, not their heap history.
    setenv("GLIBC_TUNABLES", "glibc.malloc.mmap_threshold=33554432:glibc.malloc.trim_threshold=67108864", 1);
    char listPath[] = "/tmp/pilvo-bench-list-XXXXXX";
    int fd = mkstemp(listPath);
    if (fd < 0) bench::Die("mkstemp failed");
    close(fd);
    const std::string f = std::to_string(frames), w = std::to_string(warmup);
    std::map<std::string, std::vector<double>> game, bare;
    for (int run = 0; run < runs; run++) {
        bench::Run g = bench::RunChild(GAME_PROGRAM, {},
                                       {{"PILVO_BENCH_MODE", "frame"},
                                        {"PILVO_BENCH_FRAMES", f},
                                        {"PILVO_BENCH_WARMUP", w},
                                        {"PILVO_BENCH_LIST", listPath}});
        bench::Run b = bench::RunChild(BARE_PROGRAM, {"frame", listPath},
                                       {{"PILVO_BENCH_WARMUP", w}});
        for (auto& [k, v] : g.results) game[k].push_back(v);
        for (auto& [k, v] : b.results) bare[k].push_back(v);
    }
    unlink(listPath);
    std::printf("frame: level 1, Right held, %d frames after %d of warm-up, median of %d runs\n",
                frames, warmup, runs);
    std::printf("%-34s %10s %10s %10s\n", "", "game", "bare", "game/bare");
    const struct {
        const char* key;
        const char* label;
    } rows[] = {
        {"cpu_ms", "CPU per frame, all threads (ms)"},
        {"main_cpu_ms", "CPU per frame, main thread (ms)"},
        {"wall_ms", "wall time per frame (ms)"},
        {"p50_ms", "present interval p50 (ms)"},
        {"p99_ms", "present interval p99 (ms)"},
        {"max_ms", "present interval max (ms)"},
        {"over_17_5", "intervals over 17.5 ms"},
        {"copies", "textured copies per frame"},
        {"setters", "texture state setters per frame"},
    };
    for (auto& row : rows) {
        const double gv = bench::Median(game[row.key]);
        if (!bare.count(row.key)) {
            std::printf("%-34s %10.2f %10s %10s\n", row.label, gv, "-", "-");
            continue;
        }
        const double bv = bench::Median(bare[row.key]);
        if (bv > 0)
            std::printf("%-34s %10.2f %10.2f %10.2f\n", row.label, gv, bv, gv / bv);
        else
            std::printf("%-34s %10.2f %10.2f %10s\n", row.label, gv, bv, "-");
    }
    return 0;
}
