#include "engine/render/world_labels.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/text/text_layout.h"

namespace engine {

namespace {

struct Placed {
    const WorldLabel* label = nullptr;
    glm::vec2 screen{0.0f};  // pixels, bottom left origin
    float depth = 0.0f;      // clip w: metres in front of the camera
    float scale = 1.0f;      // of every pixel length the label gives
};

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
        Placed p;
        p.label = &label;
        p.screen = (ndc * 0.5f + 0.5f) * size;
        p.depth = clip.w;
        if (label.worldSize > 0.0f)
            p.scale = label.worldSize * pixelsPerMetre / clip.w / label.text.pixelSize;
        placed.push_back(p);
    }
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.depth > b.depth; });

    for (const Placed& p : placed) {
        const WorldLabel& label = *p.label;
        DrawText text = label.text;
        text.pixelSize *= p.scale;
        text.outlineWidth *= p.scale;
        text.weight *= p.scale;
        text.shadowOffset *= p.scale;
        text.wrap = false;
        text.horizontal = HorizontalAlign::Centre;
        text.vertical = VerticalAlign::Middle;
        const glm::vec2 measured = MeasureText(text.font, text.pixelSize, text.utf8);
        const glm::vec2 centre = p.screen + glm::vec2(0.0f, label.lift * p.scale);
        const glm::vec2 half = measured * 0.5f + glm::vec2(text.outlineWidth);
        text.rect = {centre - half, centre + half};
        if (label.panel) {
            DrawShape panel = label.panelShape;
            const glm::vec2 padding = label.panelPadding * p.scale;
            panel.rect = {text.rect.min - padding, text.rect.max + padding};
            panel.cornerRadius *= p.scale;
            panel.outlineWidth *= p.scale;
            panel.shadowOffset *= p.scale;
            panel.shadowSoftness *= p.scale;
            out.add(panel);
        }
        out.add(text);
    }
}

}  // namespace engine
