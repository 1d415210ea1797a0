/*
 * Builds WAV and Ogg files in memory, registers them as embedded files, and checks three things
 * through the headless platform: the durations the loader derives, which inputs load as no sound,
 * and how channel handles behave as a mixer with a set number of slots fills, frees and reuses
 * them. SetUp calls HeadlessReset before each test, so registrations, the channel count and
 * recorded plays start fresh. Registration receives only a pointer and a size, so each test keeps
 * its byte buffers alive in the fixture for as long as the sounds may read them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <deque>

#include "platform/headless.h"
#include "platform/internal.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Appends `value` little-endian in `bytes` bytes, padding with zeros past the eighth byte because
// a 64-bit value has no more. For example, Put(b, 0x1234, 4) appends 34 12 00 00.
void Put(Bytes& b, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; i++) b.push_back(i < 8 ? static_cast<uint8_t>(value >> (8 * i)) : 0);
}
// Appends the characters without the terminating zero, since the tags and codec names written here
// are bare character runs.
void Put(Bytes& b, const char* text) { b.insert(b.end(), text, text + std::strlen(text)); }

// A PCM WAV of `dataBytes` zero bytes, with an odd-sized chunk before the data when asked.
Bytes MakeWav(int channels, int rate, int bits, int dataBytes, bool extraChunk = false) {
    // The RIFF size counts everything after the size field, so the body is built first and its
    // length is written at 42.
    Bytes body;
    Put(body, "WAVE");
    Put(body, "fmt ");
    // A 16-byte fmt chunk: format 1 (PCM), channels, rate, byte rate, block align and bits per
    // sample.
    Put(body, 16, 4);
    Put(body, 1, 2);
    Put(body, channels, 2);
    Put(body, rate, 4);
    // Byte rate is rate × channels × bits / 8. For stereo 16-bit at 44100 Hz that is 176400, so
    // the 44100 × 4 data bytes of "stereo.wav" last exactly 1000 ms.
    Put(body, rate * channels * bits / 8, 4);
    Put(body, channels * bits / 8, 2);
    Put(body, bits, 2);
    // The LIST chunk declares 3 bytes but takes 4 with its pad, so a reader finds "data" only if
    // it rounds odd chunk sizes up to even.
    if (extraChunk) {
        Put(body, "LIST");
        Put(body, 3, 4);
        Put(body, "abc");
        body.push_back(0);  // pad byte of an odd chunk
    }
    Put(body, "data");
    Put(body, dataBytes, 4);
    // The samples are zeroed; only their count matters for duration.
    body.resize(body.size() + dataBytes);
    Bytes wav;
    Put(wav, "RIFF");
    Put(wav, body.size(), 4);
    wav.insert(wav.end(), body.begin(), body.end());
    return wav;
}

// Writes one Ogg page: capture pattern, version 0, header-type flags, granule position, stream
// serial, page sequence, a zero checksum, the segment table and the packet.
void OggPage(Bytes& b, int type, int64_t granule, uint32_t serial, uint32_t sequence,
             const Bytes& packet) {
    Put(b, "OggS");
    b.push_back(0);
    b.push_back(static_cast<uint8_t>(type));
    Put(b, static_cast<uint64_t>(granule), 8);
    Put(b, serial, 4);
    Put(b, sequence, 4);
    Put(b, 0, 4);  // checksum: not looked at
    Bytes lacing;
    size_t left = packet.size();
    // Lacing cuts the packet into 255-byte segments and ends on one shorter than 255. A 255-byte
    // packet, like the page at 85, therefore gets the table 255, 0.
    do {
        size_t n = left < 255 ? left : 255;
        lacing.push_back(static_cast<uint8_t>(n));
        left -= n;
        if (n < 255) break;
    } while (true);
    b.push_back(static_cast<uint8_t>(lacing.size()));
    b.insert(b.end(), lacing.begin(), lacing.end());
    b.insert(b.end(), packet.begin(), packet.end());
}

// Identification header, then audio pages; the last page's granule is the sample count.
Bytes MakeOgg(int rate, int64_t samples, const char* codec = "vorbis") {
    // Identification packet: type 1, the codec name, a zero version, 2 channels, the rate, twelve
    // zero bytes and two closing bytes.
    Bytes id;
    id.push_back(1);
    Put(id, codec);
    Put(id, 0, 4);
    id.push_back(2);
    Put(id, rate, 4);
    Put(id, 0, 12);
    id.push_back(0xB8);
    id.push_back(1);
    Bytes ogg;
    // Type 2 flags the first page of the stream and type 4 at 86 the last.
    OggPage(ogg, 2, 0, 77, 0, id);
    OggPage(ogg, 0, 0, 77, 1, Bytes(300, 0));               // comment and setup headers
    OggPage(ogg, 0, samples / 2, 77, 2, Bytes(400, 0));
    // The pages at 84 and 85 must not be taken as the sample count: this one belongs to serial 99
    // with a larger granule, and the next has granule -1. For "track.ogg", 44100 samples at 22050
    // Hz must give 2000 ms.
    OggPage(ogg, 0, samples * 3, 99, 0, Bytes(10, 0));       // another stream's page
    OggPage(ogg, 0, -1, 77, 3, Bytes(255, 0));               // no granule position
    OggPage(ogg, 4, samples, 77, 4, Bytes(20, 0));
    return ogg;
}

class PlatformAudio : public ::testing::Test {
protected:
    void SetUp() override { HeadlessReset(); }

    // Registers the bytes under `name` and loads them through the embedded scheme; a failed load
    // comes back as nullptr.
    TSound Register(const std::string& name, Bytes bytes) {
        stored.push_back(std::move(bytes));
        RegisterEmbeddedFile(name, stored.back().data(), static_cast<int>(stored.back().size()));
        return LoadSound(EMBEDDED_SCHEME + name, 0);
    }

    // A deque, so adding a buffer never moves earlier ones whose pointers are already registered.
    std::deque<Bytes> stored;
};

}  // namespace

TEST_F(PlatformAudio, DurationsFromWavAndOgg) {
    // Expected durations round up to whole milliseconds. "short.wav" holds one 2-byte sample,
    // about 0.02 ms, and expects 1. "track48.ogg" has 144024 samples at 48000 Hz, 3000.5 ms, and
    // expects 3001.
    const struct {
        const char* name;
        Bytes bytes;
        int ms;
    } cases[] = {
        {"mono8k.wav", MakeWav(1, 8000, 16, 1600), 100},
        {"stereo.wav", MakeWav(2, 44100, 16, 44100 * 4), 1000},
        {"list.wav", MakeWav(1, 22050, 8, 22050 / 2, true), 500},
        {"short.wav", MakeWav(1, 44100, 16, 2), 1},  // one sample still plays
        {"track.ogg", MakeOgg(22050, 44100), 2000},
        {"track48.ogg", MakeOgg(48000, 48000 * 3 + 24), 3001},
    };
    for (const auto& c : cases) {
        TSound s = Register(c.name, c.bytes);
        ASSERT_NE(s, nullptr) << c.name;
        EXPECT_EQ(HeadlessSoundDuration(s), c.ms) << c.name;
        // The loaded sound can also be found again by its URL.
        EXPECT_EQ(HeadlessSoundForUrl(EMBEDDED_SCHEME + std::string(c.name)), s);
    }
}

TEST_F(PlatformAudio, NullWhenMissingOrUndecodable) {
    Bytes truncated = MakeWav(1, 8000, 16, 100);
    // The header takes 12 bytes and the fmt chunk runs from 12 to 36, so 30 bytes cut it short.
    truncated.resize(30);  // the fmt chunk is cut
    Bytes noData = MakeWav(1, 8000, 16, 0);
    // With zero data bytes the file ends with the 8-byte "data" header, so dropping 8 bytes
    // removes the data chunk entirely.
    noData.resize(noData.size() - 8);
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"empty.wav", {}},
        {"text.wav", Bytes{'h', 'e', 'l', 'l', 'o'}},
        {"truncated.wav", truncated},
        {"nodata.wav", noData},
        {"zero-rate.wav", MakeWav(1, 0, 16, 100)},
        {"opus.ogg", MakeOgg(48000, 48000, "opusxx")},
        {"zero-rate.ogg", MakeOgg(0, 48000)},
    };
    for (const auto& c : cases) EXPECT_EQ(Register(c.name, c.bytes), nullptr) << c.name;
    EXPECT_EQ(LoadSound(EMBEDDED_SCHEME "never-registered.wav", 0), nullptr);
    EXPECT_EQ(LoadSound("missing.wav", 0), nullptr);
}

TEST_F(PlatformAudio, StaleHandleNeverReachesTheSoundThatReusedItsSlot) {
    HeadlessSetAudioChannels(1);
    // At 1000 Hz, 8-bit mono, 100 bytes last 100 ms, so the sound still plays at 99 ms and has
    // ended at 100.
    TSound s = Register("a.wav", MakeWav(1, 1000, 8, 100));  // 100 ms
    TChannel old = PlaySound(s);
    ASSERT_NE(old, NULL_CHANNEL);
    SetChannelVolume(old, 0.25f);
    HeadlessAdvanceTime(99);
    EXPECT_EQ(IsChannelPlaying(old), 1);
    HeadlessAdvanceTime(1);
    EXPECT_EQ(IsChannelPlaying(old), 0);

    TChannel fresh = PlaySound(s);
    ASSERT_NE(fresh, NULL_CHANNEL);
    // The one slot is reused, yet the new handle differs, so the stale handle is told apart from
    // the live one.
    EXPECT_NE(fresh, old);
    ASSERT_EQ(HeadlessPlays().size(), 2u);
    EXPECT_EQ(HeadlessPlays()[0].slot, HeadlessPlays()[1].slot);  // the one slot, reused
    EXPECT_EQ(HeadlessPlays()[1].volume, 1.0f);                     // volume back to full

    // Calls through the stale handle must leave the new play's volume and stopped flag untouched.
    EXPECT_EQ(IsChannelPlaying(old), 0);
    StopChannel(old);
    SetChannelVolume(old, 0.5f);
    EXPECT_EQ(IsChannelPlaying(fresh), 1);
    EXPECT_EQ(HeadlessPlays()[1].volume, 1.0f);
    EXPECT_FALSE(HeadlessPlays()[1].stopped);

    StopChannel(fresh);
    EXPECT_EQ(IsChannelPlaying(fresh), 0);
    EXPECT_TRUE(HeadlessPlays()[1].stopped);
}

TEST_F(PlatformAudio, SoundsOverlapUntilTheMixerIsFull) {
    // Two slots: a third play is refused until StopChannel frees one. No time advances, so the 500
    // ms plays stay active.
    HeadlessSetAudioChannels(2);
    TSound s = Register("a.wav", MakeWav(1, 1000, 8, 500));
    TChannel a = PlaySound(s);
    TChannel b = PlaySound(s);
    EXPECT_NE(a, b);
    EXPECT_EQ(IsChannelPlaying(a) + IsChannelPlaying(b), 2);
    EXPECT_EQ(PlaySound(s), NULL_CHANNEL);
    StopChannel(a);
    TChannel c = PlaySound(s);
    EXPECT_NE(c, NULL_CHANNEL);
    EXPECT_EQ(IsChannelPlaying(b) + IsChannelPlaying(c), 2);

    // The null sound and NULL_CHANNEL are no-ops, and neither they nor the refused play add to the
    // three recorded plays.
    EXPECT_EQ(PlaySound(nullptr), NULL_CHANNEL);
    EXPECT_EQ(IsChannelPlaying(NULL_CHANNEL), 0);
    StopChannel(NULL_CHANNEL);
    SetChannelVolume(NULL_CHANNEL, 0);
    EXPECT_EQ(HeadlessPlays().size(), 3u);
}
