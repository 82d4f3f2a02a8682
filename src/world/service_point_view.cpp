/*
 * Turns changes on a service point's entity into what the player sees. Describe ties the view to
 * its scene references, Init binds the helper views, and after that the listener calls do the
 * work. Each handler that lights the active or the on-sale object turns off the other. Two private
 * flags carry memory between calls: one spans Purchased and ReadyToUse, the other NotUsable and
 * its removal.
 */
#include "world/service_point_view.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "economy/world_views.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/transform.h"

// Only PowerSwitch is registered here: ServicePoint has a pure virtual Type(), so it cannot be
// created itself.
ENGINE_REGISTER_BEHAVIOUR(Game::PowerSwitch, "PowerSwitch")

namespace Game {
namespace {

// Animator names, hashed once.
const int32_t kShow = AnimatorHash("show");
const int32_t kHide = AnimatorHash("hide");
const int32_t kOpen = AnimatorHash("Open");
const int32_t kOpenOnSale = AnimatorHash("OnSale-Open");
const int32_t kActivePointActive = AnimatorHash("ActivePoint-Active");

}  // namespace

void PowerSwitch::Init(ecs::Entity& entity) {
    GameEntityView::Init(entity);
    _animator = object().GetBehaviour<IAnimator>();
    if (!_animator)
        throw std::runtime_error(object().path() + ": a PowerSwitch needs an animator beside it");
}

void PowerSwitch::SetTriggerShow() {
    // Init throws when it finds no animator, so this test matters only if Init has not succeeded;
    // the trigger is then dropped.
    if (_animator) _animator->SetTrigger(kShow);
}

void PowerSwitch::SetTriggerHide() {
    if (_animator) _animator->SetTrigger(kHide);
}

void PowerSwitch::OnXAxisRotation(GameEntity&, const glm::quat& value) {
    transform().rotation(value);
}

void ServicePoint::Describe(engine::Fields& fields) {
    GameEntityView::Describe(fields);
    fields.Enum("state", state,
                {{"Hide", int(ServicePointState::Hide)},
                 {"OnSale", int(ServicePointState::OnSale)},
                 {"Purchased", int(ServicePointState::Purchased)},
                 {"ReadyToUse", int(ServicePointState::ReadyToUse)},
                 {"Claimed", int(ServicePointState::Claimed)},
                 {"Occupied", int(ServicePointState::Occupied)},
                 {"NotUsable", int(ServicePointState::NotUsable)}});
    fields.Reference("priceLabel", priceLabel);
    fields.Reference("detectionArea", detectionArea);
    fields.Reference("activePoint", activePoint);
    fields.Reference("onSalePoint", onSalePoint);
    fields.Reference("notUsable", notUsable);
    fields.Reference("usable", usable);
    fields.Reference("animator", animator);
    // The one reference that may stay empty, so Purchased tests it before playing; the handlers
    // use the others with no null test of their own.
    fields.Reference("activateEffect", activateEffect).Optional();
    fields.Reference("exclamationMark", exclamationMark);
    fields.Reference("powerSwitch", powerSwitch);
    fields.Reference("purchaseArea", purchaseArea);
    fields.Reference("clientWaitingPoint", clientWaitingPoint);
    fields.References("processPoints", processPoints);
    fields.Reference("moneySpawnPoint", moneySpawnPoint);
    fields.References("moneyPilePoints", moneyPilePoints);
    fields.Number("costToOpen", costToOpen).Min(0);
}

void ServicePoint::Init(ecs::Entity& entity) {
    GameEntityView::Init(entity);
    GameContext& game = Contexts::sharedInstance().game();
    // Init is given no context, so the two helper entities come from the shared one.
    powerSwitch->Init(game.CreateEntity());
    exclamationMark->Init(game.CreateEntity());
    purchaseArea->Initialize();
}

void ServicePoint::SetDataKeyIndexes(int worldIndex, int roomIndex, int servicePointsGroupIndex,
                                     int servicePointIndex) {
    _worldIndex = worldIndex;
    _roomIndex = roomIndex;
    _servicePointsGroupIndex = servicePointsGroupIndex;
    _servicePointIndex = servicePointIndex;
}

std::string ServicePoint::GetDataKey() const {
    // Indexes 0, 1, 2 and 3 give "sp.0.1.2.3". The dots keep 1, 12 apart from 11, 2, and the
    // prefix keeps points apart from groups, whose keys start with "spg". Before SetDataKeyIndexes
    // has run, all four are 0.
    return fmt::format("sp.{}.{}.{}.{}", _worldIndex, _roomIndex, _servicePointsGroupIndex,
                       _servicePointIndex);
}

void ServicePoint::OnPointCost(GameEntity&, int value) {
    // Clamped so the field keeps the lower bound that Describe sets for it: a cost of -3 is stored
    // as 0.
    costToOpen = std::max(value, 0);
    priceLabel->text(fmt::format("{}", value));
}

void ServicePoint::OnPlayerEnterDetectionArea(GameEntity&) {
    purchaseArea->Highlight(true);
}

// Pulsing is left alone, so walking off during a purchase does not end it here;
// OnFinishPurchaseProcess does.
void ServicePoint::OnPlayerExitDetectionArea(GameEntity&) {
    purchaseArea->Highlight(false);
}

void ServicePoint::OnStartPurchaseProcess(GameEntity& entity) {
    // A purchase that ended in the frame it began has already been told that it finished.
    purchaseArea->Pulsing(!entity.isFinishPurchaseProcess());
    exclamationMark->SetTriggerHide();
}

void ServicePoint::OnFinishPurchaseProcess(GameEntity&) {
    purchaseArea->Pulsing(false);
}

void ServicePoint::OnServicePointStateHide(GameEntity&) {
    ShowObject(activePoint, false);
    ShowObject(onSalePoint, false);
}

void ServicePoint::OnServicePointStateOnSale(GameEntity&) {
    ShowObject(activePoint, false);
    ShowObject(onSalePoint, true);
    animator->SetTrigger(kOpenOnSale);
}

void ServicePoint::OnServicePointStatePurchased(GameEntity&) {
    ShowObject(activePoint, true);
    ShowObject(usable, true);
    ShowObject(notUsable, false);
    ShowObject(onSalePoint, false);
    animator->SetTrigger(kOpen);
    if (activateEffect) activateEffect->Play();
    _openAnimationTrigger = true;
}

void ServicePoint::OnServicePointStateReadyToUse(GameEntity&) {
    ShowObject(activePoint, true);
    ShowObject(onSalePoint, false);
    // Bought in play, the opening animation runs on; restored or ready again after a client,
    // the point takes its ready pose at once.
    if (_openAnimationTrigger) {
        // Cleared so that a purchase skips the pose once: Purchased sets the flag, the first
        // ReadyToUse returns here, and the next one plays the pose.
        _openAnimationTrigger = false;
        return;
    }
    animator->Play(kActivePointActive);
}

void ServicePoint::OnServicePointStateClaimed(GameEntity&) {
    state = ServicePointState::Claimed;
}

void ServicePoint::OnServicePointStateOccupied(GameEntity&) {
    state = ServicePointState::Occupied;
}

void ServicePoint::OnServicePointStateNotUsable(GameEntity&) {
    ShowObject(usable, false);
    ShowObject(notUsable, true);
    // A repeated call sets the objects again but stops here, so the switch gets one show trigger
    // until the removal clears the flag.
    if (_powerSwitchTrigger) return;
    powerSwitch->SetTriggerShow();
    _powerSwitchTrigger = true;
}

void ServicePoint::OnServicePointStateNotUsableRemoved(GameEntity&) {
    ShowObject(usable, true);
    ShowObject(notUsable, false);
    // With no NotUsable before it, the switch was not triggered to show, so there is nothing to
    // hide.
    if (!_powerSwitchTrigger) return;
    powerSwitch->SetTriggerHide();
    _powerSwitchTrigger = false;
}

}  // namespace Game
