/*
 * Fakes the drawing API for tests. Nothing is drawn; instead each draw call appends a HeadlessDraw
 * holding the call's arguments and a copy of the current DrawState, and Flip moves that list into
 * the last frame. Pictures are decoded for real through DecodePicture and cached by content, so
 * tests can read back pixels of any frame. Fonts are opened with SDL_ttf, so text widths are real
 * measurements. Images and fonts are allocated once and kept, and imagesByUrl maps each URL to the
 * latest image made from it.
 */
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <unordered_map>

#include "platform/headless.h"
#include "platform/headless/headless_internal.h"
#include "platform/internal.h"

// An image or animation strip over a shared decoded picture: count frames of cellWidth by
// cellHeight, starting at cell first of the sheet.
struct PlatformImage {
    std::string url;
    std::shared_ptr<const DecodedPicture> picture;
    int cellWidth = 0, cellHeight = 0;
    int first = 0, count = 1;
    float handleX = 0, handleY = 0;
};

struct PlatformFont {
    std::string url;
    int size = 0;
    std::vector<uint8_t> bytes;  // SDL_ttf reads the face from here while the font lives
    TTF_Font* font = nullptr;
};

namespace {

// Settings that every later draw picks up; Record copies them into each record. The drawing colour
// starts white and the clear colour black.
struct DrawState {
    int r = 255, g = 255, b = 255;
    float alpha = 1;
    int blend = 0;
    int clsR = 0, clsG = 0, clsB = 0;
    float rotation = 0;
    int viewX = 0, viewY = 0, viewW = 0, viewH = 0;
    TImageFont font = nullptr;
};

// All graphics state kept per reset, including the flip hook. HeadlessResetGraphics replaces it as
// a whole.
struct GraphicsState {
    int openCount = 0;
    HeadlessGraphicsCall lastOpen;
    float virtualWidth = 0, virtualHeight = 0;
    DrawState draw;
    std::vector<HeadlessDraw> draws;
    std::vector<HeadlessDraw> lastFrame;
    int flipCount = 0;
    int lastSync = 0;
    std::function<void()> flipHook;
    std::unordered_map<std::string, TImage> imagesByUrl;
};

GraphicsState graphics;

// Decodes are cached by content: the game loads the same embedded pictures at every start-up,
// and a test may register different bytes at an address another test used before.
struct PictureKey {
    uint64_t hash;
    size_t size;
    bool operator<(const PictureKey& o) const {
        return hash != o.hash ? hash < o.hash : size < o.size;
    }
};
// Lives outside GraphicsState, so decodes survive HeadlessResetGraphics.
std::map<PictureKey, std::shared_ptr<const DecodedPicture>> pictureCache;

// Hashes every byte, so each load makes one pass over the file even when the cache hits.
uint64_t HashBytes(const uint8_t* data, size_t size) {
    uint64_t h = 0xCBF29CE484222325ull;
    for (size_t i = 0; i < size; i++) h = (h ^ data[i]) * 0x100000001B3ull;
    return h;
}

// Null when the data is missing or can't be decoded.
std::shared_ptr<const DecodedPicture> LoadPicture(const std::string& url) {
    std::vector<uint8_t> storage;
    UrlBytes bytes;
    // Embedded entries are viewed in place. Disk files are read into storage, which lives only for
    // this call and isn't needed once the picture is decoded.
    if (!ViewUrlBytes(url, storage, bytes)) return nullptr;
    PictureKey key{HashBytes(bytes.data, bytes.size), bytes.size};
    auto it = pictureCache.find(key);
    if (it != pictureCache.end()) return it->second;
    auto picture = std::make_shared<DecodedPicture>();
    std::shared_ptr<const DecodedPicture> result;
    if (DecodePicture(bytes.data, bytes.size, *picture)) result = picture;
    // Failures are cached too, as null, so the same bad bytes aren't decoded again.
    pictureCache[key] = result;
    return result;
}

TImage MakeImage(const std::string& url, std::shared_ptr<const DecodedPicture> picture,
                 int cellWidth, int cellHeight, int first, int count) {
    // Never freed: the game keeps no count of its images, and a test may still hold one
    // from before a reset.
    auto* image = new PlatformImage;
    image->url = url;
    image->picture = std::move(picture);
    image->cellWidth = cellWidth;
    image->cellHeight = cellHeight;
    image->first = first;
    image->count = count;
    // Loading the same URL again makes a new object and points the look-up at it; the old image
    // stays usable.
    graphics.imagesByUrl[url] = image;
    return image;
}

// Sets the viewport to the virtual canvas if one is set, and to the window otherwise. After
// OpenGraphics(800, 600, ...) with no virtual resolution it is 0,0,800,600. After
// SetVirtualResolution(320, 240) it becomes 0,0,320,240, with any fractions truncated.
void WholeCanvasViewport() {
    DrawState& d = graphics.draw;
    d.viewX = d.viewY = 0;
    d.viewW = graphics.virtualWidth > 0 ? static_cast<int>(graphics.virtualWidth)
                                        : graphics.lastOpen.width;
    d.viewH = graphics.virtualHeight > 0 ? static_cast<int>(graphics.virtualHeight)
                                         : graphics.lastOpen.height;
}

// Returns a reference into draws that stays valid only until the next record is added or the list
// is cleared.
HeadlessDraw& Record(HeadlessDrawKind kind, float x, float y, float w, float h) {
    const DrawState& d = graphics.draw;
    HeadlessDraw rec;
    rec.kind = kind;
    rec.x = x, rec.y = y, rec.w = w, rec.h = h;
    rec.r = d.r, rec.g = d.g, rec.b = d.b;
    rec.alpha = d.alpha;
    rec.blend = d.blend;
    rec.rotation = d.rotation;
    rec.viewX = d.viewX, rec.viewY = d.viewY, rec.viewW = d.viewW, rec.viewH = d.viewH;
    rec.font = d.font;
    graphics.draws.push_back(std::move(rec));
    return graphics.draws.back();
}

void RecordImage(HeadlessDrawKind kind, TImage image, int frame, float x, float y, float w,
                 float h) {
    HeadlessDraw& rec = Record(kind, x, y, w, h);
    rec.image = image;
    rec.frame = frame;
    rec.handleX = image->handleX;
    rec.handleY = image->handleY;
}

bool EnsureTtf() {
    static bool ready = TTF_Init() == 0;
    return ready;
}

}  // namespace

void HeadlessResetGraphics() { graphics = GraphicsState(); }

// ---- Window and frame ----

int OpenGraphics(int width, int height, int depth, int hertz, int flags, int x, int y) {
    graphics.openCount++;
    graphics.lastOpen = {width, height, depth, hertz, flags, x, y};
    WholeCanvasViewport();
    return 1;
}

void Flip(int sync) {
    // A moved-from vector is valid but in an unspecified state, so draws is cleared explicitly.
    graphics.lastFrame = std::move(graphics.draws);
    graphics.draws.clear();
    graphics.flipCount++;
    graphics.lastSync = sync;
    // The clock steps before the hook runs, so the hook sees the new frame's time.
    HeadlessAdvanceTime(HeadlessFrameStep());
    // A copy, so the hook may replace itself or reset the platform.
    if (auto hook = graphics.flipHook) hook();
}

int DesktopWidth(int display) { return HEADLESS_DESKTOP_WIDTH; }
int DesktopHeight(int display) { return HEADLESS_DESKTOP_HEIGHT; }
int GraphicsWidth() { return graphics.lastOpen.width; }
int GraphicsHeight() { return graphics.lastOpen.height; }

const std::vector<HeadlessDraw>& HeadlessDraws() { return graphics.draws; }
const std::vector<HeadlessDraw>& HeadlessLastFrame() { return graphics.lastFrame; }
void HeadlessClearDraws() { graphics.draws.clear(); }
int HeadlessFlipCount() { return graphics.flipCount; }
int HeadlessLastFlipSync() { return graphics.lastSync; }
void HeadlessSetFlipHook(std::function<void()> hook) { graphics.flipHook = std::move(hook); }
int HeadlessOpenGraphicsCount() { return graphics.openCount; }
HeadlessGraphicsCall HeadlessLastOpenGraphics() { return graphics.lastOpen; }
float HeadlessVirtualWidth() { return graphics.virtualWidth; }
float HeadlessVirtualHeight() { return graphics.virtualHeight; }

// ---- Drawing state ----

void SetColor(int r, int g, int b) {
    graphics.draw.r = r;
    graphics.draw.g = g;
    graphics.draw.b = b;
}
void SetAlpha(float alpha) { graphics.draw.alpha = alpha; }
void SetBlend(int mode) { graphics.draw.blend = mode; }
void SetClsColor(int r, int g, int b) {
    graphics.draw.clsR = r;
    graphics.draw.clsG = g;
    graphics.draw.clsB = b;
}

// A Cls record carries the clear colour, not the drawing colour, in r, g and b.
void Cls() {
    const DrawState& d = graphics.draw;
    HeadlessDraw& rec = Record(HeadlessDrawKind::Cls, 0, 0, 0, 0);
    rec.r = d.clsR, rec.g = d.clsG, rec.b = d.clsB;
}

// Resets the viewport to the whole new canvas, dropping any earlier SetViewport.
void SetVirtualResolution(float width, float height) {
    graphics.virtualWidth = width;
    graphics.virtualHeight = height;
    WholeCanvasViewport();
}

void SetViewport(int x, int y, int width, int height) {
    graphics.draw.viewX = x;
    graphics.draw.viewY = y;
    graphics.draw.viewW = width;
    graphics.draw.viewH = height;
}

void SetRotation(float degrees) { graphics.draw.rotation = degrees; }

// The handle lives on the image, so it applies to every later draw of that image and is copied
// into each record.
void SetImageHandle(TImage image, float x, float y) {
    if (!image) return;
    image->handleX = x;
    image->handleY = y;
}

void SetImageFont(TImageFont font) { graphics.draw.font = font; }

// ---- Drawing ----

void DrawRect(float x, float y, float width, float height) {
    Record(HeadlessDrawKind::Rect, x, y, width, height);
}

void DrawImage(TImage image, float x, float y, int frame) {
    // count is the number of frames, so frame runs from 0 to count - 1 whatever first is.
    if (!image || frame < 0 || frame >= image->count) return;
    RecordImage(HeadlessDrawKind::Image, image, frame, x, y,
                static_cast<float>(image->cellWidth), static_cast<float>(image->cellHeight));
}

void DrawImageRect(TImage image, float x, float y, float width, float height) {
    if (!image) return;
    RecordImage(HeadlessDrawKind::ImageRect, image, 0, x, y, width, height);
}

void DrawText(const std::string& text, float x, float y) {
    TImageFont font = graphics.draw.font;
    // With no font set, nothing is recorded. The width and height come from SDL_ttf measuring the
    // current font.
    if (!font) return;
    HeadlessDraw& rec = Record(HeadlessDrawKind::Text, x, y, static_cast<float>(TextWidth(text)),
                               static_cast<float>(TTF_FontHeight(font->font)));
    rec.text = text;
}

int TextWidth(const std::string& text) {
    TImageFont font = graphics.draw.font;
    if (!font || text.empty()) return 0;
    int w = 0, h = 0;
    // A measuring error reads as a width of 0.
    if (TTF_SizeUTF8(font->font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// ---- Images and fonts ----

TImage LoadImage(const std::string& url, int flags) {
    auto picture = LoadPicture(url);
    if (!picture) return nullptr;
    // A plain image is one frame that covers the whole picture.
    return MakeImage(url, picture, picture->width, picture->height, 0, 1);
}

TImage LoadAnimImage(const std::string& url, int cellWidth, int cellHeight, int first, int count,
                     int flags) {
    if (cellWidth <= 0 || cellHeight <= 0 || first < 0 || count <= 0) return nullptr;
    auto picture = LoadPicture(url);
    if (!picture) return nullptr;
    // Only whole cells count, and the product is taken in 64 bits. A 100 by 64 picture with 32 by
    // 32 cells holds 3 times 2, which is 6 cells, so first + count may be at most 6.
    const int64_t cells =
        static_cast<int64_t>(picture->width / cellWidth) * (picture->height / cellHeight);
    if (static_cast<int64_t>(first) + count > cells) return nullptr;
    return MakeImage(url, picture, cellWidth, cellHeight, first, count);
}

int ImageWidth(TImage image) { return image ? image->cellWidth : 0; }
int ImageHeight(TImage image) { return image ? image->cellHeight : 0; }

TImageFont LoadImageFont(const std::string& url, int size, int style) {
    if (size <= 0 || !EnsureTtf()) return nullptr;
    // The unique_ptr frees the half-built font on every early return; only a successful load hands
    // it out.
    auto font = std::make_unique<PlatformFont>();
    if (!ReadUrlBytes(url, font->bytes) || font->bytes.empty()) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(font->bytes.data(), static_cast<int>(font->bytes.size()));
    if (!rw) return nullptr;
    // With freesrc set to 1, SDL_ttf takes over rw and closes it itself, also when opening fails.
    font->font = TTF_OpenFontRW(rw, 1, size);
    if (!font->font) return nullptr;
    font->url = url;
    font->size = size;
    return font.release();  // kept for the program's life, like images
}

TImage HeadlessImageForUrl(const std::string& url) {
    auto it = graphics.imagesByUrl.find(url);
    return it == graphics.imagesByUrl.end() ? nullptr : it->second;
}

std::string HeadlessImageUrl(TImage image) { return image ? image->url : std::string(); }
int HeadlessImageFrameCount(TImage image) { return image ? image->count : 0; }

HeadlessPixel HeadlessImagePixel(TImage image, int frame, int x, int y) {
    if (!image || frame < 0 || frame >= image->count || x < 0 || y < 0 ||
        x >= image->cellWidth || y >= image->cellHeight)
        return {};
    const DecodedPicture& p = *image->picture;
    // Frames are cut row by row from the sheet.
    const int columns = p.width / image->cellWidth;
    // Cells are numbered left to right, then top to bottom. With 3 columns of 32 by 32 cells, cell
    // 4 is column 1, row 1, so pixel (x, y) of it lies at (32 + x, 32 + y) in the sheet.
    const int cell = image->first + frame;
    const int px = (cell % columns) * image->cellWidth + x;
    const int py = (cell / columns) * image->cellHeight + y;
    const uint8_t* rgba = &p.rgba[(static_cast<size_t>(py) * p.width + px) * 4];
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

std::string HeadlessFontUrl(TImageFont font) { return font ? font->url : std::string(); }
int HeadlessFontSize(TImageFont font) { return font ? font->size : 0; }
