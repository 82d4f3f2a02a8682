#include "engine/render/world_labels.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/text/text_layout.h"

namespace engine {

namespace {

struct Placed {
    const WorldLabel* label = nullptr;
    float depth = 0.0f;  // clip w: metres in front of the camera
    DrawText text;       // scaled and laid out over the anchor
    DrawShape panel;     // when the label has one
    PixelRect bounds;    // what the label covers: its panel, or its text
};

bool Overlap(const PixelRect& a, const PixelRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

void Shift(Placed& placed, glm::vec2 by) {
    placed.text.rect.min += by;
    placed.text.rect.max += by;
    placed.panel.rect.min += by;
    placed.panel.rect.max += by;
    placed.bounds.min += by;
    placed.bounds.max += by;
}

// The shortest move, up, down, left or right, that takes `rect` clear of every one of `others`
// (with a small gap) without leaving the frame; a move out of one may land on another, so each
// clear edge of each other rect is tried. None at all when nothing is in the way, and none when
// no move clears them all.
glm::vec2 WayClear(const PixelRect& rect, const std::vector<PixelRect>& others,
                   const PixelRect& frame) {
    // A label whole inside the frame stays whole inside it.
    const bool inside = frame.contains(rect.min) && frame.contains(rect.max);
    const float gap = 2.0f;
    std::vector<glm::vec2> moves{glm::vec2(0.0f)};
    for (const PixelRect& other : others) {
        moves.emplace_back(0.0f, other.max.y + gap - rect.min.y);
        moves.emplace_back(0.0f, other.min.y - gap - rect.max.y);
        moves.emplace_back(other.max.x + gap - rect.min.x, 0.0f);
        moves.emplace_back(other.min.x - gap - rect.max.x, 0.0f);
    }
    // Upwards first among equals: a bubble over a head rises rather than sinks.
    std::stable_sort(moves.begin(), moves.end(), [](glm::vec2 a, glm::vec2 b) {
        return std::abs(a.x) + std::abs(a.y) < std::abs(b.x) + std::abs(b.y);
    });
    for (glm::vec2 move : moves) {
        PixelRect moved{rect.min + move, rect.max + move};
        if (inside && !(frame.contains(moved.min) && frame.contains(moved.max))) continue;
        bool clear = true;
        for (const PixelRect& other : others) clear = clear && !Overlap(moved, other);
        if (clear) return move;
    }
    return glm::vec2(0.0f);
}

}  // namespace

void AddWorldLabels(const WorldDrawList& world, const glm::mat4& viewProjection,
                    glm::ivec2 framebufferSize, DrawList& out) {
    const glm::vec2 size(framebufferSize);
    // Pixels per metre one metre in front of the camera, across the frame's height.
    const float pixelsPerMetre = size.y / (2.0f * std::tan(world.camera.verticalFov * 0.5f));
    std::vector<Placed> placed;
    for (const WorldLabel& label : world.labels) {
        if (label.text.utf8.empty() || !(label.text.pixelSize > 0.0f)) continue;
        const glm::vec4 clip = viewProjection * glm::vec4(label.anchor, 1.0f);
        if (clip.w < world.camera.nearPlane) continue;
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        // A label a little off screen may still reach into it: allow a quarter of the frame.
        if (std::abs(ndc.x) > 1.5f || std::abs(ndc.y) > 1.5f) continue;
        const glm::vec2 screen = (ndc * 0.5f + 0.5f) * size;
        // Of every pixel length the label gives.
        const float scale = label.worldSize > 0.0f
                                ? label.worldSize * pixelsPerMetre / clip.w / label.text.pixelSize
                                : world.labelScale;
        Placed p;
        p.label = &label;
        p.depth = clip.w;
        p.text = label.text;
        p.text.pixelSize *= scale;
        p.text.outlineWidth *= scale;
        p.text.weight *= scale;
        p.text.shadowOffset *= scale;
        p.text.wrap = false;
        p.text.horizontal = HorizontalAlign::Centre;
        p.text.vertical = VerticalAlign::Middle;
        // A label measured as it was added scales its measure, which is what measuring it at
        // this size gives, to the bit.
        const glm::vec2 measured = label.measured.x < 0.0f
                                       ? MeasureText(p.text.font, p.text.pixelSize, p.text.utf8)
                                   : p.text.pixelSize > 0.0f ? label.measured * p.text.pixelSize
                                                             : glm::vec2(0.0f);
        const glm::vec2 centre = screen + glm::vec2(0.0f, label.lift * scale);
        const glm::vec2 half = measured * 0.5f + glm::vec2(p.text.outlineWidth);
        p.text.rect = {centre - half, centre + half};
        p.bounds = p.text.rect;
        if (label.panel) {
            p.panel = label.panelShape;
            const glm::vec2 padding = label.panelPadding * scale;
            p.panel.rect = {p.text.rect.min - padding, p.text.rect.max + padding};
            p.panel.cornerRadius *= scale;
            p.panel.outlineWidth *= scale;
            p.panel.shadowOffset *= scale;
            p.panel.shadowSoftness *= scale;
            p.bounds = p.panel.rect;
            p.bounds.min.y -= p.panel.shadowOffset;
        }
        // A label that reaches into the frame is kept whole inside it, rather than cut by its
        // edge.
        if (Overlap(p.bounds, PixelRect{glm::vec2(0.0f), size})) {
            const glm::vec2 inside = glm::max(-p.bounds.min, glm::vec2(0.0f)) +
                                     glm::min(size - p.bounds.max, glm::vec2(0.0f));
            Shift(p, inside);
        }
        placed.push_back(p);
    }

    // The labels that stand are in the way of those that give way; each of those, nearest
    // first, moves clear and is then in the way of the rest.
    std::vector<PixelRect> inTheWay;
    std::vector<size_t> givingWay;
    for (size_t i = 0; i < placed.size(); ++i) {
        if (placed[i].label->givesWay)
            givingWay.push_back(i);
        else
            inTheWay.push_back(placed[i].bounds);
    }
    std::stable_sort(givingWay.begin(), givingWay.end(),
                     [&](size_t a, size_t b) { return placed[a].depth < placed[b].depth; });
    std::vector<PixelRect> near;
    for (size_t i : givingWay) {
        Placed& p = placed[i];
        near.clear();
        for (const PixelRect& other : inTheWay)
            if (Overlap(other,
                        PixelRect{p.bounds.min - p.bounds.size(), p.bounds.max + p.bounds.size()}))
                near.push_back(other);
        Shift(p, WayClear(p.bounds, near, PixelRect{glm::vec2(0.0f), size}));
        inTheWay.push_back(p.bounds);
    }

    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.depth > b.depth; });
    for (const Placed& p : placed) {
        if (p.label->panel) out.add(p.panel);
        out.add(p.text);
    }
}

}  // namespace engine
