#include "clients/client_view.h"

#include <stdexcept>

#include <glm/gtc/quaternion.hpp>

#include "clients/character_client_animations.h"
#include "clients/client_personal_ui.h"
#include "engine/bindings/model_renderer.h"
#include "engine/bindings/navigation_agent.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/scene_object.h"
#include "world/scene_ports.h"

ENGINE_REGISTER_BEHAVIOUR(Game::ClientView, "ClientView")

namespace Game {
namespace {

// The scene's navigation agent behind the client rules' walker. Once the client's object is
// gone every call is skipped and the walker reads as standing at the end of its walk.
class SceneWalker final : public Walker {
public:
    explicit SceneWalker(engine::Ref<engine::NavigationAgent> agent) : _agent(std::move(agent)) {}

    void destination(glm::vec3 point) override {
        if (engine::NavigationAgent* agent = _agent.get()) agent->destination(point);
    }
    bool arrived() const override {
        engine::NavigationAgent* agent = _agent.get();
        return agent == nullptr || agent->arrived();
    }
    glm::vec3 velocity() const override {
        engine::NavigationAgent* agent = _agent.get();
        if (agent == nullptr) return glm::vec3(0.0f);
        const glm::vec2 ground = agent->velocity();
        return glm::vec3(ground.x, 0.0f, ground.y);
    }
    float maxSpeed() const override {
        engine::NavigationAgent* agent = _agent.get();
        return agent ? agent->settings().maxSpeed : 0.0f;
    }
    // Off stops the walk where the agent stands and leaves the object to code; the next
    // destination sets off again once it is on.
    void movement(bool on) override {
        engine::NavigationAgent* agent = _agent.get();
        if (agent == nullptr) return;
        if (!on) agent->ClearDestination();
        agent->moving(on);
    }
    // The agent knows two ranks: those above the ordinary half hold their line.
    void priority(float value) override {
        engine::NavigationAgent* agent = _agent.get();
        if (agent == nullptr) return;
        engine::AgentSettings settings = agent->settings();
        settings.priority =
            value > 0.5f ? engine::AgentPriority::Vip : engine::AgentPriority::Normal;
        agent->settings(settings);
    }
    void rotation(glm::quat value) override {
        if (engine::NavigationAgent* agent = _agent.get()) agent->transform().rotation(value);
    }

private:
    engine::Ref<engine::NavigationAgent> _agent;
};

class SceneClientAnimations final : public ClientAnimations {
public:
    explicit SceneClientAnimations(engine::Ref<CharacterClientAnimations> animations)
        : _animations(std::move(animations)) {}

    void move(float relativeSpeed) override {
        if (CharacterClientAnimations* animations = _animations.get())
            animations->PlayMoveBlend(relativeSpeed);
    }
    void Play(const std::string& state) override {
        if (CharacterClientAnimations* animations = _animations.get()) animations->Play(state);
    }

private:
    engine::Ref<CharacterClientAnimations> _animations;
};

// The palette colour of the clothes on the client's model, which the client's colour repaints.
constexpr const char* kClothes = "coral";

void PlayEffect(const engine::Ref<IParticleEffect>& effect) {
    if (IParticleEffect* found = effect.get()) found->Play();
}

}  // namespace

void ModelNode::Describe(engine::Fields& fields) {
    fields.Text("node", node);
}

void ClientView::Describe(engine::Fields& fields) {
    GameEntityView::Describe(fields);
    fields.Reference("navigationAgent", navigationAgent);
    fields.Reference("personalUI", personalUI);
    fields.Reference("animations", animations);
    fields.Reference("skinnedMeshRenderer", skinnedMeshRenderer);
    fields.Reference("body", body);
    fields.Objects("dumbbells", dumbbells);
    fields.Text("weight", weight);
    fields.Text("golfClubIron", golfClubIron);
    fields.Reference("rippels", rippels).Optional();
    fields.Reference("smile", smile).Optional();
    // Swimming is measured against this speed: it must move.
    fields.Number("swimmingSpeed", swimmingSpeed).Min(0.01);
}

void ClientView::Init(ecs::Entity& entity) {
    GameEntityView::Init(entity);
    const auto find = [this](const std::string& name, const char* field) {
        if (name.empty()) return engine::ObjectRef();
        engine::SceneObject* node = skinnedMeshRenderer->node(name);
        if (node == nullptr)
            throw std::runtime_error(object().path() + ": ClientView." + field +
                                     ": the model has no node \"" + name + "\"");
        return engine::ObjectRef(*node);
    };
    _dumbbells.clear();
    for (const ModelNode& dumbbell : dumbbells)
        _dumbbells.push_back(find(dumbbell.node, "dumbbells"));
    _weight = find(weight, "weight");
    _golfClubIron = find(golfClubIron, "golfClubIron");
    _walker = std::make_shared<SceneWalker>(navigationAgent);
    _animations = std::make_shared<SceneClientAnimations>(animations);
}

CharacterClientAnimations& ClientView::Animations() const {
    return *animations;
}

ClientPersonalUI& ClientView::PersonalUI() const {
    return *personalUI;
}

void ClientView::Rename(const std::string& newName) {
    if (!newName.empty()) object().name(newName);
}

void ClientView::OnNavigationDestinationPosition(GameEntity&, const glm::vec3& value) {
    _walker->destination(value);
    _dbgDestinationPosition = value;
}

void ClientView::OnRelativeSpeed(GameEntity&, float value) {
    animations->PlayMoveBlend(value);
}

void ClientView::OnPosition(GameEntity& entity, const glm::vec3& value) {
    // The last placement of a workout comes in the frame the client sets off: it walks.
    if (entity.isClientStateLeaving()) return;
    if (engine::SceneObject* placed = body.get()) placed->transform().position(value);
}

void ClientView::OnRotation(GameEntity& entity, const glm::quat& value) {
    if (entity.isClientStateLeaving()) return;
    if (engine::SceneObject* placed = body.get()) placed->transform().rotation(value);
}

void ClientView::OnClientRequestItemIcon(GameEntity&, const std::string& value) {
    personalUI->UISetRequestIcon(value);
    if (value.empty()) PlayEffect(smile);
}

void ClientView::OnClientStateWaitForItem(GameEntity&) {}

void ClientView::OnClientStateLeaving(GameEntity&) {
    if (engine::SceneObject* placed = body.get()) {
        placed->transform().localPosition(glm::vec3(0.0f));
        placed->transform().localRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    _animations->SwitchToBlending();
    PlayEffect(smile);
}

void ClientView::OnClientBarbellWorkoutWithDumbbells(GameEntity&, bool value) {
    for (const engine::ObjectRef& dumbbell : _dumbbells) ShowObject(dumbbell, value);
}

void ClientView::OnClientBarbellWorkoutWithWeight(GameEntity&, bool value) {
    ShowObject(_weight, value);
}

void ClientView::OnClientGolfWorkoutWithGolfClubIron(GameEntity&, bool value) {
    ShowObject(_golfClubIron, value);
}

void ClientView::OnClientSwimmingPoolWorkout(GameEntity&, bool value) {
    IParticleEffect* effect = rippels.get();
    if (effect == nullptr) return;
    if (value)
        effect->Play();
    else
        effect->Stop();
}

void ClientView::OnClientMaterial(GameEntity&, const engine::Colour& value) {
    skinnedMeshRenderer->repaint(kClothes, value);
}

}  // namespace Game
