/*
 * Brings up the world entity and lists the systems that run the world. WorldInitializeSystem gives
 * the entity its index, counters and room total; each room's load answer then raises
 * WorldRoomCount, which WorldCompleteLoadingReactSystem compares with that total. The timed loader
 * works on the same entity through Delay and DelayCounter without looking at the rooms, so
 * completion and the move to the main menu are reached separately.
 */
#include "world/world_loading_systems.h"

#include <stdexcept>

#include "clients/client_spawner.h"
#include "core/platform/services.h"
#include "economy/items_box_systems.h"
#include "economy/money_systems.h"
#include "engine/scene/scene.h"
#include "engine/time/clock.h"
#include "world/dynamic_floor.h"
#include "world/points_systems.h"
#include "world/presence_signals.h"
#include "world/room_space.h"
#include "world/world_view.h"

namespace Game {
namespace {

WorldView& FindWorldView() {
    WorldView* view = Platform::Scene().FindObjectOfType<WorldView>();
    if (!view) throw std::runtime_error("The scene has no WorldView to build the gym from");
    return *view;
}

}  // namespace

// Members are initialised in declaration order, _view before _world, so a scene without a view
// throws before a world entity is created.
WorldInitializeSystem::WorldInitializeSystem(GameContext& gameContext, const GameConfig& gameConfig)
    : _gameContext(gameContext),
      _gameConfig(gameConfig),
      _view(FindWorldView()),
      _world(gameContext.CreateEntity()) {}

void WorldInitializeSystem::Initialize() {
    _world.isWorld(true);
    _world.AddWorldIndex(_view.Index());
    // The count has to exist before rooms answer: the counting system's group matches only worlds
    // that have it.
    _world.AddWorldRoomCount(0);
    _world.AddDelay(1.0f);  // the loading bar's length, seconds
    _world.AddDelayCounter(0.0f);
    _view.Init(_world);
    // BuildRooms returns the total to wait for: with 3 rooms the count runs from 0 to 3, and the
    // world is complete at 3.
    _world.AddWorldRoomNumber(_view.BuildRooms(_gameContext, _gameConfig));
}

WorldRoomLoadDataReactSystem::WorldRoomLoadDataReactSystem(GameContext& gameContext)
    : ReactiveSystem(gameContext, {GameMatcher::LoadingDataSuccessful().Added(),
                                   GameMatcher::LoadingDataFailed().Added()}),
      _worlds(gameContext.GetGroup(
          GameMatcher::AllOf({GameComponentsLookup::World, GameComponentsLookup::WorldIndex,
                              GameComponentsLookup::WorldRoomCount}))) {}

void WorldRoomLoadDataReactSystem::Execute(ecs::Entities<GameEntity> rooms) {
    for (GameEntity& room : rooms) {
        for (ecs::Entity* entity : _worlds.Members()) {
            auto& world = static_cast<GameEntity&>(*entity);
            // Replacing the component, rather than writing into it, raises the event that
            // WorldCompleteLoadingReactSystem reacts to. The count is read afresh for each room,
            // so two rooms in one batch add 2.
            if (world.worldIndex().value == room.worldIndex().value)
                world.ReplaceWorldRoomCount(world.worldRoomCount().value + 1);
        }
    }
}

WorldFakeLoadingProcessSystem::WorldFakeLoadingProcessSystem(GameContext& gameContext,
                                                             StateContext& stateContext)
    : _stateContext(stateContext),
      _worlds(gameContext.GetGroup(
          GameMatcher::AllOf({GameComponentsLookup::World, GameComponentsLookup::Delay,
                              GameComponentsLookup::DelayCounter}))) {}

void WorldFakeLoadingProcessSystem::Execute() {
    const float now = Platform::Time().timeSinceStart();
    for (ecs::Entity* entity : _worlds.Members()) {
        auto& world = static_cast<GameEntity&>(*entity);
        const float elapsed = world.delayCounter().value + now;
        const float length = world.delay().value;
        // Written before the length test, so the frame that ends the wait still publishes its
        // value, which is 1 or more.
        world.ReplaceWorldFakeLoader(elapsed / length);
        if (elapsed < length) continue;
        // Without these two components the world no longer matches _worlds, so the main menu is
        // asked for once. If there is no app state entity at that moment, the request is not
        // repeated.
        world.RemoveDelay();
        world.RemoveDelayCounter();
        if (StateEntity* app = _stateContext.appStateEntity()) app->transitionMainMenu(true);
    }
}

WorldSystems::WorldSystems(GameContext& gameContext, const GameConfig& gameConfig,
                           StateContext& stateContext, UiContext& uiContext) {
    // Listed first because its constructor creates the world entity that the loading systems after
    // it work on.
    Add<WorldInitializeSystem>(gameContext, gameConfig);
    Add<WorldRoomLoadDataReactSystem>(gameContext);
    Add<WorldCompleteLoadingReactSystem>(gameContext);
    Add<WorldFakeLoadingProcessSystem>(gameContext, stateContext);
    Add<DetectPlayerEnterDetectionAreaReactSystem>(gameContext);
    Add<DetectPlayerExitDetectionAreaReactSystem>(gameContext);
    Add<TriggerPointDetectRoomSpaceEnterReactSystem>(gameContext);
    Add<DetectPlayerAtAssistantHiringDeskReactSystem>(gameContext, gameConfig);
    Add<EntranceDoorDistanceToClientsMeasureSystem>(gameContext);
    Add<PointsSystems>(gameContext, gameConfig);
    Add<DynamicFloorSystems>(gameContext);
    Add<ItemsBoxSystems>(gameContext, gameConfig);
    Add<ClientsSpawnZoneExecuteSystem>(gameContext, gameConfig);
    Add<MoneySystems>(gameContext, gameConfig);
    Add<OpenUIPurchaseAssistantProcessSystem>(gameContext, uiContext);
}

}  // namespace Game
