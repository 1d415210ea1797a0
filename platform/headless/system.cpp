/*
 * Headless backend for time, close requests, program ending, input injection and a scratch working
 * directory, with all state held in file-level counters. The clock only moves when a test sets or
 * advances it or the game sleeps. HeadlessReset puts the registry, input, graphics, audio,
 * write-failure hook, random seed, clock, frame step, close count and title back to their starting
 * values. Input helpers feed the shared input state that the game's queries read.
 */
#include <unistd.h>

#include <filesystem>

#include "platform/headless.h"
#include "platform/headless/headless_internal.h"
#include "platform/internal.h"

namespace {

constexpr int START_TIME = 1000;
constexpr uint32_t FIXED_SEED = 0x5EED;

int clockMs = START_TIME;
int frameStep = 0;
int closeRequests = 0;

}  // namespace

int HeadlessFrameStep() { return frameStep; }

void HeadlessReset() {
    ClearEmbeddedRegistry();
    ResetInputState();
    HeadlessResetGraphics();
    HeadlessResetAudio();
    SetWriteFailureAfter(-1);
    // A fixed seed makes every test see the same random sequence.
    SeedRandom(FIXED_SEED);
    clockMs = START_TIME;
    frameStep = 0;
    closeRequests = 0;
    applicationTitle.clear();
}

// ---- Time ----

int TickMilliseconds() { return clockMs; }

// Sleeping never blocks; it only moves the clock, and zero or negative times leave it unchanged.
void SleepMilliseconds(int ms) {
    if (ms > 0) HeadlessAdvanceTime(ms);
}

void HeadlessSetTime(int ms) { clockMs = ms; }
void HeadlessAdvanceTime(int ms) { clockMs += ms; }
void HeadlessSetFrameStep(int ms) { frameStep = ms; }

// ---- Close request and ending ----

int AppTerminateRequested() {
    // Each request answers 1 exactly once: two requests give 1, 1, then 0.
    if (closeRequests == 0) return 0;
    closeRequests--;
    return 1;
}

void HeadlessRequestClose() { closeRequests++; }

// Throwing lets a test catch the error instead of the process ending.
void ThrowRuntimeException(const std::string& message) { throw HeadlessRuntimeError(message); }

void ExitProgram() { throw HeadlessExit(); }

// ---- Input ----

void HeadlessPressKey(int vk) {
    // Press then release: the hit is counted but the key is not left held.
    InputKeyPressed(vk);
    InputKeyReleased(vk);
}

void HeadlessSetKeyDown(int vk, bool down) {
    if (down) InputKeyPressed(vk);
    else InputKeyReleased(vk);
}

void HeadlessClickMouse(int button) {
    InputMousePressed(button);
    InputMouseReleased(button);
}

void HeadlessSetMouseDown(int button, bool down) {
    if (down) InputMousePressed(button);
    else InputMouseReleased(button);
}

void HeadlessSetMouse(int canvasX, int canvasY) {
    int windowX = canvasX, windowY = canvasY;
    const float vw = HeadlessVirtualWidth(), vh = HeadlessVirtualHeight();
    // Without both sizes window pixels equal canvas units; with them, canvas 400 at virtual 800 in
    // a 1600 window gives 800.
    if (vw > 0 && vh > 0 && GraphicsWidth() > 0 && GraphicsHeight() > 0) {
        windowX = static_cast<int>(canvasX * GraphicsWidth() / vw);
        windowY = static_cast<int>(canvasY * GraphicsHeight() / vh);
    }
    InputMouseMoved(windowX, windowY, canvasX, canvasY);
}

void HeadlessWheel(int notches) { InputMouseWheel(notches); }

// ---- Temporary directory ----

HeadlessTempDir::HeadlessTempDir() {
    namespace fs = std::filesystem;
    previousDirectory_ = fs::current_path().string();
    previousApplicationDirectory_ = applicationDirectory;
    std::string pattern = (fs::temp_directory_path() / "pilvo-test-XXXXXX").string();
    // mkdtemp creates the directory and writes its name over the X's in place.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    fs::current_path(path_);
    applicationDirectory = path_;
}

HeadlessTempDir::~HeadlessTempDir() {
    // The error_code overloads keep the destructor from throwing, and leaving the directory comes
    // before deleting it.
    std::error_code ignored;
    std::filesystem::current_path(previousDirectory_, ignored);
    std::filesystem::remove_all(path_, ignored);
    applicationDirectory = previousApplicationDirectory_;
}
