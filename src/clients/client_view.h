#pragma once
// A client on screen. Its view hands destinations to the navigation agent, lets the walking
// blend follow the relative speed, places the body where a workout holds it, shows and hides
// the workout props, wears the client's colour and plays the smile and ripple effects. The
// view only shows: every decision is the client systems'.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "clients/client_animations.h"
#include "clients/step_onto.h"
#include "clients/walker.h"
#include "core/views/entity_view.h"
#include "engine/draw_list.h"
#include "engine/scene/ref.h"
#include "generated/listeners.h"
#include "player/character/scene_bindings.h"

namespace engine {
class ModelRenderer;
class NavigationAgent;
}  // namespace engine

namespace Game {

class CharacterClientAnimations;
class ClientPersonalUI;

// A node of the client's model, by its name: the props are parts of the model, so that they
// move with the hands that hold them.
struct ModelNode final : engine::Describable {
    void Describe(engine::Fields& fields) override;

    std::string node;
};

// A colour a client may be given, for the looks drawn per client.
struct LookColour final : engine::Describable {
    void Describe(engine::Fields& fields) override;

    engine::Colour colour{1.0f};
};

class ClientView final : public Core::Extension::GameEntityView,
                         public INavigationDestinationPositionListener,
                         public IRelativeSpeedListener,
                         public IPositionListener,
                         public IRotationListener,
                         public IClientRequestItemIconListener,
                         public IClientStateWaitForItemListener,
                         public IClientStateLeavingListener,
                         public IClientBarbellWorkoutWithDumbbellsListener,
                         public IClientBarbellWorkoutWithWeightListener,
                         public IClientGolfWorkoutWithGolfClubIronListener,
                         public IClientSwimmingPoolWorkoutListener,
                         public IClientMaterialListener {
public:
    void Describe(engine::Fields& fields) override;
    // Binds the view, wraps its agent and animations for the client systems and finds its
    // props among the model's nodes; throws, naming the field, for a node the model lacks.
    void Init(ecs::Entity& entity) override;
    // Carries the body on its step onto a machine, and back off it to the walker.
    void Update(float seconds) override;

    // Names the scene object; an empty name keeps the one it has.
    void Rename(const std::string& newName);

    const WalkerHandle& NavigationAgent() const { return _walker; }
    const ClientAnimationsHandle& ClientAnimations() const { return _animations; }
    CharacterClientAnimations& Animations() const;
    ClientPersonalUI& PersonalUI() const;
    float SwimmingSpeed() const { return swimmingSpeed; }
    const glm::vec3& DbgDestinationPosition() const { return _dbgDestinationPosition; }

    void OnNavigationDestinationPosition(GameEntity& entity, const glm::vec3& value) override;
    void OnRelativeSpeed(GameEntity& entity, float value) override;
    // A workout holds the body where it says; the agent stays where its walk ended, so the
    // navigation floor never has to hold a client standing on a machine or in the water. The
    // body steps onto a machine from where it stood; in the water the pool moves it itself.
    void OnPosition(GameEntity& entity, const glm::vec3& value) override;
    void OnRotation(GameEntity& entity, const glm::quat& value) override;
    void OnClientRequestItemIcon(GameEntity& entity, const std::string& value) override;
    void OnClientStateWaitForItem(GameEntity& entity) override;
    // Back to walking: the body steps back to the agent and the walking blend plays again.
    void OnClientStateLeaving(GameEntity& entity) override;
    void OnClientBarbellWorkoutWithDumbbells(GameEntity& entity, bool value) override;
    void OnClientBarbellWorkoutWithWeight(GameEntity& entity, bool value) override;
    void OnClientGolfWorkoutWithGolfClubIron(GameEntity& entity, bool value) override;
    void OnClientSwimmingPoolWorkout(GameEntity& entity, bool value) override;
    // Paints the clothes in the client's colour and gives the client its own hair, skin and
    // hairstyle, drawn from its hash code so that a client keeps its looks; a VIP wears the
    // crown besides.
    void OnClientMaterial(GameEntity& entity, const engine::Colour& value) override;

private:
    engine::Ref<engine::NavigationAgent> navigationAgent;
    engine::Ref<ClientPersonalUI> personalUI;
    engine::Ref<CharacterClientAnimations> animations;
    engine::Ref<engine::ModelRenderer> skinnedMeshRenderer;
    engine::ObjectRef body;  // what a workout places: the model with its props
    std::vector<ModelNode> dumbbells;
    std::string weight;                    // a model node; empty: none
    std::string golfClubIron;              // a model node; empty: none
    engine::Ref<IParticleEffect> rippels;  // may be left empty
    engine::Ref<IParticleEffect> smile;    // may be left empty
    float swimmingSpeed = 2.0f;            // metres per second
    std::vector<LookColour> hairColours;   // none: the model's own
    std::vector<LookColour> skinColours;   // none: the model's own
    std::vector<ModelNode> hairStyles;     // at most one shows; some clients wear none
    std::string vipCrown;                  // a model node only a VIP shows; empty: none
    glm::vec3 _dbgDestinationPosition{0.0f};
    std::vector<engine::ObjectRef> _dumbbells;
    engine::ObjectRef _weight;
    engine::ObjectRef _golfClubIron;
    std::vector<engine::ObjectRef> _hairStyles;
    engine::ObjectRef _vipCrown;
    WalkerHandle _walker;
    ClientAnimationsHandle _animations;
    bool _riding = false;       // turning a cycle's crank
    bool _onMachine = false;    // held by a workout since it stepped on
    bool _steppingOff = false;  // on its way back to the walker
    StepOnto _step;
};

}  // namespace Game
