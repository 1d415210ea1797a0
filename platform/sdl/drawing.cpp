// Drawing state, images, fonts and the draw calls, all in canvas units.
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/internal.h"
#include "platform/sdl/sdl_backend.h"

// What a texture was last given, so a draw only calls SDL for what changed.
struct TextureState {
    bool known = false;
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
};

struct PlatformImage {
    // The decoded pixels live only until the textures are made. A picture from an embedded
    // file is decoded again from there if the renderer ever loses its textures; one from a
    // loose file keeps its pixels, since the file may have changed or gone.
    DecodedPicture sheet;
    const uint8_t* source = nullptr;  // the embedded bytes, null for a loose file
    int sourceSize = 0;
    int frameWidth = 0;
    int frameHeight = 0;
    std::vector<SDL_Point> cells;        // top-left corner of each frame in the sheet
    std::vector<SDL_Texture*> textures;  // one per frame, so scaled frames never bleed
    std::vector<TextureState> states;    // parallel to textures
    float handleX = 0;
    float handleY = 0;
};

struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    TextureState state;
};

struct PlatformFont {
    std::vector<uint8_t> bytes;  // a loose file's bytes; the font reads from them while it lives
    TTF_Font* font = nullptr;
    std::unordered_map<std::string, TextTexture> cache;
};

namespace {

std::vector<PlatformImage*> images;
std::vector<PlatformFont*> fonts;

Uint8 colorR = 255, colorG = 255, colorB = 255;
float alpha = 1;
SDL_BlendMode blendMode = SDL_BLENDMODE_BLEND;
Uint8 clsR = 0, clsG = 0, clsB = 0;
float rotation = 0;
bool viewportSet = false;
SDL_Rect viewport = {0, 0, 0, 0};
PlatformFont* currentFont = nullptr;

// The score popups draw a handful of different strings; anything beyond this is churn.
constexpr size_t TEXT_CACHE_LIMIT = 256;

Uint8 ClampByte(int v) { return (Uint8)std::clamp(v, 0, 255); }

Uint8 AlphaByte() {
    float a = alpha >= 0 ? std::min(alpha, 1.0f) : 0.0f;  // NaN counts as 0
    return (Uint8)std::lround(a * 255);
}

// An empty clip rectangle would switch clipping off in SDL; here it hides everything.
SDL_Renderer* DrawTarget() {
    SDL_Renderer* r = CanvasRenderer();
    if (!r || (viewportSet && (viewport.w <= 0 || viewport.h <= 0))) return nullptr;
    return r;
}

// Makes the textures of every frame at once, then lets the decoded pixels go when they can be
// had again from the embedded file.
bool BuildTextures(SDL_Renderer* r, PlatformImage* image) {
    if (image->sheet.rgba.empty() &&
        !(image->source && DecodePicture(image->source, (size_t)image->sourceSize, image->sheet)))
        return false;
    const int pitch = image->sheet.width * 4;
    bool complete = true;
    for (size_t k = 0; k < image->textures.size(); k++) {
        SDL_Texture*& t = image->textures[k];
        if (t) continue;
        t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                              image->frameWidth, image->frameHeight);
        image->states[k] = TextureState();
        if (!t) {
            complete = false;
            continue;
        }
        const SDL_Point cell = image->cells[k];
        SDL_UpdateTexture(t, nullptr,
                          image->sheet.rgba.data() + (size_t)cell.y * pitch + cell.x * 4, pitch);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    if (complete && image->source) image->sheet = DecodedPicture();
    return true;
}

SDL_Texture* FrameTexture(SDL_Renderer* r, PlatformImage* image, int frame) {
    if (!image->textures[frame]) BuildTextures(r, image);
    return image->textures[frame];
}

// dst is where the unrotated texture lands; (cx, cy) the pivot inside it.
void DrawTexture(SDL_Renderer* r, SDL_Texture* t, TextureState& state, const SDL_FRect& dst,
                 float cx, float cy) {
    const Uint8 a = AlphaByte();
    if (!state.known || state.r != colorR || state.g != colorG || state.b != colorB)
        SDL_SetTextureColorMod(t, colorR, colorG, colorB);
    if (!state.known || state.a != a) SDL_SetTextureAlphaMod(t, a);
    if (!state.known || state.blend != blendMode) SDL_SetTextureBlendMode(t, blendMode);
    state = {true, colorR, colorG, colorB, a, blendMode};
    if (rotation == 0) {
        SDL_RenderCopyF(r, t, nullptr, &dst);
    } else {
        SDL_FPoint pivot = {cx, cy};
        SDL_RenderCopyExF(r, t, nullptr, &dst, rotation, &pivot, SDL_FLIP_NONE);
    }
}

TImage NewImage(const std::string& url, int cellWidth, int cellHeight, int first, int count) {
    auto* image = new PlatformImage;
    std::vector<uint8_t> storage;
    UrlBytes bytes;
    const bool decoded =
        ViewUrlBytes(url, storage, bytes) && DecodePicture(bytes.data, bytes.size, image->sheet);
    if (bytes.embedded) {
        image->source = bytes.data;
        image->sourceSize = (int)bytes.size;
    }
    if (!decoded) {
        delete image;
        return nullptr;
    }
    const int w = image->sheet.width, h = image->sheet.height;
    if (cellWidth <= 0) {  // the whole picture as one frame
        cellWidth = w;
        cellHeight = h;
        first = 0;
        count = 1;
    }
    const int columns = w / cellWidth, rows = cellHeight > 0 ? h / cellHeight : 0;
    if (cellHeight <= 0 || first < 0 || count <= 0 || columns <= 0 ||
        (int64_t)first + count > (int64_t)columns * rows) {
        delete image;
        return nullptr;
    }
    image->frameWidth = cellWidth;
    image->frameHeight = cellHeight;
    for (int k = 0; k < count; k++) {
        const int cell = first + k;  // row by row
        image->cells.push_back({(cell % columns) * cellWidth, (cell / columns) * cellHeight});
    }
    image->textures.assign(count, nullptr);
    image->states.assign(count, TextureState());
    images.push_back(image);
    // Made now, so only one picture's pixels are ever held at a time.
    if (SDL_Renderer* r = CanvasRenderer()) BuildTextures(r, image);
    return image;
}

}  // namespace

void ApplyViewport() {
    SDL_Renderer* r = CanvasRenderer();
    if (!r) return;
    if (viewportSet && viewport.w > 0 && viewport.h > 0)
        SDL_RenderSetClipRect(r, &viewport);  // canvas units; SDL applies the scale
    else
        SDL_RenderSetClipRect(r, nullptr);
}

void DropTextures() {
    for (PlatformImage* image : images) {
        for (SDL_Texture*& t : image->textures) {
            if (t) SDL_DestroyTexture(t);
            t = nullptr;
        }
    }
    for (PlatformFont* font : fonts) {
        for (auto& entry : font->cache) SDL_DestroyTexture(entry.second.texture);
        font->cache.clear();
    }
}

// ---- Drawing state ---------------------------------------------------------------------------

void SetColor(int r, int g, int b) {
    colorR = ClampByte(r);
    colorG = ClampByte(g);
    colorB = ClampByte(b);
}

void SetAlpha(float a) { alpha = a; }

void SetBlend(int mode) { blendMode = mode == 3 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE; }

void SetClsColor(int r, int g, int b) {
    clsR = ClampByte(r);
    clsG = ClampByte(g);
    clsB = ClampByte(b);
}

void Cls() {
    SDL_Renderer* r = CanvasRenderer();
    if (!r) return;
    SDL_SetRenderDrawColor(r, clsR, clsG, clsB, 255);
    SDL_RenderClear(r);
}

void SetViewport(int x, int y, int width, int height) {
    viewportSet = true;
    viewport = {x, y, width, height};
    ApplyViewport();
}

void SetRotation(float degrees) { rotation = std::isfinite(degrees) ? degrees : 0; }

void SetImageHandle(TImage image, float x, float y) {
    if (!image) return;
    image->handleX = x;
    image->handleY = y;
}

void SetImageFont(TImageFont font) { currentFont = font; }

// ---- Drawing ---------------------------------------------------------------------------------

void DrawRect(float x, float y, float width, float height) {
    SDL_Renderer* r = DrawTarget();
    if (!r) return;
    const Uint8 a = AlphaByte();
    if (rotation == 0) {
        SDL_SetRenderDrawBlendMode(r, blendMode);
        SDL_SetRenderDrawColor(r, colorR, colorG, colorB, a);
        SDL_FRect rect = {x, y, width, height};
        SDL_RenderFillRectF(r, &rect);
        return;
    }
    // Rotated about the corner at (x, y); clockwise on screen because y grows downwards.
    const double rad = rotation * M_PI / 180.0;
    const float c = (float)std::cos(rad), s = (float)std::sin(rad);
    const float corners[4][2] = {{0, 0}, {width, 0}, {width, height}, {0, height}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; i++) {
        const float dx = corners[i][0], dy = corners[i][1];
        v[i].position = {x + dx * c - dy * s, y + dx * s + dy * c};
        v[i].color = {colorR, colorG, colorB, a};
        v[i].tex_coord = {0, 0};
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetRenderDrawBlendMode(r, blendMode);
    SDL_RenderGeometry(r, nullptr, v, 4, indices, 6);
}

void DrawImage(TImage image, float x, float y, int frame) {
    SDL_Renderer* r = DrawTarget();
    if (!r || !image || frame < 0 || frame >= (int)image->textures.size()) return;
    SDL_Texture* t = FrameTexture(r, image, frame);
    if (!t) return;
    SDL_FRect dst = {x - image->handleX, y - image->handleY, (float)image->frameWidth,
                     (float)image->frameHeight};
    DrawTexture(r, t, image->states[frame], dst, image->handleX, image->handleY);
}

void DrawImageRect(TImage image, float x, float y, float width, float height) {
    SDL_Renderer* r = DrawTarget();
    if (!r || !image || image->textures.empty()) return;
    SDL_Texture* t = FrameTexture(r, image, 0);
    if (!t) return;
    // The handle stretches with the picture.
    const float hx = image->handleX * width / image->frameWidth;
    const float hy = image->handleY * height / image->frameHeight;
    SDL_FRect dst = {x - hx, y - hy, width, height};
    DrawTexture(r, t, image->states[0], dst, hx, hy);
}

void DrawText(const std::string& text, float x, float y) {
    SDL_Renderer* r = DrawTarget();
    if (!r || !currentFont || text.empty()) return;
    PlatformFont* font = currentFont;
    auto found = font->cache.find(text);
    if (found == font->cache.end()) {
        SDL_Surface* surface =
            TTF_RenderUTF8_Blended(font->font, text.c_str(), {255, 255, 255, 255});
        if (!surface) return;
        TextTexture entry;
        entry.texture = SDL_CreateTextureFromSurface(r, surface);
        entry.width = surface->w;
        entry.height = surface->h;
        SDL_FreeSurface(surface);
        if (!entry.texture) return;
        SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
        if (font->cache.size() >= TEXT_CACHE_LIMIT) {
            for (auto& old : font->cache) SDL_DestroyTexture(old.second.texture);
            font->cache.clear();
        }
        found = font->cache.emplace(text, entry).first;
    }
    TextTexture& entry = found->second;
    SDL_FRect dst = {x, y, (float)entry.width, (float)entry.height};
    DrawTexture(r, entry.texture, entry.state, dst, 0, 0);
}

int TextWidth(const std::string& text) {
    int w = 0, h = 0;
    if (!currentFont || text.empty() || TTF_SizeUTF8(currentFont->font, text.c_str(), &w, &h) != 0)
        return 0;
    return w;
}

// ---- Images and fonts ------------------------------------------------------------------------
// Every picture is masked (DecodePicture keys out black where there is no alpha channel) and
// filtered; the game asks for nothing else.

TImage LoadImage(const std::string& url, int flags) { return NewImage(url, 0, 0, 0, 1); }

TImage LoadAnimImage(const std::string& url, int cellWidth, int cellHeight, int first, int count,
                     int flags) {
    if (cellWidth <= 0 || cellHeight <= 0) return nullptr;
    return NewImage(url, cellWidth, cellHeight, first, count);
}

int ImageWidth(TImage image) { return image ? image->frameWidth : 0; }
int ImageHeight(TImage image) { return image ? image->frameHeight : 0; }

TImageFont LoadImageFont(const std::string& url, int size, int style) {
    if (size <= 0) return nullptr;
    if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
    auto* font = new PlatformFont;
    UrlBytes bytes;
    if (!ViewUrlBytes(url, font->bytes, bytes) || bytes.size == 0) {
        delete font;
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data, (int)bytes.size);
    font->font = rw ? TTF_OpenFontRW(rw, 1, size) : nullptr;  // size in pixels at 72 dpi
    if (!font->font) {
        delete font;
        return nullptr;
    }
    fonts.push_back(font);
    return font;
}
