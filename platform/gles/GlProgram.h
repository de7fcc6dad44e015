#pragma once

#include <GLES3/gl3.h>
#include <string>

namespace lg::platform {

// A linked GLSL ES program. Compile and link problems are kept as text, not thrown.
class GlProgram {
  public:
    GlProgram(const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool ok() const { return program_ != 0; }
    const std::string& error() const { return error_; }
    GLuint id() const { return program_; }
    GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }
    // The context that held the program is gone: drop its name without a GL call.
    void forget() { program_ = 0; }

  private:
    GLuint compile(GLenum stage, const char* source);
    void link(GLuint vertex, GLuint fragment);

    GLuint program_ = 0;
    std::string error_;
};

} // namespace lg::platform
