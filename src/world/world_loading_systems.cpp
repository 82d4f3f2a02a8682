#include "world/world_loading_systems.h"

#include "core/platform/services.h"
#include "engine/time/clock.h"

namespace Game {

void WorldInitializeSystem::Initialize() {
    GameEntity& world = _gameContext.CreateEntity();
    world.isWorld(true);
    world.AddDelay(1.0f);
    world.AddDelayCounter(0.0f);
}

WorldFakeLoadingProcessSystem::WorldFakeLoadingProcessSystem(GameContext& gameContext,
                                                             StateContext& stateContext)
    : _stateContext(stateContext),
      _worlds(gameContext.GetGroup(
          GameMatcher::AllOf({GameComponentsLookup::World, GameComponentsLookup::Delay,
                              GameComponentsLookup::DelayCounter}))) {}

void WorldFakeLoadingProcessSystem::Execute() {
    const float now = Platform::Time().timeSinceStart();
    _worlds.GetEntities(_buffer);
    for (ecs::Entity* entity : _buffer) {
        auto& world = static_cast<GameEntity&>(*entity);
        const float counted = world.delayCounter().value + now;
        const float length = world.delay().value;
        world.ReplaceWorldFakeLoader(counted / length);
        if (counted >= length) {
            world.RemoveDelay();
            world.RemoveDelayCounter();
            _stateContext.appStateEntity()->transitionMainMenu(true);
        }
    }
}

WorldSystems::WorldSystems(GameContext& gameContext, const GameConfig&, StateContext& stateContext,
                           UiContext&) {
    Add<WorldInitializeSystem>(gameContext);
    Add<WorldFakeLoadingProcessSystem>(gameContext, stateContext);
}

}  // namespace Game
