/*
 * Builds the entities of a group's service points and shows the group's own sale. Initialize walks
 * the authored collection, and BuildPoint gives each view an entity, puts the authored values on
 * it and registers the view as its listener, so that later changes come back through
 * ServicePoint's handlers. The group's own handlers pass state, price, presence and purchase
 * progress to its SpaceExpansion. SetDataKeyIndexes has to come before Initialize, because the
 * points take over the group's indexes.
 */
#include "world/service_points_group.h"

#include <algorithm>

#include <fmt/format.h>

#include "economy/world_views.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/transform.h"
#include "world/service_point_view.h"

ENGINE_REGISTER_BEHAVIOUR(Game::ServicePointsGroup, "ServicePointsGroup")

namespace Game {

void ServicePointsGroup::Describe(engine::Fields& fields) {
    GameEntityView::Describe(fields);
    fields.Enum("state", state,
                {{"Hide", int(ServicePointsGroupState::Hide)},
                 {"OnSale", int(ServicePointsGroupState::OnSale)},
                 {"Open", int(ServicePointsGroupState::Open)}});
    fields.Reference("spaceExpansion", spaceExpansion);
    fields.References("servicePointCollection", servicePointCollection);
    fields.Number("costToOpen", costToOpen).Min(0);
    fields.Number("clientPayAmount", clientPayAmount).Min(0);
    fields.Number("unlockNumber", unlockNumber).Min(0);
}

void ServicePointsGroup::Init(ecs::Entity& entity) {
    GameEntityView::Init(entity);
    // The purchase place is given no entity here; the group's handlers pass events on to it
    // instead.
    spaceExpansion->Initialize();
}

void ServicePointsGroup::SetDataKeyIndexes(int worldIndex, int roomIndex,
                                           int servicePointsGroupIndex) {
    _worldIndex = worldIndex;
    _roomIndex = roomIndex;
    _servicePointsGroupIndex = servicePointsGroupIndex;
}

std::string ServicePointsGroup::GetDataKey() const {
    return fmt::format("spg.{}.{}.{}", _worldIndex, _roomIndex, _servicePointsGroupIndex);
}

void ServicePointsGroup::Initialize(GameContext& gameContext) {
    // The place in the collection becomes the point's index and the last part of its data key, so
    // reordering the collection changes keys: in world 0, room 1, group 2, a point moved from
    // place 3 to place 0 goes from "sp.0.1.2.3" to "sp.0.1.2.0".
    for (size_t j = 0; j < servicePointCollection.size(); ++j)
        BuildPoint(gameContext, *servicePointCollection[j], int(j));
}

void ServicePointsGroup::BuildPoint(GameContext& gameContext, ServicePoint& view, int index) {
    GameEntity& point = gameContext.CreateEntity();
    view.Init(point);
    // Must precede GetDataKey below, which reads these indexes from the view; left at 0, every
    // point would get the same key.
    view.SetDataKeyIndexes(_worldIndex, _roomIndex, _servicePointsGroupIndex, index);
    point.isServicePoint(true);
    point.AddServicePointView(engine::Ref<ServicePoint>(view));
    point.AddWorldIndex(_worldIndex);
    point.AddRoomIndex(_roomIndex);
    point.AddServicePointsGroupIndex(_servicePointsGroupIndex);
    point.AddServicePointIndex(index);
    // Here the authored price goes from view to entity; afterwards OnPointCost brings it back the
    // other way.
    point.AddPointCost(view.costToOpen);
    // Each slot repeats its point's room, group and point indexes, and k tells it from the point's
    // other slots.
    for (size_t k = 0; k < view.moneyPilePoints.size(); ++k) {
        MoneyPilePoint& slotView = *view.moneyPilePoints[k];
        GameEntity& slot = gameContext.CreateEntity();
        slotView.Init(slot);
        slot.isMoneyPilePoint(true);
        slot.AddMoneyPilePointIndex(int(k));
        slot.AddPosition(slotView.transform().position());
        slot.AddRotation(slotView.transform().rotation());
        slot.AddRoomIndex(_roomIndex);
        slot.AddServicePointsGroupIndex(_servicePointsGroupIndex);
        slot.AddServicePointIndex(index);
        slot.AddDbgMoneyPilePointUsedListener(
            static_cast<IDbgMoneyPilePointUsedListener*>(&slotView));
    }
    // The spawn object must be set in the scene: it is dereferenced without a test, and its
    // position is read once, at build time.
    point.AddServicePointMoneySpawnPoint(view.moneySpawnPoint.get()->transform().position());
    point.AddServicePointClientWaitingPoint(view.clientWaitingPoint);
    point.AddServicePointClientProcessPoints(view.processPoints);
    point.AddServicePointType(view.Type());
    point.AddClientPayAmount(clientPayAmount);
    point.AddServicePointState(view.state);
    point.AddBounds(view.Bound());
    point.AddDataKey(view.GetDataKey());
    point.systemTriggerLoadData(true);
    // From here on, each of ServicePoint's fifteen listener interfaces is registered; an interface
    // added to the class needs its own line, or BuildPoint leaves its handler unconnected. Each
    // cast picks the base of the view that belongs to the interface.
    point.AddServicePointStateHideListener(static_cast<IServicePointStateHideListener*>(&view));
    point.AddServicePointStateOnSaleListener(static_cast<IServicePointStateOnSaleListener*>(&view));
    point.AddServicePointStatePurchasedListener(
        static_cast<IServicePointStatePurchasedListener*>(&view));
    point.AddServicePointStateReadyToUseListener(
        static_cast<IServicePointStateReadyToUseListener*>(&view));
    point.AddServicePointStateClaimedListener(
        static_cast<IServicePointStateClaimedListener*>(&view));
    point.AddServicePointStateOccupiedListener(
        static_cast<IServicePointStateOccupiedListener*>(&view));
    point.AddServicePointStateNotUsableListener(
        static_cast<IServicePointStateNotUsableListener*>(&view));
    point.AddServicePointStateNotUsableRemovedListener(
        static_cast<IServicePointStateNotUsableRemovedListener*>(&view));
    point.AddPointCostListener(static_cast<IPointCostListener*>(&view));
    point.AddPlayerEnterDetectionAreaListener(
        static_cast<IPlayerEnterDetectionAreaListener*>(&view));
    point.AddPlayerExitDetectionAreaListener(static_cast<IPlayerExitDetectionAreaListener*>(&view));
    point.AddStartPurchaseProcessListener(static_cast<IStartPurchaseProcessListener*>(&view));
    point.AddFinishPurchaseProcessListener(static_cast<IFinishPurchaseProcessListener*>(&view));
    point.AddServicePointStartWorkoutProcessListener(
        static_cast<IServicePointStartWorkoutProcessListener*>(&view));
    point.AddServicePointFinishWorkoutProcessListener(
        static_cast<IServicePointFinishWorkoutProcessListener*>(&view));
}

void ServicePointsGroup::OnServicePointsGroupState(GameEntity&,
                                                   const ServicePointsGroupState& value) {
    state = value;
    // Hide and Open look alike at the purchase place: both signs are off, and false keeps the
    // opening effect from playing.
    if (value == ServicePointsGroupState::Hide || value == ServicePointsGroupState::Open)
        spaceExpansion->Hide(false);
    else if (value == ServicePointsGroupState::OnSale)
        spaceExpansion->OnSale();
}

void ServicePointsGroup::OnPointCost(GameEntity&, int value) {
    // CostToOpen() returns this field, so a cost of -2 is reported as 0.
    costToOpen = std::max(value, 0);
    spaceExpansion->PriceLabelValue(fmt::format("{}", value));
}

void ServicePointsGroup::OnPlayerEnterDetectionArea(GameEntity&) {
    spaceExpansion->purchaseAreaView().Highlight(true);
}

void ServicePointsGroup::OnPlayerExitDetectionArea(GameEntity&) {
    spaceExpansion->purchaseAreaView().Highlight(false);
}

void ServicePointsGroup::OnStartPurchaseProcess(GameEntity& entity) {
    // A purchase that ended in the frame it began has already been told that it finished.
    spaceExpansion->purchaseAreaView().Pulsing(!entity.isFinishPurchaseProcess());
    spaceExpansion->ExclamationMarkHide();
}

void ServicePointsGroup::OnFinishPurchaseProcess(GameEntity&) {
    // With start and finish in one frame, either order ends without pulsing: this call passes
    // false, and the start handler, seeing the finish flag, passes false too.
    spaceExpansion->purchaseAreaView().Pulsing(false);
}

}  // namespace Game
