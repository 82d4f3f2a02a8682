// The camera that follows the player, and the panels that tilt with it.

#include <glm/gtc/quaternion.hpp>

#include "engine/math/rotation.h"
#include "engine/scene/transform.h"
#include "world/scene_parts.h"
#include "world_fixture.h"

namespace world_test {
namespace {

// Gives the angle in degrees between two unit quaternions, twice the arc cosine of their dot
// product. The abs makes q and -q, which are the same rotation, compare as equal, and the min
// keeps a dot product rounded to just above 1 from turning acos into NaN. For example, a dot of
// 0.9239 gives 22.5 degrees, doubled to 45.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

TEST(XAxisRotation, IsTheCameraAngleTurnedAboutTheWorldXAxisWhateverTheCameraAxis) {
    // The row turned 90 degrees about Y is the telling one: it still expects 90 about X, so the
    // size of the turn is kept and its axis is dropped.
    struct Case {
        glm::vec3 cameraEuler;
        float expectedDegrees;
    } cases[] = {{{45, 0, 0}, 45}, {{0, 0, 0}, 0}, {{0, 90, 0}, 90}, {{30, 0, 0}, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expectedDegrees);
        const glm::quat turned = Game::CalculateXAxisAngleFromCameraSystem::XAxisRotationOf(
            engine::EulerDegrees(c.cameraEuler));
        const glm::quat expected =
            glm::angleAxis(glm::radians(c.expectedDegrees), glm::vec3(1, 0, 0));
        EXPECT_LT(AngleBetween(turned, expected), 0.01f);
    }
}

// A panel as the items boxes, clients and assistants own them.
struct Panel final : IGameRendererCameraListener, IXAxisRotationListener {
    void OnGameRendererCamera(GameEntity&, const engine::ObjectRef& value) override {
        camera = value;
        ++cameraCalls;
    }
    void OnXAxisRotation(GameEntity&, const glm::quat& value) override {
        rotation = value;
        ++rotationCalls;
    }
    engine::ObjectRef camera;
    // The constructor takes w first, so this is the identity.
    glm::quat rotation{1, 0, 0, 0};
    int cameraCalls = 0;
    int rotationCalls = 0;
};

class CameraTest : public WorldFixture {};

TEST_F(CameraTest, TheCameraFollowsThePlayerWithThePlayerOffset) {
    Open();
    const auto& rig = *scene.Find("Camera")->GetBehaviour<Game::FollowCameraRig>();
    EXPECT_EQ(rig.followed().get(), scene.Find("PlayerBody"));
    EXPECT_EQ(rig.lookedAt().get(), scene.Find("PlayerBody"));
    EXPECT_EQ(rig.offset(), glm::vec3(0, 11, -8));
}

TEST_F(CameraTest, APanelGetsTheCameraOnceAndItsTiltEveryFrame) {
    Open();
    // Listeners are registered by pointer, so the panel has to outlive the frames run below.
    Panel panel;
    GameEntity& entity = game().CreateEntity();
    // Starts from no tilt, so the 45 degrees checked at the end can only have come from the
    // frames.
    entity.AddXAxisRotation(glm::quat(1, 0, 0, 0));
    entity.isWantToGetGameRendererCamera(true);
    entity.AddGameRendererCameraListener(static_cast<IGameRendererCameraListener*>(&panel));
    entity.AddXAxisRotationListener(static_cast<IXAxisRotationListener*>(&panel));
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(panel.camera.get(), scene.Find("Camera"));
    EXPECT_EQ(panel.cameraCalls, 1);
    EXPECT_FALSE(entity.isWantToGetGameRendererCamera());
    // One call for each of the three frames, though the camera's angle does not change between
    // them.
    EXPECT_EQ(panel.rotationCalls, 3);
    EXPECT_LT(AngleBetween(panel.rotation, glm::angleAxis(glm::radians(45.0f), glm::vec3(1, 0, 0))),
              0.01f);
}

TEST_F(CameraTest, TheSpareHiringDeskSystemTurnsTheCameraToTheFirstRoomsDesk) {
    // Build and Start are called apart here so that the extra system can be added between them.
    Build();
    systems->Add<Game::GameCameraTargetAtHiringDeskReactSystem>(game());
    Start();
    Frame();
    const GameEntity& desk =
        Find([](GameEntity& e) { return e.isAssistantHiringDesk() && e.roomIndex().value == 0; });
    game().CreateEntity().isGameCameraSetTargetToHiringDesk(true);
    Frame();
    Frame();  // it runs after the notifiers here
    const auto& rig = *scene.Find("Camera")->GetBehaviour<Game::FollowCameraRig>();
    EXPECT_EQ(rig.followed().get(), desk.transform().value.get());
    EXPECT_EQ(rig.lookedAt().get(), desk.transform().value.get());
    EXPECT_EQ(rig.offset(), glm::vec3(0, 11, -8));  // the player's offsets stay
}

}  // namespace
}  // namespace world_test
