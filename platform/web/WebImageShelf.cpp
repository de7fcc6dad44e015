#include "platform/web/WebImageShelf.h"

#include "platform/gles/GlesRenderer.h"

#include <cstdlib>
#include <emscripten.h>

namespace lg::platform {

namespace {

// The page script's shelf (Module.artShelf); every call is safe when the page has none. An
// image whose texture is being filled is Ready until it is done.
EM_JS(int, shelfState, (const char* path), {
    var name = UTF8ToString(path);
    if (Module['lgFilling'] && Module['lgFilling'][name]) return 3;
    var shelf = Module['artShelf'];
    return shelf ? shelf.state(name) : 0;
});

EM_JS(void, shelfHurry, (const char* path), {
    var shelf = Module['artShelf'];
    if (shelf) shelf.hurry(UTF8ToString(path));
});

// Fills the GL texture of a decoded picture a band of rows at a time, about `pixels` of it
// per call: the pixels it filled, -1 when refused; once it is whole its GL name waits in
// lgFilled for shelfFilled. The pixels
// go as they are: the build premultiplied them already. Nothing here asks the GPU anything
// (isTexture, getError): a question waits for it to finish every frame it was given, on a slow
// GPU a long pause each time. So a picture larger than the GPU takes is refused before its
// texture is made, and a texture of a GPU context that was lost meanwhile (shelfContextLost)
// is started again.
EM_JS(int, shelfUpload, (const char* path, int repeat, double pixels), {
    var name = UTF8ToString(path);
    var filling = Module['lgFilling'] || (Module['lgFilling'] = {});
    var gl = GLctx;
    var fill = filling[name];
    if (!fill) {
        var shelf = Module['artShelf'];
        var picture = shelf ? shelf.take(name) : null;
        if (!picture) return -1;
        fill = filling[name] = {picture : picture, texture : null, row : 0};
    }
    var width = fill.picture.width, height = fill.picture.height;
    var largest =
        Module['lgLargestTexture'] || (Module['lgLargestTexture'] = gl.getParameter(gl.MAX_TEXTURE_SIZE));
    if (width > largest || height > largest) {
        delete filling[name];
        fill.picture.close();
        return -1;
    }
    if (!fill.texture) {
        fill.texture = gl.createTexture();
        fill.row = 0;
        gl.bindTexture(gl.TEXTURE_2D, fill.texture);
        gl.texStorage2D(gl.TEXTURE_2D, 1, gl.RGBA8, width, height);
        var wrap = repeat ? gl.REPEAT : gl.CLAMP_TO_EDGE;
        gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAX_LEVEL, 0);
        gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, wrap);
        gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, wrap);
        gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
        gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
    }
    var rows = Math.min(height - fill.row, Math.max(1, Math.floor(pixels / width)));
    gl.bindTexture(gl.TEXTURE_2D, fill.texture);
    gl.pixelStorei(gl.UNPACK_FLIP_Y_WEBGL, false);
    gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
    gl.pixelStorei(gl.UNPACK_COLORSPACE_CONVERSION_WEBGL, gl.NONE);
    gl.pixelStorei(gl.UNPACK_SKIP_ROWS, fill.row);
    gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, fill.row, width, rows, gl.RGBA, gl.UNSIGNED_BYTE, fill.picture);
    gl.pixelStorei(gl.UNPACK_SKIP_ROWS, 0);
    fill.row += rows;
    if (fill.row < height) return rows * width;
    delete filling[name];
    fill.picture.close();
    var id = GL.getNewId(GL.textures);
    fill.texture.name = id;
    GL.textures[id] = fill.texture;
    (Module['lgFilled'] || (Module['lgFilled'] = {}))[name] = id;
    return rows * width;
});

// The textures being filled went with the GPU context: each starts again from its first row.
EM_JS(void, shelfContextLost, (), {
    var filling = Module['lgFilling'] || {};
    for (var name in filling)
        filling[name].texture = null;
});

// The GL name of a texture shelfUpload has just made whole, once (0 when there is none).
EM_JS(unsigned, shelfFilled, (const char* path), {
    var name = UTF8ToString(path);
    var filled = Module['lgFilled'] || {};
    var id = filled[name] || 0;
    delete filled[name];
    return id;
});

EM_JS(char*, shelfError, (const char* path), {
    var shelf = Module['artShelf'];
    return allocateUTF8(shelf ? shelf.error(UTF8ToString(path)) : 'no download of the art on this page');
});

} // namespace

ImageShelf::State WebImageShelf::state(const std::string& path) const {
    const int state = shelfState(path.c_str());
    return state >= 0 && state <= static_cast<int>(State::Failed) ? static_cast<State>(state)
                                                                  : State::Unknown;
}

void WebImageShelf::hurry(const std::string& path) {
    shelfHurry(path.c_str());
}

ImageShelf::Upload WebImageShelf::upload(const std::string& path, bool repeat, std::int64_t pixels) {
    const int filled = shelfUpload(path.c_str(), repeat ? 1 : 0, static_cast<double>(pixels));
    if (filled < 0) return {0, true, 0};
    const unsigned name = shelfFilled(path.c_str());
    return {renderer_.adoptTexture(name), name != 0, filled};
}

void WebImageShelf::loseContext() {
    shelfContextLost();
}

std::string WebImageShelf::lastError(const std::string& path) const {
    char* text = shelfError(path.c_str());
    std::string out = text;
    std::free(text);
    return out;
}

} // namespace lg::platform
