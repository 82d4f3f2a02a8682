// The second half of a visit: the client occupies its point and asks for an item of its room's
// boxes; once it has the item it is held on the point's process spot for its workout, then its
// point is free, it pays at the point and walks back to the spawn zone.

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client_fixture.h"
#include "clients/client_creation.h"
#include "clients/visit_end_systems.h"
#include "clients/workout_systems.h"
#include "engine/log/log.h"
#include "engine/scene/transform.h"
#include "generated/game_cleanup_systems.h"
#include "generated/game_event_systems.h"
#include "generated/listeners.h"

namespace {

// Runs the systems of a visit's later stages over hand-built entities and checks those entities
// after nearly every step. A test makes a point, usually with boxes in its room, adds a client
// that has arrived, and steps the clock with Frame, raising the got-item flag in between. The
// stages need that order: one frame for the request, one to take up the item, and one more before
// the workout runs. Recorders owned by the fixture keep what the client was told to play and which
// props were shown or hidden, while a log hook collects the warnings.
class RecordingAnimations final : public Game::ClientAnimations {
public:
    void move(float) override {}
    // Keeps the states in call order, so a test can tell which clip was asked for and also that it
    // was asked for just once.
    void Play(const std::string& state) override { played.push_back(state); }
    std::vector<std::string> played;
};

// Counts the prop events that reach the client's view.
class PropListener final : public IClientBarbellWorkoutWithDumbbellsListener,
                           public IClientBarbellWorkoutWithWeightListener {
public:
    void OnClientBarbellWorkoutWithDumbbells(GameEntity&, bool value) override {
        dumbbells.push_back(value);
    }
    void OnClientBarbellWorkoutWithWeight(GameEntity&, bool value) override {
        weight.push_back(value);
    }
    // One entry per event, in order: {true, false} means shown once and then hidden, and an empty
    // list means the prop was left alone.
    std::vector<bool> dumbbells, weight;
};

// The recorders are shared by every client a test creates, so a test that runs several clients
// through their workouts has to reset them between one client and the next.
class WorkoutTest : public ClientFixture {
protected:
    WorkoutTest() {
        // The order of registration matters. The workout systems stand ahead of the got-item
        // observer, so a workout given by an item starts one frame later; the finish system stands
        // after them, so the frame that reaches the deadline also frees the point.
        systems->Add<Game::WorkoutSystems>(game(), config);
        systems->Add<Game::ClientStateWorkoutFinishReactSystem>(game());
        systems->Add<Game::ClientStateWaitForItemReactSystem>(game());
        systems->Add<Game::ClientGotItemObserverSystem>(game(), config);
        systems->Add<Game::ClientPayMoneyReactSystem>(game());
        systems->Add<Game::ClientLeavingRoomReactSystem>(game());
        systems->Add<Game::RemoveClientPersonalUISystem>(game());
        // Events and cleanup come after the game systems, so listeners hear in the same frame what
        // those systems changed.
        systems->Add<GameEventSystems>(contexts());
        systems->Add<GameCleanupSystems>(contexts());
        // Centre and half extents: the zone spans x from -7 to -5 and z from 19 to 21, the range
        // the walk out is checked against.
        SpawnZone(1, Game::Box{{-6.0f, 0.0f, 20.0f}, {1.0f, 1.0f, 1.0f}});
        _hook = engine::AddLogHook([this](engine::LogLevel, std::string_view message) {
            log += std::string(message) + "\n";
        });
    }
    // The hook captures this fixture and appends to its log, so it must be gone before the fixture
    // is; otherwise a later message would write into a destroyed string.
    ~WorkoutTest() override { engine::RemoveLogHook(_hook); }

    // A point of the kind, its waiting spot turned to face -X, its process spot on the machine.
    GameEntity& KindPoint(Game::ServicePointType type) {
        GameEntity& point = Point(1, 1.0f, {2.0f, 0.0f, 3.0f}, Game::ServicePointState::Claimed);
        // The type and the three flags must agree, since the point is described by both. At most
        // one flag is true, and a type without a flag here leaves all three false.
        point.ReplaceServicePointType(type);
        point.isTreadmillPoint(type == Game::ServicePointType::Treadmill);
        point.isCyclePoint(type == Game::ServicePointType::Cycle);
        point.isBarbellPlacePoint(type == Game::ServicePointType::BarbellPlace);
        point.servicePointClientWaitingPoint().value.get()->transform().rotation(kFacing);
        // The process spot lies apart from the point, a metre further along z and 0.3 up, so a
        // client held on it can't be mistaken for one still standing where it arrived.
        engine::SceneObject& spot = scene.Create("Process spot");
        spot.transform().position(kSpot);
        point.AddServicePointClientProcessPoints(
            std::vector<engine::ObjectRef>{engine::ObjectRef(spot)});
        return point;
    }

    // The room index decides whose clients may ask for this box, and the hash is what a client
    // keeps to remember which box it asked.
    GameEntity& Box(int room, Game::ItemType item, const std::string& icon) {
        GameEntity& box = game().CreateEntity();
        box.isItemsBox(true);
        box.AddRoomIndex(room);
        box.AddHashCode(nextHash++);
        box.AddItemType(item);
        box.AddItemIcon(icon);
        return box;
    }

    // A client that has just reached the point claimed for it.
    GameEntity& ArrivingClient(GameEntity& point, bool vip = false) {
        GameEntity& client = WalkingClient(1);
        client.AddHashCode(nextHash++);
        client.AddGameObjectName("Client");
        client.isVipClient(vip);
        client.AddServicePointHash(point.hashCode().value);
        client.AddServicePointType(point.servicePointType().value);
        client.AddClientAnimator(animations);
        // Any value but zero will do: taking up the item must set it back to 0, which would prove
        // nothing if it started there.
        client.AddAssistantId(7);
        client.AddClientBarbellWorkoutWithDumbbells(false);
        client.AddClientBarbellWorkoutWithWeight(false);
        // The two clip lengths differ so that the deadline alone shows which exercise was timed:
        // three clips make 4.5 seconds with dumbbells and 6 with the weight.
        client.AddClientBarbellWorkoutDumbbellsAnimationLenght(1.5f);
        client.AddClientBarbellWorkoutWeightAnimationLenght(2.0f);
        client.AddClientBarbellWorkoutWithDumbbellsListener(&props);
        client.AddClientBarbellWorkoutWithWeightListener(&props);
        // The panel is tied to its client only by the client's hash, so the hash has to be added
        // to the client first.
        GameEntity& panel = game().CreateEntity();
        panel.isClientPersonalUI(true);
        panel.AddClientId(client.hashCode().value);
        panels.push_back(&panel);
        // Raised last, once the client has everything the systems will read when they answer the
        // arrival.
        client.isClientStateServicePointReached(true);
        return client;
    }

    // The item is in the client's hands before the frame; the observer takes it up in it.
    void GiveItem(GameEntity& client) { client.isClientGotItem(true); }

    std::vector<GameEntity*> Spawners() {
        std::vector<ecs::Entity*> found;
        game().GetGroup(GameMatcher::WadOfMoneySpawner()).GetEntities(found);
        std::vector<GameEntity*> spawners;
        // The group hands out base entities; the downcast holds because the game context creates
        // only GameEntity objects.
        for (ecs::Entity* entity : found) spawners.push_back(static_cast<GameEntity*>(entity));
        return spawners;
    }

    const glm::vec3 kSpot{2.0f, 0.3f, 4.0f};
    // A yaw of -90 degrees turns +Z, the way an unrotated body faces, to -X.
    const glm::quat kFacing = glm::angleAxis(glm::radians(-90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    std::shared_ptr<RecordingAnimations> animations = std::make_shared<RecordingAnimations>();
    PropListener props;
    std::vector<GameEntity*> panels;
    std::string log;

private:
    int _hook = 0;
};

TEST_F(WorkoutTest, ATreadmillClientAsksRunsForItsTimePaysAndWalksOut) {
    GameEntity& point = KindPoint(Game::ServicePointType::Treadmill);
    Box(2, Game::ItemType::WaterBottle, "water");  // another room's box is never asked of
    GameEntity& towels = Box(1, Game::ItemType::TowelRoll, "towel");
    GameEntity& client = ArrivingClient(point);
    // Noted before the first frame, to show later that turning to the machine gave the walker no
    // new goal.
    const glm::vec3 stoodAt = WalkerOf(client).goal;

    Frame(0.5);  // reached: the point is taken and the client asks
    EXPECT_EQ(point.servicePointState().value, Game::ServicePointState::Occupied);
    EXPECT_TRUE(client.isClientStateWaitForItem());
    EXPECT_FALSE(client.isClientStateServicePointReached());
    const glm::quat facing = WalkerOf(client).facing;
    // A quaternion and its negative are the same rotation, so the dot product may come out as 1 or
    // -1; hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(facing, kFacing)), 1.0f, 1e-5f);
    EXPECT_EQ(WalkerOf(client).goal, stoodAt) << "it turns where it stands";
    EXPECT_EQ(client.clientRequestItemIcon().value, "towel");
    EXPECT_EQ(client.itemsBoxHash().value, towels.hashCode().value);
    EXPECT_FLOAT_EQ(client.clientRequestItem().time, 0.5f);

    GiveItem(client);
    Frame(0.5);
    ASSERT_TRUE(client.isClientStateWorkout());
    EXPECT_FALSE(client.isClientStateWaitForItem());
    EXPECT_FLOAT_EQ(client.clientTreadmillWorkoutTime().value, 4.0f);
    EXPECT_EQ(client.clientRequestItemIcon().value, "");
    EXPECT_EQ(client.assistantId().value, 0);
    EXPECT_FALSE(client.isClientWorkoutProcess()) << "the workout starts in the next frame";

    Frame(1.0);  // starts at 2: held on the spot, running, until 6
    ASSERT_TRUE(client.isClientWorkoutProcess());
    EXPECT_EQ(animations->played, std::vector<std::string>{"Running"});
    EXPECT_EQ(client.position().value, kSpot);
    EXPECT_FLOAT_EQ(client.delay().value, 6.0f);
    // The clock goes from 2 to 5.75, a quarter second short of the deadline at 6, so nothing may
    // have ended yet.
    Frame(3.75);
    EXPECT_TRUE(client.isClientStateWorkout());
    EXPECT_EQ(point.servicePointState().value, Game::ServicePointState::Occupied);
    Frame(0.25);  // the deadline itself ends it, and frees the point in the same frame
    EXPECT_TRUE(client.isClientStateLeaving());
    EXPECT_FALSE(client.isClientStateWorkout());
    EXPECT_EQ(point.servicePointState().value, Game::ServicePointState::ReadyToUse);
    EXPECT_FALSE(client.hasServicePointHash());
    EXPECT_FALSE(client.hasDelay());
    EXPECT_FALSE(client.hasClientServicePointPosition());
    EXPECT_FALSE(client.hasServicePointType());
    EXPECT_EQ(client.itemsBoxHash().value, 0);
    EXPECT_FALSE(panels.front()->isEnabled()) << "the panel goes as the client sets off";
    // The exit is drawn from within the spawn zone, so the test checks its bounds and not an exact
    // point; the height is put on the floor.
    const glm::vec3 exit = client.navigationDestinationPosition().value;
    EXPECT_EQ(exit.y, 0.0f);
    EXPECT_GE(exit.x, -7.0f);
    EXPECT_LE(exit.x, -5.0f);
    EXPECT_GE(exit.z, 19.0f);
    EXPECT_LE(exit.z, 21.0f);
    // Set as the client leaves at 6, so the clock time stored is two seconds on.
    EXPECT_FLOAT_EQ(client.clientWaitBeforeMeasureDistanceDelay().value, 8.0f);
    EXPECT_TRUE(Spawners().empty()) << "the payment becomes a spawner in the next frame";

    Frame(0.25);
    const std::vector<GameEntity*> spawners = Spawners();
    ASSERT_EQ(spawners.size(), 1u);
    EXPECT_EQ(spawners[0]->servicePointHash().value, point.hashCode().value);
    EXPECT_FALSE(spawners[0]->isWadOfMoneyVipPayment());
}

TEST_F(WorkoutTest, ACycleClientPedalsForItsTimeAndAVipPaysAsOne) {
    GameEntity& point = KindPoint(Game::ServicePointType::Cycle);
    Box(1, Game::ItemType::WaterBottle, "water");
    GameEntity& client = ArrivingClient(point, true);
    // A frame of zero seconds still runs the systems, so the request and the item are handled with
    // the clock at 0. The workout then starts at 1 and its deadline is 1 + 4 = 5.
    Frame(0.0);
    GiveItem(client);
    Frame(0.0);
    EXPECT_FALSE(client.hasClientTreadmillWorkoutTime());
    EXPECT_FALSE(client.isClientBarbellWorkout());
    Frame(1.0);
    EXPECT_EQ(animations->played, std::vector<std::string>{"Cycling"});
    EXPECT_FLOAT_EQ(client.delay().value, 5.0f);
    Frame(4.0);
    EXPECT_TRUE(client.isClientStateLeaving());
    Frame(0.1);
    ASSERT_EQ(Spawners().size(), 1u);
    EXPECT_TRUE(Spawners()[0]->isWadOfMoneyVipPayment());
}

// Every item a barbell client can be given ends in a workout that finishes: a weight gives the
// weight exercise, dumbbells and anything else the dumbbell exercise.
TEST_F(WorkoutTest, ABarbellClientLiftsWhatItsItemAllowsAndPutsOnlyThatAwayAtTheEnd) {
    struct Case {
        Game::ItemType item;
        const char* exercise;
        float seconds;  // the exercise's clip, three times
        bool weight;
    } cases[] = {
        {Game::ItemType::Dumbbell, "Front Raises", 4.5f, false},
        {Game::ItemType::Weight, "Sumo High Pull", 6.0f, true},
        {Game::ItemType::TowelRoll, "Front Raises", 4.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.item));
        GameEntity& point = KindPoint(Game::ServicePointType::BarbellPlace);
        GameEntity& box = Box(1, c.item, "icon");
        GameEntity& client = ArrivingClient(point);
        // The recorder still holds the clip of the case before, which would spoil the comparison
        // with a single exercise.
        animations->played.clear();
        Frame(0.0);
        props = PropListener();                            // the props start hidden
        client.ReplaceItemsBoxHash(box.hashCode().value);  // whichever box the draw chose
        GiveItem(client);
        Frame(0.0);
        EXPECT_TRUE(client.isClientBarbellWorkout());
        EXPECT_FALSE(client.isClientGolfWorkout());
        // The clock runs on from case to case, so the deadline is worked out from the present
        // time. The first case starts at 1 and ends at 5.5, the second starts at 6.5 and ends at
        // 12.5.
        const float start = clock.timeSinceStart() + 1.0f;
        Frame(1.0);
        EXPECT_EQ(animations->played, std::vector<std::string>{c.exercise});
        EXPECT_FLOAT_EQ(client.delay().value, start + c.seconds);
        EXPECT_EQ(client.clientBarbellWorkoutWithWeight().value, c.weight);
        EXPECT_EQ(client.clientBarbellWorkoutWithDumbbells().value, !c.weight);
        Frame(c.seconds);
        EXPECT_TRUE(client.isClientStateLeaving());
        EXPECT_EQ(point.servicePointState().value, Game::ServicePointState::ReadyToUse);
        // The listener was reset in place after the first frame, so it is still the registered one
        // and holds just the events of this workout.
        const std::vector<bool> shown{true, false};
        EXPECT_EQ(c.weight ? props.weight : props.dumbbells, shown);
        EXPECT_TRUE((c.weight ? props.dumbbells : props.weight).empty()) << "the other stays put";
        // Without this the next case's room would hold two boxes and a leftover point.
        box.Destroy();
        point.Destroy();
    }
}

// A second item, or one that lands once the client has set off, is ignored.
TEST_F(WorkoutTest, AnItemForAClientThatNoLongerWaitsChangesNothing) {
    GameEntity& point = KindPoint(Game::ServicePointType::Treadmill);
    Box(1, Game::ItemType::TowelRoll, "towel");
    GameEntity& client = ArrivingClient(point);
    Frame(0.0);
    GiveItem(client);
    Frame(0.0);
    Frame(1.0);
    // The workout started at 1, so this is 5. A second item that restarted it would push the
    // deadline on or play the clip again.
    const float deadline = client.delay().value;
    GiveItem(client);  // a second item while it runs
    Frame(1.0);
    EXPECT_FLOAT_EQ(client.delay().value, deadline);
    EXPECT_EQ(animations->played.size(), 1u);
    Frame(3.0);
    ASSERT_TRUE(client.isClientStateLeaving());
    GiveItem(client);  // and one that reaches it on its way out
    EXPECT_NO_THROW(Frame(0.1));
    EXPECT_EQ(engine::ErrorCount(), 0);
    EXPECT_TRUE(client.isClientStateLeaving());
    EXPECT_FALSE(client.isClientStateWorkout());
    EXPECT_EQ(animations->played.size(), 1u);
    EXPECT_EQ(point.servicePointState().value, Game::ServicePointState::ReadyToUse);
}

TEST_F(WorkoutTest, ARoomWithoutBoxesWarnsAndTheClientKeepsWaiting) {
    GameEntity& point = KindPoint(Game::ServicePointType::Treadmill);
    GameEntity& client = ArrivingClient(point, true);
    // Stands for an icon the client already wears; with no box to draw from, the request must not
    // overwrite it.
    client.AddClientRequestItemIcon("vip");
    Frame(0.5);
    EXPECT_TRUE(client.isClientStateWaitForItem());
    EXPECT_EQ(client.clientRequestItemIcon().value, "vip") << "the badge stays";
    EXPECT_FALSE(client.hasItemsBoxHash());
    EXPECT_FLOAT_EQ(client.clientRequestItem().time, 0.5f);
    EXPECT_NE(log.find("NO ICONS FOUND FROM BOXES AT ROOM 1"), std::string::npos) << log;
}

TEST_F(WorkoutTest, OverManyRequestsEveryBoxOfTheRoomIsAskedOf) {
    Box(1, Game::ItemType::TowelRoll, "towel");
    Box(1, Game::ItemType::WaterBottle, "water");
    Box(1, Game::ItemType::SportPin, "pin");
    std::map<std::string, int> asked;
    for (int i = 0; i < 300; ++i) {
        // Each round adds a new point and client, and the earlier clients stay waiting, so each
        // request is a separate draw among the same three boxes.
        GameEntity& client = ArrivingClient(KindPoint(Game::ServicePointType::Treadmill));
        Frame(0.0);
        ++asked[client.clientRequestItemIcon().value];
    }
    ASSERT_EQ(asked.size(), 3u);
    // An even draw gives about 100 of the 300 to each box. The bound of 60 leaves wide room for
    // chance yet catches a box that is rarely chosen.
    for (const auto& [icon, count] : asked) EXPECT_GT(count, 60) << icon;
}

}  // namespace
