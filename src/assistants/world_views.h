#pragma once
// The views of a room's hiring desk and assistant spawn zone, as far as the room builder reads
// them; what they do in play belongs to the assistant systems.

#include <glm/vec3.hpp>

#include "core/views/entity_view.h"
#include "engine/animation/animator.h"
#include "engine/scene/ref.h"
#include "generated/listeners.h"
#include "world/box.h"
#include "world/detection_views.h"
#include "world/scene_ports.h"

namespace Game {

class AssistantHiringDesk final : public Core::Extension::GameEntityView,
                                  public IAssistantHiringDeskStateListener {
public:
    void Describe(engine::Fields& fields) override;
    Box Bounds() const { return detectionArea->Bounds(); }
    void OnAssistantHiringDeskState(GameEntity&, const AssistantHiringDeskState&) override {}

    engine::Ref<IAnimator> animator;
    engine::Ref<IParticleEffect> openedEffect;
    engine::Ref<IParticleEffect> playerZoneEffect;
    engine::Ref<DetectionArea> detectionArea;
};

// A box of its own: centred at its position plus `center`, of size `size`.
class AssistantSpawnZone final : public Core::Extension::GameEntityView {
public:
    void Describe(engine::Fields& fields) override;
    Box Bounds() const;

    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
};

// Debug views of a room's assistant tier and upgrade records; nothing creates or binds them.
class DbgAssistantParameter final : public Core::Extension::GameEntityView {};
class DbgAssistantUpgrade final : public Core::Extension::GameEntityView {};

}  // namespace Game

// On the animator of the assistant who stands behind the hiring desk: each time the authored
// `state` is entered, the animator's integer parameter "random" is set to a number from 1 to 5,
// which the state's authored transitions use to choose a variant.
class AssistantBehindStandStateBeh final : public engine::Behaviour,
                                           public engine::AnimationStateHandler {
public:
    void Describe(engine::Fields& fields) override;
    void OnStateEnter(engine::Animator& animator, const std::string& entered, int layer) override;

    std::string state;

private:
    static constexpr const char* _randomValue = "random";
};
