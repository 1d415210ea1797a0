/*
 * Stands in for a sound card in the headless backend. LoadSound reads a file, works out its length
 * from its WAV or Ogg Vorbis headers and keeps the sound for later look-up by URL. PlaySound takes
 * the first mixer slot whose last play has ended or been stopped, appends a HeadlessPlay record
 * and returns a handle that holds the slot and a generation number. StopChannel, IsChannelPlaying
 * and SetChannelVolume act through Find, which ignores handles whose slot has been reused since.
 * Whether a play is still running follows only from the clock and its stopped flag.
 */
#include <cstring>
#include <unordered_map>

#include "platform/headless.h"
#include "platform/headless/headless_internal.h"
#include "platform/internal.h"

struct PlatformSound {
    std::string url;
    int durationMs = 0;
};

namespace {

constexpr int DEFAULT_CHANNELS = 32;

// A mixer channel. Its generation is bumped each time the slot starts a play, which is how older
// handles to it go stale.
struct Slot {
    uint32_t generation = 0;  // 0: never played
    size_t play = 0;          // index into plays
};

struct AudioState {
    std::string driver;
    std::vector<Slot> slots = std::vector<Slot>(DEFAULT_CHANNELS);
    // Every play started since the last reset, in order. Slots only point into it, so records of
    // finished plays stay readable.
    std::vector<HeadlessPlay> plays;
    // One counter shared by all slots, so two plays never get the same generation between resets.
    uint32_t lastGeneration = 0;
    std::unordered_map<std::string, TSound> soundsByUrl;
};

AudioState audio;

// Little-endian field readers for the RIFF and Ogg headers.
uint32_t Le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint64_t Le64(const uint8_t* p) { return Le32(p) | uint64_t(Le32(p + 4)) << 32; }

// Rounds up, so 1 frame at 44100 Hz lasts 1 ms rather than 0, and 44100 frames last exactly 1000
// ms.
int Milliseconds(uint64_t frames, uint32_t rate) {
    uint64_t ms = (frames * 1000 + rate - 1) / rate;  // a sound lasts at least as long as its samples
    return ms > INT32_MAX ? INT32_MAX : static_cast<int>(ms);
}

// RIFF/WAVE: duration from the data chunk, the block size and the rate of the fmt chunk.
bool WavDuration(const std::vector<uint8_t>& b, int& ms) {
    if (b.size() < 12 || std::memcmp(&b[0], "RIFF", 4) || std::memcmp(&b[8], "WAVE", 4))
        return false;
    uint32_t rate = 0, blockAlign = 0;
    bool haveFormat = false;
    // Walks the chunks in order. The fmt chunk must come before data, or the file is refused.
    for (size_t pos = 12; pos + 8 <= b.size();) {
        const uint8_t* chunk = &b[pos];
        const uint64_t size = Le32(chunk + 4);
        const uint64_t available = b.size() - pos - 8;
        if (!std::memcmp(chunk, "fmt ", 4)) {
            if (size < 16 || available < 16) return false;
            // Offsets inside the fmt body: the sample rate is at byte 4 and the block alignment
            // (bytes per frame over all channels) at byte 12.
            rate = Le32(chunk + 12);
            blockAlign = Le16(chunk + 20);
            haveFormat = true;
        } else if (!std::memcmp(chunk, "data", 4)) {
            if (!haveFormat || rate == 0 || blockAlign == 0) return false;
            const uint64_t bytes = size < available ? size : available;  // cut-off files play what they hold
            // For example, 176400 data bytes with a block size of 4 at 44100 Hz are 44100 frames,
            // which is 1000 ms.
            ms = Milliseconds(bytes / blockAlign, rate);
            return true;
        }
        // Chunk bodies are padded to an even length, so an odd size skips one extra byte.
        pos += 8 + size + (size & 1);
    }
    return false;
}

// Ogg Vorbis: the rate from the identification header, the length from the granule
// position (samples) of the stream's last page.
bool OggDuration(const std::vector<uint8_t>& b, int& ms) {
    uint32_t rate = 0, serial = 0;
    int64_t lastGranule = -1;
    size_t pos = 0;
    bool first = true;
    // Each page has a 27-byte header, a segment table of page[26] entries and a body as long as
    // their sum. A truncated page ends the walk with what was found so far.
    while (pos + 27 <= b.size() && !std::memcmp(&b[pos], "OggS", 4)) {
        const uint8_t* page = &b[pos];
        const int segments = page[26];
        if (pos + 27 + segments > b.size()) break;
        size_t body = 0;
        for (int i = 0; i < segments; i++) body += page[27 + i];
        const size_t bodyPos = pos + 27 + segments;
        if (bodyPos + body > b.size()) break;
        if (first) {
            const uint8_t* id = &b[bodyPos];
            // The first page must carry the Vorbis identification header, whose sample rate sits
            // at byte 12.
            if (body < 16 || id[0] != 1 || std::memcmp(id + 1, "vorbis", 6)) return false;
            rate = Le32(id + 12);
            serial = Le32(page + 14);
            first = false;
        } else if (Le32(page + 14) == serial) {
            const int64_t granule = static_cast<int64_t>(Le64(page + 6));
            if (granule >= 0) lastGranule = granule;
        }
        pos = bodyPos + body;
    }
    if (first || rate == 0 || lastGranule < 0) return false;
    ms = Milliseconds(static_cast<uint64_t>(lastGranule), rate);
    return true;
}

bool Playing(const HeadlessPlay& p) {
    // Computed in 64 bits, so a start far from the current tick can't overflow the subtraction.
    return !p.stopped && int64_t(TickMilliseconds()) - p.startMs < p.durationMs;
}

// The record of a live handle, or null for a null or stale one.
HeadlessPlay* Find(TChannel channel) {
    // A handle holds the slot's generation in the top 32 bits and the slot index plus one in the
    // low 32, so a handle of 0 is never issued. Slot 2 started as generation 5 gives (5 << 32) |
    // 3. Once that slot plays something else its generation changes, and the old handle finds
    // nothing.
    const uint32_t generation = static_cast<uint32_t>(channel >> 32);
    const uint64_t index = (channel & 0xFFFFFFFFu) - 1;
    // A low half of 0 wraps index to a huge value, which fails the size test.
    if (channel == NULL_CHANNEL || index >= audio.slots.size()) return nullptr;
    const Slot& slot = audio.slots[index];
    if (slot.generation == 0 || slot.generation != generation) return nullptr;
    return &audio.plays[slot.play];
}

}  // namespace

void HeadlessResetAudio() { audio = AudioState(); }

int SelectAudioDriver(const std::string& name) {
    audio.driver = name;
    return 1;
}

TSound LoadSound(const std::string& url, int flags) {
    std::vector<uint8_t> bytes;
    if (!ReadUrlBytes(url, bytes)) return nullptr;
    int ms = 0;
    if (!WavDuration(bytes, ms) && !OggDuration(bytes, ms)) return nullptr;
    auto* sound = new PlatformSound{url, ms};  // kept for the program's life
    // A later load of the same URL replaces the look-up entry; sounds loaded earlier stay valid.
    audio.soundsByUrl[url] = sound;
    return sound;
}

TChannel PlaySound(TSound sound, TChannel channel) {
    if (!sound) return NULL_CHANNEL;
    // Searches from slot 0 for a slot that was never used or whose play has ended or been stopped.
    // With every slot busy it returns the null channel and records nothing.
    for (size_t i = 0; i < audio.slots.size(); i++) {
        Slot& slot = audio.slots[i];
        if (slot.generation != 0 && Playing(audio.plays[slot.play])) continue;
        slot.generation = ++audio.lastGeneration;
        slot.play = audio.plays.size();
        HeadlessPlay play;
        play.channel = (static_cast<uint64_t>(slot.generation) << 32) | (i + 1);
        play.sound = sound;
        play.url = sound->url;
        play.slot = static_cast<int>(i);
        play.startMs = TickMilliseconds();
        play.durationMs = sound->durationMs;
        audio.plays.push_back(play);
        return play.channel;
    }
    return NULL_CHANNEL;
}

void StopChannel(TChannel channel) {
    if (HeadlessPlay* p = Find(channel)) p->stopped = true;
}

int IsChannelPlaying(TChannel channel) {
    const HeadlessPlay* p = Find(channel);
    return p && Playing(*p) ? 1 : 0;
}

void SetChannelVolume(TChannel channel, float volume) {
    if (HeadlessPlay* p = Find(channel)) p->volume = volume;
}

const std::vector<HeadlessPlay>& HeadlessPlays() { return audio.plays; }

TSound HeadlessSoundForUrl(const std::string& url) {
    auto it = audio.soundsByUrl.find(url);
    return it == audio.soundsByUrl.end() ? nullptr : it->second;
}

std::string HeadlessSoundUrl(TSound sound) { return sound ? sound->url : std::string(); }
int HeadlessSoundDuration(TSound sound) { return sound ? sound->durationMs : 0; }

// Plays still running are marked stopped first, because the slots that could find them are
// replaced by count fresh ones. A negative count leaves no slots.
void HeadlessSetAudioChannels(int count) {
    for (const Slot& slot : audio.slots)
        if (slot.generation != 0 && Playing(audio.plays[slot.play]))
            audio.plays[slot.play].stopped = true;
    audio.slots.assign(count > 0 ? count : 0, Slot());
}

std::string HeadlessAudioDriver() { return audio.driver; }
