/*
 * Runs a frame as a small state machine: BeginFrame opens it, DrawWorld and DrawUi add to it,
 * EndFrame closes it, and calls out of that order throw. The world pass hands its labels back in a
 * draw list, which waits for the next interface draw, or for EndFrame when none comes. The passes
 * share one GlState, whose cached values hold only while no one else sets GL state.
 */
#include "engine/render/renderer.h"

#include <cstring>
#include <stdexcept>

#include <fmt/core.h>

#include "engine/render/gl.h"
#include "engine/render/gl_state.h"
#include "engine/render/ui_pass.h"
#include "engine/render/world_pass.h"

// The PNG writer is compiled here, privately, so that no other file sees its names.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {

// The renderer that began the last frame: another one's frames set GL state that this one's
// cache did not see.
const Renderer* gLastToDraw = nullptr;

}  // namespace

Renderer::Renderer() {
    // glGetString returns null when no context is current, which is caught here before the passes
    // make any GL object.
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version) throw std::runtime_error("no current GL context to render with");
    _gl = std::make_unique<GlState>();
    _ui = std::make_unique<UiPass>(*_gl);
}

Renderer::~Renderer() {
    // A later renderer could be made at this same address and be taken for the one that drew last.
    if (gLastToDraw == this) gLastToDraw = nullptr;
}

void Renderer::ForgetGlState() {
    _gl->Forget();
}

void Renderer::BeginFrame(glm::ivec2 framebufferSize, Colour clear) {
    if (_inFrame) throw std::logic_error("BeginFrame inside a frame");
    if (framebufferSize.x < 1 || framebufferSize.y < 1)
        throw std::logic_error(
            fmt::format("frame size {}x{}", framebufferSize.x, framebufferSize.y));
    _inFrame = true;
    _framebufferSize = framebufferSize;
    _frameDrawCalls = 0;
    _labelsWaiting = false;

    // What the cache holds is what it set in the last frame, unless another renderer drew since.
    if (gLastToDraw != this) _gl->Forget();
    gLastToDraw = this;
    glViewport(0, 0, framebufferSize.x, framebufferSize.y);
    // Scissor and write masks limit glClear too, so whatever the last frame left is undone before
    // the clear.
    _gl->Enable(GL_SCISSOR_TEST, false);
    _gl->ColorMask(true);
    _gl->DepthMask(true);
    // The framebuffer holds premultiplied colour: a clear of (1, 0.5, 0) at alpha 0.5 is stored as
    // (0.5, 0.25, 0, 0.5).
    glClearColor(clear.r * clear.a, clear.g * clear.a, clear.b * clear.a, clear.a);
    _gl->ClearDepth(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void Renderer::DrawWorld(const WorldDrawList& list) {
    if (!_inFrame) throw std::logic_error("DrawWorld outside a frame");
    // The frame's framebuffer, asked before the world pass binds its own.
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    // Made on first use and again after worldSettings dropped it, so a frame with no world never
    // pays for its shaders.
    if (!_world) _world = std::make_unique<WorldPass>(*_gl, _worldSettings);
    _worldLabels.clear();
    try {
        _world->Draw(list, _framebufferSize, GLuint(target), _worldLabels);
    } catch (...) {
        // The pass may have thrown with its own framebuffer bound; the frame is still open, so
        // later draws must land in the caller's.
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
        glViewport(0, 0, _framebufferSize.x, _framebufferSize.y);
        throw;
    }
    _worldStats = _world->stats();
    _frameDrawCalls += _worldStats.drawCalls;
    // The labels are drawn with the interface, which comes next, in the same call.
    _labelsWaiting = true;
}

void Renderer::worldSettings(const WorldPassSettings& settings) {
    if (_inFrame) throw std::logic_error("world settings changed inside a frame");
    _worldSettings = settings;
    // The pass takes its settings when it is made, so the old one is dropped and the next
    // DrawWorld builds another.
    _world.reset();
}

void Renderer::DrawUi(const DrawList& list) {
    if (!_inFrame) throw std::logic_error("DrawUi outside a frame");
    _frameDrawCalls += _ui->Draw(_labelsWaiting ? &_worldLabels : nullptr, list, _framebufferSize);
    // Cleared so that a second DrawUi in the frame doesn't draw the labels again.
    _labelsWaiting = false;
}

void Renderer::EndFrame() {
    if (!_inFrame) throw std::logic_error("EndFrame outside a frame");
    if (_labelsWaiting) {  // a frame of the world alone
        _frameDrawCalls += _ui->Draw(&_worldLabels, DrawList(), _framebufferSize);
        _labelsWaiting = false;
    }
    _inFrame = false;
    _hadFrame = true;
    // Published only here, so drawCalls() keeps the previous frame's total while a frame is open.
    _drawCalls = _frameDrawCalls;
}

std::vector<uint8_t> Renderer::ReadPixels() const {
    if (!_hadFrame) throw std::logic_error("ReadPixels before any frame");
    const size_t width = size_t(_framebufferSize.x);
    const size_t height = size_t(_framebufferSize.y);
    const size_t rowBytes = width * 4;
    std::vector<uint8_t> bottomUp(rowBytes * height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Reads whichever framebuffer is bound now, at the size of the last frame begun.
    glReadPixels(0, 0, GLsizei(width), GLsizei(height), GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL returns the bottom row first, so rows are copied in reverse: of 3 rows, row 0 comes from
    // row 2.
    std::vector<uint8_t> topDown(bottomUp.size());
    for (size_t row = 0; row < height; ++row)
        std::memcpy(&topDown[row * rowBytes], &bottomUp[(height - 1 - row) * rowBytes], rowBytes);
    return topDown;
}

bool Renderer::SavePng(const std::string& path, glm::ivec2 size, const std::vector<uint8_t>& rgba) {
    // The sizes are tested before they are multiplied, as a negative one would turn into a huge
    // size_t.
    if (size.x < 1 || size.y < 1 || rgba.size() != size_t(size.x) * size_t(size.y) * 4)
        throw std::invalid_argument(
            fmt::format("{} bytes are not a {}x{} RGBA image", rgba.size(), size.x, size.y));
    return stbi_write_png(path.c_str(), size.x, size.y, 4, rgba.data(), size.x * 4) != 0;
}

}  // namespace engine
