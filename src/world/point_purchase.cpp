/*
 * Carries a purchase from the player standing still to the price being paid. One per-frame system
 * marks targets with PurchaseProcess and a fixed SpendCostStep; the next moves that step from the
 * player's money into the price, until it stops or completes the purchase. Those marks are the
 * shared state: they decide which group a target is in, so a purchase starts and ends by setting
 * and removing them. Two reactive systems then pass start and finish on to the player, and must
 * run after the payment to see which purchases are still going.
 */
#include "world/point_purchase.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/debug/dbg.h"
#include "core/platform/services.h"
#include "engine/time/clock.h"

namespace Game {
namespace {

using Lookup = GameComponentsLookup;

GameEntity& At(ecs::Entity* entity) {
    return static_cast<GameEntity&>(*entity);
}

// Undoes what the start system put on the target, for both Stop and Complete. Clearing
// PurchaseProcess takes it out of the paying group and lets it be started again, with a fresh step
// computed from the price left.
void EndProcess(GameEntity& target) {
    target.isPurchaseProcess(false);
    target.isFinishPurchaseProcess(true);
    if (target.hasSpendCostStep()) target.RemoveSpendCostStep();
    if (target.hasSpendTime()) target.RemoveSpendTime();
    if (target.hasMoneySpend()) target.RemoveMoneySpend();
}

}  // namespace

void SavePurchaseTogether(GameContext& gameContext, GameEntity& target) {
    target.systemTriggerSaveData(true);
    if (GameEntity* playerData = gameContext.currentPlayerDataEntity())
        playerData->systemTriggerSaveData(true);
}

void SavePurchasesInProgress(GameContext& gameContext) {
    // Hiring desks carry PurchaseProcess too while their window is pending; asking for PointCost
    // and DataKey leaves them out.
    const ecs::Group& running = gameContext.GetGroup(
        GameMatcher::AllOf({Lookup::PurchaseProcess, Lookup::PointCost, Lookup::DataKey}));
    for (ecs::Entity* entity : running.Members()) SavePurchaseTogether(gameContext, At(entity));
}

// NoneOf PurchaseProcess keeps a running target from being started again, which would reset its
// step and start time every frame.
DelayCounterBeforeStartPurchaseProcessSystem::DelayCounterBeforeStartPurchaseProcessSystem(
    GameContext& gameContext, const GameConfig& gameConfig)
    : _gameContext(gameContext),
      _playerGroup(gameContext.GetGroup(
          GameMatcher::AllOf({Lookup::Player, Lookup::Stop, Lookup::Stopped}))),
      _pointsGroup(gameContext.GetGroup(
          GameMatcher::AllOf({Lookup::PlayerInsideDetectionArea, Lookup::PointCost})
              .NoneOf({Lookup::PurchaseProcess, Lookup::ServicePointOnSaleDelayActivation}))),
      _spendMoneyTime(gameConfig.SpendMoneyTime()),
      _delayPurchaseServicePoint(gameConfig.DelayPurchaseServicePoint()) {}

void DelayCounterBeforeStartPurchaseProcessSystem::Execute() {
    const engine::Clock& clock = Platform::Time();
    const float now = clock.timeSinceStart();
    _playerGroup.GetEntities(_buffer);
    const auto still = std::find_if(_buffer.begin(), _buffer.end(), [&](ecs::Entity* player) {
        // With a stop time of 10.0 and a delay of 0.5, the purchase starts in the first frame at
        // or after 10.5.
        return At(player).stop().time + _delayPurchaseServicePoint <= now;
    });
    if (still == _buffer.end()) return;
    GameEntity* playerData = _gameContext.currentPlayerDataEntity();
    if (!playerData || !playerData->hasPlayerMoney()) return;
    const int money = playerData->playerMoney().value;
    if (money < 1) return;

    for (ecs::Entity* entity : _pointsGroup.Members()) {
        GameEntity& target = At(entity);
        const int cost = target.pointCost().value;
        // At a steady frame rate the whole price drains in SpendMoneyTime seconds; the step is
        // fixed by the frame in which the purchase starts.
        int step = 1;
        if (cost >= 1) {
            const float frames = _spendMoneyTime / clock.deltaTime();
            // With a price of 1050, 2 seconds and frames of 0.02 seconds, 100 frames give 10.5,
            // cut to 10 and raised to 11: 95 frames pay 11 and the 96th pays the last 5. The added
            // 1 also keeps a price of 30 from giving a step of 0, which would never finish.
            step = int(std::trunc(float(cost) / frames)) + 1;
        }
        target.isPurchaseProcess(true);
        target.isStartPurchaseProcess(true);
        target.ReplaceSpendCostStep(step);
        target.ReplaceSpendTime(now);
        // MoneySpend holds the money owned at the start, not the sum spent; the debug report
        // subtracts the present money from it.
        target.ReplaceMoneySpend(float(money));
    }
}

PointPurchaseProcessSystem::PointPurchaseProcessSystem(GameContext& gameContext, const GameConfig&)
    : _gameContext(gameContext),
      _playerGroup(gameContext.GetGroup(GameMatcher::AllOf({Lookup::Player, Lookup::Stop}))),
      _pointsGroup(gameContext.GetGroup(GameMatcher::AllOf(
          {Lookup::PlayerInsideDetectionArea, Lookup::PurchaseProcess, Lookup::SpendCostStep}))) {}

bool PointPurchaseProcessSystem::AbortProcess() const {
    std::vector<ecs::Entity*> players;
    _playerGroup.GetEntities(players);
    // Only the first player in the group is asked, and a group with no player counts as moving.
    return players.empty() || !At(players.front()).isStopped();
}

void PointPurchaseProcessSystem::DbgMoneyAndTimeSpent(const GameEntity& purchaseProcessEntity,
                                                      int playerMoney) const {
    if (purchaseProcessEntity.hasSpendTime()) {
        const float seconds =
            Platform::Time().timeSinceStart() - purchaseProcessEntity.spendTime().value;
        Dbg::Log(fmt::format("Total spend time is:   <color=#00B4D8>{}</color>", seconds));
    }
    if (purchaseProcessEntity.hasMoneySpend()) {
        const float money = purchaseProcessEntity.moneySpend().value - float(playerMoney);
        Dbg::Log(fmt::format("Total spend money is:   <color=#F4A261>{}</color>", money));
    }
}

void PointPurchaseProcessSystem::Execute() {
    GameEntity* playerData = _gameContext.currentPlayerDataEntity();
    if (!playerData || !playerData->hasPlayerMoney()) return;
    for (ecs::Entity* entity : _pointsGroup.Members()) {
        GameEntity& target = At(entity);
        const int money = playerData->playerMoney().value;  // after earlier targets paid
        if (money <= 0 || AbortProcess()) {
            Stop(target);
            continue;
        }
        const int cost = target.pointCost().value;
        // A price is never below 0 here, but a payment is never negative either way.
        const int pay = std::max(0, std::min({cost, target.spendCostStep().value, money}));
        // The same amount leaves one side and is taken off the other. Price 20, step 8, money 15:
        // the first frame pays 8, the second the remaining 7, and the third finds no money and
        // stops the purchase with 5 left to pay.
        playerData->ReplacePlayerMoney(money - pay);
        target.ReplacePointCost(cost - pay);
        target.isTriggerPointNeedSaveData(true);
        if (cost - pay > 0) continue;
        Complete(target);
    }
}

void PointPurchaseProcessSystem::Stop(GameEntity& target) {
    EndProcess(target);
    SavePurchaseTogether(_gameContext, target);
}

void PointPurchaseProcessSystem::Complete(GameEntity& target) {
    // Without this, a completed target could match the start group again as soon as EndProcess
    // clears PurchaseProcess, since it keeps its PointCost of 0.
    target.isPlayerInsideDetectionArea(false);
    EndProcess(target);
    if (target.isServicePoint()) target.ReplaceServicePointState(ServicePointState::Purchased);
    if (target.isServicePointsGroup())
        target.ReplaceServicePointsGroupState(ServicePointsGroupState::Open);
    if (target.isRoom()) target.ReplaceRoomState(RoomState::Purchased);
    SavePurchaseTogether(_gameContext, target);
}

TranslateToPlayerStartPurchasePointSystem::TranslateToPlayerStartPurchasePointSystem(
    GameContext& gameContext)
    : ReactiveSystem(gameContext, GameMatcher::StartPurchaseProcess().Added()),
      _playerGroup(gameContext.GetGroup(GameMatcher::AllOf({Lookup::Player}))) {}

void TranslateToPlayerStartPurchasePointSystem::Execute(ecs::Entities<GameEntity> targets) {
    bool running = false;
    // A price small enough for one step starts and completes before this runs; its PurchaseProcess
    // is gone by then, so it doesn't count.
    for (const GameEntity& target : targets)
        running = running || (target.isEnabled() && target.isPurchaseProcess());
    if (!running) return;
    for (ecs::Entity* player : _playerGroup.Members()) At(player).isPlayerStartPay(true);
}

TranslateToPlayerFinishPurchasePointSystem::TranslateToPlayerFinishPurchasePointSystem(
    GameContext& gameContext)
    : ReactiveSystem(gameContext, GameMatcher::FinishPurchaseProcess().Added()),
      _playerGroup(gameContext.GetGroup(GameMatcher::AllOf({Lookup::Player}))),
      _pointsGroup(gameContext.GetGroup(GameMatcher::AllOf(
          {Lookup::PlayerInsideDetectionArea, Lookup::PurchaseProcess, Lookup::SpendCostStep}))) {}

void TranslateToPlayerFinishPurchasePointSystem::Execute(ecs::Entities<GameEntity>) {
    // The effect runs exactly while some target is paid: an end while another purchase goes
    // on, started earlier or in this frame, leaves it running.
    _pointsGroup.GetEntities(_buffer);
    if (!_buffer.empty()) return;
    for (ecs::Entity* entity : _playerGroup.Members()) At(entity).isPlayerFinishPay(true);
}

}  // namespace Game
