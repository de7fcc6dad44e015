/*
 * Builds a GL program in two steps: the constructor issues the compiles and the link without
 * asking how they went, and settle() asks later. Until then the handle sits in linking_;
 * afterwards it is in program_, or error_ says why not.
 */
#include "platform/gles/GlProgram.h"

#include <initializer_list>
#include <vector>

namespace lg::platform {

namespace {

std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed char, so an empty log still reads as a terminated string.
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

std::string programLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(program, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

bool compiled(GLuint shader) {
    GLint status = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    return status == GL_TRUE;
}

} // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource)
    : vertex_(compile(GL_VERTEX_SHADER, vertexSource)),
      fragment_(compile(GL_FRAGMENT_SHADER, fragmentSource)) {
    linking_ = glCreateProgram();
    glAttachShader(linking_, vertex_);
    glAttachShader(linking_, fragment_);
    glLinkProgram(linking_);
}

// Takes over handles made elsewhere; from here on this object deletes them.
GlProgram::GlProgram(Asked asked)
    : vertex_(asked.vertex), fragment_(asked.fragment), linking_(asked.program) {}

GlProgram::~GlProgram() {
    dropShaders();
    if (linking_ != 0) glDeleteProgram(linking_);
    if (program_ != 0) glDeleteProgram(program_);
}

// Zeroing the handles lets this run again from the destructor after settle(). GL keeps a deleted
// shader alive while it is attached to a program.
void GlProgram::dropShaders() const {
    for (GLuint* shader : {&vertex_, &fragment_})
        if (*shader != 0) {
            glDeleteShader(*shader);
            *shader = 0;
        }
}

// Lets go of the handles without any GL call, so the destructor then deletes nothing.
void GlProgram::forget() {
    vertex_ = fragment_ = linking_ = program_ = 0;
}

GLuint GlProgram::compile(GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

void GlProgram::settle() const {
    if (linking_ == 0) return;
    GLint linked = GL_FALSE;
    glGetProgramiv(linking_, GL_LINK_STATUS, &linked);
    if (linked == GL_TRUE) {
        program_ = linking_;
    } else {
        // The logs must be read before the program and shaders are deleted.
        error_ = failure();
        glDeleteProgram(linking_);
    }
    // From now on settle() returns at once.
    linking_ = 0;
    dropShaders();
}

// Shaders are checked first, since one that did not compile makes the link fail too and its own
// log names the cause.
std::string GlProgram::failure() const {
    if (!compiled(vertex_)) return "vertex shader does not compile: " + shaderLog(vertex_);
    if (!compiled(fragment_)) return "fragment shader does not compile: " + shaderLog(fragment_);
    return "shader program does not link: " + programLog(linking_);
}

} // namespace lg::platform
