// The game's own client template, made into clients: the name, the look of its room or the VIP
// gold, the panel over its head, the clip lengths of its animations and the props it hides.

#include <filesystem>

#include <glm/geometric.hpp>

#include <gtest/gtest.h>

#include "clients/client_creation.h"
#include "clients/client_personal_ui.h"
#include "clients/client_view.h"
#include "clients/service_point_selection.h"
#include "engine/animation/animator.h"
#include "engine/bindings/model_renderer.h"
#include "engine/bindings/navigation_agent.h"
#include "generated/game_cleanup_systems.h"
#include "generated/game_event_systems.h"
#include "player/player_scene.h"

namespace {

// Runs the real client template against a small world made by hand: copied assets, a short config,
// a walkable floor, one room and its waiting area. The tests raise a request through Request and
// then read both sides of the result, the components on the client's entity and the objects under
// its node in the scene.
class ClientCreationTest : public playertest::PlayerSceneFixture {
protected:
    // The order matters: the assets and the config must be in the temporary folder before the
    // config is read, the floor is loaded before a client has to walk on it, and the config is
    // filled before the creation system receives it.
    ClientCreationTest() {
        for (const char* folderName : {"templates", "models", "animations"}) {
            std::filesystem::create_directories(folder.root() / folderName);
            std::filesystem::copy(std::filesystem::path(SPOTTER_ASSETS_DIR) / folderName,
                                  folder.root() / folderName,
                                  std::filesystem::copy_options::recursive);
        }
        // The values that the tests look for come from here: the wait of 1.5, the gold of a VIP
        // and the name of the badge icon. A change here has to be carried into the expectations
        // below.
        folder.Write("config.json", R"({"type": "GameConfig",
            "clientPrefab": "templates/clients/client.json", "vipClientMaterial": "#F2B705",
            "clientVIPImage": "vip", "clientWaitBeforeMeasureDistance": 1.5})");
        sceneAssets.ReadObject("config.json", config);
        LoadScene(R"({"name": "Ground", "behaviours": [{"type": "NavigationFloor",
                      "size": [40, 40]}]})");
        // Creation comes before the waiting area request, so a client made in a frame can also be
        // sent off in that frame. The generated event and cleanup systems come after the game's
        // own, so that the views hear of the changes and one-frame work is finished before Frame
        // returns.
        systems->Add<Game::RequestNewClientReactSystem>(game(), config);
        systems->Add<Game::ClientRequestWaitingAreaPointReactSystem>(game());
        systems->Add<Game::RemoveClientPersonalUISystem>(game());
        systems->Add<GameEventSystems>(contexts());
        systems->Add<GameCleanupSystems>(contexts());

        // The room and its waiting area share index 2 with the request, and that index is how the
        // client gets its colour and its goal.
        GameEntity& room = game().CreateEntity();
        room.isRoom(true);
        room.AddRoomIndex(2);
        room.AddClientMaterial(kRoomColour);
        GameEntity& area = game().CreateEntity();
        area.isClientWaitingArea(true);
        area.AddRoomIndex(2);
        // The box is a centre and half sizes, so the area spans 4 to 6 in both x and z, well away
        // from the request at (1, 0, 2).
        area.AddBounds(Game::Box{{5.0f, 0.0f, 5.0f}, {1.0f, 1.0f, 1.0f}});
    }

    // The request is given all its parts before Frame runs, because the systems turn it into a
    // client there. The scene update and physics step that follow let the new object live through
    // one step of 1/60 second. The client is looked up by its matcher and not by the request, so a
    // test should call this once.
    GameEntity& Request(bool vip) {
        GameEntity& request = game().CreateEntity();
        request.AddPosition(glm::vec3(1.0f, 0.0f, 2.0f));
        request.AddRoomIndex(2);
        request.isRequestNewClient(true);
        request.isVipClient(vip);
        Frame();
        scene.Update(1.0f / 60.0f);
        Physics();
        return First(GameMatcher::Client());
    }

    // The reference is good only while the client's scene object lives, and the entity must
    // already have its transform, since the pointer is not checked.
    static engine::SceneObject& ObjectOf(GameEntity& entity) {
        return *entity.transform().value.get();
    }

    // Initialised before the constructor's body runs, which is why the room can already be given
    // this colour there.
    const engine::Colour kRoomColour{0.2f, 0.4f, 0.9f, 1.0f};
    GameConfig config;
};

TEST_F(ClientCreationTest, ARequestBecomesANamedClientOfItsRoomThatSetsOffForTheWaitingArea) {
    GameEntity& client = Request(false);
    engine::SceneObject& object = ObjectOf(client);
    // The name is built from the hash code and the room index, so a client with hash code 7 would
    // be called "Client [7] [2]". The scene lookups below use it as the root of their paths.
    const std::string name = "Client [" + std::to_string(client.hashCode().value) + "] [2]";
    EXPECT_EQ(object.name(), name);
    EXPECT_EQ(client.gameObjectName().value, name);
    // At 2.4 metres a second one step covers at most 0.04, so a tolerance of 0.1 allows for the
    // walk but not for a wrong spot.
    EXPECT_LT(glm::distance(object.transform().position(), glm::vec3(1.0f, 0.0f, 2.0f)), 0.1f)
        << "made at the spot of the request, one step of walking ago";
    EXPECT_TRUE(client.isClientStateSpawned());
    EXPECT_TRUE(client.isClientStateGoToWaitingArea()) << "it sets off in the frame it is made";
    EXPECT_FALSE(client.isVipClient());
    EXPECT_FALSE(scene.Find(name + "/Body/hips/torso/head/crown")->activeSelf()) << "VIPs' alone";
    EXPECT_EQ(client.roomIndex().value, 2);
    EXPECT_EQ(client.assistantId().value, 0);
    // The speed is the one in the client template, while the wait on the next line is taken from
    // the config written in the constructor.
    EXPECT_FLOAT_EQ(client.maxMoveSpeed().value, 2.4f);
    EXPECT_FLOAT_EQ(client.clientWaitBeforeMeasureDistance().value, 1.5f);
    EXPECT_EQ(client.clientMaterial().value, kRoomColour);
    EXPECT_FALSE(client.hasClientRequestItemIcon());
    EXPECT_FALSE(client.hasPosition()) << "only a workout places a client";
    // The walk was handed to the agent in the frame's event phase.
    const auto* agent = object.GetBehaviour<engine::NavigationAgent>();
    // Stops the test here if there is no destination, because the next line dereferences the
    // optional.
    ASSERT_TRUE(agent->destination().has_value());
    EXPECT_EQ(*agent->destination(), client.navigationDestinationPosition().value);
    EXPECT_EQ(agent->settings().priority, engine::AgentPriority::Normal);

    // The lengths are those of the template's clips; its props start hidden.
    EXPECT_GT(client.clientTreadmillWorkoutRunningAnimationLenght().value, 0.0f);
    EXPECT_GT(client.clientCycleWorkoutAnimationLenght().value, 0.0f);
    EXPECT_FLOAT_EQ(client.clientBarbellWorkoutDumbbellsAnimationLenght().value, 1.6f);
    EXPECT_FLOAT_EQ(client.clientBarbellWorkoutWeightAnimationLenght().value, 1.8f);
    EXPECT_FALSE(
        scene.Find(object.name() + "/Body/hips/torso/upperArmLeft/forearmLeft/dumbbellLeft")
            ->activeSelf());
    EXPECT_FALSE(scene.Find(object.name() + "/Body/hips/torso/upperArmRight/forearmRight/weight")
                     ->activeSelf());

    // Its panel is an entity of its own, found by the client's hash code; the bubble is hidden.
    GameEntity& panel = First(GameMatcher::ClientPersonalUI());
    // The panel holds no place in the client's entity; the hash code is the link that lets the
    // removal below find the right one.
    EXPECT_EQ(panel.clientId().value, client.hashCode().value);
    EXPECT_TRUE(panel.hasXAxisRotation());
    EXPECT_FALSE(scene.Find(object.name() + "/PersonalUI/Bubble")->activeSelf());

    // Starting to leave takes the panel away in the same frame.
    client.isRemoveClientPersonalUI(true);
    Frame();
    EXPECT_FALSE(panel.isEnabled());
}

// The same request with the VIP flag set: the gold of the config must win over the room's colour,
// which the room still offers.
TEST_F(ClientCreationTest, AVipWearsGoldShowsItsBadgeAndHoldsItsLine) {
    GameEntity& client = Request(true);
    engine::SceneObject& object = ObjectOf(client);
    EXPECT_TRUE(client.isVipClient());
    // Each pair of hex digits becomes a share of 255, so F2 is 242 / 255, about 0.949. Alpha is
    // not in the string and comes out as 1.
    EXPECT_EQ(client.clientMaterial().value,
              engine::Colour(0xF2 / 255.0f, 0xB7 / 255.0f, 0x05 / 255.0f, 1.0f));
    EXPECT_EQ(client.clientRequestItemIcon().value, "vip");
    EXPECT_EQ(object.GetBehaviour<engine::NavigationAgent>()->settings().priority,
              engine::AgentPriority::Vip);
    engine::SceneObject* bubble = scene.Find(object.name() + "/PersonalUI/Bubble");
    ASSERT_TRUE(bubble->activeSelf()) << "the badge shows from the first frame";
    // The label holds the glyph that the template's table gives for the icon, not the icon's name.
    EXPECT_EQ(bubble->GetBehaviour<Game::WorldLabel>()->text(), "\ue7af");
    EXPECT_TRUE(scene.Find(object.name() + "/Body/hips/torso/head/crown")->activeSelf());

    // The item's icon replaces the badge; once the item has come the bubble goes.
    client.ReplaceClientRequestItemIcon("towel");
    // The bubble follows the component only when the systems run, so each replacement needs a
    // frame before the label is read.
    Frame();
    EXPECT_EQ(bubble->GetBehaviour<Game::WorldLabel>()->text(), "\uf1b3");
    client.ReplaceClientRequestItemIcon("");
    Frame();
    EXPECT_FALSE(bubble->activeSelf());
}

// The entity's position moves the Body node and not the client's root, which stays with the
// navigation agent. That is why the test watches the body's world position on the way in and its
// local position on the way back.
TEST_F(ClientCreationTest, AWorkoutHoldsTheBodyWhereItSaysAndLeavingGivesItBackToTheWalk) {
    GameEntity& client = Request(false);
    engine::SceneObject& object = ObjectOf(client);
    engine::SceneObject* body = scene.Find(object.name() + "/Body");
    client.ReplacePosition(glm::vec3(3.0f, 0.3f, 4.0f));
    client.ReplaceClientBarbellWorkoutWithDumbbells(true);
    client.ReplaceClientAnimator(client.clientAnimator().value);
    client.clientAnimator().value->BarbellWorkoutFrontRaises();
    Frame();
    // The body steps onto the spot from where the walker stood, and is there once the step is.
    scene.Update(1.0f / 60.0f);
    EXPECT_NE(body->transform().position(), glm::vec3(3.0f, 0.3f, 4.0f)) << "stepped, not put";
    // Runs as many steps as it takes to cover kSeconds. With the update already made above, the
    // total is one step more than needed, so rounding cannot leave the body short of its spot.
    for (int frame = 0; frame * (1.0f / 60.0f) < Game::StepOnto::kSeconds; ++frame)
        scene.Update(1.0f / 60.0f);
    EXPECT_LT(glm::distance(body->transform().position(), glm::vec3(3.0f, 0.3f, 4.0f)), 1e-5f);
    EXPECT_TRUE(
        scene.Find(object.name() + "/Body/hips/torso/upperArmLeft/forearmLeft/dumbbellLeft")
            ->activeSelf());
    EXPECT_EQ(body->GetBehaviour<engine::Animator>()->currentState(), "Front Raises");

    client.isClientStateLeaving(true);
    Frame();
    scene.Update(1.0f / 60.0f);
    EXPECT_GT(glm::length(body->transform().localPosition()), 0.1f) << "it steps off, not jumps";
    for (int frame = 0; frame * (1.0f / 60.0f) < Game::StepOnto::kSeconds; ++frame)
        scene.Update(1.0f / 60.0f);
    // Compared exactly: the body must end at its parent's origin, since a small rest would stay as
    // an offset while the client walks.
    EXPECT_EQ(body->transform().localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(body->GetBehaviour<engine::Animator>()->currentState(), "MovingBlend");
}

}  // namespace
