// The page's own Vorbis decoder, for a browser that cannot decode Ogg Vorbis itself: a module of
// its own (cmake/Web.cmake), fetched only then (web/delivery.js). The page copies an Ogg into
// the module's memory, opens it, and reads its samples as interleaved 16-bit PCM a slice at a
// time, so no task is long.
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <emscripten/emscripten.h>
#include <stb_vorbis.h>

// The stream over the `size` bytes at `bytes` (they must stay there until it is closed), or 0
// with stb_vorbis's error code in `*error`.
EMSCRIPTEN_KEEPALIVE stb_vorbis* lg_vorbis_open(const unsigned char* bytes, int size, int* error) {
    return stb_vorbis_open_memory(bytes, size, error, 0);
}

EMSCRIPTEN_KEEPALIVE int lg_vorbis_channels(stb_vorbis* stream) {
    return stb_vorbis_get_info(stream).channels;
}

EMSCRIPTEN_KEEPALIVE unsigned lg_vorbis_rate(stb_vorbis* stream) {
    return stb_vorbis_get_info(stream).sample_rate;
}

// Up to `frames` frames into `out`; the frames read, 0 at the end of the stream.
EMSCRIPTEN_KEEPALIVE int lg_vorbis_read(stb_vorbis* stream, short* out, int frames) {
    const int channels = stb_vorbis_get_info(stream).channels;
    return stb_vorbis_get_samples_short_interleaved(stream, channels, out, frames * channels);
}

// Nonzero once the stream has met a fault (a broken page or packet) rather than its end.
EMSCRIPTEN_KEEPALIVE int lg_vorbis_error(stb_vorbis* stream) {
    return stb_vorbis_get_error(stream);
}

EMSCRIPTEN_KEEPALIVE void lg_vorbis_close(stb_vorbis* stream) {
    stb_vorbis_close(stream);
}
