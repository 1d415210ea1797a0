// The SDL backend in a real window: what it draws (read back from the renderer), the frame pace,
// close requests, key codes and channel handles. Run by realwindow_test under its own X server;
// ends with status 0 when every check holds.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <SDL_image.h>
#include <SDL_mixer.h>

#include "platform/internal.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"

namespace {

int failures = 0;

void Check(bool ok, const std::string& what) {
    if (!ok) {
        std::printf("FAILED: %s\n", what.c_str());
        failures++;
    }
}

struct Rgb {
    int r, g, b;
};
const Rgb CLEAR = {12, 12, 20};

// The back buffer, in output pixels.
Rgb Pixel(int x, int y) {
    Uint8 p[4] = {};
    SDL_Rect rect = {x, y, 1, 1};
    SDL_RenderReadPixels(CanvasRenderer(), &rect, SDL_PIXELFORMAT_RGBA32, p, 4);
    return {p[0], p[1], p[2]};
}

void ExpectPixel(int x, int y, Rgb want, const std::string& what, int tolerance = 3) {
    Rgb got = Pixel(x, y);
    char detail[96];
    std::snprintf(detail, sizeof detail, " at (%d, %d): (%d, %d, %d), expected (%d, %d, %d)", x, y,
                  got.r, got.g, got.b, want.r, want.g, want.b);
    Check(std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
              std::abs(got.b - want.b) <= tolerance,
          what + detail);
}

// Embedded files must outlive the registry.
std::vector<std::vector<uint8_t>> keptFiles;

void Register(const std::string& name, std::vector<uint8_t> bytes) {
    keptFiles.push_back(std::move(bytes));
    RegisterEmbeddedFile(name, keptFiles.back().data(), (int)keptFiles.back().size());
}

void RegisterPng(const std::string& name, SDL_Surface* surface) {
    std::vector<uint8_t> bytes(1 << 16);
    SDL_RWops* rw = SDL_RWFromMem(bytes.data(), (int)bytes.size());
    IMG_SavePNG_RW(surface, rw, 0);
    bytes.resize((size_t)SDL_RWtell(rw));
    SDL_RWclose(rw);
    SDL_FreeSurface(surface);
    Register(name, std::move(bytes));
}

// Cell k of the 4 x 2 sheet: colour (30k, 255 - 30k, 100) with a black 4 x 4 corner.
Rgb CellColour(int k) { return {30 * k, 255 - 30 * k, 100}; }

void RegisterPictures() {
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 24, SDL_PIXELFORMAT_RGB24);
    for (int k = 0; k < 8; k++) {
        SDL_Rect cell = {(k % 4) * 16, (k / 4) * 16, 16, 16};
        Rgb c = CellColour(k);
        SDL_FillRect(sheet, &cell, SDL_MapRGB(sheet->format, c.r, c.g, c.b));
        SDL_Rect corner = {cell.x, cell.y, 4, 4};
        SDL_FillRect(sheet, &corner, SDL_MapRGB(sheet->format, 0, 0, 0));
    }
    RegisterPng("sheet.png", sheet);
    SDL_Surface* opaqueBlack = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(opaqueBlack, nullptr, SDL_MapRGBA(opaqueBlack->format, 0, 0, 0, 255));
    RegisterPng("black_alpha.png", opaqueBlack);
    std::string junk = "not a picture";
    Register("junk.png", std::vector<uint8_t>(junk.begin(), junk.end()));
}

// 0.3 s of 22050 Hz mono 16-bit tone.
void RegisterSound() {
    std::vector<uint8_t> w;
    auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; i++) w.push_back((uint8_t)(v >> (8 * i)));
    };
    auto tag = [&](const char* t) { w.insert(w.end(), t, t + 4); };
    const int samples = 22050 * 3 / 10;
    tag("RIFF"), put(36 + samples * 2, 4), tag("WAVE"), tag("fmt "), put(16, 4), put(1, 2),
        put(1, 2), put(22050, 4), put(44100, 4), put(2, 2), put(16, 2), tag("data"),
        put(samples * 2, 4);
    for (int i = 0; i < samples; i++) put((uint16_t)(int16_t)(3000 * std::sin(i * 0.1)), 2);
    Register("tone.wav", std::move(w));
}

void Redraw() {
    SetViewport(0, 0, 1366, 768);
    SetRotation(0);
    SetAlpha(1);
    Cls();
}

void ImageChecks() {
    TImage anim = LoadAnimImage("embed::sheet.png", 16, 16, 1, 6, -1);
    Check(anim && ImageWidth(anim) == 16 && ImageHeight(anim) == 16, "animation frame size");
    Check(!LoadAnimImage("embed::sheet.png", 16, 16, 3, 6, -1), "frames past the sheet give null");
    Check(!LoadImage("embed::absent.png", -1), "missing picture gives null");
    Check(!LoadImage("embed::junk.png", -1), "undecodable picture gives null");
    TImage whole = LoadImage("embed::sheet.png", -1);
    Check(whole && ImageWidth(whole) == 64 && ImageHeight(whole) == 32, "whole picture size");
    if (!anim || !whole) return;

    Redraw();
    SetColor(255, 255, 255);
    // Frame k is cell first + k, counted row by row.
    const struct { int frame, cell; } frames[] = {{0, 1}, {2, 3}, {3, 4}, {5, 6}};
    for (auto f : frames) {
        DrawImage(anim, 100 + 40 * f.frame, 100, f.frame);
        ExpectPixel(100 + 40 * f.frame + 10, 110, CellColour(f.cell),
                    "frame " + std::to_string(f.frame));
    }
    ExpectPixel(101, 101, CLEAR, "black of a picture without alpha is transparent");
    DrawImage(anim, 400, 100, 6);
    DrawImage(anim, 400, 100, -1);
    DrawImage(nullptr, 400, 100, 0);
    ExpectPixel(410, 110, CLEAR, "a missing frame or image draws nothing");
    TImage black = LoadImage("embed::black_alpha.png", -1);
    DrawImage(black, 500, 100, 0);
    ExpectPixel(504, 104, {0, 0, 0}, "black of a picture with alpha stays");

    SetColor(255, 0, 0);
    DrawImage(anim, 600, 100, 2);
    ExpectPixel(610, 110, {90, 0, 0}, "the colour tints pictures");
    SetColor(255, 255, 255);

    // Handle at the centre, a quarter turn clockwise: the black corner moves to the top right.
    SetImageHandle(anim, 8, 8);
    SetRotation(90);
    DrawImage(anim, 708, 108, 2);
    SetRotation(0);
    SetImageHandle(anim, 0, 0);
    ExpectPixel(714, 102, CLEAR, "rotated black corner at the top right");
    ExpectPixel(702, 102, CellColour(3), "top left after a clockwise quarter turn");

    // Stretched eight times, the edge of a cell must not pick up its neighbours.
    DrawImageRect(anim, 100, 300, 128, 128);
    ExpectPixel(227, 364, CellColour(1), "right edge of a stretched cell", 4);
    ExpectPixel(190, 427, CellColour(1), "bottom edge of a stretched cell", 4);
}

void RectChecks() {
    Redraw();
    SetColor(255, 0, 0);
    DrawRect(0, 0, 100, 100);
    SetColor(0, 0, 255);
    SetAlpha(0.5);
    DrawRect(0, 0, 50, 50);
    SetAlpha(1);
    ExpectPixel(75, 75, {255, 0, 0}, "filled rectangle");
    ExpectPixel(25, 25, {128, 0, 127}, "alpha blending");
    ExpectPixel(150, 50, CLEAR, "outside the rectangle");

    SetColor(0, 255, 0);
    SetViewport(200, 0, 50, 50);
    DrawRect(150, 0, 200, 200);
    ExpectPixel(225, 25, {0, 255, 0}, "inside the viewport");
    ExpectPixel(260, 25, CLEAR, "right of the viewport");
    ExpectPixel(225, 60, CLEAR, "below the viewport");
    SetViewport(0, 300, 0, 50);
    DrawRect(0, 300, 50, 50);
    ExpectPixel(25, 325, CLEAR, "an empty viewport hides everything");

    SetViewport(0, 0, 1366, 768);
    SetRotation(90);  // about the corner (400, 100): the bar now hangs down, left of x 400
    DrawRect(400, 100, 100, 10);
    SetRotation(0);
    ExpectPixel(395, 150, {0, 255, 0}, "rotated rectangle");
    ExpectPixel(450, 105, CLEAR, "where the unrotated rectangle would be");
}

void TextChecks() {
    std::ifstream in(PILVO_FONT, std::ios::binary);
    Register("font.ttf", std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}));
    TImageFont font = LoadImageFont("embed::font.ttf", 30, 4);
    Check(font != nullptr, "font loads");
    Check(!LoadImageFont("embed::junk.png", 30, 4), "a font that isn't one gives null");
    SetImageFont(font);
    Check(TextWidth("+50") > 20 && TextWidth("+50") < 90, "width of \"+50\" at 30 px");
    Check(TextWidth("+500") > TextWidth("+50"), "longer text is wider");
    Redraw();
    SetColor(255, 255, 0);
    DrawText("MMMM", 300, 600);
    int yellow = 0;
    for (int x = 300; x < 400; x++) {
        Rgb c = Pixel(x, 615);
        yellow += c.r > 200 && c.g > 200 && c.b < 60;
    }
    Check(yellow > 10, "text drawn in the current colour");
    SetImageFont(nullptr);
    Check(TextWidth("abc") == 0, "no font, no width");
    SetColor(255, 255, 255);
}

// A 683 x 384 window still shows the whole 1366 x 768 canvas, squeezed, and the textures made
// before the window changed keep working.
void StretchChecks() {
    TImage anim = LoadAnimImage("embed::sheet.png", 16, 16, 0, 8, -1);
    Redraw();
    DrawImage(anim, 600, 100, 3);  // makes its texture before the change
    OpenGraphics(683, 384, 0, 60, 0, -1, -1);
    for (int i = 0; i < 5; i++) Flip(0);
    Redraw();
    SetColor(255, 0, 0);
    DrawRect(0, 0, 1366, 768);
    ExpectPixel(0, 0, {255, 0, 0}, "squeezed canvas, top left");
    ExpectPixel(682, 383, {255, 0, 0}, "squeezed canvas, bottom right");
    Redraw();
    SetViewport(683, 384, 683, 384);  // canvas units: the bottom right quarter
    DrawRect(0, 0, 1366, 768);
    ExpectPixel(300, 150, CLEAR, "viewport in canvas units, outside");
    ExpectPixel(400, 250, {255, 0, 0}, "viewport in canvas units, inside");
    OpenGraphics(1366, 768, 0, 60, 0, -1, -1);
    for (int i = 0; i < 5; i++) Flip(0);
    Redraw();
    SetColor(255, 255, 255);
    DrawImage(anim, 600, 100, 3);
    ExpectPixel(610, 110, CellColour(3), "a texture made before the window changed");
}

// The renderer can lose every texture (a device reset); each picture comes back from where it
// was loaded, a loose file's even after the file is gone, and draws in the state asked for then.
void RebuildChecks() {
    TImage anim = LoadAnimImage("embed::sheet.png", 16, 16, 0, 8, -1);
    SDL_Surface* loose = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(loose, nullptr, SDL_MapRGBA(loose->format, 40, 80, 200, 255));
    IMG_SavePNG(loose, "loose.png");
    SDL_FreeSurface(loose);
    TImage looseImage = LoadImage("loose.png", -1);
    std::remove("loose.png");
    Check(looseImage != nullptr, "a loose picture loads");
    TImageFont font = LoadImageFont("embed::font.ttf", 30, 4);
    SetImageFont(font);
    Redraw();
    SetColor(255, 0, 0);
    DrawImage(anim, 100, 100, 2);  // the texture's colour is now red
    DrawText("MMMM", 300, 100);
    DropTextures();
    Redraw();
    SetColor(255, 0, 0);
    SetAlpha(0.5f);
    DrawImage(anim, 100, 100, 2);  // a new texture: red and half alpha must be given again
    SetAlpha(1);
    DrawImage(anim, 200, 100, 5);
    DrawText("MMMM", 300, 100);
    DrawImage(anim, 100, 200, 2);  // the same texture again, now opaque
    SetColor(255, 255, 255);
    SetAlpha(0.5f);
    SetBlend(0);  // no blending: alpha is ignored
    DrawImage(anim, 100, 300, 2);
    SetBlend(3);
    SetAlpha(1);
    DrawImage(looseImage, 500, 100, 0);
    DrawImageRect(anim, 600, 100, 32, 32);
    ExpectPixel(110, 110, {(CellColour(2).r + CLEAR.r) / 2, CLEAR.g / 2, CLEAR.b / 2},
                "rebuilt frame, tinted red at half alpha", 4);
    ExpectPixel(210, 110, {CellColour(5).r, 0, 0}, "another frame of the rebuilt picture, red");
    ExpectPixel(110, 210, {CellColour(2).r, 0, 0}, "the same frame again at full alpha");
    ExpectPixel(110, 310, CellColour(2), "the same frame again in white, unblended");
    ExpectPixel(504, 104, {40, 80, 200}, "a loose picture rebuilt after its file was removed");
    ExpectPixel(620, 120, CellColour(0), "the first frame stretched, in white again");
    int red = 0;
    for (int x = 300; x < 400; x++) {
        Rgb c = Pixel(x, 115);
        red += c.r > 200 && c.g < 60 && c.b < 60;
    }
    Check(red > 10, "text drawn again after the textures were lost");
    SetImageFont(nullptr);
}

void PaceChecks() {
    // Counted from before the first flip, which starts the pace: how long its present takes
    // (much, on a busy machine) is not the pacing's to make up.
    const int start = TickMilliseconds();
    Flip(1);
    for (int i = 0; i < 120; i++) Flip(1);
    const int elapsed = TickMilliseconds() - start;
    std::printf("120 frames took %d ms\n", elapsed);
    Check(elapsed >= 1960, "no more than 60 frames a second");
    Check(elapsed < 10000, "frames are held, not stalled");  // loose: a busy machine draws slowly
}

void PushEvent(SDL_Event e) { SDL_PushEvent(&e); }

SDL_Event KeyDown(SDL_Scancode scancode, SDL_Keycode sym, int repeat = 0) {
    SDL_Event e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = sym;
    e.key.repeat = (Uint8)repeat;
    return e;
}

void EventChecks() {
    Check(AppTerminateRequested() == 0, "no close request yet");
    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    PushEvent(quit);
    Flip(0);  // pumps the request; it must still reach the next question
    Check(AppTerminateRequested() == 1, "close request reported");
    Check(AppTerminateRequested() == 0, "close request reported once");

    // Keypad 2 with NumLock off arrives as a cursor key; it is still 98.
    const struct {
        SDL_Scancode scancode;
        SDL_Keycode sym;
        int vk;
    } keys[] = {
        {SDL_SCANCODE_KP_2, SDLK_DOWN, 98},
        {SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, 107},
        {SDL_SCANCODE_EQUALS, SDLK_EQUALS, 187},
        {SDL_SCANCODE_RIGHTBRACKET, SDLK_PLUS, 187},
        {SDL_SCANCODE_A, SDLK_a, 65},
        {SDL_SCANCODE_1, SDLK_1, 49},
        {SDL_SCANCODE_F11, SDLK_F11, 122},
        {SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, 161},
        {SDL_SCANCODE_END, SDLK_END, 35},
        {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 27},
    };
    for (auto k : keys) {
        KeyHitCount(k.vk);
        PushEvent(KeyDown(k.scancode, k.sym));
        PushEvent(KeyDown(k.scancode, k.sym, 1));  // auto-repeat
        AppTerminateRequested();
        const std::string name = "key " + std::to_string(k.vk);
        Check(KeyHitCount(k.vk) == 1, name + " counts one press");
        Check(IsKeyDown(k.vk) == 1, name + " is down");
        SDL_Event up = KeyDown(k.scancode, k.sym);
        up.type = SDL_KEYUP;
        PushEvent(up);
        AppTerminateRequested();
        Check(IsKeyDown(k.vk) == 0, name + " is released");
    }
    Check(KeyHitCount(40) == 0, "keypad 2 is not the down arrow");
}

void AudioChecks() {
    Check(SelectAudioDriver("FreeAudio") == 1, "audio opens (the silent driver at worst)");
    TSound tone = LoadSound("embed::tone.wav", 0);
    Check(tone != nullptr, "sound loads");
    // Every sound of the game is 22050 Hz mono: mixing at that format keeps them as they are
    // decoded, where any other would store each one resampled (up to four times the memory).
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Check(Mix_QuerySpec(&rate, &format, &channels) == 1 && rate == 22050 && channels == 1 &&
              format == AUDIO_S16SYS,
          "the mixer runs at the sounds' own format");
    Check(!LoadSound("embed::junk.png", 0) && !LoadSound("embed::absent.wav", 0),
          "missing or undecodable sound gives null");
    if (!tone) return;
    TChannel first = PlaySound(tone);
    TChannel second = PlaySound(tone);
    Check(first != NULL_CHANNEL && second != NULL_CHANNEL && first != second, "a channel per play");
    Check(IsChannelPlaying(first) == 1, "playing after PlaySound");
    SetChannelVolume(first, 0.25f);
    StopChannel(first);
    Check(IsChannelPlaying(first) == 0, "stopped");
    TChannel reused = PlaySound(tone);  // takes the slot that first had
    Check((reused & 0xFFFF) == (first & 0xFFFF) && reused != first, "slot reused, new handle");
    StopChannel(first);
    SetChannelVolume(first, 0);
    Check(IsChannelPlaying(reused) == 1, "a stale handle leaves the new sound alone");
    Check(IsChannelPlaying(first) == 0, "a stale handle is not playing");
    Check(IsChannelPlaying(NULL_CHANNEL) == 0, "the null channel is not playing");
    StopChannel(NULL_CHANNEL);
    SleepMilliseconds(600);
    Check(IsChannelPlaying(reused) == 0 && IsChannelPlaying(second) == 0, "sounds end, no loop");
    int started = 0;
    for (int i = 0; i < 80; i++) started += PlaySound(tone) != NULL_CHANNEL;
    Check(started >= 32 && started < 80, "many channels, then the null channel when all are busy");
}

}  // namespace

void GameMain() {
    Check(TickMilliseconds() >= 1, "the clock is positive from the start");
    applicationTitle = "backend test";
    OpenGraphics(1366, 768, 0, 60, 0, -1, -1);
    SetVirtualResolution(1366, 768);
    SetBlend(3);
    SetClsColor(CLEAR.r, CLEAR.g, CLEAR.b);
    RegisterPictures();
    RegisterSound();
    ImageChecks();
    RectChecks();
    TextChecks();
    StretchChecks();
    PaceChecks();
    RebuildChecks();
    EventChecks();
    AudioChecks();
    std::printf("%d checks failed\n", failures);
    if (failures) ThrowRuntimeException("backend checks failed");
    ExitProgram();
}
