#pragma once
// A walker of the navigation world: a client, an assistant. It joins the crowd where its object
// stands when the object becomes active in the hierarchy and leaves when it is deactivated or
// destroyed, keeping its walk for when it comes back. Each frame, after the worlds step, the
// object moves to the walker (its height is left alone) and, with a positive turnSpeed, turns
// its forward (+Z) toward where it walks. Moving the object from code puts the walker there.
//
// A driven walker is the other way round: something else moves the object (the player's body),
// and each frame the walker is put where the object stands, going as fast as it moved, so the
// crowd steers around it and pushes aside those it walks into. It is never moved by the crowd.

#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/bindings/world_member.h"
#include "engine/navigation/navigation_world.h"

namespace engine {

class NavigationAgent final : public WorldMember {
public:
    void Describe(Fields& fields) override;

    // Starts a walk to a point of the world (its height is ignored), replacing any other.
    void destination(glm::vec3 point);
    std::optional<glm::vec3> destination() const { return _destination; }
    // Stops where it is.
    void ClearDestination();
    // True once the walk has ended, at the goal or as near as it could get (or with no walk).
    bool arrived() const;
    // Metres per second on the ground plane (x, z); zero while not in the crowd.
    glm::vec2 velocity() const;

    // New settings reach a walker in the crowd at once, even in mid-walk.
    const AgentSettings& settings() const { return _settings; }
    void settings(const AgentSettings& settings);
    float turnSpeed() const { return _turnSpeed; }  // degrees per second
    void turnSpeed(float degreesPerSecond) { _turnSpeed = degreesPerSecond; }

    // Off takes the walker out of the crowd: the object stands wherever code puts it (a swimmer
    // in the pool) and pushes no one. On again, it joins where its object stands, walking on to
    // its goal, or back onto the floor if it stands off it.
    bool moving() const { return _moving; }
    void moving(bool on) {
        _moving = on;
        Tell();
    }

    // Whether the object leads and the walker follows; set before the walker joins.
    bool driven() const { return _driven; }
    void driven(bool on) {
        _driven = on;
        Tell();
    }

    // The walker in the crowd, or an empty handle while it is not there.
    AgentId agent() const { return _agent; }

private:
    void Sync(WorldBindings& bindings) override;
    void Follow(WorldBindings& bindings) override;
    void Remove(WorldBindings& bindings) override;
    void Join(WorldBindings& bindings, glm::vec3 at);
    void Drive(WorldBindings& bindings, glm::vec3 at);

    AgentSettings _settings;
    float _turnSpeed = 540.0f;
    std::optional<glm::vec3> _destination;
    bool _arrived = true;  // while not in the crowd
    bool _moving = true;
    bool _driven = false;
    AgentId _agent;
    glm::vec3 _written{0.0f};  // where Follow last put the object
    // Whether Follow's last move left the object as it was, and the walker's place then.
    bool _standing = false;
    glm::vec2 _stoodAt{0.0f};
};

}  // namespace engine
