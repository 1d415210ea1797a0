// Pieces shared by both backends; never included by the game.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

// ---- Embedded registry (platform/common/registry.cpp) ----
struct EmbeddedEntry {
    std::string name;
    const uint8_t* data;
    int size;
};
const EmbeddedEntry* FindEmbeddedFile(const std::string& name);
// Splits EMBEDDED_SCHEME + name; false for anything else.
bool ParseEmbeddedUrl(const std::string& url, std::string* name);
void ClearEmbeddedRegistry();  // tests

// Whole contents of a file path or embedded URL; false when it can't be read.
bool ReadUrlBytes(const std::string& url, std::vector<uint8_t>& out);

// The bytes behind a file path or embedded URL without copying an embedded file: an embedded
// one is viewed where it lies (embedded set), a loose one is read into storage. False when
// there is nothing to read; size may be 0.
struct UrlBytes {
    const uint8_t* data = nullptr;
    size_t size = 0;
    bool embedded = false;
};
bool ViewUrlBytes(const std::string& url, std::vector<uint8_t>& storage, UrlBytes& out);

// ---- Pictures (platform/common/picture.cpp) ----
// RGBA8, rows top to bottom. Pictures without an alpha channel get pure black keyed out.
struct DecodedPicture {
    int width = 0;
    int height = 0;
    bool hadAlpha = false;
    std::vector<uint8_t> rgba;
};
bool DecodePicture(const std::vector<uint8_t>& bytes, DecodedPicture& out);
bool DecodePicture(const uint8_t* bytes, size_t size, DecodedPicture& out);

// ---- Streams (platform/common/files.cpp) ----
// Test hook: after this many more bytes written to any write stream, writes fail (-1: never).
void SetWriteFailureAfter(int64_t bytes);

// ---- Random (platform/common/random.cpp) ----
void SeedRandom(uint32_t seed);

// ---- Input state (platform/common/input.cpp) ----
// Backends feed events here; KeyHitCount, IsKeyDown, MouseHitCount, IsMouseDown,
// MouseWheelPosition, MouseX/Y and VirtualMouseX/Y are answered from this state.
// Keys are Windows virtual-key codes 0..255; auto-repeat must not be fed as a press.
void InputKeyPressed(int vk);
void InputKeyReleased(int vk);
void InputMousePressed(int button);  // 1 left, 2 right, 3 middle
void InputMouseReleased(int button);
void InputMouseWheel(int notches);  // positive = away from the user
void InputMouseMoved(int windowX, int windowY, int canvasX, int canvasY);
void InputReleaseAll();  // focus lost: nothing stays held
void ResetInputState();  // tests
