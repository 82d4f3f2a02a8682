#pragma once
// World labels as interface drawing: each anchor is projected to the screen and its text (and
// panel) laid out there in pixels, so labels match the interface's look and stay readable.
// Knows no GL.

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/draw_list.h"
#include "engine/world_draw_list.h"

namespace engine {

// Appends the labels of `world` to `out`, farthest first so that near labels cover far ones.
// Labels whose anchor is behind the camera or off screen are left out; one that reaches into
// the frame is kept whole inside it. A label that gives way then moves clear of the others.
// `viewProjection` and `verticalFov` are the camera's, for a frame of `framebufferSize` pixels.
void AddWorldLabels(const WorldDrawList& world, const glm::mat4& viewProjection,
                    glm::ivec2 framebufferSize, DrawList& out);

}  // namespace engine
