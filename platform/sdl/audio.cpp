// Sounds through SDL2_mixer. Every sound, Ogg tracks included, is decoded whole into a chunk and
// played once on a channel of its own.
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/internal.h"
#include "platform/sdl/sdl_backend.h"

struct PlatformSound {
    Mix_Chunk* chunk = nullptr;
};

namespace {

constexpr int CHANNELS = 64;
bool audioTried = false;
bool audioOpen = false;
// Bumped on every play of a channel, so a handle kept from an earlier sound goes stale.
uint32_t generation[CHANNELS] = {};

// The mixer runs at the format of the game's own sounds, 22050 Hz mono, so a decoded sound is
// kept as it is instead of being resampled and doubled at load (four times the memory and
// most of the start-up). SDL converts the mixed stream when the device wants another format,
// which sounds the same. 512 samples keep the latency of 1024 at 44.1 kHz.
constexpr int MIXER_RATE = 22050;
constexpr int MIXER_CHANNELS = 1;
constexpr int MIXER_BUFFER = 512;

bool OpenMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudioDevice(MIXER_RATE, AUDIO_S16SYS, MIXER_CHANNELS, MIXER_BUFFER, nullptr, 0) == 0)
        return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

bool EnsureAudio() {
    if (audioTried) return audioOpen;
    audioTried = true;
    Mix_Init(MIX_INIT_OGG);
    audioOpen = OpenMixer();
    if (!audioOpen) {
        // No sound card: mix into the silent driver, so sounds still load, play and end in time
        // and the game behaves as it does with one.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        audioOpen = OpenMixer();
    }
    if (audioOpen) Mix_AllocateChannels(CHANNELS);
    return audioOpen;
}

TChannel Handle(int index) { return ((TChannel)generation[index] << 16) | (TChannel)(index + 1); }

// -1 for the null channel, a stale handle or no audio.
int ChannelIndex(TChannel channel) {
    if (!audioOpen || channel == NULL_CHANNEL) return -1;
    const int index = (int)(channel & 0xFFFF) - 1;
    if (index < 0 || index >= CHANNELS || Handle(index) != channel) return -1;
    return index;
}

}  // namespace

void ShutdownAudio() {
    if (audioOpen) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        audioOpen = false;
    }
    if (audioTried) Mix_Quit();
}

int SelectAudioDriver(const std::string& name) { return EnsureAudio() ? 1 : 0; }

TSound LoadSound(const std::string& url, int flags) {
    // An embedded file is decoded where it lies; a loose one is read first.
    std::vector<uint8_t> storage;
    UrlBytes bytes;
    if (!ViewUrlBytes(url, storage, bytes) || bytes.size == 0 || !EnsureAudio()) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data, (int)bytes.size);
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) return nullptr;
    return new PlatformSound{chunk};
}

TChannel PlaySound(TSound sound, TChannel channel) {
    if (!sound || !audioOpen) return NULL_CHANNEL;
    for (int i = 0; i < CHANNELS; i++) {
        if (Mix_Playing(i)) continue;
        Mix_Volume(i, MIX_MAX_VOLUME);  // before it starts, so no sample plays at an old volume
        if (Mix_PlayChannel(i, sound->chunk, 0) < 0) return NULL_CHANNEL;
        generation[i]++;
        return Handle(i);
    }
    return NULL_CHANNEL;
}

void StopChannel(TChannel channel) {
    int index = ChannelIndex(channel);
    if (index >= 0) Mix_HaltChannel(index);
}

int IsChannelPlaying(TChannel channel) {
    int index = ChannelIndex(channel);
    return index >= 0 && Mix_Playing(index) ? 1 : 0;
}

void SetChannelVolume(TChannel channel, float volume) {
    int index = ChannelIndex(channel);
    if (index < 0) return;
    float v = volume >= 0 ? std::min(volume, 1.0f) : 0.0f;  // NaN counts as 0
    Mix_Volume(index, (int)std::lround(v * MIX_MAX_VOLUME));
}
