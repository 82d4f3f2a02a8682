/*
 * Builds a GL program from two sources and owns it until destruction. Each stage is compiled on
 * its own, then both are linked, and a failure at either step frees what was made so far and
 * throws with the driver's log.
 */
#include "engine/render/shader_program.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include <fmt/core.h>

namespace engine {

namespace {

std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The length counts the closing zero and is 0 when there is no log; one byte at least keeps
    // the result a valid empty string.
    std::vector<char> log(size_t(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, GLsizei(log.size()), nullptr, log.data());
    return log.data();
}

std::string ProgramLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(size_t(std::max(length, 1)), '\0');
    glGetProgramInfoLog(program, GLsizei(log.size()), nullptr, log.data());
    return log.data();
}

GLuint Compile(const std::string& name, GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        // The log goes with the shader, so it is copied out before the delete.
        const std::string log = ShaderLog(shader);
        glDeleteShader(shader);
        throw std::runtime_error(fmt::format(
            "{} {} shader: {}", name, stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log));
    }
    return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(const std::string& name, const char* vertexSource,
                             const char* fragmentSource)
    : _name(name) {
    const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = 0;
    try {
        fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        // A constructor that throws never reaches the destructor, so the vertex shader has to be
        // freed by hand.
        glDeleteShader(vertex);
        throw;
    }
    _program = glCreateProgram();
    glAttachShader(_program, vertex);
    glAttachShader(_program, fragment);
    glLinkProgram(_program);
    // An attached shader is only marked for deletion here; GL frees it along with the program,
    // whether or not the link worked.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(_program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        const std::string log = ProgramLog(_program);
        glDeleteProgram(_program);
        throw std::runtime_error(fmt::format("{} program: {}", name, log));
    }
}

ShaderProgram::~ShaderProgram() {
    glDeleteProgram(_program);
}

GLint ShaderProgram::uniform(const char* name) const {
    const GLint location = glGetUniformLocation(_program, name);
    // GL gives -1 for a misspelt name and also for a uniform the compiler dropped as unused, so
    // removing a uniform's last use in the GLSL makes this throw.
    if (location < 0) throw std::runtime_error(fmt::format("{} has no uniform {}", _name, name));
    return location;
}

}  // namespace engine
