/*
 * Encodes small PNGs with SDL_image and registers them as embedded files to test the headless
 * graphics layer. It checks image and animation-sheet loading and that each draw is recorded with
 * the render state current at the call. Flip must end the frame and advance the clock, fonts must
 * load and measure text, and exceptions, exit and close requests must be observable. The fixture
 * resets the platform and opens a 1366 × 768 canvas before each test. The PlatformHeadless tests
 * have no fixture and call HeadlessReset themselves.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <tuple>

#include "game/embedded_assets.h"
#include "platform/headless.h"
#include "platform/internal.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A PNG of the given pixels (RGBA quadruples, rows top to bottom); with withAlpha false the
// file has no alpha channel at all.
Bytes MakePng(int w, int h, const std::vector<uint32_t>& rgba, bool withAlpha) {
    // RGB24 has 3 bytes per pixel, so the alpha byte is written only with withAlpha.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(
        0, w, h, 32, withAlpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            uint32_t p = rgba[y * w + x];
            uint8_t* dst = static_cast<uint8_t*>(s->pixels) + y * s->pitch +
                           x * s->format->BytesPerPixel;
            // Red sits in the top byte of each packed value, so shifting by 24 then truncating to
            // a byte yields red.
            dst[0] = p >> 24, dst[1] = p >> 16, dst[2] = p >> 8;
            if (withAlpha) dst[3] = p;
        }
    Bytes out(64 * 1024);
    SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
    EXPECT_EQ(IMG_SavePNG_RW(s, rw, 0), 0) << IMG_GetError();
    // SDL_RWtell after saving gives the encoded length, and the buffer is trimmed to it.
    out.resize(static_cast<size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return out;
}

// PNG colour type: 2 RGB, 6 RGBA.
int PngColourType(const Bytes& png) { return png.size() > 25 ? png[25] : -1; }

class PlatformGraphics : public ::testing::Test {
protected:
    void SetUp() override {
        HeadlessReset();
        OpenGraphics(1366, 768, 0, 60, 0, -1, -1);
        SetVirtualResolution(1366, 768);
    }

    // Returns the embedded URL, ready for LoadImage or LoadAnimImage.
    std::string Register(const std::string& name, Bytes bytes) {
        stored.push_back(std::move(bytes));
        RegisterEmbeddedFile(name, stored.back().data(), static_cast<int>(stored.back().size()));
        return EMBEDDED_SCHEME + name;
    }

    // A deque, so earlier buffers stay in place while their pointers are registered.
    std::deque<Bytes> stored;
    HeadlessTempDir dir;
};

// Packed as RGBA with alpha in the low byte.
constexpr uint32_t BLACK = 0x000000FF, RED = 0xFF0000FF;

std::tuple<int, int, int> Colour(const HeadlessDraw& d) { return {d.r, d.g, d.b}; }
std::tuple<int, int, int, int> Viewport(const HeadlessDraw& d) {
    return {d.viewX, d.viewY, d.viewW, d.viewH};
}

}  // namespace

TEST_F(PlatformGraphics, BlackIsTransparentOnlyWithoutAlpha) {
    const Bytes rgb = MakePng(2, 1, {BLACK, RED}, false);
    const Bytes rgba = MakePng(2, 1, {BLACK, RED}, true);
    // PNG byte 25 is the IHDR colour type, which confirms the two files really differ in having an
    // alpha channel.
    ASSERT_EQ(PngColourType(rgb), 2);
    ASSERT_EQ(PngColourType(rgba), 6);
    const struct {
        const char* name;
        const Bytes& bytes;
        uint8_t blackAlpha;
    } cases[] = {{"rgb.png", rgb, 0}, {"rgba.png", rgba, 255}};
    for (const auto& c : cases) {
        TImage image = LoadImage(Register(c.name, c.bytes), -1);
        ASSERT_NE(image, nullptr) << c.name;
        EXPECT_EQ(ImageWidth(image), 2);
        EXPECT_EQ(ImageHeight(image), 1);
        // Without an alpha channel, black loads as transparent; with one, black keeps the file's
        // alpha of 255.
        EXPECT_EQ(HeadlessImagePixel(image, 0, 0, 0).a, c.blackAlpha) << c.name;
        HeadlessPixel red = HeadlessImagePixel(image, 0, 1, 0);
        EXPECT_EQ(red.r, 255) << c.name;
        EXPECT_EQ(red.a, 255) << c.name;
    }
}

TEST_F(PlatformGraphics, AnimationFramesAreCutRowByRow) {
    // A 3 x 2 sheet of 1 x 1 cells, each its own red level: cell n has red 10 n + 10.
    std::vector<uint32_t> pixels;
    for (int n = 0; n < 6; n++) pixels.push_back(static_cast<uint32_t>(10 * n + 10) << 24 | 0xFF);
    const std::string url = Register("sheet.png", MakePng(3, 2, pixels, true));

    // LoadAnimImage takes cell width, height, first cell and count. Cells run left to right, then
    // top to bottom.
    TImage all = LoadAnimImage(url, 1, 1, 0, 6, -1);
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(HeadlessImageFrameCount(all), 6);
    for (int frame = 0; frame < 6; frame++)
        EXPECT_EQ(HeadlessImagePixel(all, frame, 0, 0).r, 10 * frame + 10) << frame;

    // Cells 2 to 4 of the 3 × 2 sheet: the last of the first row, then the second row's first two,
    // red 30, 40 and 50.
    TImage tail = LoadAnimImage(url, 1, 1, 2, 3, -1);
    ASSERT_NE(tail, nullptr);
    EXPECT_EQ(HeadlessImagePixel(tail, 0, 0, 0).r, 30);  // cell 2 ends the first row
    EXPECT_EQ(HeadlessImagePixel(tail, 1, 0, 0).r, 40);  // cell 3 starts the second
    EXPECT_EQ(HeadlessImageFrameCount(tail), 3);

    // With 2-wide cells a 3-wide sheet holds one cell per row, so frame 1 is the second row's left
    // half. Its x = 1 pixel is sheet cell 4, red 50.
    TImage wide = LoadAnimImage(url, 2, 1, 0, 2, -1);  // a partial column is no cell
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(ImageWidth(wide), 2);
    EXPECT_EQ(HeadlessImagePixel(wide, 1, 1, 0).r, 50);

    // Loads fail for 7 cells where only 6 exist, for first 4 plus count 3, for cells wider than
    // the sheet, and for zero width.
    EXPECT_EQ(LoadAnimImage(url, 1, 1, 0, 7, -1), nullptr);
    EXPECT_EQ(LoadAnimImage(url, 1, 1, 4, 3, -1), nullptr);
    EXPECT_EQ(LoadAnimImage(url, 4, 1, 0, 1, -1), nullptr);
    EXPECT_EQ(LoadAnimImage(url, 0, 1, 0, 1, -1), nullptr);
}

TEST_F(PlatformGraphics, NoImageFromMissingOrUndecodableData) {
    const Bytes png = MakePng(1, 1, {RED}, false);
    Bytes cut(png.begin(), png.begin() + png.size() / 2);
    const std::string garbage = Register("garbage.png", Bytes{'n', 'o', 't', 'p', 'n', 'g'});
    const std::string truncated = Register("cut.png", cut);
    std::ofstream("loose.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    for (const std::string& url :
         {garbage, truncated, std::string(EMBEDDED_SCHEME "missing.png"), std::string("gone.png")}) {
        EXPECT_EQ(LoadImage(url, -1), nullptr) << url;
        EXPECT_EQ(LoadAnimImage(url, 1, 1, 0, 1, -1), nullptr) << url;
    }
    // The same PNG as a file on disk loads, so the failures above come from the data or the
    // missing source.
    EXPECT_NE(LoadImage("loose.png", -1), nullptr);
    EXPECT_EQ(ImageWidth(nullptr), 0);

    // Drawing a null image records nothing.
    DrawImage(nullptr, 0, 0, 0);
    DrawImageRect(nullptr, 0, 0, 5, 5);
    EXPECT_TRUE(HeadlessDraws().empty());
}

TEST_F(PlatformGraphics, DrawsRecordTheirStateAndFlipEndsTheFrame) {
    const std::string url = Register("atlas.png", MakePng(4, 2, std::vector<uint32_t>(8, RED), true));
    // A 4 × 2 image with 2 × 2 cells gives two frames, 0 and 1.
    TImage atlas = LoadAnimImage(url, 2, 2, 0, 2, -1);
    ASSERT_EQ(HeadlessImageForUrl(url), atlas);

    SetClsColor(12, 12, 20);
    Cls();
    SetColor(255, 75, 85);
    SetAlpha(0.5f);
    SetRotation(-30);
    SetViewport(10, 20, 300, 400);
    SetImageHandle(atlas, 1, 2);
    DrawImage(atlas, 1047, 10, 1);
    // Frame 2 does not exist, so no draw is recorded and the total stays at 3.
    DrawImage(atlas, 0, 0, 2);  // no such frame
    SetImageHandle(atlas, 0, 0);
    SetRotation(0);
    SetViewport(0, 0, 1366, 768);
    DrawRect(5, 6, 7, 8);

    const auto& draws = HeadlessDraws();
    // Each draw records the colour, alpha, rotation, handle and viewport in force at its call, so
    // resetting them afterwards does not change draws[1].
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].kind, HeadlessDrawKind::Cls);
    EXPECT_EQ(Colour(draws[0]), std::make_tuple(12, 12, 20));  // the clear colour

    const HeadlessDraw& glyph = draws[1];
    EXPECT_EQ(glyph.kind, HeadlessDrawKind::Image);
    EXPECT_EQ(glyph.image, atlas);
    EXPECT_EQ(glyph.frame, 1);
    EXPECT_EQ(glyph.x, 1047);
    EXPECT_EQ(glyph.y, 10);
    EXPECT_EQ(glyph.w, 2);
    EXPECT_EQ(glyph.h, 2);
    EXPECT_EQ(Colour(glyph), std::make_tuple(255, 75, 85));
    EXPECT_EQ(glyph.alpha, 0.5f);
    EXPECT_EQ(glyph.rotation, -30);
    EXPECT_EQ(glyph.handleX, 1);
    EXPECT_EQ(glyph.handleY, 2);
    EXPECT_EQ(Viewport(glyph), std::make_tuple(10, 20, 300, 400));

    const HeadlessDraw& rect = draws[2];
    EXPECT_EQ(rect.kind, HeadlessDrawKind::Rect);
    EXPECT_EQ(rect.rotation, 0);
    EXPECT_EQ(Viewport(rect), std::make_tuple(0, 0, 1366, 768));
    EXPECT_EQ(rect.w, 7);

    HeadlessSetFrameStep(17);
    Flip(1);
    EXPECT_TRUE(HeadlessDraws().empty());
    EXPECT_EQ(HeadlessLastFrame().size(), 3u);
    EXPECT_EQ(HeadlessFlipCount(), 1);
    // After a reset the clock reads 1000 ms, and Flip advances it by the 17 ms frame step, giving
    // 1017. Flip also moves the draws into the last frame and clears the current list.
    EXPECT_EQ(TickMilliseconds(), 1017);
}

TEST_F(PlatformGraphics, FontsMeasureRealTextAndMissingFontsAreNull) {
    static const char garbage[] = "not a font";
    RegisterEmbeddedFile("bad.ttf", garbage, sizeof garbage);
    EXPECT_EQ(LoadImageFont(EMBEDDED_SCHEME "bad.ttf", 30, 4), nullptr);
    EXPECT_EQ(LoadImageFont(EMBEDDED_SCHEME "missing.ttf", 30, 4), nullptr);
    // With no font set, text measures 0 and draws nothing.
    EXPECT_EQ(TextWidth("+50"), 0);  // no font set
    DrawText("+50", 0, 0);
    EXPECT_TRUE(HeadlessDraws().empty());

    std::string path;
    // Registers the game's own font from the embedded asset table, if the build contains it.
    for (int i = 0; i < EMBEDDED_ASSET_COUNT; i++)
        if (std::string(EMBEDDED_ASSETS[i].name) == "squared.ttf") {
            const EmbeddedAsset& a = EMBEDDED_ASSETS[i];
            RegisterEmbeddedFile(a.name, a.begin, static_cast<int>(a.end - a.begin));
            path = EMBEDDED_SCHEME "squared.ttf";
        }
    if (path.empty()) GTEST_SKIP() << "the game's font is not embedded";
    TImageFont large = LoadImageFont(path, 30, 4);
    TImageFont small = LoadImageFont(path, 14, 4);
    ASSERT_NE(large, nullptr);
    ASSERT_NE(small, nullptr);
    SetImageFont(large);
    const int wide = TextWidth("+500");
    EXPECT_GT(wide, TextWidth("+5"));
    SetImageFont(small);
    EXPECT_LT(TextWidth("+500"), wide);
    SetImageFont(large);
    DrawText("+500", 40, 50);
    ASSERT_EQ(HeadlessDraws().size(), 1u);
    EXPECT_EQ(HeadlessDraws()[0].text, "+500");
    EXPECT_EQ(HeadlessDraws()[0].font, large);
    // The recorded width matches TextWidth for the font current at the draw.
    EXPECT_EQ(HeadlessDraws()[0].w, wide);
    EXPECT_EQ(HeadlessFontSize(large), 30);
}

TEST(PlatformHeadless, EndingsAndCloseRequestsAreObservable) {
    HeadlessReset();
    try {
        // ThrowRuntimeException surfaces as a HeadlessRuntimeError carrying the message unchanged.
        ThrowRuntimeException("Impossibile caricare res/spider.png");
        FAIL();
    } catch (const HeadlessRuntimeError& e) {
        EXPECT_STREQ(e.what(), "Impossibile caricare res/spider.png");
    }
    EXPECT_THROW(ExitProgram(), HeadlessExit);

    EXPECT_EQ(AppTerminateRequested(), 0);
    HeadlessRequestClose();
    // A close request is reported once, then the flag reads 0 again.
    EXPECT_EQ(AppTerminateRequested(), 1);
    EXPECT_EQ(AppTerminateRequested(), 0);
}

TEST(PlatformHeadless, ResetStartsClean) {
    HeadlessReset();
    static const char bytes[] = "x";
    RegisterEmbeddedFile("a", bytes, 1);
    // Changes the time, keys, graphics, draws, colour and write budget, then checks that
    // HeadlessReset undoes each one.
    HeadlessSetTime(5000);
    HeadlessPressKey(27);
    OpenGraphics(1366, 768, 0, 60, 0, -1, -1);
    DrawRect(0, 0, 1, 1);
    SetColor(1, 2, 3);
    SetWriteFailureAfter(0);

    HeadlessReset();
    EXPECT_EQ(EmbeddedFileSize("a"), 0);
    EXPECT_EQ(TickMilliseconds(), 1000);
    EXPECT_EQ(KeyHitCount(27), 0);
    EXPECT_EQ(HeadlessOpenGraphicsCount(), 0);
    EXPECT_TRUE(HeadlessDraws().empty());
    DrawRect(0, 0, 1, 1);
    // After the reset the draw colour is back to white, and drawing is recorded even without
    // OpenGraphics.
    EXPECT_EQ(Colour(HeadlessDraws()[0]), std::make_tuple(255, 255, 255));
    HeadlessTempDir dir;
    TStream s = OpenWriteStream("w.txt");
    // With the budget of 0 cleared, a write succeeds again.
    EXPECT_EQ(WriteStreamLine(s, "ok"), 1);
    EXPECT_EQ(CloseStream(s), 1);
}
