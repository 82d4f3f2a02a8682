#pragma once
// The views of a room's client spawn zone and waiting area, and the timed kinds of service
// point, as far as the room builder reads them; what they do in play belongs to the client
// systems. A point that lacks the process spots its workout needs stops loading, naming it.
// The golf point and the pool lane have views of their own (golf_views.h, pool_view.h).

#include "core/views/entity_view.h"
#include "engine/scene/ref.h"
#include "world/box.h"
#include "world/detection_views.h"
#include "world/service_point_view.h"

namespace Game {

class ClientSpawnZone final : public Core::Extension::GameEntityView {
public:
    void Describe(engine::Fields& fields) override;
    Box Bounds() const { return detectionArea->Bounds(); }

    engine::Ref<DetectionArea> detectionArea;
};

// Marks where clients leave the gym, in authored scenes; no rule reads it.
class ClientLeavePoint final : public engine::Behaviour {};

class ClientWaitingArea final : public Core::Extension::GameEntityView {
public:
    void Describe(engine::Fields& fields) override;
    Box Bounds() const { return detectionArea->Bounds(); }

    engine::Ref<DetectionArea> detectionArea;
};

class TreadmillPointView final : public ServicePoint {
public:
    void Awake() override;
    void Init(ecs::Entity& entity) override;
    ServicePointType Type() const override { return ServicePointType::Treadmill; }
};

class BarbellPlacePointView final : public ServicePoint {
public:
    void Awake() override;
    void Init(ecs::Entity& entity) override;
    ServicePointType Type() const override { return ServicePointType::BarbellPlace; }
};

class CyclePointView final : public ServicePoint {
public:
    void Awake() override;
    void Init(ecs::Entity& entity) override;
    ServicePointType Type() const override { return ServicePointType::Cycle; }
};

}  // namespace Game
