/*
 * Exercises the headless file layer on real files and on files registered in memory under the
 * embedded scheme. It covers the registry's first-entry rule, type and size queries, line and byte
 * streams in both directions, a hook that fails writes past a byte budget, rename and delete, and
 * whole-file reads. Each test resets the platform in SetUp and works with bare relative names. The
 * check at 289 expects applicationDirectory to lead to the same files.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <iterator>

#include "platform/headless.h"
#include "platform/internal.h"

namespace {

class PlatformFiles : public ::testing::Test {
protected:
    void SetUp() override { HeadlessReset(); }

    HeadlessTempDir dir;
};

void WriteRaw(const std::string& path, const std::string& bytes) {
    // The temporary stream flushes and closes at the end of the statement, so the file is complete
    // before anything reads it.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadRaw(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // The empty braces give the end iterator, so the whole file is read, NUL bytes included.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Reads lines until StreamEof, then checks that reading past the end gives an empty line and byte
// -1. A failed open returns "<no stream>", so it shows as a mismatch instead of a null stream
// being used.
std::vector<std::string> ReadAllLines(const std::string& url) {
    std::vector<std::string> lines;
    TStream s = OpenReadStream(url);
    if (!s) return {"<no stream>"};
    while (!StreamEof(s)) lines.push_back(ReadStreamLine(s));
    EXPECT_EQ(ReadStreamLine(s), "");
    EXPECT_EQ(ReadStreamByte(s), -1);
    CloseStream(s);
    return lines;
}

// Long enough to cross the reader's chunks at many points of a line.
std::string LevelLikeText(int lines) {
    std::string text;
    for (int c = 0; c < lines; c++) {
        for (int r = 0; r < 16; r++) {
            if (r) text += ',';
            text += std::to_string((c * 7 + r * 13) % 103 - 1);
        }
        text += "\r\n";
    }
    return text;
}

}  // namespace

// The first registration under a name wins: the second returns 0 and the size stays 5. A negative
// size is refused and leaves no entry.
TEST_F(PlatformFiles, RegistryKeepsTheFirstEntryUnderAName) {
    static const char first[] = "first";
    static const char second[] = "second entry";
    EXPECT_EQ(RegisterEmbeddedFile("a.txt", first, 5), 1);
    EXPECT_EQ(RegisterEmbeddedFile("a.txt", second, 12), 0);
    EXPECT_EQ(RegisterEmbeddedFile("bad.txt", first, -1), 0);
    EXPECT_EQ(EmbeddedFileSize("a.txt"), 5);
    EXPECT_EQ(EmbeddedFileSize("bad.txt"), 0);
    EXPECT_EQ(EmbeddedFileSize("missing.txt"), 0);
    EXPECT_EQ(ReadAllLines(EMBEDDED_SCHEME "a.txt"), std::vector<std::string>{"first"});
    EXPECT_EQ(OpenReadStream(EMBEDDED_SCHEME "missing.txt"), nullptr);
    std::string name;
    // ParseEmbeddedUrl strips the scheme and fails on a URL without it.
    EXPECT_TRUE(ParseEmbeddedUrl(EMBEDDED_SCHEME "res/x.png", &name));
    EXPECT_EQ(name, "res/x.png");
    EXPECT_FALSE(ParseEmbeddedUrl("res/x.png", &name));
}

// Type 1 is a file, 2 a directory and 0 missing; a directory reports size 0. The disk file
// "hiscore.dll" reports its own 5 bytes, not the 2 registered under that name.
TEST_F(PlatformFiles, FileTypeAndSize) {
    static const char bytes[] = "xy";
    RegisterEmbeddedFile("hiscore.dll", bytes, 2);
    WriteRaw("hiscore.dll", "12345");
    ::mkdir("sub", 0755);
    const struct {
        const char* path;
        int type;
        int64_t size;
    } cases[] = {
        {"hiscore.dll", 1, 5},
        {"sub", 2, 0},
        {"missing.txt", 0, 0},
        {"", 0, 0},
        {EMBEDDED_SCHEME "hiscore.dll", 0, 0},  // embedded files are not on the file system
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetFileType(c.path), c.type) << c.path;
        EXPECT_EQ(GetFileSize(c.path), c.size) << c.path;
    }
    EXPECT_EQ(GetFileType(applicationDirectory + "/hiscore.dll"), 1);
}

// Each case goes both to disk and into the registry, so the file reader and the embedded reader
// must split lines the same way. The cases cover CR dropped anywhere, a final LF ending a line
// without starting an empty one, and NUL or 0xFF bytes passing through.
TEST_F(PlatformFiles, ReadStreamLineFromFilesAndEmbeddedFiles) {
    using Lines = std::vector<std::string>;
    const struct {
        std::string bytes;
        Lines expected;
    } cases[] = {
        {"1,2\r\n3,4\r\n", {"1,2", "3,4"}},
        {"1,2\n3,4\n", {"1,2", "3,4"}},
        {"a\rb\r\r\nc", {"ab", "c"}},  // CR dropped wherever it stands
        {"last line without end", {"last line without end"}},
        {"\r\n\nx\n\n", {"", "", "x", ""}},
        {"", {}},
        {"\r", {""}},
        {std::string("a\0b\xff\n", 5), {std::string("a\0b\xff", 4)}},
    };
    int i = 0;
    for (const auto& c : cases) {
        const std::string name = "case" + std::to_string(i++) + ".txt";
        WriteRaw(name, c.bytes);
        // The registry points into `c.bytes`, which lives in `cases` for the whole loop.
        RegisterEmbeddedFile(name, c.bytes.data(), static_cast<int>(c.bytes.size()));
        EXPECT_EQ(ReadAllLines(name), c.expected) << "file " << name;
        EXPECT_EQ(ReadAllLines(EMBEDDED_SCHEME + name), c.expected) << "embedded " << name;
    }
}

TEST_F(PlatformFiles, LongFileReadsEveryLineAcrossBufferEdges) {
    const std::string text = LevelLikeText(1837);
    WriteRaw("level.txt", text);
    RegisterEmbeddedFile("level.txt", text.data(), static_cast<int>(text.size()));
    // Splitting the text without its final CRLF avoids a trailing empty element, leaving one entry
    // per line.
    const std::vector<std::string> expected = StringSplit(text.substr(0, text.size() - 2), "\r\n");
    ASSERT_EQ(expected.size(), 1837u);

    const auto start = std::chrono::steady_clock::now();
    const auto fromFile = ReadAllLines("level.txt");
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(fromFile, expected);
    EXPECT_EQ(ReadAllLines(EMBEDDED_SCHEME "level.txt"), expected);
    // Generous: it takes well under a millisecond; this only catches per-byte system calls
    // or quadratic copying.
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count(), 50);
}

TEST_F(PlatformFiles, WritesBytesAndCrLf) {
    TStream s = OpenWriteStream("out.txt");
    ASSERT_NE(s, nullptr);
    // Each line gets CRLF and a byte write keeps only the low byte. The file is 6 + 2 + 2 + 3 = 13
    // bytes.
    EXPECT_EQ(WriteStreamLine(s, "-1,101"), 1);
    EXPECT_EQ(WriteStreamLine(s, ""), 1);
    EXPECT_EQ(WriteStreamByte(s, 0), 1);
    EXPECT_EQ(WriteStreamByte(s, 255), 1);
    EXPECT_EQ(WriteStreamByte(s, 0x17F), 1);  // only the low byte
    EXPECT_EQ(ReadStreamLine(s), "");          // a write stream reads nothing
    EXPECT_EQ(CloseStream(s), 1);
    EXPECT_EQ(ReadRaw("out.txt"), std::string("-1,101\r\n\r\n\x00\xff\x7f", 13));

    s = OpenReadStream("out.txt");
    // Skips "-1,101\r\n\r\n", 10 bytes, to reach the three written bytes, after which the stream
    // is at its end.
    for (int i = 0; i < 10; i++) ReadStreamByte(s);
    EXPECT_EQ(ReadStreamByte(s), 0);
    EXPECT_EQ(ReadStreamByte(s), 255);
    EXPECT_EQ(ReadStreamByte(s), 0x7f);
    EXPECT_EQ(StreamEof(s), 1);
    EXPECT_EQ(ReadStreamByte(s), -1);
    EXPECT_EQ(WriteStreamByte(s, 1), 0);  // read streams are read-only
    CloseStream(s);

    // Opening for writing truncates.
    s = OpenWriteStream("out.txt");
    WriteStreamByte(s, 'z');
    CloseStream(s);
    EXPECT_EQ(ReadRaw("out.txt"), "z");
}

TEST_F(PlatformFiles, StreamsThatCannotOpen) {
    static const char bytes[] = "x";
    RegisterEmbeddedFile("e.txt", bytes, 1);
    ::mkdir("sub", 0755);
    // A directory, an empty path, an embedded file opened for writing and a file in a missing
    // directory all fail to open.
    EXPECT_EQ(OpenReadStream("missing.txt"), nullptr);
    EXPECT_EQ(OpenReadStream("sub"), nullptr);
    EXPECT_EQ(OpenReadStream(""), nullptr);
    EXPECT_EQ(OpenWriteStream(EMBEDDED_SCHEME "e.txt"), nullptr);  // embedded files are read-only
    EXPECT_EQ(OpenWriteStream("sub"), nullptr);
    EXPECT_EQ(OpenWriteStream("nodir/x.txt"), nullptr);
    // File-system queries do not see registered files.
    EXPECT_EQ(GetFileType("e.txt"), 0);
}

TEST_F(PlatformFiles, WriteFailureHookFailsWritesAndClose) {
    // Budget of 5: "abc" + CR LF fit, the next byte doesn't.
    SetWriteFailureAfter(5);
    TStream s = OpenWriteStream("a.txt");
    EXPECT_EQ(WriteStreamLine(s, "abc"), 1);
    EXPECT_EQ(WriteStreamByte(s, 'x'), 0);
    EXPECT_EQ(WriteStreamLine(s, ""), 0);
    EXPECT_EQ(CloseStream(s), 0);
    EXPECT_EQ(ReadRaw("a.txt"), "abc\r\n");

    // A line cut off part-way reports the failure at once.
    SetWriteFailureAfter(2);
    s = OpenWriteStream("b.txt");
    // "abc" plus CRLF is 5 bytes against a budget of 2, so the line fails on the first call.
    EXPECT_EQ(WriteStreamLine(s, "abc"), 0);
    EXPECT_EQ(CloseStream(s), 0);

    // -1 lifts the budget and writes succeed again.
    SetWriteFailureAfter(-1);
    s = OpenWriteStream("c.txt");
    EXPECT_EQ(WriteStreamLine(s, "abc"), 1);
    EXPECT_EQ(CloseStream(s), 1);
}

TEST_F(PlatformFiles, RenameReplacesAndDeleteRemoves) {
    WriteRaw("new.tmp", "new");
    WriteRaw("score.log", "old");
    // Renaming replaces an existing target; repeating it fails because the source is gone, and a
    // second delete fails likewise.
    EXPECT_EQ(RenameFile("new.tmp", "score.log"), 1);
    EXPECT_EQ(ReadRaw("score.log"), "new");
    EXPECT_EQ(GetFileType("new.tmp"), 0);
    EXPECT_EQ(RenameFile("new.tmp", "score.log"), 0);
    EXPECT_EQ(DeleteFile("score.log"), 1);
    EXPECT_EQ(DeleteFile("score.log"), 0);
    EXPECT_EQ(GetFileType("score.log"), 0);
}

TEST_F(PlatformFiles, ReadUrlBytesWholeContents) {
    const std::string text = LevelLikeText(900);  // more than one read chunk
    WriteRaw("big.txt", text);
    static const char bytes[] = {1, 0, 2};
    RegisterEmbeddedFile("small.bin", bytes, 3);
    std::vector<uint8_t> out;
    // The same call reads files on disk and embedded files, and the NUL in "small.bin" must
    // survive.
    EXPECT_TRUE(ReadUrlBytes("big.txt", out));
    EXPECT_EQ(std::string(out.begin(), out.end()), text);
    EXPECT_TRUE(ReadUrlBytes(EMBEDDED_SCHEME "small.bin", out));
    EXPECT_EQ(out, (std::vector<uint8_t>{1, 0, 2}));
    EXPECT_FALSE(ReadUrlBytes("missing.bin", out));
    EXPECT_FALSE(ReadUrlBytes(EMBEDDED_SCHEME "missing.bin", out));
}
