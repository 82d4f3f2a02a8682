/*
 * Pays out a client payment as wads that appear at the service point's drop point and fly to free
 * pile slots. AddWadOfMoneySpawnerReactSystem gives a new spawner its count, place and indices,
 * which completes the components WadOfMoneySpawnerSystem's group asks for. That system drops one
 * wad each time the delay runs out and marks the chosen slot used.
 * WadOfMoneyMoveToPilePointProcessSystem then flies the wad to the target copied from the slot.
 * Landing leaves the slot used; the wad keeps the slot's hash code so that collecting it can free
 * the slot.
 */
#include "economy/money_spawning.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/platform/services.h"
#include "economy/money_views.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/scene/transform.h"
#include "engine/time/clock.h"

namespace Game {
namespace {

// A wad that begins a frame this close to its slot (in metres) has landed.
constexpr float kLandingDistance = 0.1f;

}  // namespace

AddWadOfMoneySpawnerReactSystem::AddWadOfMoneySpawnerReactSystem(GameContext& gameContext,
                                                                 const GameConfig& gameConfig)
    : ReactiveSystem(gameContext, GameMatcher::WadOfMoneySpawner().Added()),
      _gameContext(gameContext),
      _wadOfMoneyValue(gameConfig.WadOfMoneyValue()) {}

void AddWadOfMoneySpawnerReactSystem::Execute(ecs::Entities<GameEntity> spawners) {
    for (GameEntity& spawner : spawners) {
        GameEntity* point = GetEntityWithHashCode(_gameContext, spawner.servicePointHash().value);
        if (point == nullptr || !point->hasClientPayAmount() ||
            !point->hasServicePointMoneySpawnPoint()) {
            // The paid point is gone: there is nowhere to drop the wads.
            spawner.Destroy();
            continue;
        }
        int pay = point->clientPayAmount().value;
        // Doubled before the division, so that less is lost to rounding: a pay of 25 in wads of 10
        // gives 2 wads, but a VIP's 50 gives 5, not 4.
        if (spawner.isWadOfMoneyVipPayment()) pay <<= 1;
        // Whole wads only: the remainder of the pay is not paid out.
        spawner.AddWadOfMoneySpawnerCount(pay / _wadOfMoneyValue);
        // A delay of 0 has already run out when the spawner is first visited, so the first wad
        // waits only for a free slot.
        spawner.AddDelay(0.0f);
        spawner.AddPosition(point->servicePointMoneySpawnPoint().value);
        // The indices are copied so that the spawner can look for slots without going back to the
        // point.
        spawner.AddRoomIndex(point->roomIndex().value);
        spawner.AddServicePointsGroupIndex(point->servicePointsGroupIndex().value);
        spawner.AddServicePointIndex(point->servicePointIndex().value);
    }
}

WadOfMoneySpawnerSystem::WadOfMoneySpawnerSystem(GameContext& gameContext,
                                                 const GameConfig& gameConfig)
    : _gameContext(gameContext),
      _spawners(gameContext.GetGroup(GameMatcher::AllOf(
          {GameComponentsLookup::WadOfMoneySpawner, GameComponentsLookup::Delay,
           GameComponentsLookup::WadOfMoneySpawnerCount, GameComponentsLookup::Position,
           GameComponentsLookup::RoomIndex, GameComponentsLookup::ServicePointsGroupIndex,
           GameComponentsLookup::ServicePointIndex}))),
      // Filed by what places a slot, which never changes: a group whose removals someone hears
      // makes every replacement of its components read the old value, so positions stay out.
      _pilePoints(gameContext.GetGroup(GameMatcher::AllOf(
          {GameComponentsLookup::MoneyPilePoint, GameComponentsLookup::MoneyPilePointIndex,
           GameComponentsLookup::RoomIndex, GameComponentsLookup::ServicePointsGroupIndex,
           GameComponentsLookup::ServicePointIndex}))),
      _freePilePoints(gameContext.GetGroup(
          GameMatcher::AllOf(
              {GameComponentsLookup::MoneyPilePoint, GameComponentsLookup::MoneyPilePointIndex,
               GameComponentsLookup::RoomIndex, GameComponentsLookup::ServicePointsGroupIndex,
               GameComponentsLookup::ServicePointIndex, GameComponentsLookup::Position,
               GameComponentsLookup::Rotation, GameComponentsLookup::Transform})
              .NoneOf({GameComponentsLookup::MoneyPilePointUsed}))),
      _wadOfMoneyPrefab(gameConfig.WadOfMoneyPrefab()),
      _delaySpawnMoney(gameConfig.DelaySpawnMoney()),
      _moneyMoveSpeed(gameConfig.MoneyMoveSpeed()),
      _moneyRotationTime(gameConfig.MoneyRotationTime()) {
    _pilePoints.AddObserver(this);
}

WadOfMoneySpawnerSystem::~WadOfMoneySpawnerSystem() {
    _pilePoints.RemoveObserver(this);
}

void WadOfMoneySpawnerSystem::File() {
    _pilePoints.GetEntities(_pileBuffer);
    _filedPiles.clear();
    for (ecs::Entity* entity : _pileBuffer) {
        auto& pile = static_cast<GameEntity&>(*entity);
        // The slot's own index comes last in the key, so sorting puts a point's slots side by side
        // with the lowest index first.
        _filedPiles.push_back({{pile.roomIndex().value, pile.servicePointsGroupIndex().value,
                                pile.servicePointIndex().value, pile.moneyPilePointIndex().value},
                               &pile});
    }
    std::stable_sort(_filedPiles.begin(), _filedPiles.end(),
                     [](const Filed& a, const Filed& b) { return a.key < b.key; });
    _filed = true;
}

// Walks the point's filed slots from the lowest index up and returns the first free one, or null
// when the point has no slots or all are taken.
GameEntity* WadOfMoneySpawnerSystem::GetMoneyPilePointEntity(int roomIndex, int groupIndex,
                                                             int servicePointIndex) {
    if (!_filed) File();
    // The point's slots by index: the first free one is the lowest, unless another free slot
    // of the point shares its index.
    const Key first{roomIndex, groupIndex, servicePointIndex, std::numeric_limits<int>::min()};
    // The smallest int as slot index sorts before or level with any real one, so for room 1, group
    // 0, point 2 the search lands on that point's first slot, or just past where it would be.
    auto at = std::lower_bound(_filedPiles.begin(), _filedPiles.end(), first,
                               [](const Filed& a, const Key& key) { return a.key < key; });
    const auto ofPoint = [&](const Filed& filed) {
        return filed.key[0] == roomIndex && filed.key[1] == groupIndex &&
               filed.key[2] == servicePointIndex;
    };
    // Being free is asked of the group at each lookup, because the filed list takes no account of
    // the used flag and holds taken slots too.
    const auto free = [this](const Filed& filed) {
        return _freePilePoints.ContainsEntity(*filed.pile);
    };
    for (; at != _filedPiles.end() && ofPoint(*at); ++at) {
        if (!free(*at)) continue;
        // Two free slots with the same index are not settled by the filed order, which comes from
        // another group; the free group's own order decides.
        for (auto next = at + 1; next != _filedPiles.end() && next->key == at->key; ++next)
            if (free(*next)) return FirstFreeInOrder(roomIndex, groupIndex, servicePointIndex);
        return at->pile;
    }
    return nullptr;
}

// The strict comparison keeps the first slot met among equals: indices 4, 2, 2 give the earlier of
// the two 2s. Unlike the filed search it visits the free slots of all points, so it is kept for
// ties.
GameEntity* WadOfMoneySpawnerSystem::FirstFreeInOrder(int roomIndex, int groupIndex,
                                                      int servicePointIndex) {
    GameEntity* chosen = nullptr;
    for (ecs::Entity* entity : _freePilePoints.Members()) {
        auto& pile = static_cast<GameEntity&>(*entity);
        if (pile.roomIndex().value != roomIndex ||
            pile.servicePointsGroupIndex().value != groupIndex ||
            pile.servicePointIndex().value != servicePointIndex)
            continue;
        if (chosen == nullptr ||
            pile.moneyPilePointIndex().value < chosen->moneyPilePointIndex().value)
            chosen = &pile;
    }
    return chosen;
}

void WadOfMoneySpawnerSystem::Execute() {
    const float frameTime = Platform::Time().deltaTime();
    for (ecs::Entity* entity : _spawners.Members()) {
        auto& spawner = static_cast<GameEntity&>(*entity);
        // With a delay of 0.1 s and frames of 0.04 s, 0.06 and then 0.02 are stored, and the third
        // frame falls below 0 and drops a wad. The overshoot is not carried over, and a spawner
        // drops at most one wad a frame however long the frame was.
        const float left = spawner.delay().value - frameTime;
        if (left > 0.0f) {
            spawner.ReplaceDelay(left);
            continue;
        }
        GameEntity* pile = GetMoneyPilePointEntity(spawner.roomIndex().value,
                                                   spawner.servicePointsGroupIndex().value,
                                                   spawner.servicePointIndex().value);
        // No free slot: the spawner waits with its delay and count as they are.
        if (pile == nullptr) continue;
        // A used slot no longer matches the free group, so the next spawner of the same point is
        // led to another slot.
        pile->isMoneyPilePointUsed(true);
        SpawnWad(spawner, *pile);
        // The count is tested after the wad, so every spawner drops at least one.
        const int count = spawner.wadOfMoneySpawnerCount().value - 1;
        spawner.ReplaceWadOfMoneySpawnerCount(count);
        // A count of 3 goes 2, 1, 0 and the spawner ends with its third wad. A count that began at
        // 0 is -1 here, which is why the test is not for equality.
        if (count <= 0)
            spawner.Destroy();
        else
            spawner.ReplaceDelay(_delaySpawnMoney);
    }
}

void WadOfMoneySpawnerSystem::SpawnWad(GameEntity& spawner, GameEntity& pile) {
    // A wad cannot be made without its prefab, nor shown without the view checked below, so both
    // are reported as configuration errors.
    if (!_wadOfMoneyPrefab) throw std::logic_error("GameConfig: wadOfMoneyPrefab is not set");
    engine::SceneObject* parent = pile.transform().value.get();
    engine::SceneObject& copy = Platform::Scene().Instantiate(*_wadOfMoneyPrefab, parent);
    // The copy hangs under the pile's transform but starts at the spawner's position, from where
    // it flies to the slot.
    copy.transform().position(spawner.position().value);
    // GLM takes the w part first, so this is the identity: the wad starts unturned and gains the
    // slot's rotation in flight.
    copy.transform().rotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    auto* view = copy.GetBehaviour<WadOfMoney>();
    if (view == nullptr) throw std::logic_error("GameConfig: wadOfMoneyPrefab has no WadOfMoney");

    GameEntity& wad = _gameContext.CreateEntity();
    view->Init(wad);
    // This flag puts the wad in flight: the moving system's group requires it, and clearing it
    // ends the flight.
    wad.isWadOfMoneyTargetToMoneyPilePoint(true);
    // Read back from the copy after it was placed, so the entity and the scene object start from
    // the same position and rotation.
    wad.AddPosition(copy.transform().position());
    wad.AddRotation(copy.transform().rotation());
    wad.AddMoveSpeed(_moneyMoveSpeed);
    wad.AddTurnSpeed(_moneyRotationTime);
    // The wad's way back to its slot: FreePilePoint looks the slot up by this code to clear the
    // used flag set in Execute.
    wad.AddMoneyPilePointHashCode(pile.hashCode().value);
    // The target is a copy taken now, so the flight aims at where the slot stood at this moment
    // and would not follow it if it moved.
    wad.AddWadOfMoneyTargetPosition(pile.position().value);
    wad.AddWadOfMoneyTargetRotation(pile.rotation().value);
    wad.AddItemStackHeight(view->Height());
    wad.AddWadOfMoneyState(true);
    // One view object serves as all four listeners; each cast selects the interface its component
    // is given.
    wad.AddPositionListener(static_cast<IPositionListener*>(view));
    wad.AddRotationListener(static_cast<IRotationListener*>(view));
    wad.AddLocalPositionListener(static_cast<ILocalPositionListener*>(view));
    wad.AddWadOfMoneyStateListener(static_cast<IWadOfMoneyStateListener*>(view));
}

// The target flag is part of the group, so a wad taken by the player in mid-flight drops out as
// soon as TakeWadForPlayer clears it, though its other flight components remain.
WadOfMoneyMoveToPilePointProcessSystem::WadOfMoneyMoveToPilePointProcessSystem(
    GameContext& gameContext)
    : _wads(gameContext.GetGroup(GameMatcher::AllOf(
          {GameComponentsLookup::MoneyPilePointHashCode, GameComponentsLookup::Position,
           GameComponentsLookup::Rotation, GameComponentsLookup::MoveSpeed,
           GameComponentsLookup::TurnSpeed, GameComponentsLookup::WadOfMoneyTargetPosition,
           GameComponentsLookup::WadOfMoneyTargetRotation,
           GameComponentsLookup::WadOfMoneyTargetToMoneyPilePoint}))) {}

void WadOfMoneyMoveToPilePointProcessSystem::Execute() {
    const float frameTime = Platform::Time().deltaTime();
    for (ecs::Entity* entity : _wads.Members()) {
        auto& wad = static_cast<GameEntity&>(*entity);
        const glm::vec3 from = wad.position().value;
        const glm::quat turn = wad.rotation().value;
        const glm::vec3 target = wad.wadOfMoneyTargetPosition().value;
        const glm::vec3 towards = target - from;
        const float distance = glm::length(towards);
        // Here the speed is in metres per second: 6 m/s over a frame of 0.02 s makes a step of
        // 0.12 m.
        const float step = wad.moveSpeed().value * frameTime;
        const glm::vec3 to =
            distance <= step || distance == 0.0f ? target : from + towards * (step / distance);
        // A fixed fraction of the remaining turn each frame, whatever the frame time.
        const float factor = std::clamp(wad.turnSpeed().value, 0.0f, 1.0f);
        wad.ReplacePosition(to);
        // With a factor of 0.5, a turn of 90 degrees has 45 left after one frame and 22.5 after
        // two.
        wad.ReplaceRotation(glm::slerp(turn, wad.wadOfMoneyTargetRotation().value, factor));
        // Uses the distance from before this frame's move. In steps of 0.12 m a wad 0.3 m away
        // goes to 0.18 and 0.06 m still in flight; the next frame begins within 0.1 m, puts it on
        // the slot and ends the flight.
        if (glm::dot(towards, towards) <= kLandingDistance * kLandingDistance)
            wad.isWadOfMoneyTargetToMoneyPilePoint(false);
    }
}

}  // namespace Game
