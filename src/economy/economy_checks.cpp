/*
 * Stops start-up on settings the money and item code cannot work with, and logs layouts in which
 * clients would get stuck. The settings check is a plain function that throws at the first bad
 * value. The layout check is a reactive system: a service point that gains its pay amount is
 * compared with the money piles and item boxes around it. It changes no entity and remembers only
 * the rooms it has already warned about.
 */
#include "economy/economy_checks.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/log/log.h"
#include "engine/scene/scene_object.h"

namespace Game {
namespace {

void RequireAbove(float value, float least, const char* field, const char* why) {
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused too; a value equal to the limit, such as 0 against 0, also throws.
    if (!(value > least))
        throw std::invalid_argument(
            fmt::format("GameConfig.{}: {} must be above {}: {}", field, value, least, why));
}

// A point without a transform, or whose scene object is gone, still gets a readable name for the
// warning.
std::string NameOf(const GameEntity& entity) {
    const engine::SceneObject* object =
        entity.hasTransform() ? entity.transform().value.get() : nullptr;
    return object ? object->path() : std::string("a service point");
}

}  // namespace

void CheckMoneyAndItemSettings(const GameConfig& gameConfig) {
    if (!gameConfig.WadOfMoneyPrefab())
        throw std::invalid_argument("GameConfig.wadOfMoneyPrefab: no wad template is set");
    if (gameConfig.WadOfMoneyValue() < 1)
        throw std::invalid_argument(fmt::format(
            "GameConfig.wadOfMoneyValue: {} must be at least 1: payments are divided by it",
            gameConfig.WadOfMoneyValue()));
    RequireAbove(gameConfig.MoneyMoveSpeed(), 0.0f, "moneyMoveSpeed",
                 "a wad would never reach its pile slot");
    RequireAbove(gameConfig.MoneyMoveSpeedToUI(), 0.0f, "moneyMoveSpeedToUI",
                 "a collected wad would never reach the money counter");
    RequireAbove(gameConfig.MoneyMoveSpeedFromUI(), 0.0f, "moneyMoveSpeedFromUI",
                 "a spent wad would never reach the point");
    RequireAbove(gameConfig.ItemMoveSpeed(), 0.0f, "itemMoveSpeed",
                 "an item's speed is its distance divided by it");
    RequireAbove(gameConfig.PlayerChargeSpeed(), 0.0f, "playerChargeSpeed",
                 "the pick-up timer is divided by it");
    RequireAbove(gameConfig.ItemStackFloatingSpeed(), 0.0f, "itemStackFloatingSpeed",
                 "carried items would never settle in their slots");
}

// The wad value is held at 1 or above so that the division in Execute cannot be by zero. The pile
// group demands each component that the slot count reads, so no pile needs a check there.
MoneyLayoutWarningSystem::MoneyLayoutWarningSystem(GameContext& gameContext,
                                                   const GameConfig& gameConfig)
    : ReactiveSystem(gameContext, GameMatcher::ClientPayAmount().Added()),
      _piles(gameContext.GetGroup(
          GameMatcher::AllOf({GameComponentsLookup::MoneyPilePoint, GameComponentsLookup::RoomIndex,
                              GameComponentsLookup::ServicePointsGroupIndex,
                              GameComponentsLookup::ServicePointIndex}))),
      _boxes(gameContext.GetGroup(
          GameMatcher::AllOf({GameComponentsLookup::ItemsBox, GameComponentsLookup::RoomIndex}))),
      _wadOfMoneyValue(std::max(1, gameConfig.WadOfMoneyValue())) {}

void MoneyLayoutWarningSystem::Execute(ecs::Entities<GameEntity> points) {
    for (GameEntity& point : points) {
        const int room = point.roomIndex().value;
        // Whole wads only: a payment of 25 with wads worth 10 needs 2 slots, and one of 9 needs
        // none and so gives no warning here.
        const int needed = point.clientPayAmount().value / _wadOfMoneyValue;
        int slots = 0;
        for (ecs::Entity* entity : _piles.Members()) {
            const auto& pile = static_cast<const GameEntity&>(*entity);
            if (pile.roomIndex().value == room &&
                pile.servicePointsGroupIndex().value == point.servicePointsGroupIndex().value &&
                pile.servicePointIndex().value == point.servicePointIndex().value)
                ++slots;
        }
        if (slots < needed)
            engine::LogWarning(fmt::format(
                "{}: {} pile slots hold less than one payment of {} wads: the point will never "
                "take a client",
                NameOf(point), slots, needed));

        // The slot warning above is given per point, the box warning below once per room; a room
        // that has a box is not listed and is looked up again for its next point.
        if (std::find(_warnedRooms.begin(), _warnedRooms.end(), room) != _warnedRooms.end())
            continue;
        _boxes.GetEntities(_buffer);
        const bool hasBox = std::any_of(_buffer.begin(), _buffer.end(), [room](ecs::Entity* box) {
            return static_cast<const GameEntity&>(*box).roomIndex().value == room;
        });
        if (hasBox) continue;
        _warnedRooms.push_back(room);
        engine::LogWarning(fmt::format(
            "room {} has service points but no item box: its clients can never be served", room));
    }
}

}  // namespace Game
