#include "platform/web/WebImageShelf.h"

#include "platform/gles/GlesRenderer.h"

#include <cstdlib>
#include <emscripten.h>

namespace lg::platform {

namespace {

// The page script's shelf (Module.artShelf); every call is safe when the page has none.
EM_JS(int, shelfState, (const char* path), {
    var shelf = Module['artShelf'];
    return shelf ? shelf.state(UTF8ToString(path)) : 0;
});

EM_JS(void, shelfHurry, (const char* path), {
    var shelf = Module['artShelf'];
    if (shelf) shelf.hurry(UTF8ToString(path));
});

// Makes a GL texture of the decoded picture and returns its GL name (0 when refused). The
// pixels are uploaded as they are: the build premultiplied them already.
EM_JS(unsigned, shelfUpload, (const char* path, int repeat), {
    var shelf = Module['artShelf'];
    var picture = shelf ? shelf.take(UTF8ToString(path)) : null;
    if (!picture) return 0;
    var gl = GLctx;
    var texture = gl.createTexture();
    gl.bindTexture(gl.TEXTURE_2D, texture);
    gl.pixelStorei(gl.UNPACK_FLIP_Y_WEBGL, false);
    gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
    gl.pixelStorei(gl.UNPACK_COLORSPACE_CONVERSION_WEBGL, gl.NONE);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA8, gl.RGBA, gl.UNSIGNED_BYTE, picture);
    picture.close();
    var wrap = repeat ? gl.REPEAT : gl.CLAMP_TO_EDGE;
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAX_LEVEL, 0);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, wrap);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, wrap);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
    if (gl.getError() != gl.NO_ERROR) {
        gl.deleteTexture(texture);
        return 0;
    }
    var name = GL.getNewId(GL.textures);
    texture.name = name;
    GL.textures[name] = texture;
    return name;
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

TextureId WebImageShelf::upload(const std::string& path, bool repeat) {
    return renderer_.adoptTexture(shelfUpload(path.c_str(), repeat ? 1 : 0));
}

std::string WebImageShelf::lastError(const std::string& path) const {
    char* text = shelfError(path.c_str());
    std::string out = text;
    std::free(text);
    return out;
}

} // namespace lg::platform
