// The yardstick the game is measured against: the least an SDL2 + OpenGL ES 3 program can do
// to show textured, blended quads. One window, one shader, one texture, one draw call.
//   lg_yardstick [--size WxH] [--quads N] [--frames F] [--fill]
// It exits after F presented frames (default 1). --fill makes every quad cover the whole
// window and prints the time per covered pixel, waiting for the GPU after each frame.

#include <GLES3/gl3.h>
#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The defaults stand for options not given on the command line.
struct Options {
    int width = 1280, height = 720;
    int quads = 70;
    int frames = 1;
    bool fill = false;
};

// Positions arrive in clip space, so no matrix is needed. Locations 0 to 2 must match the
// attributes in setVertexLayout().
constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aTexCoord;
layout(location = 2) in vec4 aColor;
out vec2 vTexCoord;
out vec4 vColor;
void main() {
    vTexCoord = aTexCoord;
    vColor = aColor;
    gl_Position = vec4(aPosition, 0.0, 1.0);
}
)";

// Texture and vertex colour are both premultiplied, so their product is too, as the blend function
// in main() expects.
constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
in vec2 vTexCoord;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vTexCoord) * vColor; }
)";

// False for an unknown option, a missing value or a number that is not positive. An option lacking
// its value falls through to the last branch, and atoi turns plain words into 0, which the final
// check refuses.
bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--fill") {
            options.fill = true;
        } else if (arg == "--size" && hasValue) {
            if (std::sscanf(argv[++i], "%dx%d", &options.width, &options.height) != 2) return false;
        } else if (arg == "--quads" && hasValue) {
            options.quads = std::atoi(argv[++i]);
        } else if (arg == "--frames" && hasValue) {
            options.frames = std::atoi(argv[++i]);
        } else {
            return false;
        }
    }
    return options.width > 0 && options.height > 0 && options.quads > 0 && options.frames > 0;
}

// The compile status is not read here; a shader that failed makes the link fail, which
// makeProgram() reports.
GLuint compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// Returns 0, which is never a valid program name, when linking fails.
GLuint makeProgram() {
    GLuint program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, kVertexShader));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, kFragmentShader));
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    return linked ? program : 0;
}

// A 256x256 premultiplied disc with a soft edge, so blending has work to do.
GLuint makeTexture() {
    constexpr int kSize = 256;
    std::vector<unsigned char> pixels(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Distance is measured from the centre in units of the radius. Alpha is full while the
            // squared distance is at most 0.75 and falls to 0 at 1: a squared distance of 0.875
            // gives 0.125 * 4 = 0.5.
            const float dx = (x - kSize / 2.0f) / (kSize / 2.0f), dy = (y - kSize / 2.0f) / (kSize / 2.0f);
            const float alpha = std::max(0.0f, std::min(1.0f, (1.0f - (dx * dx + dy * dy)) * 4.0f));
            unsigned char* p = &pixels[(y * kSize + x) * 4];
            // Colour is scaled by alpha here, which makes it premultiplied: at alpha 0.5 the texel
            // is 115, 60, 20, 127.
            p[0] = static_cast<unsigned char>(230 * alpha);
            p[1] = static_cast<unsigned char>(120 * alpha);
            p[2] = static_cast<unsigned char>(40 * alpha);
            p[3] = static_cast<unsigned char>(255 * alpha);
        }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

struct Vertex {
    float x, y, u, v, r, g, b, a;
};

// Quads scattered over the window, or each covering all of it.
std::vector<Vertex> makeQuads(const Options& options) {
    std::vector<Vertex> vertices;
    for (int q = 0; q < options.quads; ++q) {
        float x0 = -1, y0 = -1, x1 = 1, y1 = 1;
        if (!options.fill) {
            // The multipliers scatter the quads the same way on every run. Quad 1 starts at -1 +
            // 1.8 * 0.37 = -0.334 across and -1 + 1.8 * 0.53 = -0.046 up; the pattern repeats
            // after 100 quads.
            x0 = -1 + 1.8f * static_cast<float>((q * 37) % 100) / 100.0f;
            y0 = -1 + 1.8f * static_cast<float>((q * 53) % 100) / 100.0f;
            x1 = x0 + 0.2f;
            y1 = y0 + 0.3f;
        }
        // Equal colour and alpha is premultiplied white at 90 percent, so even the disc's solid
        // middle lets what lies below show through.
        const float alpha = 0.9f;
        // Corners run bottom left, bottom right, top right, top left, the order makeIndices()
        // counts on. v is 0 at the top, so the first texture row is drawn uppermost.
        vertices.push_back({x0, y0, 0, 1, alpha, alpha, alpha, alpha});
        vertices.push_back({x1, y0, 1, 1, alpha, alpha, alpha, alpha});
        vertices.push_back({x1, y1, 1, 0, alpha, alpha, alpha, alpha});
        vertices.push_back({x0, y1, 0, 0, alpha, alpha, alpha, alpha});
    }
    return vertices;
}

// Two triangles for each quad, sharing the diagonal from corner 0 to 2; quad 1 gives 4, 5, 6, 4,
// 6, 7. Indices are 32 bits wide because 16 bits would run out after 16,384 quads.
std::vector<GLuint> makeIndices(int quads) {
    std::vector<GLuint> indices;
    for (GLuint q = 0; q < static_cast<GLuint>(quads); ++q)
        for (GLuint corner : {0u, 1u, 2u, 0u, 2u, 3u})
            indices.push_back(q * 4 + corner);
    return indices;
}

// Needs the vertex array and the vertex buffer bound first, since each pointer call records the
// buffer bound at that moment. The eight floats make a stride of 32 bytes, with offsets 0, 8 and
// 16.
void setVertexLayout() {
    const auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, r)));
}

// Prints the failed step with SDL's last error and returns the exit code for main() to pass on.
int fail(const char* what) {
    std::fprintf(stderr, "lg_yardstick: %s: %s\n", what, SDL_GetError());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: lg_yardstick [--size WxH] [--quads N] [--frames F] [--fill]\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return fail("SDL cannot start");
    // SDL reads these attributes when the window and context are made, so they must be set before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow("yardstick", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.width, options.height, SDL_WINDOW_OPENGL);
    if (window == nullptr) return fail("no window");
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) return fail("no OpenGL ES 3 context");
    // Asks for swaps that do not wait for the display's refresh, which would otherwise pace the
    // frames.
    SDL_GL_SetSwapInterval(0);

    const GLuint program = makeProgram();
    if (program == 0) return fail("the shader does not link");
    const GLuint texture = makeTexture();
    GLuint vertexArray = 0, buffers[2] = {0, 0};
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    setVertexLayout();
    const std::vector<GLuint> indices = makeIndices(options.quads);
    // The vertex array bound above remembers this index buffer, so the draw call finds it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                 indices.data(), GL_STATIC_DRAW);
    const std::vector<Vertex> vertices = makeQuads(options);

    glUseProgram(program);
    // Sets the sampler of the program in use, so glUseProgram must come first. Unit 0 is the
    // active one by default, where the texture is bound next.
    glUniform1i(glGetUniformLocation(program, "uTexture"), 0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glEnable(GL_BLEND);
    // The source factor is one because alpha is already multiplied into the colour; using source
    // alpha would darken the soft edge twice.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, options.width, options.height);

    double drawing = 0;
    for (int frame = 0; frame < options.frames; ++frame) {
        // The measured time takes in the clear and the vertex upload as well as the quads.
        const auto start = std::chrono::steady_clock::now();
        glClearColor(0.13f, 0.10f, 0.09f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // The vertices never change, yet they are sent again each frame, so the upload is part of
        // a frame's cost. The vertex buffer is still bound from the setup.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                     vertices.data(), GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
        if (options.fill) {
            // GL calls may return before the GPU has done the work, so without this wait the clock
            // would miss most of the fill. The swap comes after the reading and is not counted.
            glFinish();
            drawing += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        SDL_GL_SwapWindow(window);
    }
    if (options.fill) {
        // The cast comes first so the whole product is computed in double: 1280 * 720 * 70 quads *
        // 100 frames is 6,451,200,000, too large for a 32-bit int.
        const double pixels =
            static_cast<double>(options.width) * options.height * options.quads * options.frames;
        // Seconds per pixel become nanoseconds: 0.064512 s over 64,512,000 pixels prints 1.0000.
        std::printf("ns per covered pixel: %.4f\n", drawing / pixels * 1e9);
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
