/*
 * Tests the platform string helpers against tables of input and expected output, and RandomInt for
 * range coverage and seeding. Each random test first calls HeadlessReset so its draws start from a
 * known state.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "platform/headless.h"
#include "platform/internal.h"

// The cases set StringToInt's rules. Leading bytes up to 32 are skipped, a sign must touch its
// digits, '$' reads hex and '%' reads binary, and reading stops at the first unfit character
// ("%1021" reads "10", giving 2). Results saturate at INT_MAX or INT_MIN rather than wrapping.
TEST(PlatformStrings, StringToIntReadsLikeTheLevelReaderNeeds) {
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"27", 27},
        {" 27", 27},
        {"\t\r\n 27", 27},
        {"\x01 27", 27},  // every code up to 32 counts as white space
        {"7x", 7},
        {"12,5", 12},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"- 5", 0},
        {"-5", -5},
        {"+3", 3},
        {"-1", -1},
        {"$1F", 31},
        {"$1f", 31},
        {"-$1F", -31},
        {"$G", 0},
        {"%101", 5},
        {"%1021", 2},
        {"0000000000000000000042", 42},  // leading zeros are not an overflow
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", INT_MAX},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
        {"99999999999999999999999999999999", INT_MAX},
        {"$FFFFFFFF", INT_MAX},
        {"\xA0" "5", 0},  // a byte above 127 is not white space
    };
    for (const auto& c : cases) EXPECT_EQ(StringToInt(c.text), c.expected) << '"' << c.text << '"';
}

// A separator between pieces or at either end gives an empty piece, and empty text gives one empty
// piece. An empty separator returns the whole text unsplit.
TEST(PlatformStrings, StringSplitKeepsEmptyPieces) {
    using Pieces = std::vector<std::string>;
    const struct {
        const char* text;
        const char* separator;
        Pieces expected;
    } cases[] = {
        {"1,2,3", ",", {"1", "2", "3"}},
        {"", ",", {""}},
        {",", ",", {"", ""}},
        {"1,,2,", ",", {"1", "", "2", ""}},
        {"-1", ",", {"-1"}},
        {"a::b::", "::", {"a", "b", ""}},
        {"a,b", "", {"a,b"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringSplit(c.text, c.separator), c.expected)
            << '"' << c.text << "\" on \"" << c.separator << '"';
}

// Trim strips bytes 0 to 32 from both ends only, so inner blanks and a high byte such as 0xE9
// stay.
TEST(PlatformStrings, TrimDropsControlCodesAndBlanksOnly) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"  a b \r\n", "a b"},
        {"\x01\x1f" "x" "\x20", "x"},
        {"", ""},
        {" \t ", ""},
        {"\xE9 ", "\xE9"},
    };
    for (const auto& c : cases) EXPECT_EQ(Trim(c.text), c.expected) << '"' << c.text << '"';
}

// When min is above max the two are swapped, not rejected. With 2000 draws over at most four
// values, every value should appear; a set whose size is high - low + 1 and whose ends match shows
// that nothing fell outside the range.
TEST(PlatformRandom, RandomIntCoversTheClosedRange) {
    HeadlessReset();
    const struct {
        int min, max;
        int low, high;  // the range after a swap
    } cases[] = {
        {1, 3, 1, 3},
        {5, 2, 2, 5},
        {-1, 0, -1, 0},
        {7, 7, 7, 7},
    };
    for (const auto& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 2000; i++) seen.insert(RandomInt(c.min, c.max));
        EXPECT_EQ(*seen.begin(), c.low) << c.min << ".." << c.max;
        EXPECT_EQ(*seen.rbegin(), c.high) << c.min << ".." << c.max;
        EXPECT_EQ(static_cast<int>(seen.size()), c.high - c.low + 1) << c.min << ".." << c.max;
    }
}

// INT_MIN..INT_MAX spans 2^32 values, more than an int can count, so these cases check the
// one-value ranges at both extremes, both signs across the full range, and the top two values.
TEST(PlatformRandom, FullIntRangeReachesBothSignsAndEnds) {
    HeadlessReset();
    EXPECT_EQ(RandomInt(INT_MAX, INT_MAX), INT_MAX);
    EXPECT_EQ(RandomInt(INT_MIN, INT_MIN), INT_MIN);
    bool negative = false, positive = false;
    for (int i = 0; i < 200; i++) {
        int v = RandomInt(INT_MIN, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
    for (int i = 0; i < 200; i++) EXPECT_GE(RandomInt(INT_MAX - 1, INT_MAX), INT_MAX - 1);
}

// Seed 42 repeats its 20 draws while seed 43 differs, and two HeadlessReset calls also give
// matching draws.
TEST(PlatformRandom, SameSeedSameSequence) {
    auto draw = [] {
        std::vector<int> v;
        for (int i = 0; i < 20; i++) v.push_back(RandomInt(0, 1000000));
        return v;
    };
    SeedRandom(42);
    const auto first = draw();
    SeedRandom(43);
    EXPECT_NE(draw(), first);
    SeedRandom(42);
    EXPECT_EQ(draw(), first);
    HeadlessReset();
    const auto afterReset = draw();
    HeadlessReset();
    EXPECT_EQ(draw(), afterReset);
}
