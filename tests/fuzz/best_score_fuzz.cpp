// The best-score file as any bytes: the reader takes only a positive number from its first
// line, and what it took must be what a save writes and the next start reads back.
#include <cstddef>
#include <cstdint>

#include "fuzz_game.h"
#include "game/score.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartGameOnce();
    WriteWholeFile(BEST_SCORE_FILE, data, size);
    bestScore = 0;
    LoadBestScore();
    FUZZ_CHECK(bestScore >= 0);
    if (bestScore == 0) return 0;
    int read = bestScore;
    SaveBestScore();
    bestScore = 0;
    LoadBestScore();
    FUZZ_CHECK(bestScore == read);
    return 0;
}
