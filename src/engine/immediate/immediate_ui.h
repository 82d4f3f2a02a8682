#pragma once
// An immediate-mode interface (Dear ImGui) fed from our input and drawn by ImmediatePass: for
// tools that draw themselves every frame, such as the developer console. Each ImmediateUi owns
// one interface context with the body font baked in (Latin and Cyrillic), so it needs no GL
// and runs headless; a frame is BeginFrame, the tool's widget calls, then EndFrame.
//
// Coordinates inside the interface are pixels from the top left, y down, as its widgets expect.

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

struct ImDrawData;
struct ImFont;
struct ImGuiContext;

namespace engine {

class Input;

class ImmediateUi {
public:
    // Bakes the body font at `bakedPixels`; when no font file can be read the interface's own
    // small Latin font stands in, and a warning says so.
    explicit ImmediateUi(float bakedPixels = 40.0f);
    ~ImmediateUi();
    ImmediateUi(const ImmediateUi&) = delete;
    ImmediateUi& operator=(const ImmediateUi&) = delete;

    // Makes this interface current and starts its frame: the window size in pixels, the frame's
    // pointer, keys and typed text, and the frame time. Characters in `withheldText` and the keys
    // named in `withheldKeys` are kept from it, for a tool that answers them itself. Throws
    // std::logic_error inside a frame.
    void BeginFrame(const Input& input, glm::vec2 windowSize, float seconds,
                    std::string_view withheldText = {},
                    const std::vector<std::string>& withheldKeys = {});
    // Ends the frame and lays out its draw lists. Throws std::logic_error outside a frame.
    void EndFrame();
    bool inFrame() const { return _inFrame; }

    // The last ended frame's lists, or none before the first.
    const ImDrawData* drawData() const;
    ImFont* font() const { return _font; }
    float bakedPixels() const { return _bakedPixels; }
    // The font texture, alpha only, for the pass that draws the lists.
    void fontPixels(const unsigned char*& pixels, int& width, int& height) const;

    // The interface whose frame ended last and still lives: what the window draws over the rest.
    static ImmediateUi* Drawn() { return _drawn; }

private:
    ImGuiContext* _context = nullptr;
    ImFont* _font = nullptr;
    float _bakedPixels;
    bool _inFrame = false;
    bool _ended = false;
    static inline ImmediateUi* _drawn = nullptr;
};

}  // namespace engine
