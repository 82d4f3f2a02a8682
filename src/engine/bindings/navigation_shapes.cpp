/*
 * Puts floors and obstacles into the navigation world and takes them out again. Place works out a
 * shape in world metres from the object's ground pose and keeps the handle it gets back; Unplace
 * uses that handle to remove the shape and then empties it. The setters only store a value and
 * call Changed.
 */
#include "engine/bindings/navigation_shapes.h"

#include <algorithm>

#include "engine/bindings/world_bindings.h"

namespace engine {

void NavigationFloor::Describe(Fields& fields) {
    PlacedMember::Describe(fields);
    fields.Vector("size", _size).Min(0.01);
    fields.Vector("centre", _centre);
}

void NavigationFloor::size(glm::vec2 metres) {
    _size = metres;
    Changed();
}

void NavigationFloor::centre(glm::vec2 local) {
    _centre = local;
    Changed();
}

void NavigationFloor::Place(WorldBindings& bindings, const GroundPose& pose) {
    // The pose's yaw is left out on purpose, as floors follow the world's axes. At position (10,
    // 0) and scale (2, 1), a centre of (1, 0) and a size of (4, 4) give corners (8, -2) and (16,
    // 2).
    const glm::vec2 centre = pose.position + _centre * pose.scale;
    const glm::vec2 half = _size * pose.scale * 0.5f;
    _floor = bindings.navigation().AddFloor(centre - half, centre + half);
}

void NavigationFloor::Unplace(WorldBindings& bindings) {
    bindings.navigation().Remove(_floor);
    _floor = FloorId();
}

void NavigationObstacle::Place(WorldBindings& bindings, const GroundPose& pose) {
    const glm::vec2 centre = GroundPoint(pose, _centre);
    if (_shape == AreaShape::Box) {
        _obstacle =
            bindings.navigation().AddBoxObstacle(centre, _size * pose.scale * 0.5f, pose.yaw);
    } else {
        // A circle cannot stretch, so the larger scale counts: radius 1 at scale (1, 3) becomes 3.
        _obstacle = bindings.navigation().AddCircleObstacle(
            centre, _radius * std::max(pose.scale.x, pose.scale.y));
    }
}

void NavigationObstacle::Unplace(WorldBindings& bindings) {
    bindings.navigation().Remove(_obstacle);
    _obstacle = ObstacleId();
}

}  // namespace engine
