#pragma once
// A GL ES 3.0 context with no window and no display server, rendering into a framebuffer of its
// own, for screenshots taken by scripts. Nothing creates one until asked, and it shares nothing
// with a window's context.

#include <memory>
#include <string>

#include <glm/vec2.hpp>

namespace engine {

class OffscreenContext {
public:
    // Makes the context and a framebuffer of `size` pixels, and leaves both current and bound.
    // Prefers Mesa's surfaceless platform; falls back to the default display with a small
    // pbuffer. Throws std::runtime_error with the reason when no GL ES 3.0 context can be made.
    static std::unique_ptr<OffscreenContext> Create(glm::ivec2 size);

    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    // Makes this context current and binds its framebuffer.
    void MakeCurrent();
    // Replaces the framebuffer with one of the new size (contents are lost).
    void Resize(glm::ivec2 size);

    glm::ivec2 size() const { return _size; }
    const std::string& description() const { return _description; }  // GL version and renderer

private:
    struct Egl;
    OffscreenContext();
    void CreateFramebuffer();
    void DestroyFramebuffer();

    std::unique_ptr<Egl> _egl;
    glm::ivec2 _size{0};
    std::string _description;
    unsigned _framebuffer = 0;
    unsigned _colour = 0;
    unsigned _depthStencil = 0;
};

}  // namespace engine
