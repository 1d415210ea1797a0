// Whole-game replays against their committed traces (tests/replays/*.replay and *.trace).
// After a change that is meant to alter the game, re-record every trace with
//   PILVO_RECORD_REPLAYS=1 ./build-tests/tests/pilvo_tests --gtest_filter='Replays*'
// (scripts/record_replays.sh builds and does exactly that) and review the diff.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game_fixture.h"
#include "replay_script.h"

namespace {

namespace fs = std::filesystem;

// The directory is found from this source file's compile-time path: two levels up, then "replays".
// It does not depend on where the test binary sits, though a relative __FILE__ resolves against
// the working directory.
fs::path ReplayDirectory() { return fs::path(__FILE__).parent_path().parent_path() / "replays"; }

std::vector<std::string> ReplayNames() {
    std::vector<std::string> names;
    std::error_code error;
    // The error_code overload turns a missing or unreadable directory into an empty list instead
    // of an exception. EveryReplayHasItsTrace then reports that through its size check.
    for (const fs::directory_entry& e : fs::directory_iterator(ReplayDirectory(), error))
        if (e.path().extension() == ".replay") names.push_back(e.path().stem().string());
    // Directory order is unspecified, so sorting keeps the instantiated tests, and their order,
    // the same on every machine.
    std::sort(names.begin(), names.end());
    return names;
}

bool Recording() {
    const char* flag = std::getenv("PILVO_RECORD_REPLAYS");
    // Any non-empty value other than exactly "0" turns recording on: "1" or "yes" record, while ""
    // and "0" compare.
    return flag && *flag && std::string(flag) != "0";
}

// A file that cannot be opened reads as an empty string rather than failing here, so callers check
// existence or let the parser reject the text.
std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> TraceLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    return lines;
}

class ReplayTraceTest : public GameTest, public ::testing::WithParamInterface<std::string> {
protected:
    // The best score is rewritten whenever it rises, nearly every frame of a long run: keep
    // the temporary directory in memory when the machine offers it.
    void SetUp() override {
        const char* previous = std::getenv("TMPDIR");
        // The old value is copied because setenv may invalidate the pointer getenv returned.
        // TMPDIR points at /dev/shm only while GameTest::SetUp runs, then is restored or removed
        // so later code sees the caller's setting.
        const std::string kept = previous ? previous : "";
        std::error_code error;
        const bool memory = fs::is_directory("/dev/shm", error);
        if (memory) setenv("TMPDIR", "/dev/shm", 1);
        GameTest::SetUp();
        if (memory) {
            if (previous)
                setenv("TMPDIR", kept.c_str(), 1);
            else
                unsetenv("TMPDIR");
        }
    }
};

TEST_P(ReplayTraceTest, MatchesItsTrace) {
    const fs::path script = ReplayDirectory() / (GetParam() + ".replay");
    const fs::path tracePath = ReplayDirectory() / (GetParam() + ".trace");
    ReplayScript replay;
    std::string error;
    // A script that fails to parse stops the test before any frame is played, with the parser's
    // line-numbered message.
    ASSERT_TRUE(ParseReplayScript(ReadWhole(script), &replay, &error)) << script << ": " << error;

    const std::vector<std::string> trace = PlayReplay(replay);

    // In recording mode the fresh trace overwrites the committed one and the test returns without
    // comparing, so it passes whenever the write succeeds.
    if (Recording()) {
        std::ofstream out(tracePath, std::ios::binary);
        out << "# " << GetParam() << ".replay, one line every " << replay.every
            << " frames; re-record with scripts/record_replays.sh\n";
        for (const std::string& line : trace) out << line << "\n";
        ASSERT_TRUE(out.good()) << "could not write " << tracePath;
        std::cout << "recorded " << tracePath.string() << " (" << trace.size() << " samples)\n";
        return;
    }
    // Checked first, because ReadWhole would turn a missing trace into zero samples and report
    // only a count mismatch.
    ASSERT_TRUE(fs::exists(tracePath)) << tracePath << " is missing: record it with scripts/record_replays.sh";
    const std::string diff = CompareReplayTraces(TraceLines(ReadWhole(tracePath)), trace);
    // ADD_FAILURE is non-fatal, so every replay in the suite still runs and reports.
    if (!diff.empty())
        ADD_FAILURE() << GetParam() << ".replay departs from its trace, " << diff
                      << "\n(when the change is meant, re-record with scripts/record_replays.sh)";
}

std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    // Test names accept only letters, digits and underscores, so a name such as "level-1" becomes
    // "level_1".
    for (char& c : name)
        if (!std::isalnum((unsigned char)c)) c = '_';
    return name;
}

// ValuesIn runs ReplayNames once while the binary starts, so the suite holds the replays present
// at that moment.
INSTANTIATE_TEST_SUITE_P(Replays, ReplayTraceTest, ::testing::ValuesIn(ReplayNames()), TestName);

TEST(ReplayTraceFiles, EveryReplayHasItsTrace) {
    const std::vector<std::string> names = ReplayNames();
    EXPECT_GE(names.size(), 4u) << "no replays found under " << ReplayDirectory();
    for (const std::string& name : names)
        EXPECT_TRUE(fs::exists(ReplayDirectory() / (name + ".trace"))) << name;
}

// The comparison names the first sample that differs and every changed field in it.
TEST(ReplayTraceCompare, ReportsTheFirstDifferingSampleAndItsFields) {
    const std::vector<std::string> expected = {"f=30 scroll=10 lives=3 draws=9:aa",
                                               "f=60 scroll=20 lives=3 draws=9:bb",
                                               "f=90 scroll=30 lives=2 draws=9:cc"};
    EXPECT_EQ(CompareReplayTraces(expected, expected), "");

    std::vector<std::string> actual = expected;
    // Samples 2 and 3 both differ, but only sample 2 (numbered from 1) is reported. Its unchanged
    // lives field is left out.
    actual[1] = "f=60 scroll=21 lives=3 draws=9:bc";
    actual[2] = "f=90 scroll=31 lives=3 draws=9:cd";
    EXPECT_EQ(CompareReplayTraces(expected, actual),
              "first difference at sample 2 (frame 60):\n  scroll: 20 -> 21\n  draws: 9:bb -> 9:bc");

    actual = expected;
    actual.pop_back();
    // When the lengths differ, the count is reported in place of any field comparison.
    EXPECT_EQ(CompareReplayTraces(expected, actual), "the trace has 2 samples, expected 3");
    actual = expected;
    // A field present on only one side is shown as "(none)" on the other.
    actual[0] += " extra=1";
    EXPECT_EQ(CompareReplayTraces(expected, actual),
              "first difference at sample 1 (frame 30):\n  extra: (none) -> 1");
}

TEST(ReplayScriptParse, ReadsRunsAndRejectsBadLines) {
    ReplayScript s;
    std::string error;
    ASSERT_TRUE(ParseReplayScript("seed 7\nstep 20\nevery 10\n# note\n"
                                  "3 Right,Space press Plus tap K mouse 400 300 buttons LR click R wheel -2\n"
                                  "2 -  # idle\n",
                                  &s, &error))
        << error;
    EXPECT_EQ(s.seed, 7u);
    EXPECT_EQ(s.step, 20);
    EXPECT_EQ(s.every, 10);
    ASSERT_EQ(s.runs.size(), 2u);
    const ReplayRun& r = s.runs[0];
    EXPECT_EQ(r.frames, 3);
    // Right and Space map to codes 39 and 32; Plus and K map to 187 and 75.
    EXPECT_EQ(r.held, (std::vector<int>{39, 32}));
    EXPECT_EQ(r.press, (std::vector<int>{187}));
    EXPECT_EQ(r.tap, (std::vector<int>{75}));
    EXPECT_TRUE(r.moveMouse);
    EXPECT_EQ(r.mouseX, 400);
    EXPECT_EQ(r.mouseY, 300);
    EXPECT_TRUE(r.setButtons && r.leftDown && r.rightDown);
    EXPECT_EQ(r.clicks, (std::vector<int>{2}));
    EXPECT_EQ(r.wheel, -2);
    EXPECT_TRUE(s.runs[1].held.empty());
    EXPECT_FALSE(s.runs[1].setButtons);

    // Each bad script is paired with its exact message. Errors name the 1-based line, a zero frame
    // count is rejected, and a script with no runs has no line to name.
    const char* bad[][2] = {{"3 Rigth\n", "line 1: unknown key 'Rigth'"},
                            {"1 -\n0 -\n", "line 2: a line starts with a frame count or seed, step or every"},
                            {"step 0\n1 -\n", "line 1: step needs one number"},
                            {"1 - mouse 3\n", "line 1: mouse needs x and y"},
                            {"1 - buttons M\n", "line 1: buttons takes L, R, LR or -"},
                            {"1 - jump\n", "line 1: unknown word 'jump'"},
                            {"# nothing\n", "no frames to play"}};
    for (const auto& [text, message] : bad) {
        EXPECT_FALSE(ParseReplayScript(text, &s, &error)) << text;
        EXPECT_EQ(error, message) << text;
    }
}

}  // namespace
