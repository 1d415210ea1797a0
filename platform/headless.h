// Test hooks of the headless backend: no window and no sound card. Every draw call is
// recorded with the state it was made in, input and the clock are scripted, and channels
// are modelled from the durations of the loaded sounds.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/platform.h"

// ---- Reset -----------------------------------------------------------------------------------
// Puts the whole platform back as at program start: registry emptied, draws, input, clock,
// channels, window and drawing state cleared, write-failure hook off, random seed fixed,
// applicationTitle empty. Decoded pictures stay cached (by content), and images, fonts and
// sounds loaded before stay valid objects, but the Headless*ForUrl look-ups forget them.
// applicationDirectory and the working directory are left alone (see HeadlessTempDir).
void HeadlessReset();

// A fresh temporary directory made the working directory and applicationDirectory for the
// object's lifetime; the previous ones come back and the directory is removed afterwards.
class HeadlessTempDir {
public:
    HeadlessTempDir();
    ~HeadlessTempDir();
    HeadlessTempDir(const HeadlessTempDir&) = delete;
    HeadlessTempDir& operator=(const HeadlessTempDir&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    std::string previousDirectory_;
    std::string previousApplicationDirectory_;
};

// ---- Ending ----------------------------------------------------------------------------------
// ThrowRuntimeException throws this instead of ending the process; what() is the message.
struct HeadlessRuntimeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// ExitProgram throws this instead of ending the process.
struct HeadlessExit : std::exception {
    const char* what() const noexcept override { return "ExitProgram"; }
};

// ---- Frames and draw records -----------------------------------------------------------------
enum class HeadlessDrawKind { Cls, Rect, Image, ImageRect, Text };

struct HeadlessDraw {
    HeadlessDrawKind kind = HeadlessDrawKind::Rect;
    TImage image = nullptr;  // Image, ImageRect
    int frame = 0;           // Image (ImageRect draws frame 0)
    // Image: the frame's size; Text: TextWidth and the font's line height.
    float x = 0, y = 0, w = 0, h = 0;
    std::string text;
    int r = 0, g = 0, b = 0;  // the drawing colour; for Cls the clear colour
    float alpha = 1;
    int blend = 0;
    float rotation = 0;
    int viewX = 0, viewY = 0, viewW = 0, viewH = 0;
    float handleX = 0, handleY = 0;  // the drawn image's handle
    TImageFont font = nullptr;       // the current font, for every kind
};

// A null image or font, or a frame out of range, draws nothing and leaves no record.
const std::vector<HeadlessDraw>& HeadlessDraws();      // since the last Flip
const std::vector<HeadlessDraw>& HeadlessLastFrame();  // between the last two Flips
void HeadlessClearDraws();                             // the current list only
int HeadlessFlipCount();
int HeadlessLastFlipSync();
// Called at the end of every Flip (after the frame is stored and the clock stepped): the
// place to script input frame by frame while GameMain runs its loop.
void HeadlessSetFlipHook(std::function<void()> hook);

// ---- Window ----------------------------------------------------------------------------------
struct HeadlessGraphicsCall {
    int width = 0, height = 0, depth = 0, hertz = 0, flags = 0, x = 0, y = 0;
};
constexpr int HEADLESS_DESKTOP_WIDTH = 1920;
constexpr int HEADLESS_DESKTOP_HEIGHT = 1080;
int HeadlessOpenGraphicsCount();
HeadlessGraphicsCall HeadlessLastOpenGraphics();
float HeadlessVirtualWidth();  // 0 until SetVirtualResolution
float HeadlessVirtualHeight();
// AppTerminateRequested reports 1 once for each call.
void HeadlessRequestClose();

// ---- Clock -----------------------------------------------------------------------------------
// TickMilliseconds starts at 1000; SleepMilliseconds advances it; Flip advances it by the
// frame step, 0 unless set.
void HeadlessSetTime(int ms);
void HeadlessAdvanceTime(int ms);
void HeadlessSetFrameStep(int ms);

// ---- Input -----------------------------------------------------------------------------------
void HeadlessPressKey(int vk);                 // press and release: one hit
void HeadlessSetKeyDown(int vk, bool down);    // going down counts as a hit
void HeadlessClickMouse(int button);           // press and release: one hit
void HeadlessSetMouseDown(int button, bool down);
// Window pixels follow from the canvas position through the open graphics and the virtual
// resolution (the same numbers in the 1366x768 window).
void HeadlessSetMouse(int canvasX, int canvasY);
void HeadlessWheel(int notches);

// ---- Images and fonts ------------------------------------------------------------------------
struct HeadlessPixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};
TImage HeadlessImageForUrl(const std::string& url);  // the last image loaded from it, or null
std::string HeadlessImageUrl(TImage image);
int HeadlessImageFrameCount(TImage image);
// A pixel of one frame, after masking; all zero outside the frame.
HeadlessPixel HeadlessImagePixel(TImage image, int frame, int x, int y);
std::string HeadlessFontUrl(TImageFont font);
int HeadlessFontSize(TImageFont font);

// ---- Audio -----------------------------------------------------------------------------------
// One record per PlaySound that got a channel, in order; kept up to date by StopChannel and
// SetChannelVolume on that channel. Playing: not stopped and the clock before the end.
struct HeadlessPlay {
    TChannel channel = NULL_CHANNEL;
    TSound sound = nullptr;
    std::string url;
    int slot = 0;
    int startMs = 0;
    int durationMs = 0;
    float volume = 1;
    bool stopped = false;
};
const std::vector<HeadlessPlay>& HeadlessPlays();
TSound HeadlessSoundForUrl(const std::string& url);  // the last sound loaded from it, or null
std::string HeadlessSoundUrl(TSound sound);
int HeadlessSoundDuration(TSound sound);  // ms
// Mixer channels (32 at reset). Changing the count stops every channel; when all are busy
// PlaySound gives the null channel.
void HeadlessSetAudioChannels(int count);
std::string HeadlessAudioDriver();  // the last name given to SelectAudioDriver
