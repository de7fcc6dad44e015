/*
 * Compiles a vertex and a fragment shader and links them into a GL program, keeping the driver's
 * log as error text when a step fails. The program name is stored only after a successful link, so
 * zero means unusable. Construction needs a current GL context, and so does destruction while a
 * name is held.
 */
#include "platform/gles/GlProgram.h"

#include <vector>

namespace lg::platform {

namespace {

std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the closing zero and is 0 without a log; one zero byte then
    // still makes a valid empty string.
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

} // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource) {
    GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource);
    // Skipped after a vertex failure, so error_ keeps the first message.
    GLuint fragment = vertex ? compile(GL_FRAGMENT_SHADER, fragmentSource) : 0;
    if (vertex && fragment) link(vertex, fragment);
    // An attached shader is only marked and lives as long as the program needs it; GL ignores a
    // name of 0.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
}

GlProgram::~GlProgram() {
    if (program_ != 0) glDeleteProgram(program_);
}

GLuint GlProgram::compile(GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE) return shader;
    error_ = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
             " shader does not compile: " + shaderLog(shader);
    glDeleteShader(shader);
    return 0;
}

void GlProgram::link(GLuint vertex, GLuint fragment) {
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == GL_TRUE) {
        program_ = program;
        return;
    }
    error_ = "shader program does not link: " + programLog(program);
    glDeleteProgram(program);
}

} // namespace lg::platform
