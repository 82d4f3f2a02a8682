/*
 * Copies the player's tuning values out of the config at construction, and later builds one entity
 * around the player view found in the scene. Initialize binds the view first, then adds the
 * starting components, and registers the view as a listener last. The starting position and
 * rotation are read from the view's transform, so the player begins where the scene places it.
 */
#include "player/character/player_character_initialize_system.h"

#include <stdexcept>

#include "core/platform/services.h"
#include "engine/scene/scene.h"
#include "engine/time/clock.h"
#include "player/character/player_view.h"

namespace Game {

PlayerCharacterInitializeSystem::PlayerCharacterInitializeSystem(GameContext& gameContext,
                                                                 const GameConfig& gameConfig)
    : _gameContext(gameContext),
      playerDelayDropItem(gameConfig.PlayerDelayDropItem()),
      playerMaxSpeed(gameConfig.PlayerMaxSpeed()),
      playerTurnSpeed(gameConfig.PlayerTurnSpeed()),
      playerMaxItems(gameConfig.PlayerMaxItems()),
      playerGiveItemRadius(gameConfig.PlayerGiveItemRadius()),
      playerMagnetRadius(gameConfig.PlayerMagnetRadius()),
      playerShowMoneyUITime(gameConfig.PlayerShowMoneyUITime()),
      acceleration(gameConfig.PlayerAcceleration()) {}

void PlayerCharacterInitializeSystem::Initialize() {
    GameEntity& player = _gameContext.CreateEntity();
    PlayerView* view = Platform::Scene().FindObjectOfType<PlayerView>();
    if (!view) throw std::runtime_error("Player was not found at current scene!");
    // Throws when the view's object has no rigid body, so a badly set up scene stops here, before
    // the lines below add anything to the entity.
    view->Init(player);

    const engine::Transform& body = view->transform();
    player.isPlayer(true);
    player.AddRoomIndex(-1);
    player.AddPosition(body.position());
    player.AddRotation(body.rotation());
    player.AddMoveSpeed(playerMaxSpeed);
    player.AddTurnSpeed(playerTurnSpeed);
    // Holds the clock's reading at creation, not zero.
    player.AddStop(Platform::Time().timeSinceStart());
    player.AddPlayerAcceleration(acceleration);
    player.AddPlayerMoneyMagnet(playerMagnetRadius);
    // Reads through the view's itemsStackInHand reference, which must be set by now.
    player.AddItemsStackTransform(engine::ObjectRef(view->ItemsStackInHandTransform()));
    player.AddItemsStackPosition(glm::vec3(0.0f));
    // The quaternion takes w first, so this is the identity: no rotation.
    player.AddItemsStackRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    player.AddItemsStackCount(0);
    player.AddItemsStackMax(playerMaxItems);
    player.AddItemsInHandsState(false);
    player.AddGiveItemRadius(playerGiveItemRadius);
    player.AddPlayerPickUpMoney(0);
    player.AddPlayerShowPickUpMoneyLabelTime(playerShowMoneyUITime);
    player.AddPlayerDropItemDelay(playerDelayDropItem);

    // Each cast picks the part of the view that implements that one interface, since the view
    // inherits many of them.
    player.AddPositionListener(static_cast<IPositionListener*>(view));
    player.AddRotationListener(static_cast<IRotationListener*>(view));
    player.AddVelocityListener(static_cast<IVelocityListener*>(view));
    player.AddRelativeSpeedListener(static_cast<IRelativeSpeedListener*>(view));
    player.AddItemsStackMaxListener(static_cast<IItemsStackMaxListener*>(view));
    player.AddItemsInHandsStateListener(static_cast<IItemsInHandsStateListener*>(view));
    player.AddPlayerStartPayListener(static_cast<IPlayerStartPayListener*>(view));
    player.AddPlayerFinishPayListener(static_cast<IPlayerFinishPayListener*>(view));
    player.AddPlayIdlenessListener(static_cast<IPlayIdlenessListener*>(view));
    player.AddStopIdlenessListener(static_cast<IStopIdlenessListener*>(view));
}

}  // namespace Game
