#pragma once
// What shapes the walkable area: floors people walk on and obstacles they walk around. Each is
// in the navigation world while its object is active in the hierarchy, where the object stands
// (see WorldMember), and is put anew when the object moves; the tiles it touches are baked again
// over the next steps, as the navigation world bakes them.

#include <glm/vec2.hpp>

#include "engine/bindings/world_member.h"
#include "engine/navigation/navigation_world.h"

namespace engine {

// A walkable rectangle `size` across (x by z), centred at `centre` in the object's ground
// plane. Floors are rectangles of the world's axes: the object's turn is ignored.
class NavigationFloor final : public PlacedMember {
public:
    void Describe(Fields& fields) override;

    glm::vec2 size() const { return _size; }
    void size(glm::vec2 metres);
    glm::vec2 centre() const { return _centre; }
    void centre(glm::vec2 local);

    FloorId floor() const { return _floor; }

private:
    void Place(WorldBindings& bindings, const GroundPose& pose) override;
    void Unplace(WorldBindings& bindings) override;

    glm::vec2 _size{4.0f};
    glm::vec2 _centre{0.0f};
    FloorId _floor;
};

// A place nobody walks: a turned box `size` across, or a circle of `radius`.
class NavigationObstacle final : public ShapedMember {
public:
    ObstacleId obstacle() const { return _obstacle; }

private:
    void Place(WorldBindings& bindings, const GroundPose& pose) override;
    void Unplace(WorldBindings& bindings) override;

    ObstacleId _obstacle;
};

}  // namespace engine
