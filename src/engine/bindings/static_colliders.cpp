/*
 * Turns the authored sizes, centres and points of fixed colliders into shapes of the physics
 * world. Each Place maps local values through the object's ground pose and keeps the handle it
 * gets back, which the shared Unplace later uses to remove the shape. The setters store a value
 * and call Changed; they never touch the placed shape themselves.
 */
#include "engine/bindings/static_colliders.h"

#include <algorithm>
#include <stdexcept>

#include "engine/assets/asset_error.h"
#include "engine/bindings/world_bindings.h"
#include "engine/scene/scene_object.h"

namespace engine {

void StaticCollider::Unplace(WorldBindings& bindings) {
    bindings.physics().Remove(_shape);
    // Emptied so that shape() stops handing out the handle of a removed shape.
    _shape = ShapeId();
}

void BoxCollider::Describe(Fields& fields) {
    StaticCollider::Describe(fields);
    fields.Vector("size", _size).Min(0.01);
    fields.Vector("centre", _centre);
}

void BoxCollider::size(glm::vec2 metres) {
    _size = metres;
    Changed();
}

void BoxCollider::centre(glm::vec2 local) {
    _centre = local;
    Changed();
}

void BoxCollider::Place(WorldBindings& bindings, const GroundPose& pose) {
    // The box goes in by half its scaled size: size (2, 1) at scale (3, 1) gives (3, 0.5).
    _shape =
        bindings.physics().AddBox(GroundPoint(pose, _centre), _size * pose.scale * 0.5f, pose.yaw);
}

void CircleCollider::Describe(Fields& fields) {
    StaticCollider::Describe(fields);
    fields.Number("radius", _radius).Min(0.01);
    fields.Vector("centre", _centre);
}

void CircleCollider::radius(float metres) {
    _radius = metres;
    Changed();
}

void CircleCollider::centre(glm::vec2 local) {
    _centre = local;
    Changed();
}

void CircleCollider::Place(WorldBindings& bindings, const GroundPose& pose) {
    // A circle cannot stretch, so uneven scale takes the larger axis: radius 0.5 at scale (2, 1)
    // becomes 1.
    _shape = bindings.physics().AddCircle(GroundPoint(pose, _centre),
                                          _radius * std::max(pose.scale.x, pose.scale.y));
}

void WallCollider::Point::Describe(Fields& fields) {
    fields.Vector("at", at);
}

void WallCollider::Describe(Fields& fields) {
    StaticCollider::Describe(fields);
    fields.Objects("points", _authored);
    fields.Bool("loop", _loop);
}

void WallCollider::Awake() {
    // With nothing authored, the default pair or points set from code stay as they are.
    if (!_authored.empty()) {
        if (_authored.size() < 2)
            throw AssetError(object().path() +
                             " WallCollider.points: expected at least two points");
        _points.clear();
        for (const Point& point : _authored) _points.push_back(point.at);
    }
    // Comes last, so a wall with a single authored point throws before the base class wakes.
    StaticCollider::Awake();
}

void WallCollider::points(std::vector<glm::vec2> local, bool loop) {
    // Checked before anything is stored, so a refused list leaves the old wall intact. Leaving out
    // `loop` opens a closed wall, as the default false is stored too.
    if (local.size() < 2) throw std::invalid_argument("a wall needs at least two points");
    _points = std::move(local);
    _loop = loop;
    Changed();
}

void WallCollider::Place(WorldBindings& bindings, const GroundPose& pose) {
    std::vector<glm::vec2> world;
    for (glm::vec2 point : _points) world.push_back(GroundPoint(pose, point));
    _shape = bindings.physics().AddWall(world, _loop);
}

}  // namespace engine
