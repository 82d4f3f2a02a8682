#pragma once
// The purchase place of a room or a group: its box, price label, on-sale and unavailable signs,
// exclamation mark, purchase patch and opening effect; and the door that stays locked until a
// room goes on sale.

#include <string>

#include "core/views/entity_view.h"
#include "engine/scene/ref.h"
#include "world/detection_views.h"
#include "world/scene_ports.h"

namespace Game {

class SpaceExpansion final : public Core::Extension::GameEntityView {
public:
    void Describe(engine::Fields& fields) override;

    DetectionArea& detectionAreaView() const { return *detectionArea; }
    PurchaseArea& purchaseAreaView() const { return *purchaseArea; }

    void Initialize();
    // Both signs off; with `isOpen`, the opening effect plays too.
    void Hide(bool isOpen);
    void Locked();
    void OnSale();
    void PriceLabelValue(std::string value);
    void ExclamationMarkHide();

    engine::Ref<DetectionArea> detectionArea;
    engine::Ref<ITextLabel> priceLabel;
    engine::ObjectRef unavailable;
    engine::ObjectRef onSale;
    engine::Ref<ExclamationMark> exclamationMark;
    engine::Ref<PurchaseArea> purchaseArea;
    engine::Ref<IParticleEffect> openVFX;
};

// A door whose animator opens it once and then holds it open.
class LockDoor final : public engine::Behaviour {
public:
    void Describe(engine::Fields& fields) override;
    void Open();    // the "Open" trigger: the door swings open
    void Opened();  // straight to the "Opened" state, for a room restored as open

    engine::Ref<IAnimator> animator;
};

}  // namespace Game
