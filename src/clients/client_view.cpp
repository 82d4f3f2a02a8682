#include "clients/client_view.h"

#include <cstdint>
#include <stdexcept>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "clients/character_client_animations.h"
#include "clients/client_personal_ui.h"
#include "clients/pedal_crank.h"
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
    explicit SceneWalker(engine::Ref<engine::NavigationAgent> agent) : _agent(agent) {}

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
        : _animations(animations) {}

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

// The palette colours on the client's model that the client's colour and looks repaint.
constexpr const char* kClothes = "coral";
constexpr const char* kHair = "hair";
constexpr const char* kSkin = "skin";

// Metres from its walker within which a body needs no step to get back to it.
constexpr float kAtTheWalker = 0.02f;

// Spreads neighbouring hash codes apart, so that clients spawned one after the other differ;
// the `salt` gives each feature its own draw.
uint32_t Mix(uint32_t value, uint32_t salt) {
    uint32_t mixed = (value ^ salt) * 0x9E3779B1u;
    mixed ^= mixed >> 15;
    mixed *= 0x85EBCA77u;
    mixed ^= mixed >> 13;
    return mixed;
}

// The crank of the cycle a client works out on, or null when its point has none.
PedalCrank* CrankOf(const GameEntity& client) {
    if (!client.hasServicePointType() ||
        client.servicePointType().value != ServicePointType::Cycle ||
        !client.hasServicePointHash() || !Contexts::hasSharedInstance())
        return nullptr;
    const GameEntity* point =
        GetEntityWithHashCode(Contexts::sharedInstance().game(), client.servicePointHash().value);
    if (point == nullptr || !point->hasTransform()) return nullptr;
    const engine::SceneObject* cycle = point->transform().value.get();
    return cycle ? cycle->GetBehaviourInChildren<PedalCrank>() : nullptr;
}

void PlayEffect(const engine::Ref<IParticleEffect>& effect) {
    if (IParticleEffect* found = effect.get()) found->Play();
}

}  // namespace

void ModelNode::Describe(engine::Fields& fields) {
    fields.Text("node", node);
}

void LookColour::Describe(engine::Fields& fields) {
    fields.Colour("colour", colour);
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
    fields.Objects("hairColours", hairColours);
    fields.Objects("skinColours", skinColours);
    fields.Objects("hairStyles", hairStyles);
    fields.Text("vipCrown", vipCrown);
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
    _hairStyles.clear();
    for (const ModelNode& style : hairStyles) {
        _hairStyles.push_back(find(style.node, "hairStyles"));
        ShowObject(_hairStyles.back(), false);
    }
    _vipCrown = find(vipCrown, "vipCrown");
    ShowObject(_vipCrown, false);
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

void ClientView::Update(float seconds) {
    if (!_step.stepping()) return;
    engine::SceneObject* placed = body.get();
    // Getting off, the body hops back to the walker, which may be on its way already.
    if (_steppingOff) {
        _step.Target(object().transform().position());
        _step.Facing(object().transform().rotation());
    }
    _step.Advance(seconds);
    if (placed != nullptr) {
        placed->transform().position(_step.position());
        placed->transform().rotation(_step.rotation());
    }
    if (_steppingOff && !_step.stepping()) {
        _steppingOff = false;
        if (placed != nullptr) {
            placed->transform().localPosition(glm::vec3(0.0f));
            placed->transform().localRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        }
    }
}

void ClientView::OnPosition(GameEntity& entity, const glm::vec3& value) {
    // The last placement of a workout comes in the frame the client sets off: it walks.
    if (entity.isClientStateLeaving()) return;
    engine::SceneObject* placed = body.get();
    if (placed == nullptr) return;
    // A swimmer's body is the pool's to move, every frame from where it is.
    if (entity.hasClientSwimmingPoints()) {
        placed->transform().position(value);
    } else {
        if (!_onMachine) {
            _onMachine = true;
            _step.Start(placed->transform().position(), placed->transform().rotation());
        }
        _step.Target(value);
        if (!_step.stepping()) placed->transform().position(value);
    }
    // On the saddle, the cycle's crank goes round with the feet until the client gets off.
    if (!_riding && entity.isClientWorkoutProcess()) {
        if (PedalCrank* crank = CrankOf(entity)) {
            animations->Ride(crank);
            _riding = true;
        }
    }
}

void ClientView::OnRotation(GameEntity& entity, const glm::quat& value) {
    if (entity.isClientStateLeaving()) return;
    engine::SceneObject* placed = body.get();
    if (placed == nullptr) return;
    _step.Facing(value);
    if (!_step.stepping()) placed->transform().rotation(value);
}

void ClientView::OnClientRequestItemIcon(GameEntity&, const std::string& value) {
    personalUI->UISetRequestIcon(value);
    if (value.empty()) PlayEffect(smile);
}

void ClientView::OnClientStateWaitForItem(GameEntity&) {}

void ClientView::OnClientStateLeaving(GameEntity&) {
    _step = StepOnto();
    _steppingOff = false;
    if (engine::SceneObject* placed = body.get()) {
        // Held away from the walker, on a machine or at the pool's edge: it steps back off.
        if (glm::length(placed->transform().localPosition()) > kAtTheWalker) {
            _step.Start(placed->transform().position(), placed->transform().rotation());
            _steppingOff = true;
        } else {
            placed->transform().localPosition(glm::vec3(0.0f));
            placed->transform().localRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        }
    }
    if (_riding) {
        animations->Ride(nullptr);
        _riding = false;
    }
    _onMachine = false;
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

void ClientView::OnClientMaterial(GameEntity& entity, const engine::Colour& value) {
    skinnedMeshRenderer->repaint(kClothes, value);
    const uint32_t seed = entity.hasHashCode() ? uint32_t(entity.hashCode().value) : 0u;
    if (!hairColours.empty())
        skinnedMeshRenderer->repaint(kHair, hairColours[Mix(seed, 1u) % hairColours.size()].colour);
    if (!skinColours.empty())
        skinnedMeshRenderer->repaint(kSkin, skinColours[Mix(seed, 2u) % skinColours.size()].colour);
    // One in every (styles + 1) clients keeps the plain short cut, as a VIP does under its crown.
    const size_t style =
        entity.isVipClient() ? _hairStyles.size() : Mix(seed, 3u) % (_hairStyles.size() + 1);
    for (size_t i = 0; i < _hairStyles.size(); ++i) ShowObject(_hairStyles[i], i == style);
    ShowObject(_vipCrown, entity.isVipClient());
}

}  // namespace Game
