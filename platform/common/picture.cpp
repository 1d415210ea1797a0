/*
 * Decodes image bytes with SDL_image, converts them to ABGR8888 and copies them into a tightly
 * packed buffer, four bytes per pixel with byte 3 as alpha, rows from top to bottom. A picture
 * that carries no transparency of its own gets pure black made transparent.
 */
#include <SDL.h>
#include <SDL_image.h>

#include "platform/internal.h"

bool DecodePicture(const std::vector<uint8_t>& bytes, DecodedPicture& out) {
    return DecodePicture(bytes.data(), bytes.size(), out);
}

bool DecodePicture(const uint8_t* bytes, size_t size, DecodedPicture& out) {
    out = DecodedPicture();
    if (!bytes || size == 0) return false;
    // Because of IMG_Load_RW's second argument of 1, it frees rw even when loading fails.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, (int)size);
    if (!rw) return false;
    SDL_Surface* surface = IMG_Load_RW(rw, 1);
    if (!surface) return false;
    // A colour key (paletted PNG with tRNS) counts as an alpha channel: the picture says
    // itself what is transparent.
    bool hadAlpha = surface->format->Amask != 0 || SDL_HasColorKey(surface) ||
                    (surface->format->palette && surface->format->palette->ncolors > 0 &&
                     [&] {
                         // A palette entry with alpha below 255 also means the picture brings its
                         // own transparency.
                         for (int i = 0; i < surface->format->palette->ncolors; i++)
                             if (surface->format->palette->colors[i].a != 255) return true;
                         return false;
                     }());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(surface);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.hadAlpha = hadAlpha;
    out.rgba.resize((size_t)out.width * out.height * 4);
    SDL_LockSurface(rgba);
    // The surface pitch may be more than width times 4, so rows are copied one at a time to drop
    // the padding.
    for (int y = 0; y < out.height; y++) {
        const uint8_t* row = (const uint8_t*)rgba->pixels + (size_t)y * rgba->pitch;
        std::copy(row, row + (size_t)out.width * 4, out.rgba.begin() + (size_t)y * out.width * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    // Colour-key masking for opaque pictures: a pixel with RGB exactly 0,0,0 gets alpha 0, while
    // 1,0,0 stays opaque.
    if (!hadAlpha) {
        for (size_t i = 0; i < out.rgba.size(); i += 4) {
            uint8_t* p = &out.rgba[i];
            if (p[0] == 0 && p[1] == 0 && p[2] == 0) p[3] = 0;
        }
    }
    // A zero-sized image counts as a failure even though the buffer was filled.
    return out.width > 0 && out.height > 0;
}
