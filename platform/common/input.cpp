/*
 * Keeps keyboard and mouse state that the platform's event handlers feed and the game reads. Each
 * key and button has a held flag and a count of presses since the count was last read; reading a
 * count resets it to zero. The wheel is a running total, and the pointer position is kept both in
 * window pixels and in canvas units.
 */
#include "platform/internal.h"

namespace {

constexpr int KEY_COUNT = 256;
constexpr int BUTTON_COUNT = 4;  // 1 left, 2 right, 3 middle; 0 unused

struct InputState {
    bool keyDown[KEY_COUNT];
    // Presses not yet taken by KeyHitCount, capped at INT32_MAX.
    int keyHits[KEY_COUNT];
    bool buttonDown[BUTTON_COUNT];
    int buttonHits[BUTTON_COUNT];
    // Sum of all notches since the last reset; reading it never clears it.
    int wheel;
    int windowX, windowY, canvasX, canvasY;
};

InputState input{};

bool ValidKey(int vk) { return vk >= 0 && vk < KEY_COUNT; }
bool ValidButton(int button) { return button >= 1 && button < BUTTON_COUNT; }

// Counts only an up-to-down change, so a repeated press event without a release in between
// can't count twice.
void Press(bool& down, int& hits) {
    if (!down && hits < INT32_MAX) hits++;
    down = true;
}

// Read-and-clear, so a second call in the same frame returns 0.
int TakeHits(int& hits) {
    int n = hits;
    hits = 0;
    return n;
}

}  // namespace

void InputKeyPressed(int vk) {
    if (ValidKey(vk)) Press(input.keyDown[vk], input.keyHits[vk]);
}

void InputKeyReleased(int vk) {
    if (ValidKey(vk)) input.keyDown[vk] = false;
}

void InputMousePressed(int button) {
    if (ValidButton(button)) Press(input.buttonDown[button], input.buttonHits[button]);
}

void InputMouseReleased(int button) {
    if (ValidButton(button)) input.buttonDown[button] = false;
}

void InputMouseWheel(int notches) { input.wheel += notches; }

void InputMouseMoved(int windowX, int windowY, int canvasX, int canvasY) {
    input.windowX = windowX;
    input.windowY = windowY;
    input.canvasX = canvasX;
    input.canvasY = canvasY;
}

// Clears the held flags only. Presses counted before stay pending until they are read.
void InputReleaseAll() {
    for (bool& d : input.keyDown) d = false;
    for (bool& d : input.buttonDown) d = false;
}

// Zeroes everything, including pending hits, the wheel and the pointer.
void ResetInputState() { input = InputState{}; }

int KeyHitCount(int key) { return ValidKey(key) ? TakeHits(input.keyHits[key]) : 0; }
int IsKeyDown(int key) { return ValidKey(key) && input.keyDown[key] ? 1 : 0; }
int MouseHitCount(int button) {
    return ValidButton(button) ? TakeHits(input.buttonHits[button]) : 0;
}
int IsMouseDown(int button) { return ValidButton(button) && input.buttonDown[button] ? 1 : 0; }
int MouseWheelPosition() { return input.wheel; }
int MouseX() { return input.windowX; }
int MouseY() { return input.windowY; }
int VirtualMouseX() { return input.canvasX; }
int VirtualMouseY() { return input.canvasY; }
