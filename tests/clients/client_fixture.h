#pragma once
// A room of the gym by hand: its open room entity, its waiting area and spawn zone, ready
// points, and clients whose agents arrive when the test says so.

#include <memory>

#include "clients/walker.h"
#include "core/configs/game_config.h"
#include "engine/scene/ref.h"
#include "support/game_fixture.h"

class FakeWalker final : public Game::Walker {
public:
    // Only the goal is stored. The arrived flag is left as it was, so a walker marked as arrived
    // stays so after it is given a new goal.
    void destination(glm::vec3 point) override { goal = point; }
    bool arrived() const override { return reached; }
    glm::vec3 velocity() const override { return speed; }
    float maxSpeed() const override { return top; }
    void movement(bool on) override { moving = on; }
    void priority(float value) override { avoidance = value; }
    void rotation(glm::quat value) override { facing = value; }

    glm::vec3 goal{0.0f};
    bool reached = false;
    glm::vec3 speed{0.0f};
    float top = 2.0f;
    bool moving = true;
    float avoidance = 0.5f;
    glm::quat facing{1.0f, 0.0f, 0.0f, 0.0f};
};

class ClientFixture : public GameFixture {
protected:
    GameEntity& Room(int index, bool open = true) {
        GameEntity& room = game().CreateEntity();
        room.isRoom(true);
        room.AddRoomIndex(index);
        room.isRoomStateOpen(open);
        return room;
    }

    GameEntity& WaitingArea(int room, Game::Box box) {
        GameEntity& area = game().CreateEntity();
        area.isClientWaitingArea(true);
        area.AddRoomIndex(room);
        area.AddBounds(box);
        return area;
    }

    GameEntity& SpawnZone(int room, Game::Box box, float interval = 0.5f) {
        GameEntity& zone = game().CreateEntity();
        zone.isClientSpawnZone(true);
        zone.AddRoomIndex(room);
        zone.AddBounds(box);
        // The zone is due from the moment it is made, so the first frame can already spawn; the
        // interval counts only from then on.
        zone.AddDelay(clock.timeSinceStart());
        zone.AddClientSpawnZoneDelay(interval);
        zone.AddClientSpawnZoneTotalSpawnedClient(0);
        return zone;
    }

    // A point as the world leaves it once it is ready: its state flag and idle stamp included.
    GameEntity& Point(int room, float idleTime, glm::vec3 spot = glm::vec3(0.0f),
                      Game::ServicePointState state = Game::ServicePointState::ReadyToUse) {
        GameEntity& point = game().CreateEntity();
        point.isServicePoint(true);
        point.AddRoomIndex(room);
        // Clients remember their point by this number, so each point made by the fixture gets its
        // own, starting at 100.
        point.AddHashCode(nextHash++);
        point.AddServicePointState(state);
        // The state and its flag are two components that must agree, as systems may read either
        // one. A Claimed point, for example, gets the state without the flag.
        point.isServicePointStateReadyToUse(state == Game::ServicePointState::ReadyToUse);
        engine::SceneObject& waiting = scene.Create("Waiting spot");
        waiting.transform().position(spot);
        point.AddServicePointClientWaitingPoint(engine::ObjectRef(waiting));
        point.AddServicePointType(Game::ServicePointType::Treadmill);
        point.AddServicePointIdleTime(idleTime);
        // A VIP pays double, so with 5 here the payment is 10, which the VIP test in the visit
        // tests counts as two pile slots.
        point.AddClientPayAmount(5);
        return point;
    }

    GameEntity& PileSlot(int room, bool used = false) {
        GameEntity& slot = game().CreateEntity();
        slot.isMoneyPilePoint(true);
        slot.AddMoneyPilePointIndex(0);
        slot.AddRoomIndex(room);
        slot.AddServicePointsGroupIndex(0);
        slot.AddServicePointIndex(0);
        slot.isMoneyPilePointUsed(used);
        return slot;
    }

    // A client queued in the waiting area since the given time.
    GameEntity& QueuedClient(int room, float since, bool vip = false) {
        // Starts from a walking client and adds the search state and time stamp that an arrival
        // would leave, so selection can be tested without the walk.
        GameEntity& client = WalkingClient(room);
        client.isClientStateSearchServicePoint(true);
        client.AddClientRequestServicePoint(since);
        client.isVipClient(vip);
        return client;
    }

    GameEntity& WalkingClient(int room) {
        GameEntity& client = game().CreateEntity();
        client.isClient(true);
        client.AddRoomIndex(room);
        auto walker = std::make_shared<FakeWalker>();
        // The fixture keeps a share of the walker, so it outlives the client's entity when a test
        // lets that be destroyed.
        walkers.push_back(walker);
        client.AddNavigationAgent(walker);
        // Read once, when the client is made; a later change of the walker's top does not reach
        // this component.
        client.AddMaxMoveSpeed(walker->top);
        client.AddClientWaitBeforeMeasureDistance(2.0f);
        return client;
    }

    static FakeWalker& WalkerOf(GameEntity& client) {
        // The cast is unchecked and holds only for clients made by WalkingClient, whose agent is a
        // FakeWalker.
        return static_cast<FakeWalker&>(*client.navigationAgent().value);
    }

    GameConfig config;
    int nextHash = 100;
    std::vector<std::shared_ptr<FakeWalker>> walkers;
};
