// Level reading and terrain steps, each against a baseline measured in the same run:
//   - one UpdateTerrainSteps call whose view jumps across 100000 columns of markers, against a
//     plain loop over the same 1.6 million cells;
//   - reading the 1837-column level 1 built into the program, and a 100000-column header file,
//     against reading the same bytes line by line through the same streams without parsing.
// Prints the median of several rounds of each and the ratio. bench_level [rounds]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "game/level_files.h"
#include "game/level_grid.h"
#include "game/player.h"
#include "game/startup.h"
#include "game/terrain.h"
#include "platform/headless.h"

namespace {

volatile long long sink;

double MedianMs(int rounds, const std::function<void()>& prepare, const std::function<void()>& measured) {
    std::vector<double> ms;
    for (int i = 0; i < rounds; i++) {
        prepare();
        auto start = std::chrono::steady_clock::now();
        measured();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return bench::Median(ms);
}

void Report(const char* what, double ms, const char* baseline, double baseMs) {
    std::printf("%-44s %9.3f ms   %-36s %9.3f ms   ratio %6.2f\n", what, ms, baseline, baseMs, ms / baseMs);
}

// Every line of a file through the platform's stream, as the reader gets them.
void ReadLinesOnly(const std::string& path) {
    TStream stream = OpenReadStream(path);
    long long bytes = 0;
    while (!StreamEof(stream)) bytes += (long long)ReadStreamLine(stream).size();
    CloseStream(stream);
    sink = bytes;
}

void TerrainSteps(int rounds) {
    const int columns = 100000;
    EnsureColumns(columns);
    for (int r = 0; r < GRID_ROWS; r++) std::fill(levelTiles[r].begin(), levelTiles[r].end(), TILE_EMPTY);
    std::fill(levelTiles[0].begin(), levelTiles[0].end(), TILE_TERRAIN_STEP);
    playMode = 1;
    double steps = MedianMs(
        rounds,
        [] {
            ResetTerrainSteps();
            scrollX = 0;
            UpdateTerrainSteps();
            scrollX = (columnCount - 1 - 41) * 32;
        },
        [] { UpdateTerrainSteps(); });
    double cells = MedianMs(
        rounds, [] {},
        [] {
            long long found = 0;
            for (int c = 0; c < columnCount; c++)
                for (int r = 0; r < GRID_ROWS; r++) found += levelTiles[r][c] == TILE_TERRAIN_STEP;
            sink = found;
        });
    std::printf("(after the jump: lift %.0f px, shift of column 0 %d px)\n", stepShiftY, columnShift[0]);
    Report("one step call across 100000 marker columns", steps, "a loop over the same cells", cells);
}

void Reading(int rounds) {
    const std::string levelOne = EMBEDDED_SCHEME "hiscore.dll";
    double read = MedianMs(rounds, [] { scrollX = 0; }, [&] { LoadLevelText(levelOne); });
    double lines = MedianMs(rounds, [] {}, [&] { ReadLinesOnly(levelOne); });
    Report("read level 1 (1837 columns, built in)", read, "its lines alone", lines);

    {
        std::ofstream out("wide.txt", std::ios::binary);
        out << "100000,16\r\n";
        for (int r = 0; r < GRID_ROWS; r++) {
            std::string row;
            for (int c = 0; c < 100000; c++) row += (c ? "," : "") + std::to_string(r == 11 ? 6 : r == 3 && c % 7 == 0 ? 21 : -1);
            out << row << "\r\n";
        }
    }
    read = MedianMs(rounds, [] { scrollX = 0; }, [] { LoadLevelText("wide.txt"); });
    lines = MedianMs(rounds, [] {}, [] { ReadLinesOnly("wide.txt"); });
    Report("read a 100000-column header file", read, "its lines alone", lines);
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    HeadlessReset();
    HeadlessTempDir directory;
    ResetGameState();
    RegisterEmbeddedAssets();
    CreatePoolArrays();
    ResetFieldGeometry();
    AllocateLevelGrid();
    levelNumber = 1;
    std::printf("medians of %d rounds\n", rounds);
    Reading(rounds);
    TerrainSteps(rounds);
    return 0;
}
