#pragma once
// What the driver's walk needs: a path over the gym's walkable floor, and where to hold a
// finger on the joystick to follow it.

#include <vector>

#include <glm/vec2.hpp>

namespace engine {
class Scene;
}

namespace Drive {

// Corners of a walk from `from` to `to` (ground points, x and z) over the scene's navigation
// floors, round its obstacles, ending at the nearest point that can be reached. A scene that
// authors no floor is taken to be floor all round, with its colliders for obstacles.
std::vector<glm::vec2> WalkPath(const engine::Scene& scene, glm::vec2 from, glm::vec2 to);

// The finger's offset from where it landed, in screen pixels, that walks a player standing at
// `position` and facing `facing` towards `corner`; the stick's radius is `radiusPixels`.
// Close to the goal (`remaining` metres) and while turning round it holds the stick short,
// so the player slows down instead of overshooting.
glm::vec2 StickOffset(glm::vec2 position, glm::vec2 facing, glm::vec2 corner, float remaining,
                      float radiusPixels);

}  // namespace Drive
