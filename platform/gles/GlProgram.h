#pragma once

#include <GLES3/gl3.h>
#include <string>

namespace lg::platform {

// A linked GLSL ES program. Compile and link problems are kept as text, not thrown.
// The constructor only asks for the compile and the link; their outcome is read when first
// needed (ok(), error(), id()). A browser compiles on its GPU side meanwhile, so a page that
// reads it in a later task does not wait for the compiler on its main thread.
class GlProgram {
  public:
    GlProgram(const char* vertexSource, const char* fragmentSource);
    // The names of a program whose compile and link were asked for elsewhere (a page's script,
    // while the code downloaded): taken over as if asked here, its outcome not read yet.
    struct Asked {
        GLuint program = 0;
        GLuint vertex = 0;
        GLuint fragment = 0;
    };
    explicit GlProgram(Asked asked);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool ok() const { return id() != 0; }
    const std::string& error() const {
        settle();
        return error_;
    }
    GLuint id() const {
        settle();
        return program_;
    }
    GLint uniform(const char* name) const { return glGetUniformLocation(id(), name); }
    // The context that held the program is gone: drop its names without a GL call.
    void forget();

  private:
    GLuint compile(GLenum stage, const char* source);
    // Reads the link's outcome once; the shaders go then.
    void settle() const;
    std::string failure() const;
    void dropShaders() const;

    mutable GLuint vertex_ = 0;
    mutable GLuint fragment_ = 0;
    mutable GLuint linking_ = 0; // asked for, outcome not read yet
    mutable GLuint program_ = 0;
    mutable std::string error_;
};

} // namespace lg::platform
