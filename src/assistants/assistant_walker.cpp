/*
 * Adapts the scene's navigation agent to the walker interface that the assistants' rules use, and
 * decides when a walk counts as finished. The adapter stores nothing but the agent's reference and
 * the arrival distance, so goal, pace and priority are read from and written to the agent itself.
 * The free functions accept a null walker, and ask it for its assistant side before using anything
 * a plain walker lacks.
 */
#include "assistants/assistant_walker.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/bindings/navigation_agent.h"
#include "engine/scene/transform.h"
#include "player/entity_position.h"

namespace Game {
namespace {

// Goals closer than this on the ground are the same goal.
constexpr float kSameGoal = 0.01f;  // metres

glm::vec2 Ground(glm::vec3 point) {
    return glm::vec2(point.x, point.z);
}

}  // namespace

bool ReachedDestination(const Walker* walker, glm::vec3 position, glm::vec3 destination,
                        float reach) {
    // This distance includes height, while the goal comparison below is on the ground only. With a
    // reach of 0.3, an assistant stopped 0.8 m short still passes if its agent has arrived and its
    // goal (2, 0.1, 5) matches the destination (2, 0, 5) on the ground.
    if (glm::distance(position, destination) <= reach) return true;
    const AssistantWalker* assistantWalker = walker ? walker->assistantWalker() : nullptr;
    if (!assistantWalker || !assistantWalker->arrived()) return false;
    const std::optional<glm::vec3> goal = assistantWalker->goal();
    return goal && glm::distance(Ground(*goal), Ground(destination)) <= kSameGoal;
}

float ArrivalDistance(const Walker* walker) {
    const AssistantWalker* assistantWalker = walker ? walker->assistantWalker() : nullptr;
    return assistantWalker ? assistantWalker->arrivalDistance() : 0.0f;
}

glm::vec3 CurrentPosition(const GameEntity& entity) {
    if (std::optional<glm::vec3> at = WorldPosition(entity)) return *at;
    return entity.hasPosition() ? entity.position().value : glm::vec3(0.0f);
}

AgentWalker::AgentWalker(engine::NavigationAgent& agent, float arrivalDistance)
    : _agent(agent), _arrivalDistance(arrivalDistance) {}

void AgentWalker::destination(glm::vec3 point) {
    _agent.destination(point);
}

bool AgentWalker::arrived() const {
    return _agent.arrived();
}

glm::vec3 AgentWalker::velocity() const {
    // The agent moves in the ground plane, so the second component of its velocity is the world's
    // z.
    const glm::vec2 ground = _agent.velocity();
    return glm::vec3(ground.x, 0.0f, ground.y);
}

float AgentWalker::maxSpeed() const {
    return _agent.settings().maxSpeed;
}

void AgentWalker::maxSpeed(float metresPerSecond) {
    engine::AgentSettings settings = _agent.settings();
    // A pace of zero or less is ignored, so this cannot be used to stop an assistant. An unchanged
    // pace does not write the settings again.
    if (metresPerSecond <= 0.0f || settings.maxSpeed == metresPerSecond) return;
    settings.maxSpeed = metresPerSecond;
    _agent.settings(settings);
}

void AgentWalker::movement(bool on) {
    // Switching movement off drops the goal, and switching it on does nothing by itself: the walk
    // goes on only after a new destination is set.
    if (!on) _agent.ClearDestination();
}

void AgentWalker::priority(float value) {
    engine::AgentSettings settings = _agent.settings();
    // The agent knows two ranks here, so how far above zero the value lies makes no difference:
    // 0.2 and 5 both give Vip.
    settings.priority = value > 0.0f ? engine::AgentPriority::Vip : engine::AgentPriority::Normal;
    _agent.settings(settings);
}

void AgentWalker::rotation(glm::quat value) {
    _agent.transform().rotation(value);
}

std::optional<glm::vec3> AgentWalker::goal() const {
    return _agent.destination();
}

}  // namespace Game
