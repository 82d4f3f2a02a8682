/*
 * Shows a purchase place as plain, locked or on sale, and drives a door's animator. Hide, Locked
 * and OnSale each set both signs, so they can follow one another in whatever order and at most one
 * sign is left on. The other calls go straight to the parts referenced in Describe.
 */
#include "world/space_expansion.h"

#include "engine/scene/behaviour_registry.h"

ENGINE_REGISTER_BEHAVIOUR(Game::SpaceExpansion, "SpaceExpansion")
ENGINE_REGISTER_BEHAVIOUR(Game::LockDoor, "LockDoor")

namespace Game {
namespace {

const int32_t kOpen = AnimatorHash("Open");
const int32_t kOpened = AnimatorHash("Opened");

}  // namespace

void SpaceExpansion::Describe(engine::Fields& fields) {
    GameEntityView::Describe(fields);
    fields.Reference("detectionArea", detectionArea);
    fields.Reference("priceLabel", priceLabel);
    fields.Reference("unavailable", unavailable);
    fields.Reference("onSale", onSale);
    fields.Reference("exclamationMark", exclamationMark);
    fields.Reference("purchaseArea", purchaseArea);
    fields.Reference("openVFX", openVFX).Optional();
}

void SpaceExpansion::Initialize() {
    purchaseArea->Initialize();
}

void SpaceExpansion::Hide(bool isOpen) {
    ShowObject(unavailable, false);
    ShowObject(onSale, false);
    // The effect is optional, so it needs both the caller's request and a set reference;
    // ServicePointsGroup passes false.
    if (isOpen && openVFX) openVFX->Play();
}

void SpaceExpansion::Locked() {
    ShowObject(unavailable, true);
    ShowObject(onSale, false);
}

void SpaceExpansion::OnSale() {
    ShowObject(unavailable, false);
    ShowObject(onSale, true);
}

void SpaceExpansion::PriceLabelValue(std::string value) {
    priceLabel->text(std::move(value));
}

void SpaceExpansion::ExclamationMarkHide() {
    exclamationMark->SetTriggerHide();
}

void LockDoor::Describe(engine::Fields& fields) {
    // LockDoor is a plain Behaviour, not an entity view, so there are no GameEntityView fields to
    // describe first.
    fields.Reference("animator", animator);
}

void LockDoor::Open() {
    animator->SetTrigger(kOpen);
}

void LockDoor::Opened() {
    animator->Play(kOpened);
}

}  // namespace Game
