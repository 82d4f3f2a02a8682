#pragma once
// Turns a DrawList into one vertex stream and a few batches: a batch per run of commands that
// share a clip rect. Shapes and glyphs share one vertex format; each vertex says which it is.
// A text just as it was in the last list built, at the same place among its texts, takes its
// glyphs from there rather than being laid out again; one that only moved, was aligned otherwise
// or changed its looks keeps its shape and its glyphs' places in the atlas, and is only placed
// again. Knows no GL, so batching is tested
// without a context.

#include <cstdint>
#include <vector>

#include <glm/gtc/type_precision.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/draw_list.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/text_layout.h"

namespace engine {

// What the fragment shader draws for a vertex.
enum class UiMode : uint8_t {
    Shape = 0,        // a rounded box with outline, gradient and fill fraction
    ShapeShadow = 1,  // the blurred silhouette of a rounded box
    Glyph = 2,        // a glyph's distance field grown by weight (and outline or shadow)
};

struct UiVertex {
    glm::vec2 position{0.0f};  // framebuffer pixels, origin bottom left
    // Shapes: pixels from the box's centre. Glyphs: atlas texture coordinates.
    glm::vec2 local{0.0f};
    // Shapes: half width, half height, corner radius, outline width (pixels).
    // Glyphs: a and b that turn a sampled atlas value v into screen pixels inside the grown
    // outline as a * v + b, then the edge width (pixels), 0.
    glm::vec4 shape{0.0f};
    // Shapes: shadow blur (pixels), the fill fraction's right edge (pixels from the centre).
    glm::vec2 extra{0.0f};
    glm::u8vec4 colour{0};  // sRGB, straight alpha; the shader premultiplies
    glm::u8vec4 outline{0};
    float mode = 0.0f;  // a UiMode
};

struct UiBatch {
    bool clipped = false;
    PixelRect clip;  // framebuffer pixels, when clipped
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

class UiBatcher {
public:
    // Fills the vertices, indices and batches for `list`, baking any new glyphs into `atlas`.
    // Commands whose clip rect has no area draw nothing; an all-zero clip rect means no clipping.
    // Throws std::out_of_range for a command naming a shape or text the list doesn't hold.
    void Build(const DrawList& list, GlyphAtlas& atlas);

    const std::vector<UiVertex>& vertices() const { return _vertices; }
    const std::vector<uint32_t>& indices() const { return _indices; }
    const std::vector<UiBatch>& batches() const { return _batches; }

private:
    // A text's glyphs as the last Build made them: the text, and its vertices in _textVertices;
    // and its shape with each glyph's place in the atlas (null where the atlas had no room).
    struct LaidOut {
        DrawText text;
        uint32_t first = 0;
        uint32_t count = 0;
        bool kept = false;    // false for a text this Build did not lay out
        bool shaped = false;  // whether shape and glyphs hold the text's
        TextShape shape;
        std::vector<const AtlasGlyph*> glyphs;
    };

    void AddShape(const DrawShape& shape);
    // Lays out `text`, the list's text number `place`, or takes it as the last Build left it.
    void AddText(const DrawText& text, uint32_t place, GlyphAtlas& atlas);
    // Lays `text` out into the vertices, with its shape in `laidOut` (made there unless it
    // holds the text's already).
    void LayOut(const DrawText& text, GlyphAtlas& atlas, LaidOut& laidOut);
    // Two triangles from `min` to `max` (framebuffer pixels), with `local` running from
    // `localMin` to `localMax` and the colour from bottom to top.
    void AddQuad(const UiVertex& corner, glm::vec2 min, glm::vec2 max, glm::vec2 localMin,
                 glm::vec2 localMax, glm::u8vec4 bottomColour, glm::u8vec4 topColour);

    std::vector<UiVertex> _vertices;
    std::vector<uint32_t> _indices;
    std::vector<UiBatch> _batches;
    std::vector<LaidOut> _laidOut, _lastLaidOut;  // by place among the list's texts
    std::vector<UiVertex> _textVertices, _lastTextVertices;
    const GlyphAtlas* _atlas = nullptr;  // the one the kept glyphs come from
    TextLayout _layout;                  // the text being laid out, its storage kept
};

}  // namespace engine
