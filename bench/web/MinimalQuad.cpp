// The yardstick of the page's start-up time: the smallest WebGL2 page the same toolchain
// builds, which clears the screen and draws one quad on every animation frame.
#include <GLES3/gl3.h>
#include <emscripten.h>
#include <emscripten/html5.h>

namespace {

// Halves the corners, so -1..1 becomes -0.5..0.5 and the quad covers the middle quarter of the
// canvas.
const char* kVertex = "#version 300 es\n"
                      "in vec2 corner;\n"
                      "void main() { gl_Position = vec4(corner * 0.5, 0.0, 1.0); }\n";
const char* kFragment = "#version 300 es\n"
                        "precision mediump float;\n"
                        "out vec4 colour;\n"
                        "void main() { colour = vec4(1.0, 0.7, 0.3, 1.0); }\n";

EM_JS(void, markFirstFrame, (), { document.body.dataset.firstFrame = String(performance.now()); });

GLuint shader(GLenum stage, const char* source) {
    GLuint id = glCreateShader(stage);
    glShaderSource(id, 1, &source, nullptr);
    glCompileShader(id);
    return id;
}

bool drawn = false;

// Relies on the context, program and vertex setup that main() leaves current. Returning EM_TRUE
// asks for another frame, so the loop goes on.
EM_BOOL frame(double, void*) {
    glClearColor(0.13f, 0.10f, 0.09f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    if (!drawn) markFirstFrame();
    drawn = true;
    return EM_TRUE;
}

} // namespace

int main() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    // WebGL2 is needed for the "#version 300 es" shaders.
    attributes.majorVersion = 2;
    emscripten_webgl_make_context_current(emscripten_webgl_create_context("#canvas", &attributes));
    GLuint program = glCreateProgram();
    glAttachShader(program, shader(GL_VERTEX_SHADER, kVertex));
    glAttachShader(program, shader(GL_FRAGMENT_SHADER, kFragment));
    // Takes effect at linking, so it must come before it; slot 0 is the one enabled and described
    // below.
    glBindAttribLocation(program, 0, "corner");
    glLinkProgram(program);
    glUseProgram(program);
    // Strip order: bottom left, bottom right, top left, top right. Corners 0, 1, 2 make one
    // triangle and 1, 2, 3 the other.
    const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    // This returns at once, and the browser calls frame() after main() has ended.
    emscripten_request_animation_frame_loop(frame, nullptr);
    return 0;
}
