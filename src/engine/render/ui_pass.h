#pragma once
// Draws the world's labels and the interface on the current GL context: one vertex buffer, one
// program, one glyph texture, and a draw call per run of commands that share a clip rect. Each
// list keeps a part of the vertex buffer of its own, and only what differs from the last frame
// goes up.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/draw_list.h"
#include "engine/render/gl.h"
#include "engine/render/gl_state.h"
#include "engine/render/shader_program.h"
#include "engine/render/ui_batch.h"
#include "engine/text/glyph_atlas.h"

namespace engine {

class UiPass {
public:
    // Needs a current GL ES 3.0 context, as does everything after; the state it sets goes
    // through `gl`, which outlives it.
    explicit UiPass(GlState& gl);
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    // Draws the world's labels, when given, and then the interface, over whatever the
    // framebuffer holds: one call for both where neither is clipped. Returns the number of draw
    // calls made.
    int Draw(const DrawList* labels, const DrawList& interface, glm::ivec2 framebufferSize);

    const GlyphAtlas& atlas() const { return _atlas; }

private:
    // A list's batches, and its part of the vertex buffer: where it starts, how many vertices
    // it has room for, and what it holds.
    struct Part {
        UiBatcher batcher;
        size_t at = 0;
        size_t room = 0;
        std::vector<UiVertex> held;
    };

    void UploadAtlas();
    // Sends the parts' vertices and the frame's indices, where they differ from what the
    // buffers hold, and gathers the batches of both parts.
    void Upload();

    GlState& _gl;
    ShaderProgram _program;
    GLint _framebufferSizeUniform = -1;
    glm::ivec2 _sentFramebufferSize{0};  // what the program holds; none is sent as 0 by 0
    GLuint _vertexArray = 0;
    GLuint _vertexBuffer = 0;
    GLuint _indexBuffer = 0;
    Part _parts[2];  // the labels, then the interface
    std::vector<uint32_t> _indices;
    std::vector<uint32_t> _heldIndices;
    std::vector<UiBatch> _batches;
    GLuint _atlasTexture = 0;
    GlyphAtlas _atlas;
};

}  // namespace engine
