#pragma once
// A lane of the swimming pool. Its waiting spot is on the edge, where a client jumps in and
// climbs out; its process points are where the client treads water (0) and the two ends of a
// lap (1 and 2). Each arrival on the edge splashes the water.

#include "engine/scene/ref.h"
#include "generated/listeners.h"
#include "player/character/scene_bindings.h"
#include "world/service_point_view.h"

namespace Game {

class SwimmingPoolPointView final : public ServicePoint, public IParticleSystemPlayListener {
public:
    // The treading spot and two lap ends.
    static constexpr size_t kProcessPoints = 3;

    void Describe(engine::Fields& fields) override;
    // Refuses a lane with fewer than three process points, naming it.
    void Awake() override;
    void Init(ecs::Entity& entity) override;
    ServicePointType Type() const override { return ServicePointType::SwimmingPool; }
    // True plays the splash; false stops it throwing (what is out lands).
    void OnParticleSystemPlay(GameEntity& entity, bool value) override;

    engine::Ref<IParticleEffect> waterSplashEffect;
};

}  // namespace Game
