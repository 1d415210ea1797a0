#include <utility>

#include "platform/internal.h"

namespace {

// xoshiro256** seeded through splitmix64: small, fast and the same on every compiler,
// unlike the distributions of <random>.
uint64_t state[4];

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

uint64_t Next() {
    const uint64_t result = Rotl(state[1] * 5, 7) * 9;
    const uint64_t t = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = Rotl(state[3], 45);
    return result;
}

struct DefaultSeed {
    DefaultSeed() { SeedRandom(0x5EED); }
} defaultSeed;

}  // namespace

void SeedRandom(uint32_t seed) {
    uint64_t x = seed;
    for (uint64_t& s : state) s = SplitMix(x);
}

int RandomInt(int minValue, int maxValue) {
    if (minValue > maxValue) std::swap(minValue, maxValue);
    // Up to 2^32 values; rejection keeps every one equally likely.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxValue) - minValue) + 1;
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r;
    do r = Next();
    while (r >= limit);
    return static_cast<int>(static_cast<int64_t>(minValue) + static_cast<int64_t>(r % span));
}
