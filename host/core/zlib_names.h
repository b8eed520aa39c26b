// zlib under the prefixed names that the product gives it. Link ZLIB::ZLIB to use them.
#pragma once

#include <zlib.h>

inline int zlib_deflateInit(z_stream* stream, int level) {
    return deflateInit(stream, level);
}

inline int zlib_deflate(z_stream* stream, int flush) {
    return deflate(stream, flush);
}

inline int zlib_deflateEnd(z_stream* stream) {
    return deflateEnd(stream);
}

inline int zlib_inflateInit(z_stream* stream) {
    return inflateInit(stream);
}

inline int zlib_inflate(z_stream* stream, int flush) {
    return inflate(stream, flush);
}

inline int zlib_inflateEnd(z_stream* stream) {
    return inflateEnd(stream);
}

/// The compression levels under the product's names: no compression, and the best that zlib has.
inline constexpr int ZLIB_NO_COMPRESSION = Z_NO_COMPRESSION;
inline constexpr int ZLIB_BEST_COMPRESSION = Z_BEST_COMPRESSION;
