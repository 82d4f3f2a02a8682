#include "engine/render/ui_pass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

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

// Puts `data` in the bound buffer `target`, which holds `held`: where the count is the same, only
// the span from the first difference to the last goes up.
template <typename T>
void UploadChanged(GLenum target, const std::vector<T>& data, std::vector<T>& held) {
    if (data.size() != held.size()) {
        glBufferData(target, GLsizeiptr(data.size() * sizeof(T)), data.data(), GL_STREAM_DRAW);
        held = data;
        return;
    }
    size_t first = 0, end = data.size();
    while (first < end && std::memcmp(&data[first], &held[first], sizeof(T)) == 0) ++first;
    while (end > first && std::memcmp(&data[end - 1], &held[end - 1], sizeof(T)) == 0) --end;
    if (first == end) return;
    glBufferSubData(target, GLintptr(first * sizeof(T)), GLsizeiptr((end - first) * sizeof(T)),
                    &data[first]);
    std::copy(data.begin() + std::ptrdiff_t(first), data.begin() + std::ptrdiff_t(end),
              held.begin() + std::ptrdiff_t(first));
}

}  // namespace

UiPass::UiPass(GlState& gl)
    : _gl(gl),
      _program("interface", kUiVertexShader, kUiFragmentShader),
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

void UiPass::Upload() {
    glBindVertexArray(_vertexArray);
    // The vertex buffer is bound only for a frame that sends it something (the vertex array
    // keeps its attributes' buffer, not this binding).
    bool bound = false;
    auto bind = [&] {
        if (!bound) glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
        bound = true;
    };
    // A part that outgrows its room lays the buffer out afresh, with room to grow.
    bool fits = true;
    for (const Part& part : _parts) fits = fits && part.batcher.vertices().size() <= part.room;
    if (!fits) {
        bind();
        size_t at = 0;
        for (Part& part : _parts) {
            part.at = at;
            part.room = (part.batcher.vertices().size() / 1024 + 1) * 1024;
            part.held.clear();
            at += part.room;
        }
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(at * sizeof(UiVertex)), nullptr, GL_STREAM_DRAW);
    }
    _indices.clear();
    _batches.clear();
    for (Part& part : _parts) {
        const std::vector<UiVertex>& vertices = part.batcher.vertices();
        // The same count as the buffer holds: only the span from the first change to the last.
        size_t first = 0, end = vertices.size();
        if (vertices.size() == part.held.size()) {
            auto same = [&](size_t i) {
                return std::memcmp(&vertices[i], &part.held[i], sizeof(UiVertex)) == 0;
            };
            while (first < end && same(first)) ++first;
            while (end > first && same(end - 1)) --end;
        } else {
            part.held.resize(vertices.size());
        }
        if (first < end) {
            bind();
            glBufferSubData(GL_ARRAY_BUFFER, GLintptr((part.at + first) * sizeof(UiVertex)),
                            GLsizeiptr((end - first) * sizeof(UiVertex)), &vertices[first]);
            std::copy(vertices.begin() + std::ptrdiff_t(first),
                      vertices.begin() + std::ptrdiff_t(end),
                      part.held.begin() + std::ptrdiff_t(first));
        }
        const uint32_t indexBase = uint32_t(_indices.size());
        for (uint32_t index : part.batcher.indices()) _indices.push_back(uint32_t(part.at) + index);
        for (UiBatch batch : part.batcher.batches()) {
            batch.firstIndex += indexBase;
            // The labels' last run and the interface's first run are one where their clips
            // agree: one follows the other in the index buffer.
            UiBatch* last = _batches.empty() ? nullptr : &_batches.back();
            if (last && last->clipped == batch.clipped &&
                (!batch.clipped ||
                 (last->clip.min == batch.clip.min && last->clip.max == batch.clip.max)))
                last->indexCount += batch.indexCount;
            else
                _batches.push_back(batch);
        }
    }
    UploadChanged(GL_ELEMENT_ARRAY_BUFFER, _indices, _heldIndices);
}

int UiPass::Draw(const DrawList* labels, const DrawList& interface, glm::ivec2 framebufferSize) {
    static const DrawList kNothing;
    _parts[0].batcher.Build(labels ? *labels : kNothing, _atlas);
    _parts[1].batcher.Build(interface, _atlas);
    if (_parts[0].batcher.batches().empty() && _parts[1].batcher.batches().empty()) return 0;
    UploadAtlas();
    Upload();

    _gl.UseProgram(_program.id());
    // The program keeps its uniform: it goes again only with another size.
    if (framebufferSize != _sentFramebufferSize) {
        glUniform2f(_framebufferSizeUniform, float(framebufferSize.x), float(framebufferSize.y));
        _sentFramebufferSize = framebufferSize;
    }
    _gl.ActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _atlasTexture);

    BeginOverlay(&_gl);

    int drawCalls = 0;
    for (const UiBatch& batch : _batches) {
        if (batch.clipped) {
            // Whole pixels that cover the clip rect; GL's scissor counts from the bottom left too.
            const int x0 = int(std::floor(batch.clip.min.x));
            const int y0 = int(std::floor(batch.clip.min.y));
            const int x1 = int(std::ceil(batch.clip.max.x));
            const int y1 = int(std::ceil(batch.clip.max.y));
            _gl.Enable(GL_SCISSOR_TEST, true);
            glScissor(x0, y0, x1 - x0, y1 - y0);
        } else {
            _gl.Enable(GL_SCISSOR_TEST, false);
        }
        glDrawElements(GL_TRIANGLES, GLsizei(batch.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(size_t(batch.firstIndex) * sizeof(uint32_t)));
        ++drawCalls;
    }
    EndOverlay(&_gl);
    return drawCalls;
}

}  // namespace engine
