// The files compiled into the program, in registration order.
#pragma once

struct EmbeddedAsset {
    const char* name;
    const unsigned char* begin;
    const unsigned char* end;
};

extern const EmbeddedAsset EMBEDDED_ASSETS[];
extern const int EMBEDDED_ASSET_COUNT;
