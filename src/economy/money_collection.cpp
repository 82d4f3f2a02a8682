#include "economy/money_collection.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/geometric.hpp>

#include "core/platform/services.h"
#include "economy/money_motion.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"
#include "flow/player_data/money.h"
#include "player/entity_position.h"

namespace Game {
namespace {

// The money counter point, from the player's feet along the world axes.
const glm::vec3 kMoneyCounterOffset(2.4f, 8.0f, 0.0f);
// How far a taken wad rises each frame before it flies.
const glm::vec3 kRisePerFrame(0.0f, 0.1f, 0.0f);
// A flight ends this close to its target, in metres.
constexpr float kArrivalDistance = 0.25f;

float SquaredDistance(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d);
}

// The ground squares that file collectors are never narrower than this, in metres, and are a
// quarter wider than the widest magnet, so that rounding at a magnet's edge never puts a
// collector that reaches a wad two squares away from it.
constexpr float kLeastSquare = 0.5f;
constexpr float kSquareMargin = 1.25f;

// The ground square a coordinate lies in, in square widths; far off the gym it is clamped, and a
// coordinate that is no number lies in square 0.
int32_t SquareIndex(float coordinate) {
    if (std::isnan(coordinate)) return 0;
    return static_cast<int32_t>(std::clamp(std::floor(coordinate), -1.0e9f, 1.0e9f));
}

// A ground square's column and row as one key, ordered by column and then by row, so that the
// squares of one column from row to row lie next to each other.
uint64_t GroundSquare(int32_t column, int32_t row) {
    return (uint64_t(static_cast<uint32_t>(column) ^ 0x80000000u) << 32) |
           (static_cast<uint32_t>(row) ^ 0x80000000u);
}

// The side of the squares that wads are filed by, in metres: about a magnet's reach.
constexpr float kWadSquare = 2.0f;

bool ByOrder(const GroupPlaces::Place& a, const GroupPlaces::Place& b) {
    return a.order < b.order;
}

const engine::SceneObject* Object(const GameEntity& entity) {
    return entity.hasTransform() ? entity.transform().value.get() : nullptr;
}

}  // namespace

WadOfMoneyCollectByPlayerSystem::WadOfMoneyCollectByPlayerSystem(GameContext& gameContext,
                                                                 const GameConfig& gameConfig)
    : _gameContext(gameContext),
      _players(gameContext.GetGroup(GameMatcher::AllOf(
          {GameComponentsLookup::Player, GameComponentsLookup::PlayerMoneyMagnet}))),
      _wads(gameContext.GetGroup(GameMatcher::AllOf({GameComponentsLookup::MoneyPilePointHashCode})
                                     .NoneOf({GameComponentsLookup::WadOfMoneyTargetToPlayer}))),
      _places(_wads, kWadSquare),
      _wadOfMoneyValue(gameConfig.WadOfMoneyValue()),
      _delayPickUp(gameConfig.DelayPickUp()),
      _moneyMoveSpeedToUI(gameConfig.MoneyMoveSpeedToUI()) {}

void WadOfMoneyCollectByPlayerSystem::Execute() {
    const float now = Platform::Time().timeSinceStart();
    _places.Refresh();
    if (_wads.count() == 0) return;
    // Each player's place is read once: nothing this system does moves anyone.
    _players.GetEntities(_playerBuffer);
    _magnets.clear();
    _places.NewSearch();
    _nearby.clear();
    for (ecs::Entity* playerEntity : _playerBuffer) {
        auto& player = static_cast<GameEntity&>(*playerEntity);
        const std::optional<glm::vec3> feet = WorldPosition(player);
        if (!feet) continue;
        const float radius = player.playerMoneyMagnet().value;
        _magnets.push_back({&player, *feet, radius});
        _places.Near(*feet + glm::vec3(0.0f, kMagnetHeight, 0.0f), radius, _nearby);
    }
    // The wads are tried in the group's order, as if every one was.
    std::sort(_nearby.begin(), _nearby.end(), ByOrder);
    for (const GroupPlaces::Place& place : _nearby) {
        GameEntity& wad = *place.entity;
        if (!wad.isEnabled()) continue;
        for (const Magnet& magnet : _magnets) {
            const std::optional<float> distance =
                InMagnetReach(place.at, magnet.feet, magnet.radius);
            if (!distance) continue;

            // The credit is final here; the flight that follows is only for show.
            TakeWadForPlayer(_gameContext, wad, *magnet.player, _wadOfMoneyValue);
            wad.ReplaceWadOfMoneyDistanceToCollector(std::max(*distance, kLeastDistance));
            wad.ReplaceWadOfMoneyDelayPickUp(now + _delayPickUp);
            wad.ReplaceMoveSpeed(_moneyMoveSpeedToUI);
            break;
        }
    }
}

WadOfMoneyMoveToUiProcessSystem::WadOfMoneyMoveToUiProcessSystem(GameContext& gameContext)
    : _wads(gameContext.GetGroup(GameMatcher::AllOf(
          {GameComponentsLookup::MoneyPilePointHashCode, GameComponentsLookup::Position,
           GameComponentsLookup::Rotation, GameComponentsLookup::MoveSpeed,
           GameComponentsLookup::TurnSpeed, GameComponentsLookup::WadOfMoneyTargetToPlayer,
           GameComponentsLookup::WadOfMoneyDistanceToCollector,
           GameComponentsLookup::WadOfMoneyDelayPickUp}))),
      _players(gameContext.GetGroup(GameMatcher::AllOf(
          {GameComponentsLookup::Player, GameComponentsLookup::PlayerPickUpMoney}))) {}

void WadOfMoneyMoveToUiProcessSystem::Execute() {
    const float now = Platform::Time().timeSinceStart();
    const float frameTime = Platform::Time().deltaTime();
    _wads.GetEntities(_wadBuffer);
    _players.GetEntities(_playerBuffer);
    for (ecs::Entity* wadEntity : _wadBuffer) {
        auto& wad = static_cast<GameEntity&>(*wadEntity);
        if (wad.wadOfMoneyDelayPickUp().value > now) {
            // Rising: a fixed lift each frame, whatever the frame time.
            const std::optional<glm::vec3> at = WorldPosition(wad);
            wad.ReplacePosition(at.value_or(wad.position().value) + kRisePerFrame);
            continue;
        }
        for (ecs::Entity* playerEntity : _playerBuffer) {
            const engine::SceneObject* player =
                Object(static_cast<const GameEntity&>(*playerEntity));
            if (player == nullptr) continue;
            // Taken afresh each frame, so the counter point follows the player.
            const glm::vec3 target = player->transform().position() + kMoneyCounterOffset;
            const glm::vec3 to =
                StraightStep(wad.position().value, target, wad.moveSpeed().value * frameTime);
            if (SquaredDistance(to, target) <= kArrivalDistance * kArrivalDistance) {
                wad.Destroy();
                break;
            }
            wad.ReplacePosition(to);
            wad.ReplaceRotation(TurnStep(wad.rotation().value, player->transform().rotation(),
                                         wad.turnSpeed().value));
        }
    }
}

WadOfMoneyCollectByAssistantSystem::WadOfMoneyCollectByAssistantSystem(GameContext& gameContext,
                                                                       const GameConfig&)
    : _assistants(gameContext.GetGroup(GameMatcher::AllOf(
          {GameComponentsLookup::Assistant, GameComponentsLookup::AssistantMoneyMagnet}))),
      _wads(gameContext.GetGroup(
          GameMatcher::AllOf({GameComponentsLookup::MoneyPilePointHashCode})
              .NoneOf({GameComponentsLookup::WadOfMoneyTargetToPlayer,
                       GameComponentsLookup::WadOfMoneyTargetToAssistant,
                       GameComponentsLookup::WadOfMoneyTargetToMoneyPilePoint}))),
      _places(_wads, kWadSquare) {}

void WadOfMoneyCollectByAssistantSystem::Execute() {
    _places.Refresh();
    if (_wads.count() == 0) return;
    _assistants.GetEntities(_assistantBuffer);

    // Each assistant's place is read once, and the assistants are filed by the ground square
    // under their magnets, a square as wide as the widest magnet and a little more: a wad can
    // only be within reach of the assistants filed in its own square and the eight around it.
    // The wads looked at are those filed near some magnet.
    _collectors.clear();
    _places.NewSearch();
    _nearby.clear();
    float widest = 0.0f;
    for (uint32_t order = 0; order < _assistantBuffer.size(); ++order) {
        auto& assistant = static_cast<GameEntity&>(*_assistantBuffer[order]);
        const std::optional<glm::vec3> feet = WorldPosition(assistant);
        if (!feet || !assistant.hasHashCode()) continue;
        const float radius = assistant.assistantMoneyMagnet().value;
        widest = std::max(widest, radius);
        _collectors.push_back({0, order, *feet, radius, assistant.hashCode().value});
        _places.Near(*feet + glm::vec3(0.0f, kMagnetHeight, 0.0f), radius, _nearby);
    }
    if (_collectors.empty()) return;
    const float side = std::max(widest, kLeastSquare) * kSquareMargin;
    for (Collector& collector : _collectors)
        collector.cell = GroundSquare(SquareIndex(collector.feet.x / side),
                                      SquareIndex(collector.feet.z / side));
    std::sort(_collectors.begin(), _collectors.end(), [](const Collector& a, const Collector& b) {
        return a.cell != b.cell ? a.cell < b.cell : a.order < b.order;
    });
    // The wads are tried in the group's order, as if every one was.
    std::sort(_nearby.begin(), _nearby.end(), ByOrder);

    for (const GroupPlaces::Place& place : _nearby) {
        GameEntity& wad = *place.entity;
        if (!wad.isEnabled()) continue;
        const glm::vec3& wadAt = place.at;
        // The first assistant in the group's order whose magnet reaches the wad takes it.
        const Collector* taker = nullptr;
        float takerDistance = 0.0f;
        const int32_t column = SquareIndex(wadAt.x / side);
        const int32_t row = SquareIndex(wadAt.z / side);
        for (int32_t dx = -1; dx <= 1; ++dx) {
            // The three squares of a column about the wad's row, one after the other.
            const uint64_t first = GroundSquare(column + dx, row - 1);
            const uint64_t last = GroundSquare(column + dx, row + 1);
            auto it =
                std::lower_bound(_collectors.begin(), _collectors.end(), first,
                                 [](const Collector& c, uint64_t value) { return c.cell < value; });
            for (; it != _collectors.end() && it->cell <= last; ++it) {
                if (taker != nullptr && it->order > taker->order) continue;
                const std::optional<float> distance = InMagnetReach(wadAt, it->feet, it->radius);
                if (!distance) continue;
                taker = &*it;
                takerDistance = *distance;
            }
        }
        if (taker == nullptr) continue;
        wad.isWadOfMoneyTargetToAssistant(true);
        wad.ReplaceWadOfMoneyDistanceToCollector(std::max(takerDistance, kLeastDistance));
        wad.ReplaceAssistantId(taker->hashCode);
    }
}

WadOfMoneyMoveToAssistantProcessSystem::WadOfMoneyMoveToAssistantProcessSystem(
    GameContext& gameContext, const GameConfig& gameConfig)
    : _gameContext(gameContext),
      _wads(gameContext.GetGroup(GameMatcher::AllOf(
          {GameComponentsLookup::MoneyPilePointHashCode, GameComponentsLookup::Position,
           GameComponentsLookup::Rotation, GameComponentsLookup::MoveSpeed,
           GameComponentsLookup::TurnSpeed, GameComponentsLookup::WadOfMoneyTargetToAssistant,
           GameComponentsLookup::WadOfMoneyDistanceToCollector,
           GameComponentsLookup::AssistantId}))),
      _assistants(gameContext.GetGroup(GameMatcher::AllOf(
          {GameComponentsLookup::Assistant, GameComponentsLookup::AssistantPickUpMoney}))),
      _wadOfMoneyValue(gameConfig.WadOfMoneyValue()) {}

void WadOfMoneyMoveToAssistantProcessSystem::Execute() {
    for (ecs::Entity* wadEntity : _wads.Members()) {
        auto& wad = static_cast<GameEntity&>(*wadEntity);
        // Hash codes are one to an entity: the carrier is found by its own.
        GameEntity* assistant = GetEntityWithHashCode(_gameContext, wad.assistantId().value);
        if (assistant == nullptr || !_assistants.ContainsEntity(*assistant)) continue;
        const engine::SceneObject* object = Object(*assistant);
        if (object == nullptr) continue;
        if (StepWadToChest(_gameContext, wad, *object, _wadOfMoneyValue))
            assistant->ReplaceAssistantPickUpMoney(Core::PlayerData::AddMoney(
                assistant->assistantPickUpMoney().value, _wadOfMoneyValue));
    }
}

WadOfMoneyMoveToPlayerProcessSystem::WadOfMoneyMoveToPlayerProcessSystem(
    GameContext& gameContext, const GameConfig& gameConfig)
    : _gameContext(gameContext),
      _wads(gameContext.GetGroup(GameMatcher::AllOf(
          {GameComponentsLookup::MoneyPilePointHashCode, GameComponentsLookup::Position,
           GameComponentsLookup::Rotation, GameComponentsLookup::MoveSpeed,
           GameComponentsLookup::TurnSpeed, GameComponentsLookup::WadOfMoneyTargetToPlayer}))),
      _players(gameContext.GetGroup(GameMatcher::AllOf(
          {GameComponentsLookup::Player, GameComponentsLookup::PlayerPickUpMoney}))),
      _wadOfMoneyValue(gameConfig.WadOfMoneyValue()) {}

void WadOfMoneyMoveToPlayerProcessSystem::Execute() {
    _wads.GetEntities(_wadBuffer);
    _players.GetEntities(_playerBuffer);
    for (ecs::Entity* wadEntity : _wadBuffer) {
        auto& wad = static_cast<GameEntity&>(*wadEntity);
        for (ecs::Entity* playerEntity : _playerBuffer) {
            auto& player = static_cast<GameEntity&>(*playerEntity);
            const engine::SceneObject* object = Object(player);
            if (object == nullptr) continue;
            if (StepWadToChest(_gameContext, wad, *object, _wadOfMoneyValue))
                player.ReplacePlayerPickUpMoney(
                    Core::PlayerData::AddMoney(player.playerPickUpMoney().value, _wadOfMoneyValue));
            break;
        }
    }
}

}  // namespace Game
