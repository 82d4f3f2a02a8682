#include "engine/render/ui_pass.h"

#include <cmath>
#include <cstddef>

#include "engine/render/overlay_gl.h"
#include "engine/render/ui_shader.h"

namespace engine {

namespace {

void Attribute(GLuint location, GLint components, GLenum type, GLboolean normalised,
               size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, type, normalised, GLsizei(sizeof(UiVertex)),
                          reinterpret_cast<const void*>(offset));
}

}  // namespace

UiPass::UiPass()
    : _program("interface", kUiVertexShader, kUiFragmentShader),
      _framebufferSizeUniform(_program.uniform("uFramebufferSize")) {
    CreateStreamBuffers(_vertexArray, _vertexBuffer, _indexBuffer);
    Attribute(0, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, position));
    Attribute(1, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, local));
    Attribute(2, 4, GL_FLOAT, GL_FALSE, offsetof(UiVertex, shape));
    Attribute(3, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, extra));
    Attribute(4, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(UiVertex, colour));
    Attribute(5, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(UiVertex, outline));
    Attribute(6, 1, GL_FLOAT, GL_FALSE, offsetof(UiVertex, mode));
    glBindVertexArray(0);

    glGenTextures(1, &_atlasTexture);
    UploadCoverageTexture(_atlasTexture, _atlas.size(), _atlas.size(), _atlas.pixels().data());
    int first = 0, count = 0;
    _atlas.TakeChangedRows(first, count);  // all of it is on the GPU already
}

UiPass::~UiPass() {
    glDeleteTextures(1, &_atlasTexture);
    DeleteStreamBuffers(_vertexArray, _vertexBuffer, _indexBuffer);
}

void UiPass::UploadAtlas() {
    int first = 0, count = 0;
    if (!_atlas.TakeChangedRows(first, count)) return;
    glBindTexture(GL_TEXTURE_2D, _atlasTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, _atlas.size(), count, GL_RED, GL_UNSIGNED_BYTE,
                    &_atlas.pixels()[size_t(first) * size_t(_atlas.size())]);
}

int UiPass::Draw(const DrawList& list, glm::ivec2 framebufferSize) {
    _batcher.Build(list, _atlas);
    if (_batcher.batches().empty()) return 0;
    UploadAtlas();

    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_batcher.vertices().size() * sizeof(UiVertex)),
                 _batcher.vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(_batcher.indices().size() * sizeof(uint32_t)),
                 _batcher.indices().data(), GL_STREAM_DRAW);

    glUseProgram(_program.id());
    glUniform2f(_framebufferSizeUniform, float(framebufferSize.x), float(framebufferSize.y));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _atlasTexture);

    BeginOverlay();

    int drawCalls = 0;
    for (const UiBatch& batch : _batcher.batches()) {
        if (batch.clipped) {
            // Whole pixels that cover the clip rect; GL's scissor counts from the bottom left too.
            const int x0 = int(std::floor(batch.clip.min.x));
            const int y0 = int(std::floor(batch.clip.min.y));
            const int x1 = int(std::ceil(batch.clip.max.x));
            const int y1 = int(std::ceil(batch.clip.max.y));
            glEnable(GL_SCISSOR_TEST);
            glScissor(x0, y0, x1 - x0, y1 - y0);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glDrawElements(GL_TRIANGLES, GLsizei(batch.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(size_t(batch.firstIndex) * sizeof(uint32_t)));
        ++drawCalls;
    }
    EndOverlay();
    return drawCalls;
}

}  // namespace engine
