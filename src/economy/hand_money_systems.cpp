/*
 * Carries wads from the piles through the player's hands to a point being bought. A wad in magnet
 * reach is credited, given the next place in the stack and sent off on a curved flight; on landing
 * it is fixed to its slot. While a purchase runs, the wad with the highest stack index is released
 * and aimed at the point. The systems work together through components: flags and targets on the
 * wad, the stack count and stack top on the player.
 */
#include "economy/hand_money_systems.h"

#include <glm/geometric.hpp>

#include "core/platform/services.h"
#include "core/views/scene_helpers.h"
#include "economy/money_collection.h"
#include "economy/money_motion.h"
#include "economy/money_spending.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"
#include "flow/player_data/money.h"
#include "player/entity_position.h"

namespace Game {
namespace {

const glm::vec3 kUp(0.0f, 1.0f, 0.0f);
const glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);
// A wad lies crosswise in the hand.
const glm::quat kCrosswise = glm::angleAxis(glm::radians(90.0f), kUp);

bool IsFull(const GameEntity& player) {
    return player.itemsStackCount().value >= player.itemsStackMax().value;
}

// Takes a spent wad out of the hand where it is and as it is turned; the flight to the point
// carries it on from there.
void LeaveHand(GameEntity& wad) {
    glm::vec3 at = wad.hasPosition() ? wad.position().value : glm::vec3(0.0f);
    glm::quat turn = wad.hasRotation() ? wad.rotation().value : kIdentity;
    if (engine::SceneObject* object = wad.transform().value.get()) {
        object->transform().SetParent(SpawnStack::SpawnParent(), true);
        at = object->transform().position();
        turn = object->transform().rotation();
    }
    // A wad settled in its slot has lost its position component (see SettleInSlot), so it is given
    // one again here before it flies to the point.
    wad.ReplacePosition(at);
    wad.ReplaceRotation(turn);
}

}  // namespace

FakeMoneyCollectSystems::FakeMoneyCollectSystems(GameContext& gameContext,
                                                 const GameConfig& gameConfig) {
    // Added in the order in which a wad passes through them: taken, flown to the hand, spent,
    // flown to the point.
    Add<FakeMoneyCollectByPlayerSystem>(gameContext, gameConfig);
    Add<FakeMoneyMoveToPlayerHandProcessSystem>(gameContext, gameConfig);
    Add<FakeMoneySpendSystem>(gameContext, gameConfig);
    Add<FakeWadOfMoneyMoveToPointProcessSystem>(gameContext);
}

// The wads group leaves out those with MoveToPlayerHand or ByPlayer; Execute sets both, so a wad
// is not taken and credited twice.
FakeMoneyCollectByPlayerSystem::FakeMoneyCollectByPlayerSystem(GameContext& gameContext,
                                                               const GameConfig& gameConfig)
    : _gameContext(gameContext),
      _players(gameContext.GetGroup(GameMatcher::AllOf(
          {GameComponentsLookup::Player, GameComponentsLookup::PlayerMoneyMagnet,
           GameComponentsLookup::ItemsStackCount, GameComponentsLookup::ItemsStackMax}))),
      _wads(gameContext.GetGroup(
          GameMatcher::AllOf(
              {GameComponentsLookup::MoneyPilePointHashCode, GameComponentsLookup::ItemStackHeight})
              .NoneOf({GameComponentsLookup::MoveToPlayerHand, GameComponentsLookup::ByPlayer}))),
      _wadOfMoneyValue(gameConfig.WadOfMoneyValue()) {}

void FakeMoneyCollectByPlayerSystem::Execute() {
    // Both groups are copied first: the loop sets flags that take a wad out of its group, which
    // must not happen to a list being walked.
    _wads.GetEntities(_wadBuffer);
    _players.GetEntities(_playerBuffer);
    for (ecs::Entity* wadEntity : _wadBuffer) {
        auto& wad = static_cast<GameEntity&>(*wadEntity);
        const std::optional<glm::vec3> wadAt = WorldPosition(wad);
        if (!wadAt) continue;
        for (ecs::Entity* playerEntity : _playerBuffer) {
            auto& player = static_cast<GameEntity&>(*playerEntity);
            if (IsFull(player)) continue;
            const std::optional<glm::vec3> feet = WorldPosition(player);
            if (!feet || !player.hasItemsStackTransform() || !player.hasItemsStackPosition())
                continue;
            if (!InMagnetReach(*wadAt, *feet, player.playerMoneyMagnet().value)) continue;

            TakeWadForPlayer(_gameContext, wad, player, _wadOfMoneyValue);
            if (engine::SceneObject* object = wad.transform().value.get())
                object->transform().SetParent(SpawnStack::SpawnParent(), true);

            // The old count is the new wad's index: with 3 carried it gets index 3 and the count
            // becomes 4.
            const int slot = player.itemsStackCount().value;
            wad.isWadOfMoney(true);
            wad.isByPlayer(true);
            wad.isMoveToPlayerHand(true);
            wad.ReplaceItemStackIndex(slot);
            // Shown position, start and straight-line point begin at the same place, so the
            // flight's progress starts at 0.
            wad.ReplacePosition(*wadAt);
            wad.ReplaceItemSpawnPosition(*wadAt);
            wad.ReplaceItemVirtualMovePosition(*wadAt);
            wad.ReplaceItemTargetTransform(player.itemsStackTransform().value);
            // The stack top is this wad's slot and has to be read before it is raised below: a top
            // at height 1.0 and a wad 0.2 high put this wad at 1.0 and the next at 1.2.
            wad.ReplaceItemTargetPosition(player.itemsStackPosition().value);
            wad.ReplaceItemMoveSpeed(wad.hasMoveSpeed() ? wad.moveSpeed().value : 0.0f);
            player.ReplaceItemsStackCount(slot + 1);
            player.ReplaceItemsStackPosition(player.itemsStackPosition().value +
                                             kUp * wad.itemStackHeight().value);
            // A stack that has just filled ends the step for this frame.
            if (IsFull(player)) return;
            break;
        }
    }
}

FakeMoneyMoveToPlayerHandProcessSystem::FakeMoneyMoveToPlayerHandProcessSystem(
    GameContext& gameContext, const GameConfig& gameConfig)
    : _wads(gameContext.GetGroup(GameMatcher::AllOf(
          {GameComponentsLookup::WadOfMoney, GameComponentsLookup::MoveToPlayerHand,
           GameComponentsLookup::ItemVirtualMovePosition, GameComponentsLookup::ItemSpawnPosition,
           GameComponentsLookup::ItemMoveSpeed, GameComponentsLookup::ItemTargetTransform,
           GameComponentsLookup::ItemTargetPosition}))),
      _handle(
          CurveHandle{gameConfig.CurveHandleWidthRatio(), gameConfig.CurveHandleHeightRatio()}) {}

void FakeMoneyMoveToPlayerHandProcessSystem::Execute() {
    const float frameTime = Platform::Time().deltaTime();
    for (ecs::Entity* entity : _wads.Members()) {
        auto& wad = static_cast<GameEntity&>(*entity);
        if (!StepCurvedFlight(wad, frameTime, _handle)) continue;
        SettleInSlot(wad);
        // Turned only after SettleInSlot has hung it on the hand, as the rotation is relative to
        // that parent.
        if (engine::SceneObject* object = wad.transform().value.get())
            object->transform().localRotation(kCrosswise);
        wad.ReplaceItemLocalHoldPosition(wad.itemTargetPosition().value);
        wad.isMoveToPlayerHand(false);
        wad.ReplaceWadOfMoneyState(false);
        // Spent while still on its way here, it leaves the hand as soon as it has landed.
        if (wad.isWadOfMoneyTargetToPointOnSale()) LeaveHand(wad);
    }
}

FakeMoneySpendSystem::FakeMoneySpendSystem(GameContext& gameContext, const GameConfig& gameConfig)
    : _players(gameContext.GetGroup(GameMatcher::AllOf(
          {GameComponentsLookup::Player, GameComponentsLookup::ItemsStackCount}))),
      _wads(gameContext.GetGroup(GameMatcher::AllOf(
          {GameComponentsLookup::WadOfMoney, GameComponentsLookup::ItemStackIndex}))),
      _points(gameContext.GetGroup(
          GameMatcher::AllOf({GameComponentsLookup::PurchaseProcess, GameComponentsLookup::Bounds})
              .NoneOf({GameComponentsLookup::AssistantHiringDesk}))),
      _delaySpawnUIMoney(gameConfig.DelaySpawnUIMoney()) {}

// Starting at -1 lets index 0 win; of equal indices the first met is kept.
GameEntity* FakeMoneySpendSystem::GetUpperWadOfMoney() {
    GameEntity* upper = nullptr;
    int best = -1;
    for (ecs::Entity* entity : _wads.Members()) {
        auto& wad = static_cast<GameEntity&>(*entity);
        if (wad.itemStackIndex().value > best) {
            best = wad.itemStackIndex().value;
            upper = &wad;
        }
    }
    return upper;
}

void FakeMoneySpendSystem::Execute() {
    const float now = Platform::Time().timeSinceStart();
    for (ecs::Entity* entity : _points.Members()) {
        if (now < _delaySpawnCounter) continue;
        // The timer is set before the hands are looked at, so an empty hand uses up the interval
        // too. With a delay of 0.1 at time 10.0, the next wad can leave at 10.1.
        _delaySpawnCounter = now + _delaySpawnUIMoney;
        GameEntity* wad = GetUpperWadOfMoney();
        if (wad == nullptr) return;
        // A wad still flying in keeps MoveToPlayerHand: that flight goes on to its end, and the
        // hand system then calls LeaveHand again.
        LeaveHand(*wad);
        // Without an index the wad drops out of the group that GetUpperWadOfMoney searches, so the
        // next call finds the one below it.
        wad->RemoveItemStackIndex();
        wad->isWadOfMoneyTargetToPointOnSale(true);
        wad->ReplaceWadOfMoneyTargetPosition(
            static_cast<GameEntity&>(*entity).bounds().value.center);
        wad->ReplaceWadOfMoneyTargetRotation(kIdentity);
        _players.GetEntities(_playerBuffer);
        if (!_playerBuffer.empty()) {
            auto& player = static_cast<GameEntity&>(*_playerBuffer.front());
            // Items share the stack, so the wad may have lain below some of them and leave a gap;
            // the player is therefore flagged for sorting as well.
            player.ReplaceItemsStackCount(player.itemsStackCount().value - 1);
            player.isSortItemsInHand(true);
        }
    }
}

}  // namespace Game
