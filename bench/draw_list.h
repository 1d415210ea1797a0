// The draw list the frame benchmark records from the game's renderer calls and replays in the
// bare program: every texture (size and pixels) and, per presented frame, the calls made.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

enum OpKind : uint8_t { OP_CLEAR, OP_COPY, OP_COPY_EX, OP_FILL, OP_QUAD, OP_CLIP, OP_NO_CLIP };

struct DrawOp {
    uint8_t kind = OP_CLEAR;
    uint8_t r = 255, g = 255, b = 255, a = 255;  // colour and alpha mod, or the draw colour
    int32_t blend = 0;                           // SDL_BlendMode
    int32_t texture = -1;                        // index into the texture list
    float x = 0, y = 0, w = 0, h = 0;            // destination, or the clip rectangle
    float angle = 0, cx = 0, cy = 0;             // OP_COPY_EX
    float quad[8] = {};                          // OP_QUAD: four corners
};

struct TextureRecord {
    int32_t width = 0, height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4, empty when never filled
};

struct DrawList {
    std::vector<TextureRecord> textures;
    std::vector<std::vector<DrawOp>> frames;
};

inline bool WriteDrawList(const std::string& path, const DrawList& list) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    auto put = [&](const void* p, size_t n) { std::fwrite(p, 1, n, f); };
    uint32_t n = (uint32_t)list.textures.size();
    put(&n, 4);
    for (const TextureRecord& t : list.textures) {
        put(&t.width, 4), put(&t.height, 4);
        uint32_t bytes = (uint32_t)t.rgba.size();
        put(&bytes, 4), put(t.rgba.data(), bytes);
    }
    n = (uint32_t)list.frames.size();
    put(&n, 4);
    for (const auto& frame : list.frames) {
        uint32_t ops = (uint32_t)frame.size();
        put(&ops, 4), put(frame.data(), ops * sizeof(DrawOp));
    }
    return std::fclose(f) == 0;
}

inline bool ReadDrawList(const std::string& path, DrawList& list) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    bool ok = true;
    auto get = [&](void* p, size_t n) { ok = ok && std::fread(p, 1, n, f) == n; };
    uint32_t n = 0;
    get(&n, 4);
    list.textures.resize(ok ? n : 0);
    for (TextureRecord& t : list.textures) {
        uint32_t bytes = 0;
        get(&t.width, 4), get(&t.height, 4), get(&bytes, 4);
        t.rgba.resize(ok ? bytes : 0);
        get(t.rgba.data(), t.rgba.size());
    }
    get(&n, 4);
    list.frames.resize(ok ? n : 0);
    for (auto& frame : list.frames) {
        uint32_t ops = 0;
        get(&ops, 4);
        frame.resize(ok ? ops : 0);
        get(frame.data(), frame.size() * sizeof(DrawOp));
    }
    std::fclose(f);
    return ok;
}

}  // namespace bench
