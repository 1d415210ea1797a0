// The operations the game calls. Two implementations exist, chosen at link time:
// platform/sdl (the real program) and platform/headless (tests). The game includes
// this header only.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

// ---- Opaque platform objects -------------------------------------------------------------
struct PlatformImage;
struct PlatformFont;
struct PlatformSound;
struct PlatformStream;

typedef PlatformImage* TImage;     // null = no image
typedef PlatformFont* TImageFont;  // null = no font
typedef PlatformSound* TSound;     // null = no sound
typedef PlatformStream* TStream;   // null = no stream

// A channel handle carries a slot index and a generation, so a handle kept after its sound
// ended never reaches a later sound that reuses the slot. 0 is the null channel.
typedef uint64_t TChannel;
constexpr TChannel NULL_CHANNEL = 0;

// URL prefix that opens a registered embedded file: EMBEDDED_SCHEME + registered name.
#define EMBEDDED_SCHEME "embed::"

// ---- Application -----------------------------------------------------------------------------
extern std::string applicationTitle;      // window title, set before OpenGraphics
extern std::string applicationDirectory;  // program directory, '/' separators, no trailing '/'

// Entry point of the game, called by the platform's main() after it has made
// applicationDirectory the working directory.
void GameMain();

// ---- Window and frame ------------------------------------------------------------------------
// depth 0 opens a window; a colour depth opens a desktop-sized full screen. x, y -1 centre it.
int OpenGraphics(int width, int height, int depth, int hertz, int flags, int x, int y);
void Flip(int sync);
int AppTerminateRequested();  // 1 once per close request
int DesktopWidth(int display);
int DesktopHeight(int display);
int GraphicsWidth();
int GraphicsHeight();

// ---- Drawing state ---------------------------------------------------------------------------
void SetColor(int r, int g, int b);
void SetAlpha(float alpha);
void SetBlend(int mode);  // 3 = alpha blending
void SetClsColor(int r, int g, int b);
void Cls();
void SetVirtualResolution(float width, float height);
void SetViewport(int x, int y, int width, int height);  // clip rectangle, canvas units
void SetRotation(float degrees);                         // clockwise on screen
void SetImageHandle(TImage image, float x, float y);
void SetImageFont(TImageFont font);

// ---- Drawing ---------------------------------------------------------------------------------
void DrawRect(float x, float y, float width, float height);
void DrawImage(TImage image, float x, float y, int frame);  // nothing for a null image
void DrawImageRect(TImage image, float x, float y, float width, float height);  // frame 0
void DrawText(const std::string& text, float x, float y);  // current image font
int TextWidth(const std::string& text);

// ---- Images and fonts ------------------------------------------------------------------------
// Default flags (-1): masked (pure black transparent in pictures without alpha) and filtered.
TImage LoadImage(const std::string& url, int flags);
TImage LoadAnimImage(const std::string& url, int cellWidth, int cellHeight, int first, int count,
                     int flags);
int ImageWidth(TImage image);   // one frame
int ImageHeight(TImage image);  // one frame
TImageFont LoadImageFont(const std::string& url, int size, int style);

// ---- Input (Windows virtual-key codes) -----------------------------------------------------------
int KeyHitCount(int key);  // presses since this key was last queried, then 0
int IsKeyDown(int key);
int MouseX();  // window pixels
int MouseY();
int VirtualMouseX();  // canvas units
int VirtualMouseY();
int MouseHitCount(int button);  // 1 left, 2 right
int IsMouseDown(int button);
int MouseWheelPosition();  // running sum of notches

// ---- Time ------------------------------------------------------------------------------------
int TickMilliseconds();  // signed 32-bit ms since start, positive
void SleepMilliseconds(int ms);

// ---- Audio -----------------------------------------------------------------------------------
int SelectAudioDriver(const std::string& name);
TSound LoadSound(const std::string& url, int flags);  // null when missing or undecodable
TChannel PlaySound(TSound sound, TChannel channel = NULL_CHANNEL);  // a new channel each call
void StopChannel(TChannel channel);
int IsChannelPlaying(TChannel channel);
void SetChannelVolume(TChannel channel, float volume);  // 0..1

// ---- Files and streams -----------------------------------------------------------------------
int GetFileType(const std::string& path);  // 0 none, 1 file, 2 directory; embedded URLs give 0
int64_t GetFileSize(const std::string& path);
TStream OpenReadStream(const std::string& url);   // files and embedded URLs
TStream OpenWriteStream(const std::string& url);  // creates or truncates
std::string ReadStreamLine(TStream stream);        // bytes up to LF, CR dropped; "" at the end
int WriteStreamLine(TStream stream, const std::string& text);  // bytes, then CR LF; 0 on failure
int StreamEof(TStream stream);
int ReadStreamByte(TStream stream);  // 0..255, or -1 at the end
int WriteStreamByte(TStream stream, int value);  // 0 on failure
int CloseStream(TStream stream);                 // 0 when buffered data could not be written
int RenameFile(const std::string& from, const std::string& to);  // replaces 'to'; 1 on success
int DeleteFile(const std::string& path);                         // 1 on success

// ---- Embedded files --------------------------------------------------------------------------
int RegisterEmbeddedFile(const std::string& name, const void* data, int size);  // 0 if taken
int EmbeddedFileSize(const std::string& name);  // 0 when not registered

// ---- Strings and numbers ---------------------------------------------------------------------
std::string StringConcat(const std::string& a, const std::string& b);
std::string StringFromInt(int value);
int StringToInt(const std::string& text);  // never fails; saturates beyond 32 bits
std::vector<std::string> StringSplit(const std::string& text, const std::string& separator);
std::string Trim(const std::string& text);

// ---- Random ----------------------------------------------------------------------------------
int RandomInt(int minValue, int maxValue);  // closed range

// ---- Output and ending -----------------------------------------------------------------------
void PrintLine(const std::string& text);
[[noreturn]] void ThrowRuntimeException(const std::string& message);  // stderr, status -1
[[noreturn]] void ExitProgram();                                       // status 0
