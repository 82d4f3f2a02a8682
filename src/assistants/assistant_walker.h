#pragma once
// What the assistants' rules ask of a navigation agent beyond a client's walk: how near its goal
// a walk counts as done, and where the walk it is on goes. The view fills it from the scene's
// agent; tests fill it by hand.

#include <optional>

#include <glm/vec3.hpp>

#include "clients/walker.h"
#include "generated/contexts.h"

namespace engine {
class NavigationAgent;
}

namespace Game {

class AssistantWalker : public Walker {
public:
    const AssistantWalker* assistantWalker() const final { return this; }
    // Metres from the goal within which the walk counts as done.
    virtual float arrivalDistance() const = 0;
    // The goal of the walk last started, if any.
    virtual std::optional<glm::vec3> goal() const = 0;
    // Metres per second at full pace, from now on.
    virtual void maxSpeed(float metresPerSecond) = 0;
    using Walker::maxSpeed;
};

// True when `position` is within `reach` of `destination`, or when the walk towards that
// destination has ended short of it, as near as the floor and the crowd let it come. A walk that
// ended towards some other goal (its new goal has not reached the agent yet) does not count.
bool ReachedDestination(const Walker* walker, glm::vec3 position, glm::vec3 destination,
                        float reach);

// The walker's arrival distance, or 0 for a walker that has none.
float ArrivalDistance(const Walker* walker);

// Where the entity's object stands now, or its Position when it has no object.
glm::vec3 CurrentPosition(const GameEntity& entity);

// An assistant's walker over the scene's navigation agent.
class AgentWalker final : public AssistantWalker {
public:
    AgentWalker(engine::NavigationAgent& agent, float arrivalDistance);

    void destination(glm::vec3 point) override;
    bool arrived() const override;
    glm::vec3 velocity() const override;
    float maxSpeed() const override;
    void maxSpeed(float metresPerSecond) override;
    void movement(bool on) override;
    void priority(float value) override;
    void rotation(glm::quat value) override;
    float arrivalDistance() const override { return _arrivalDistance; }
    std::optional<glm::vec3> goal() const override;

private:
    engine::NavigationAgent& _agent;
    const float _arrivalDistance;
};

}  // namespace Game
