#pragma once
// What the user interface asks the renderer to draw in one frame, back to front.
// Coordinates are window pixels with the origin at the bottom left, y up.
// Knows no GL: the UI fills a DrawList, the renderer turns it into batches.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

// RGBA in 0..1 as shown on screen (sRGB, like colour codes), not premultiplied. The interface
// is drawn and blended in these values, with no conversion to linear light.
using Colour = glm::vec4;

struct PixelRect {
    glm::vec2 min{0.0f};  // bottom left
    glm::vec2 max{0.0f};  // top right
    glm::vec2 size() const { return max - min; }
    bool contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y;
    }
};

enum class FontId : uint8_t { Body, Icons };
enum class HorizontalAlign : uint8_t { Left, Centre, Right };
enum class VerticalAlign : uint8_t { Bottom, Middle, Top };

// A rounded box with an optional outline, a vertical gradient and a drop shadow.
// `fill` clips the box from the left to that fraction of its width (progress bars).
struct DrawShape {
    PixelRect rect;
    float cornerRadius = 0.0f;  // pixels, clamped to half the shorter side
    Colour top{1.0f};           // gradient from top to bottom
    Colour bottom{1.0f};
    float outlineWidth = 0.0f;  // pixels, drawn inside the rect
    Colour outline{0.0f, 0.0f, 0.0f, 1.0f};
    float shadowOffset = 0.0f;    // pixels straight down; 0 for none
    float shadowSoftness = 0.0f;  // blur radius in pixels
    Colour shadow{0.0f, 0.0f, 0.0f, 0.25f};
    float fill = 1.0f;  // 0..1, fraction of the width that is drawn
};

// A run of text laid out inside `rect` with the given alignment; lines break at '\n'
// and, when `wrap` is set, at spaces that would overflow the rect's width.
struct DrawText {
    PixelRect rect;
    std::string utf8;
    FontId font = FontId::Body;
    float pixelSize = 32.0f;  // em size in pixels
    HorizontalAlign horizontal = HorizontalAlign::Centre;
    VerticalAlign vertical = VerticalAlign::Middle;
    bool wrap = false;
    Colour colour{1.0f};
    float outlineWidth = 0.0f;  // pixels
    Colour outline{0.0f, 0.0f, 0.0f, 1.0f};
    float weight = 0.0f;        // extra boldness in pixels, 0 for the font's own
    float shadowOffset = 0.0f;  // pixels straight down; 0 for none
    Colour shadow{0.0f, 0.0f, 0.0f, 0.35f};
};

struct DrawCommand {
    enum class Kind : uint8_t { Shape, Text } kind = Kind::Shape;
    uint32_t index = 0;  // into shapes or texts
    PixelRect clip;      // scissor; an empty rect means no clipping
};

struct DrawList {
    std::vector<DrawShape> shapes;
    std::vector<DrawText> texts;
    std::vector<DrawCommand> commands;  // in drawing order

    void clear() {
        shapes.clear();
        texts.clear();
        commands.clear();
    }
    void add(const DrawShape& shape, PixelRect clip = {}) {
        commands.push_back({DrawCommand::Kind::Shape, uint32_t(shapes.size()), clip});
        shapes.push_back(shape);
    }
    void add(const DrawText& text, PixelRect clip = {}) {
        commands.push_back({DrawCommand::Kind::Text, uint32_t(texts.size()), clip});
        texts.push_back(text);
    }
};

}  // namespace engine
