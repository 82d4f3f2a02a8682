// The game's own player template, bound to the engine: its view drives the real animator
// through the hashed names, and its dances last until the player sets off.

#include <filesystem>

#include "engine/animation/animator.h"
#include "engine/bindings/rigidbody.h"
#include "generated/game_cleanup_systems.h"
#include "generated/game_event_systems.h"
#include "player/character/player_character_initialize_system.h"
#include "player_scene.h"

namespace {

class PlayerTemplateTest : public playertest::PlayerSceneFixture {
protected:
    PlayerTemplateTest() {
        for (const char* folderName : {"templates/player", "models", "animations"}) {
            std::filesystem::create_directories(folder.root() / folderName);
            std::filesystem::copy(std::filesystem::path(SPOTTER_ASSETS_DIR) / folderName,
                                  folder.root() / folderName,
                                  std::filesystem::copy_options::recursive);
        }
        LoadScene(R"({"template": "templates/player/player.json"})");
        systems->Add<Game::PlayerCharacterInitializeSystem>(game(), config);
        systems->Add<GameEventSystems>(contexts());
        systems->Add<GameCleanupSystems>(contexts());
        systems->Initialize();
        player = &First(GameMatcher::Player());
    }
    // A frame as the runner steps it: the game's systems, the scene's behaviours, the worlds.
    void Run(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Frame();
            scene.Update(1.0f / 60.0f);
            Physics();
            scene.EndFrame();
        }
    }
    engine::Animator& animator() { return Find<engine::Animator>("Player/Body"); }
    bool Dancing() {
        const std::string& state = animator().currentState(0);
        return state == "Chicken Dance" || state == "Wave Hip Hop Dance";
    }

    GameConfig config;
    GameEntity* player = nullptr;
};

TEST_F(PlayerTemplateTest, TheViewDrivesTheAnimatorAndTheBodyOfTheTemplate) {
    player->ReplaceRelativeSpeed(0.6f);
    player->ReplaceItemsInHandsState(true);
    player->ReplaceVelocity(glm::vec3(0.0f, 0.0f, 3.0f));
    Run(10);
    EXPECT_FLOAT_EQ(animator().GetFloat("Move"), 0.6f);
    EXPECT_TRUE(animator().GetBool("CarryingItems"));
    EXPECT_EQ(animator().currentState(1), "Carry");
    EXPECT_EQ(Find<engine::Rigidbody>("Player").velocity(), glm::vec2(0.0f, 3.0f));
    EXPECT_GT(scene.Find("Player")->transform().position().z, 0.3f);
}

TEST_F(PlayerTemplateTest, ADanceLastsUntilThePlayerSetsOffEvenAfterAnEarlierWalk) {
    // A first walk raises the stop of idleness, which no dance spends.
    player->isStopIdleness(true);
    Run(5);
    ASSERT_FALSE(Dancing());
    player->isPlayIdleness(true);
    Run(90);
    EXPECT_TRUE(Dancing());
    // Setting off again ends it, though the stop of idleness is raised only once.
    player->ReplaceRelativeSpeed(0.5f);
    Run(30);
    EXPECT_EQ(animator().currentState(0), "Locomotion");
}

}  // namespace
