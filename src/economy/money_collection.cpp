#include "economy/money_collection.h"

#include <algorithm>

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
      _wadOfMoneyValue(gameConfig.WadOfMoneyValue()),
      _delayPickUp(gameConfig.DelayPickUp()),
      _moneyMoveSpeedToUI(gameConfig.MoneyMoveSpeedToUI()) {}

void WadOfMoneyCollectByPlayerSystem::Execute() {
    const float now = Platform::Time().timeSinceStart();
    _wads.GetEntities(_wadBuffer);
    _players.GetEntities(_playerBuffer);
    for (ecs::Entity* wadEntity : _wadBuffer) {
        auto& wad = static_cast<GameEntity&>(*wadEntity);
        const std::optional<glm::vec3> wadAt = WorldPosition(wad);
        if (!wadAt) continue;
        for (ecs::Entity* playerEntity : _playerBuffer) {
            auto& player = static_cast<GameEntity&>(*playerEntity);
            const std::optional<glm::vec3> feet = WorldPosition(player);
            if (!feet) continue;
            const std::optional<float> distance =
                InMagnetReach(*wadAt, *feet, player.playerMoneyMagnet().value);
            if (!distance) continue;

            // The credit is final here; the flight that follows is only for show.
            TakeWadForPlayer(_gameContext, wad, player, _wadOfMoneyValue);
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
                       GameComponentsLookup::WadOfMoneyTargetToMoneyPilePoint}))) {}

void WadOfMoneyCollectByAssistantSystem::Execute() {
    _wads.GetEntities(_wadBuffer);
    _assistants.GetEntities(_assistantBuffer);
    for (ecs::Entity* wadEntity : _wadBuffer) {
        auto& wad = static_cast<GameEntity&>(*wadEntity);
        const std::optional<glm::vec3> wadAt = WorldPosition(wad);
        if (!wadAt) continue;
        for (ecs::Entity* assistantEntity : _assistantBuffer) {
            auto& assistant = static_cast<GameEntity&>(*assistantEntity);
            const std::optional<glm::vec3> feet = WorldPosition(assistant);
            if (!feet || !assistant.hasHashCode()) continue;
            const std::optional<float> distance =
                InMagnetReach(*wadAt, *feet, assistant.assistantMoneyMagnet().value);
            if (!distance) continue;
            wad.isWadOfMoneyTargetToAssistant(true);
            wad.ReplaceWadOfMoneyDistanceToCollector(std::max(*distance, kLeastDistance));
            wad.ReplaceAssistantId(assistant.hashCode().value);
            break;
        }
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
    _wads.GetEntities(_wadBuffer);
    _assistants.GetEntities(_assistantBuffer);
    for (ecs::Entity* wadEntity : _wadBuffer) {
        auto& wad = static_cast<GameEntity&>(*wadEntity);
        const int carrier = wad.assistantId().value;
        for (ecs::Entity* assistantEntity : _assistantBuffer) {
            auto& assistant = static_cast<GameEntity&>(*assistantEntity);
            if (!assistant.hasHashCode() || assistant.hashCode().value != carrier) continue;
            const engine::SceneObject* object = Object(assistant);
            if (object == nullptr) break;
            if (StepWadToChest(_gameContext, wad, *object, _wadOfMoneyValue))
                assistant.ReplaceAssistantPickUpMoney(Core::PlayerData::AddMoney(
                    assistant.assistantPickUpMoney().value, _wadOfMoneyValue));
            break;
        }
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
