#pragma once
// Fixed shapes of the physics world that bodies slide along: equipment, counters, walls. Each is
// in the world while its object is active in the hierarchy, where the object stands (see
// WorldMember), and is put anew when the object moves; so bought equipment blocks the player
// the frame it appears. Lengths are metres in the object's ground plane (its x and z).

#include <vector>

#include <glm/vec2.hpp>

#include "engine/bindings/world_member.h"
#include "engine/physics/physics_world.h"

namespace engine {

// The shared part: one shape in the world at a time.
class StaticCollider : public PlacedMember {
public:
    // The shape in the world, or an empty handle while it is not placed.
    ShapeId shape() const { return _shape; }

protected:
    void Unplace(WorldBindings& bindings) override;
    ShapeId _shape;
};

// A turned box, `size` across (x by z), centred at `centre` in the object's ground plane.
class BoxCollider final : public StaticCollider {
public:
    void Describe(Fields& fields) override;

    glm::vec2 size() const { return _size; }
    void size(glm::vec2 metres);
    glm::vec2 centre() const { return _centre; }
    void centre(glm::vec2 local);

private:
    void Place(WorldBindings& bindings, const GroundPose& pose) override;
    glm::vec2 _size{1.0f};
    glm::vec2 _centre{0.0f};
};

// A circle of `radius`, scaled by the larger of the object's x and z scales.
class CircleCollider final : public StaticCollider {
public:
    void Describe(Fields& fields) override;

    float radius() const { return _radius; }
    void radius(float metres);
    glm::vec2 centre() const { return _centre; }
    void centre(glm::vec2 local);

private:
    void Place(WorldBindings& bindings, const GroundPose& pose) override;
    float _radius = 0.5f;
    glm::vec2 _centre{0.0f};
};

// A thin wall through points of the object's ground plane, blocking from both sides; closed
// back to the first point with `loop`. Two points a metre apart along x by default.
class WallCollider final : public StaticCollider {
public:
    struct Point final : Describable {
        glm::vec2 at{0.0f};
        void Describe(Fields& fields) override;
    };

    void Awake() override;
    void Describe(Fields& fields) override;

    const std::vector<glm::vec2>& points() const { return _points; }
    // At least two points; std::invalid_argument otherwise.
    void points(std::vector<glm::vec2> local, bool loop = false);
    bool loop() const { return _loop; }

private:
    void Place(WorldBindings& bindings, const GroundPose& pose) override;
    std::vector<Point> _authored;
    std::vector<glm::vec2> _points{{-0.5f, 0.0f}, {0.5f, 0.0f}};
    bool _loop = false;
};

}  // namespace engine
