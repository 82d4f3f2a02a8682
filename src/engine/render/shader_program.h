#pragma once
// A linked GLSL ES 3.00 program. Needs a current GL context for its whole life.

#include <string>

#include "engine/render/gl.h"

namespace engine {

class ShaderProgram {
public:
    // Compiles and links; throws std::runtime_error with the driver's log when either fails.
    // `name` only labels the error.
    ShaderProgram(const std::string& name, const char* vertexSource, const char* fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    GLuint id() const { return _program; }
    // The uniform's location; throws when the program has no such active uniform.
    GLint uniform(const char* name) const;

private:
    std::string _name;
    GLuint _program = 0;
};

}  // namespace engine
