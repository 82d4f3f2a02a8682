#pragma once
// Draws a frame on whichever GL ES 3.0 context is current, into whichever framebuffer is bound
// (a window's or an offscreen one). A frame is the clear, then the world, then the interface on
// top.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/draw_list.h"
#include "engine/render/world_settings.h"
#include "engine/world_draw_list.h"

namespace engine {

class UiPass;
class GlState;
class WorldPass;

class Renderer {
public:
    // Needs a current GL ES 3.0 context, as does every call after. Throws std::runtime_error
    // when the context can't build the shaders.
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Starts a frame of the given size in pixels and clears it to `clear` (sRGB, straight
    // alpha). Throws std::logic_error inside a frame or for a size below 1 by 1.
    void BeginFrame(glm::ivec2 framebufferSize, Colour clear);
    // Draws the world over the whole frame; its labels are drawn as interface text under the
    // interface, with it (or at the end of the frame when it has none). The first call
    // builds the world's shaders and buffers. Throws std::logic_error outside a frame, and
    // std::invalid_argument for a list that WorldPass::Draw refuses.
    void DrawWorld(const WorldDrawList& list);
    // Changes how finely the world is drawn, from the next DrawWorld on (which builds the world
    // pass again). Throws std::logic_error inside a frame.
    void worldSettings(const WorldPassSettings& settings);
    const WorldPassSettings& worldSettings() const { return _worldSettings; }
    // Draws the interface over what the frame holds. Throws std::logic_error outside a frame.
    void DrawUi(const DrawList& list);
    // Ends the frame; swapping buffers is the window's business.
    void EndFrame();

    int drawCalls() const { return _drawCalls; }  // of the last ended frame
    // Of the last world drawn; all zero before the first.
    const WorldStats& worldStats() const { return _worldStats; }
    glm::ivec2 framebufferSize() const { return _framebufferSize; }

    // The last frame's pixels, RGBA, top row first (as image files store them).
    // Throws std::logic_error before the first frame.
    std::vector<uint8_t> ReadPixels() const;

    // Writes RGBA pixels, top row first, as a PNG file; false when the file can't be written.
    // Throws std::invalid_argument when `rgba` doesn't hold size.x * size.y pixels.
    static bool SavePng(const std::string& path, glm::ivec2 size, const std::vector<uint8_t>& rgba);

    // The GL state calls the passes asked for and those sent, since the renderer was made.
    const GlState& glState() const { return *_gl; }
    // Says that GL state was set behind the renderer's back (by a pass of its own, such as the
    // developer tools'), so that it sends every kind of state call again. The state it set
    // itself is kept from frame to frame otherwise, unless another renderer drew in between.
    void ForgetGlState();

private:
    std::unique_ptr<GlState> _gl;  // made before the passes, which use it
    std::unique_ptr<UiPass> _ui;
    std::unique_ptr<WorldPass> _world;
    WorldPassSettings _worldSettings;
    DrawList _worldLabels;
    WorldStats _worldStats;
    glm::ivec2 _framebufferSize{0};
    bool _inFrame = false;
    bool _labelsWaiting = false;  // the world's labels are drawn with the interface
    bool _hadFrame = false;
    int _frameDrawCalls = 0;
    int _drawCalls = 0;
};

}  // namespace engine
