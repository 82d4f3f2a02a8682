/*
 * Walks the draw commands in order, turning each shape or text into quads appended to shared
 * vertex and index lists, and opens a new batch whenever the clip changes. Text is the costly
 * part, so each Build keeps every drawn text's vertices, shape and atlas glyphs for the next one.
 * AddText compares a text with the one at the same place last time and copies its vertices, reuses
 * its shape or starts afresh. LayOut and AddShape both end in AddQuad, whose order of four
 * vertices and six indices the copying in AddText relies on.
 */
#include "engine/render/ui_batch.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/core.h>

#include "engine/text/font_face.h"
#include "engine/text/text_layout.h"

namespace engine {

namespace {

glm::u8vec4 ToBytes(const Colour& colour) {
    // Clamped first, since a channel of 1.2 would come to 306 and not fit a byte; 0.2 becomes 51.
    const glm::vec4 clamped = glm::clamp(colour, glm::vec4(0.0f), glm::vec4(1.0f));
    return glm::u8vec4(glm::round(clamped * 255.0f));
}

bool IsNoClip(const PixelRect& clip) {
    return clip.min == glm::vec2(0.0f) && clip.max == glm::vec2(0.0f);
}

bool HasArea(const PixelRect& rect) {
    return rect.size().x > 0.0f && rect.size().y > 0.0f;
}

bool SameClip(const UiBatch& batch, bool clipped, const PixelRect& clip) {
    if (batch.clipped != clipped) return false;
    // Two unclipped runs match whatever their rects hold.
    return !clipped || (batch.clip.min == clip.min && batch.clip.max == clip.max);
}

bool Same(const DrawText& a, const DrawText& b) {
    return a.rect.min == b.rect.min && a.rect.max == b.rect.max && a.font == b.font &&
           a.pixelSize == b.pixelSize && a.horizontal == b.horizontal && a.vertical == b.vertical &&
           a.wrap == b.wrap && a.colour == b.colour && a.outlineWidth == b.outlineWidth &&
           a.outline == b.outline && a.weight == b.weight && a.shadowOffset == b.shadowOffset &&
           a.shadow == b.shadow && a.utf8 == b.utf8;
}

// Whether `b` has the shape that `a` was shaped to: the same string in the same font, wrapped at
// the same width.
bool SameShape(const DrawText& a, const DrawText& b) {
    // Size, alignment and looks are left out because PlaceText and the passes in LayOut apply them
    // afterwards; the wrap width counts only when the text wraps.
    return a.font == b.font && a.wrap == b.wrap && a.utf8 == b.utf8 &&
           (!a.wrap || WrapWidthOf(a) == WrapWidthOf(b));
}

// Shapes grow by this much past their rect so that the anti-aliased edge has pixels to land on.
constexpr float kEdgeMargin = 1.0f;

}  // namespace

void UiBatcher::Build(const DrawList& list, GlyphAtlas& atlas) {
    _vertices.clear();
    _indices.clear();
    _batches.clear();
    // The last Build's results become the ones to take from, and the older ones give up their
    // storage to this Build.
    std::swap(_laidOut, _lastLaidOut);
    std::swap(_textVertices, _lastTextVertices);
    // Kept glyph pointers and texture coordinates belong to the atlas they came from. Kept
    // vertices are reached only through these entries, so clearing them is enough.
    if (&atlas != _atlas) _lastLaidOut.clear();
    _atlas = &atlas;
    _laidOut.resize(list.texts.size());
    // After the swap these entries date from two Builds ago; a text that no command draws must not
    // pass for laid out next time.
    for (LaidOut& text : _laidOut) text.kept = false;
    _textVertices.clear();
    for (const DrawCommand& command : list.commands) {
        const bool clipped = !IsNoClip(command.clip);
        if (clipped && !HasArea(command.clip)) continue;
        // Only neighbours are joined: clips A, A, B, A make three batches, as merging the last A
        // into the first would draw it beneath B.
        if (_batches.empty() || !SameClip(_batches.back(), clipped, command.clip)) {
            UiBatch batch;
            batch.clipped = clipped;
            batch.clip = command.clip;
            batch.firstIndex = uint32_t(_indices.size());
            _batches.push_back(batch);
        }
        if (command.kind == DrawCommand::Kind::Shape) {
            if (command.index >= list.shapes.size())
                throw std::out_of_range(fmt::format("draw command names shape {} of {}",
                                                    command.index, list.shapes.size()));
            AddShape(list.shapes[command.index]);
        } else {
            if (command.index >= list.texts.size())
                throw std::out_of_range(fmt::format("draw command names text {} of {}",
                                                    command.index, list.texts.size()));
            AddText(list.texts[command.index], command.index, atlas);
        }
        _batches.back().indexCount = uint32_t(_indices.size()) - _batches.back().firstIndex;
    }
    // A clip whose commands all drew nothing costs no draw call.
    _batches.erase(std::remove_if(_batches.begin(), _batches.end(),
                                  [](const UiBatch& batch) { return batch.indexCount == 0; }),
                   _batches.end());
}

void UiBatcher::AddShape(const DrawShape& shape) {
    const glm::vec2 size = shape.rect.size();
    const float fill = std::min(shape.fill, 1.0f);
    // Written as a negated test so that a NaN size or fill is turned away as well.
    if (!(size.x > 0.0f && size.y > 0.0f && fill > 0.0f)) return;

    const glm::vec2 half = size * 0.5f;
    const glm::vec2 centre = shape.rect.min + half;
    // A 100 by 20 box asking for a radius of 30 gets 10, half its shorter side.
    const float radius = std::clamp(shape.cornerRadius, 0.0f, std::min(half.x, half.y));
    const float outline = std::clamp(shape.outlineWidth, 0.0f, std::min(half.x, half.y));
    const float softness = std::max(shape.shadowSoftness, 0.0f);
    // The fill fraction's right edge, from the centre; past the box and its shadow when whole.
    const float fillEdge =
        fill < 1.0f ? -half.x + fill * size.x : half.x + softness + 2.0f * kEdgeMargin;

    UiVertex corner;
    corner.shape = glm::vec4(half, radius, outline);
    // A box 200 wide filled to 0.25 has its fill edge at -100 + 50 = -50 from the centre. The
    // body's blur stays 0; the shadow sets its own.
    corner.extra = glm::vec2(0.0f, fillEdge);

    // With neither offset nor softness the shadow would lie exactly under the body. It is added
    // before the body so that the body covers it.
    if (shape.shadow.a > 0.0f && (shape.shadowOffset != 0.0f || softness > 0.0f)) {
        UiVertex shadow = corner;
        shadow.mode = float(UiMode::ShapeShadow);
        shadow.extra.x = softness;
        shadow.colour = ToBytes(shape.shadow);
        // Y runs upwards, so a positive offset lowers the shadow. Its local coordinates run from
        // its own centre, not the body's.
        const glm::vec2 shadowCentre = centre - glm::vec2(0.0f, shape.shadowOffset);
        const glm::vec2 reach = half + softness + kEdgeMargin;
        AddQuad(shadow, shadowCentre - reach, shadowCentre + reach, -reach, reach, shadow.colour,
                shadow.colour);
    }

    // The gradient runs from the rect's bottom to its top; the margin continues it.
    const glm::vec2 reach = half + kEdgeMargin;
    // For a height of 20 this is 0.05: the quad's ends take the colours at -0.05 and 1.05, which
    // puts the true bottom and top colours on the rect's own edges.
    const float overshoot = kEdgeMargin / size.y;
    const Colour below = glm::mix(shape.bottom, shape.top, -overshoot);
    const Colour above = glm::mix(shape.bottom, shape.top, 1.0f + overshoot);
    UiVertex body = corner;
    body.mode = float(UiMode::Shape);
    body.outline = ToBytes(shape.outline);
    AddQuad(body, centre - reach, centre + reach, -reach, reach, ToBytes(below), ToBytes(above));
}

void UiBatcher::AddText(const DrawText& text, uint32_t place, GlyphAtlas& atlas) {
    const uint32_t first = uint32_t(_vertices.size());
    LaidOut& laidOut = _laidOut[place];
    laidOut.shaped = false;
    // An entry counts only if the last Build drew it; the rest hold older text whose vertices are
    // gone.
    LaidOut* last =
        place < _lastLaidOut.size() && _lastLaidOut[place].kept ? &_lastLaidOut[place] : nullptr;
    // The shape moves on with the text, its storage swapped rather than copied.
    if (last && last->shaped && SameShape(last->text, text)) {
        std::swap(laidOut.shape, last->shape);
        std::swap(laidOut.glyphs, last->glyphs);
        laidOut.shaped = true;
        // The shape has moved out, so a second command naming this same text can still copy the
        // vertices but can't take the shape.
        last->shaped = false;
    }
    if (last && Same(last->text, text)) {
        // Vertices can be copied as they are, but the indices depend on where the text now starts,
        // so they are rebuilt for each group of four.
        _vertices.insert(_vertices.end(), _lastTextVertices.begin() + last->first,
                         _lastTextVertices.begin() + last->first + last->count);
        for (uint32_t quad = first; quad < uint32_t(_vertices.size()); quad += 4)
            for (uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) _indices.push_back(quad + corner);
    } else {
        LayOut(text, atlas, laidOut);
    }
    laidOut.text = text;
    // Text vertices are kept apart from _vertices, where shapes lie between them, so this start
    // differs from `first`.
    laidOut.first = uint32_t(_textVertices.size());
    laidOut.count = uint32_t(_vertices.size()) - first;
    laidOut.kept = true;
    _textVertices.insert(_textVertices.end(), _vertices.begin() + first, _vertices.end());
}

void UiBatcher::LayOut(const DrawText& text, GlyphAtlas& atlas, LaidOut& laidOut) {
    // Such a text adds no vertices but is still recorded by AddText, with a count of 0.
    if (!(text.pixelSize > 0.0f) || text.utf8.empty()) {
        laidOut.shaped = false;
        return;
    }
    if (!laidOut.shaped) {
        ShapeText(text, laidOut.shape);
        // Each glyph's place, found (and baked on first use) in the order of the glyphs.
        laidOut.glyphs.clear();
        for (const TextShape::Glyph& glyph : laidOut.shape.glyphs)
            laidOut.glyphs.push_back(atlas.Find(laidOut.shape.font, glyph.glyph));
        laidOut.shaped = true;
    }
    // Placing is done even for a reused shape, because position, size or alignment may have
    // changed.
    PlaceText(laidOut.shape, text, _layout);
    const TextLayout& layout = _layout;
    const float scale = text.pixelSize / kSdfEmPixels;  // screen pixels per baked pixel

    // How far past the outline the distance field reaches on screen; growing beyond that would
    // show the glyph's square bitmap, so weight and outline are held inside it.
    const float reach = float(kSdfSpread) * scale * 0.9f;
    // A pixel of the reach is held back for the soft edge. With a reach of 5 and a weight of 3,
    // the outline can be at most 5 - 1 - 3 = 1.
    const float weight = std::clamp(text.weight, -reach, reach - 1.0f);
    const float outline =
        std::clamp(text.outlineWidth, 0.0f, std::max(reach - 1.0f - weight, 0.0f));

    struct Pass {
        glm::vec2 shift;
        float grow;
        float edge;
        Colour colour;
    };
    Pass passes[3];
    size_t passCount = 0;
    // Shadow, then every glyph's outline, then every glyph's face: a glyph's outline never
    // covers its neighbour's face.
    if (text.shadowOffset > 0.0f && text.shadow.a > 0.0f) {
        // The blur widens with the offset, an offset of 4 giving 2 pixels, but gets no more than
        // weight and outline leave of the reach, and never less than 1.
        const float blur = std::min(1.0f + text.shadowOffset * 0.25f, reach - weight - outline);
        passes[passCount++] = {glm::vec2(0.0f, -text.shadowOffset), weight + outline,
                               std::max(blur, 1.0f), text.shadow};
    }
    if (outline > 0.0f && text.outline.a > 0.0f)
        passes[passCount++] = {glm::vec2(0.0f), weight + outline, 1.0f, text.outline};
    // The face is added unconditionally, so there is at least one pass and at most three.
    passes[passCount++] = {glm::vec2(0.0f), weight, 1.0f, text.colour};

    // A sampled atlas value is kSdfEdgeValue / 255 on the outline and changes by
    // kSdfEdgeValue / kSdfSpread bytes per baked pixel; this turns its distance from the outline
    // value into screen pixels.
    const float pixelsPerUnit = 255.0f * float(kSdfSpread) / float(kSdfEdgeValue) * scale;

    for (size_t p = 0; p < passCount; ++p) {
        const Pass& pass = passes[p];
        UiVertex corner;
        corner.mode = float(UiMode::Glyph);
        // Chosen so that a sample on the glyph's own outline comes out as `grow`. The subtracted
        // part equals kSdfSpread * scale: if that is 8 and grow is 2, the offset is -6 and an
        // outline sample gives 8 - 6 = 2 pixels inside.
        const float offset = pass.grow - float(kSdfEdgeValue) / 255.0f * pixelsPerUnit;
        corner.shape = glm::vec4(pixelsPerUnit, offset, pass.edge, 0.0f);
        corner.colour = ToBytes(pass.colour);
        for (size_t i = 0; i < layout.glyphs.size(); ++i) {
            const PlacedGlyph& placed = layout.glyphs[i];
            // The two lists are matched by index, so PlaceText has to keep the shape's glyphs in
            // order and number.
            const AtlasGlyph* glyph = laidOut.glyphs[i];
            // Null means the atlas had no room; a zero width means there is nothing to draw, as
            // for a space.
            if (!glyph || glyph->size.x <= 0.0f) continue;
            const glm::vec2 topLeft = placed.pen + pass.shift + glyph->offset * scale;
            const glm::vec2 min(topLeft.x, topLeft.y - glyph->size.y * scale);
            const glm::vec2 max(topLeft.x + glyph->size.x * scale, topLeft.y);
            // The texture's v runs opposite to screen y, so the quad's bottom takes uvMax.y and
            // its top uvMin.y.
            AddQuad(corner, min, max, glm::vec2(glyph->uvMin.x, glyph->uvMax.y),
                    glm::vec2(glyph->uvMax.x, glyph->uvMin.y), corner.colour, corner.colour);
        }
    }
}

void UiBatcher::AddQuad(const UiVertex& corner, glm::vec2 min, glm::vec2 max, glm::vec2 localMin,
                        glm::vec2 localMax, glm::u8vec4 bottomColour, glm::u8vec4 topColour) {
    const uint32_t first = uint32_t(_vertices.size());
    // The copy carries mode, shape, extra and outline to all four corners; position, local and
    // colour are set below, so the colour in `corner` is not used.
    UiVertex vertex = corner;
    vertex.position = min;
    vertex.local = localMin;
    vertex.colour = bottomColour;
    _vertices.push_back(vertex);
    vertex.position = glm::vec2(max.x, min.y);
    vertex.local = glm::vec2(localMax.x, localMin.y);
    _vertices.push_back(vertex);
    vertex.position = max;
    vertex.local = localMax;
    vertex.colour = topColour;
    _vertices.push_back(vertex);
    vertex.position = glm::vec2(min.x, max.y);
    vertex.local = glm::vec2(localMin.x, localMax.y);
    _vertices.push_back(vertex);
    // The corners go round from bottom left through bottom right and top right to top left, and
    // both triangles share the diagonal from 0 to 2. AddText repeats this pattern for copied
    // quads, so the two must change together.
    for (uint32_t cornerIndex : {0u, 1u, 2u, 0u, 2u, 3u}) _indices.push_back(first + cornerIndex);
}

}  // namespace engine
