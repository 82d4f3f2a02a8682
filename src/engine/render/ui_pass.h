#pragma once
// Draws a DrawList on the current GL context: one vertex buffer, one program, one glyph texture,
// and a draw call per run of commands that share a clip rect.

#include <memory>

#include <glm/vec2.hpp>

#include "engine/draw_list.h"
#include "engine/render/gl.h"
#include "engine/render/shader_program.h"
#include "engine/render/ui_batch.h"
#include "engine/text/glyph_atlas.h"

namespace engine {

class UiPass {
public:
    UiPass();  // needs a current GL ES 3.0 context, as does everything after
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    // Draws over whatever the framebuffer holds; returns the number of draw calls made.
    int Draw(const DrawList& list, glm::ivec2 framebufferSize);

    const GlyphAtlas& atlas() const { return _atlas; }

private:
    void UploadAtlas();

    ShaderProgram _program;
    GLint _framebufferSizeUniform = -1;
    GLuint _vertexArray = 0;
    GLuint _vertexBuffer = 0;
    GLuint _indexBuffer = 0;
    GLuint _atlasTexture = 0;
    GlyphAtlas _atlas;
    UiBatcher _batcher;
};

}  // namespace engine
