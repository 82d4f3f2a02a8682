/*
 * Sets up a swimming pool lane: it refuses one with too few process points as it wakes, marks the
 * lane's entity as a pool point, and plays or stops the splash when that entity's particle value
 * changes.
 */
#include "clients/pool_view.h"

#include "engine/assets/asset_error.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/scene_object.h"

ENGINE_REGISTER_BEHAVIOUR(Game::SwimmingPoolPointView, "SwimmingPoolPointView")

namespace Game {

void SwimmingPoolPointView::Describe(engine::Fields& fields) {
    ServicePoint::Describe(fields);
    fields.Reference("waterSplashEffect", waterSplashEffect);
}

void SwimmingPoolPointView::Awake() {
    ServicePoint::Awake();
    if (processPoints.size() < kProcessPoints)
        throw engine::AssetError(
            object().path() +
            " SwimmingPoolPointView.processPoints: expected three (the treading spot and both "
            "ends of a lap), found " +
            std::to_string(processPoints.size()));
}

void SwimmingPoolPointView::Init(ecs::Entity& entity) {
    ServicePoint::Init(entity);
    // ClientGotItemObserverSystem looks for this flag on the point before it gives the served
    // client its lap count.
    gameEntity()->isSwimmingPoolPoint(true);
    gameEntity()->AddParticleSystemPlayListener(static_cast<IParticleSystemPlayListener*>(this));
}

void SwimmingPoolPointView::OnParticleSystemPlay(GameEntity&, bool value) {
    if (value)
        waterSplashEffect->Play();
    else
        waterSplashEffect->Stop();
}

}  // namespace Game
