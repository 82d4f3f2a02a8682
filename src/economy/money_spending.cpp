/*
 * Shows a purchase in progress as a stream of wads. One system picks the start and end of a flight
 * and spawns a wad entity with its view; the other steps each such entity towards its stored
 * target and destroys it on arrival. The two share no fields and meet only through the components
 * on the wad, so what the spawner adds must cover what the mover's group asks for. Positions
 * change on the entity, and the view hears of them as a listener.
 */
#include "economy/money_spending.h"

#include <stdexcept>

#include <glm/geometric.hpp>

#include "core/platform/services.h"
#include "core/views/scene_helpers.h"
#include "economy/money_motion.h"
#include "economy/money_views.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/time/clock.h"

namespace Game {
namespace {

// The money counter point, from the player's feet along the world axes.
const glm::vec3 kMoneyCounterOffset(2.4f, 8.0f, 0.0f);
// A spend wad that begins a frame this close to its target has arrived, in metres.
constexpr float kArrivalDistance = 0.1f;
// The quaternion constructor takes w first, so this is no rotation at all.
const glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

}  // namespace

// The group demands both the purchase and the bounds, which is why Execute reads the bounds
// without asking whether they exist.
WadOfMoneyFromUiToPointSystem::WadOfMoneyFromUiToPointSystem(GameContext& gameContext,
                                                             const GameConfig& gameConfig)
    : _gameContext(gameContext),
      _points(gameContext.GetGroup(
          GameMatcher::AllOf({GameComponentsLookup::PurchaseProcess, GameComponentsLookup::Bounds})
              .NoneOf({GameComponentsLookup::AssistantHiringDesk}))),
      _players(gameContext.GetGroup(GameMatcher::AllOf({GameComponentsLookup::Player}))),
      _wadOfMoneyPrefab(gameConfig.WadOfMoneyPrefab()),
      _moneyMoveSpeedFromUI(gameConfig.MoneyMoveSpeedFromUI()),
      _delaySpawnUIMoney(gameConfig.DelaySpawnUIMoney()) {}

// The start is worked out anew for each wad, so the stream follows a walking player. Without a
// player, or with one that has no scene object, the wad starts from the world origin.
void WadOfMoneyFromUiToPointSystem::Execute() {
    const float now = Platform::Time().timeSinceStart();
    for (ecs::Entity* entity : _points.Members()) {
        // The timer is raised inside the loop, so with a positive delay the points after the first
        // fail this test in the same frame. At time 10.0 with a delay of 0.1, the next wad can
        // leave from 10.1 on.
        if (now < _delaySpawnCounter) continue;
        _delaySpawnCounter = now + _delaySpawnUIMoney;
        glm::vec3 from(0.0f);
        _players.GetEntities(_playerBuffer);
        if (!_playerBuffer.empty()) {
            const auto& player = static_cast<const GameEntity&>(*_playerBuffer.front());
            if (const engine::SceneObject* object =
                    player.hasTransform() ? player.transform().value.get() : nullptr)
                from = object->transform().position() + kMoneyCounterOffset;
        }
        SpawnWad(from, static_cast<GameEntity&>(*entity).bounds().value.center);
    }
}

void WadOfMoneyFromUiToPointSystem::SpawnWad(const glm::vec3& from, const glm::vec3& to) {
    // The template is dereferenced below, so an unset one has to stop here.
    if (!_wadOfMoneyPrefab) throw std::logic_error("GameConfig: wadOfMoneyPrefab is not set");
    engine::SceneObject* parent = nullptr;
    if (engine::Transform* spawnParent = SpawnStack::SpawnParent()) parent = &spawnParent->object();
    engine::SceneObject& copy = Platform::Scene().Instantiate(*_wadOfMoneyPrefab, parent);
    copy.transform().position(from);
    copy.transform().rotation(kIdentity);
    auto* view = copy.GetBehaviour<WadOfMoney>();
    if (view == nullptr) throw std::logic_error("GameConfig: wadOfMoneyPrefab has no WadOfMoney");

    GameEntity& wad = _gameContext.CreateEntity();
    view->Init(wad);
    wad.isWadOfMoneyTargetToPointOnSale(true);
    // The pose is read back from the placed copy, so entity and scene object agree before the
    // first step. Placing the copy must therefore stay ahead of these lines.
    wad.AddPosition(copy.transform().position());
    wad.AddRotation(copy.transform().rotation());
    wad.AddMoveSpeed(_moneyMoveSpeedFromUI);
    wad.AddTurnSpeed(0.0f);  // it starts and ends unturned
    // The target is fixed at spawn; the wad doesn't follow bounds that change later.
    wad.AddWadOfMoneyTargetPosition(to);
    wad.AddWadOfMoneyTargetRotation(kIdentity);
    wad.AddWadOfMoneyState(true);
    wad.AddPositionListener(static_cast<IPositionListener*>(view));
    wad.AddRotationListener(static_cast<IRotationListener*>(view));
    wad.AddWadOfMoneyStateListener(static_cast<IWadOfMoneyStateListener*>(view));
}

// The target rotation isn't among the required components, so Execute has to ask for it before
// turning a wad.
WadOfMoneyMoveToPointProcessSystem::WadOfMoneyMoveToPointProcessSystem(GameContext& gameContext)
    : _wads(gameContext.GetGroup(GameMatcher::AllOf(
          {GameComponentsLookup::WadOfMoneyTargetToPointOnSale, GameComponentsLookup::Position,
           GameComponentsLookup::Rotation, GameComponentsLookup::MoveSpeed,
           GameComponentsLookup::TurnSpeed, GameComponentsLookup::WadOfMoneyTargetPosition}))) {}

void WadOfMoneyMoveToPointProcessSystem::Execute() {
    const float frameTime = Platform::Time().deltaTime();
    for (ecs::Entity* entity : _wads.Members()) {
        auto& wad = static_cast<GameEntity&>(*entity);
        const glm::vec3 from = wad.position().value;
        const glm::vec3 target = wad.wadOfMoneyTargetPosition().value;
        wad.ReplacePosition(StraightStep(from, target, wad.moveSpeed().value * frameTime));
        if (wad.hasWadOfMoneyTargetRotation())
            wad.ReplaceRotation(TurnStep(wad.rotation().value, wad.wadOfMoneyTargetRotation().value,
                                         wad.turnSpeed().value));
        // The distance is taken from where the wad stood before this frame's step. At 10 m/s and a
        // 0.02 s frame, a wad 0.25 m away moves to 0.05 m and survives; the next frame begins
        // within 0.1 m and destroys it. Both sides are squared to spare a root.
        const glm::vec3 left = target - from;
        if (glm::dot(left, left) <= kArrivalDistance * kArrivalDistance) wad.Destroy();
    }
}

}  // namespace Game
