#pragma once
// Draws an immediate interface's lists on the current GL context, over whatever the frame holds:
// coloured, textured triangles from its font texture, clipped as its commands say.

#include <glm/vec2.hpp>

#include "engine/render/gl.h"
#include "engine/render/shader_program.h"

namespace engine {

class ImmediateUi;

class ImmediatePass {
public:
    ImmediatePass();  // needs a current GL ES 3.0 context, as does everything after
    ~ImmediatePass();
    ImmediatePass(const ImmediatePass&) = delete;
    ImmediatePass& operator=(const ImmediatePass&) = delete;

    // Draws the interface's last ended frame; returns the number of draw calls made.
    int Draw(const ImmediateUi& ui, glm::ivec2 framebufferSize);
    // Whether the last Draw set any GL state: one with nothing to draw (a closed console) sets
    // none.
    bool setGlState() const { return _setGlState; }

private:
    void UploadFont(const ImmediateUi& ui);

    ShaderProgram _program;
    GLint _displaySizeUniform = -1;
    GLuint _vertexArray = 0;
    GLuint _vertexBuffer = 0;
    GLuint _indexBuffer = 0;
    GLuint _fontTexture = 0;
    const ImmediateUi* _fontOf = nullptr;  // whose font the texture holds
    bool _setGlState = false;
};

}  // namespace engine
