#pragma once
// What the driver's walk needs: a path over the gym's floor around its walls and equipment,
// and where to hold a finger on the joystick to follow it.

#include <vector>

#include <glm/vec2.hpp>

namespace engine {
class Scene;
}

namespace Drive {

// Corners of a walk from `from` to `to` (ground points, x and z), the first being `from`,
// around every active blocking box of the scene. The floor is taken to span them all, with a
// margin; a goal nobody can reach gives the nearest point that can be reached.
std::vector<glm::vec2> WalkPath(const engine::Scene& scene, glm::vec2 from, glm::vec2 to);

// The finger's offset from where it landed, in screen pixels, that walks a player standing at
// `position` and facing `facing` towards `corner`; the stick's radius is `radiusPixels`.
// Close to the goal (`remaining` metres) and while turning round it holds the stick short,
// so the player slows down instead of overshooting.
glm::vec2 StickOffset(glm::vec2 position, glm::vec2 facing, glm::vec2 corner, float remaining,
                      float radiusPixels);

}  // namespace Drive
