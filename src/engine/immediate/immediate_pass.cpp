/*
 * Draws Dear ImGui's draw data over the framebuffer with OpenGL ES 3.0. Draw loads the vertices
 * and indices of one command list at a time into a shared pair of stream buffers, then issues an
 * indexed call for each command that has something to show, scissored to its clip rect. The font
 * texture is loaded on the way, when the interface is not the one drawn last. Construction,
 * drawing and destruction all need the GL context to be current.
 */
#include "engine/immediate/immediate_pass.h"

#include <cmath>
#include <cstddef>

#include <imgui.h>

#include "engine/immediate/immediate_ui.h"
#include "engine/render/overlay_gl.h"

namespace engine {

namespace {

// Positions come in interface pixels from the top left; the shader turns them into clip space.
constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform vec2 uDisplaySize;
out vec2 vUv;
out vec4 vColour;
void main() {
    vUv = aUv;
    vColour = aColour;
    vec2 unit = aPosition / uDisplaySize;
    gl_Position = vec4(unit.x * 2.0 - 1.0, 1.0 - unit.y * 2.0, 0.0, 1.0);
}
)";

// The font texture holds coverage only; white pixels of the interface sample full coverage.
constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D uFont;
in vec2 vUv;
in vec4 vColour;
out vec4 fragColour;
void main() {
    float coverage = texture(uFont, vUv).r;
    fragColour = vec4(vColour.rgb * vColour.a * coverage, vColour.a * coverage);
}
)";

// Points the attributes at the vertices from `firstVertex` on: ES 3.0 has no base vertex for
// indexed draws.
void PointAttributes(unsigned int firstVertex) {
    const GLsizei stride = GLsizei(sizeof(ImDrawVert));
    // The start is given in bytes: with vertices of 20 bytes, a first vertex of 100 puts the base
    // at 2000, and index 0 then reads vertex 100.
    const size_t base = size_t(firstVertex) * sizeof(ImDrawVert);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(ImDrawVert, uv)));
    // The colour is four bytes, normalised, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(base + offsetof(ImDrawVert, col)));
}

}  // namespace

ImmediatePass::ImmediatePass()
    : _program("immediate interface", kVertexShader, kFragmentShader),
      _displaySizeUniform(_program.uniform("uDisplaySize")) {
    // The attribute calls that follow act on whatever vertex array and array buffer are bound, so
    // this has to leave both bound.
    CreateStreamBuffers(_vertexArray, _vertexBuffer, _indexBuffer);
    for (GLuint location : {0u, 1u, 2u}) glEnableVertexAttribArray(location);
    PointAttributes(0);
    glBindVertexArray(0);
    glGenTextures(1, &_fontTexture);
}

ImmediatePass::~ImmediatePass() {
    glDeleteTextures(1, &_fontTexture);
    DeleteStreamBuffers(_vertexArray, _vertexBuffer, _indexBuffer);
}

void ImmediatePass::UploadFont(const ImmediateUi& ui) {
    // The font is remembered by its interface's address, so drawing the same interface again
    // uploads nothing.
    if (_fontOf == &ui) return;
    const unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    ui.fontPixels(pixels, width, height);
    UploadCoverageTexture(_fontTexture, width, height, pixels);
    _fontOf = &ui;
}

int ImmediatePass::Draw(const ImmediateUi& ui, glm::ivec2 framebufferSize) {
    const ImDrawData* data = ui.drawData();
    // Cleared before the early return and set just ahead of the first GL work, so it tells whether
    // the latest Draw got as far as changing GL state.
    _setGlState = false;
    if (!data || data->CmdListsCount == 0 || framebufferSize.x < 1 || framebufferSize.y < 1)
        return 0;
    _setGlState = true;
    UploadFont(ui);
    // The interface may have been laid out for another size than the framebuffer has now.
    const ImVec2 display = data->DisplaySize;
    // Framebuffer pixels for each interface unit: a display 800 wide on a framebuffer 1600 wide
    // gives 2. A display without size gives 1 instead of a division by zero.
    const float scaleX = display.x > 0.0f ? float(framebufferSize.x) / display.x : 1.0f;
    const float scaleY = display.y > 0.0f ? float(framebufferSize.y) / display.y : 1.0f;

    glUseProgram(_program.id());
    glUniform2f(_displaySizeUniform, display.x, display.y);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _fontTexture);
    glBindVertexArray(_vertexArray);
    // A vertex array remembers its index buffer but not the bound array buffer, which the uploads
    // and PointAttributes below depend on.
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    BeginOverlay();
    glEnable(GL_SCISSOR_TEST);

    int drawCalls = 0;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        // Each list replaces the contents of both buffers, so its commands' offsets count from the
        // start of that list alone.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list->VtxBuffer.Size * sizeof(ImDrawVert)),
                     list->VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list->IdxBuffer.Size * sizeof(ImDrawIdx)),
                     list->IdxBuffer.Data, GL_STREAM_DRAW);
        unsigned int firstVertex = 0;
        // The attributes may still point at the last offset used by the list before.
        PointAttributes(firstVertex);
        for (int c = 0; c < list->CmdBuffer.Size; ++c) {
            const ImDrawCmd& command = list->CmdBuffer[c];
            // User callbacks are passed over, not run.
            if (command.UserCallback || command.ElemCount == 0) continue;
            if (command.VtxOffset != firstVertex) {
                firstVertex = command.VtxOffset;
                PointAttributes(firstVertex);
            }
            // The clip rect counts from the top left; GL's scissor from the bottom left.
            const ImVec4 clip = command.ClipRect;
            // Edges are rounded outwards so that partly covered pixels are kept: at a scale of
            // 1.5, a clip from 3 to 5 spans 4.5 to 7.5 and becomes 4 to 8.
            const int x0 = int(std::floor((clip.x - data->DisplayPos.x) * scaleX));
            const int x1 = int(std::ceil((clip.z - data->DisplayPos.x) * scaleX));
            const int y0 = int(std::floor((clip.y - data->DisplayPos.y) * scaleY));
            const int y1 = int(std::ceil((clip.w - data->DisplayPos.y) * scaleY));
            // Nothing would show in an empty rect, and glScissor rejects a negative width or
            // height.
            if (x1 <= x0 || y1 <= y0) continue;
            // In a framebuffer 600 high, a clip from 100 to 150 below the top becomes a scissor
            // starting at 450 with a height of 50.
            glScissor(x0, framebufferSize.y - y1, x1 - x0, y1 - y0);
            glDrawElements(GL_TRIANGLES, GLsizei(command.ElemCount),
                           sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(command.IdxOffset * sizeof(ImDrawIdx)));
            ++drawCalls;
        }
    }
    EndOverlay();
    return drawCalls;
}

}  // namespace engine
