// The scene's physics on the ground: bodies steered before each step slide along walls, are
// drawn between steps, and set off trigger areas.

#include "player/character/ground_physics.h"
#include "engine/scene/behaviour_registry.h"
#include "player_scene.h"

namespace {

// Steers its body at a fixed velocity in every step, as the player's view does.
class Steering final : public engine::Behaviour, public Game::IFixedStepListener {
public:
    void FixedStep(float) override {
        object().GetBehaviour<Game::GroundRigidbody>()->velocity(goal);
    }
    glm::vec3 goal{0.0f};
};

class RecordingReceiver final : public engine::Behaviour, public Game::ITriggerReceiver {
public:
    void OnTriggerEnter(const std::string& tag) override { events.push_back("enter " + tag); }
    void OnTriggerExit(const std::string& tag) override { events.push_back("exit " + tag); }
    std::vector<std::string> events;
};

}  // namespace

ENGINE_REGISTER_BEHAVIOUR(Steering, "TestSteering")
ENGINE_REGISTER_BEHAVIOUR(RecordingReceiver, "TestTriggerReceiver")

namespace {

class GroundPhysicsTest : public playertest::PlayerSceneFixture {
protected:
    GroundPhysicsTest() {
        // A wall along z at x = 2, a trigger across the way at z = 3.
        LoadScene(R"(
          {"name": "Physics", "behaviours": [{"type": "PhysicsGround"}]},
          {"name": "Walker", "behaviours": [{"type": "GroundRigidbody", "radius": 0.3},
                                            {"type": "TestSteering"}]},
          {"name": "Wall", "transform": {"position": [2, 0, 0]},
           "behaviours": [{"type": "GroundBox", "size": [0.2, 2, 40]}]},
          {"name": "Door", "transform": {"position": [0, 0, 3]},
           "behaviours": [{"type": "GroundTrigger", "size": [8, 2, 0.5]},
                          {"type": "TestTriggerReceiver"}]})");
    }
    engine::SceneObject& walker() { return *scene.Find("Walker"); }
    void Run(float seconds, float frame = 1.0f / 60.0f) {
        for (float t = 0.0f; t < seconds; t += frame) {
            scene.Update(frame);
            scene.EndFrame();
        }
    }
};

TEST_F(GroundPhysicsTest, ABodyPushedIntoAWallSlidesAlongItAndSetsOffTheTrigger) {
    Find<Steering>("Walker").goal = glm::vec3(2.0f, 0.0f, 2.0f);
    Run(3.0f);
    const glm::vec3 at = walker().transform().position();
    EXPECT_LT(at.x, 2.0f - 0.1f - 0.3f + 0.01f);  // held off by the wall and its own radius
    EXPECT_GT(at.x, 1.5f);
    EXPECT_GT(at.z, 5.0f);  // it went on along the wall
    EXPECT_EQ(Find<RecordingReceiver>("Door").events,
              (std::vector<std::string>{"enter Player", "exit Player"}));
}

TEST_F(GroundPhysicsTest, BetweenStepsABodyIsDrawnPartWay) {
    Find<Steering>("Walker").goal = glm::vec3(0.0f, 0.0f, 1.2f);
    std::vector<float> zs;
    for (int frame = 0; frame < 12; ++frame) {
        scene.Update(1.0f / 120.0f);
        zs.push_back(walker().transform().position().z);
    }
    // Every frame shows it further on, though a step comes only every other frame.
    for (size_t i = 3; i < zs.size(); ++i) EXPECT_GT(zs[i], zs[i - 1]) << "frame " << i;
}

TEST_F(GroundPhysicsTest, APlacedBodyJumpsThereWithoutSweeping) {
    Run(0.1f);
    walker().GetBehaviour<Game::GroundRigidbody>()->position(glm::vec3(5.0f, 0.0f, 0.0f));
    Run(0.05f);
    EXPECT_NEAR(walker().transform().position().x, 5.0f, 1e-4f);  // past the wall
}

}  // namespace
