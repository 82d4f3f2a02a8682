// The player's creation from the scene's view, and the view that shows the entity: its body
// is moved in every physics step, its animations follow the entity, and its pay effect plays
// while the player pays.

#include "engine/assets/asset_error.h"
#include "engine/bindings/rigidbody.h"
#include "generated/game_cleanup_systems.h"
#include "generated/game_event_systems.h"
#include "player/character/character_animations.h"
#include "player/character/player_character_initialize_system.h"
#include "player/character/player_view.h"
#include "player_scene.h"

namespace {

using playertest::RecordingAnimator;
using playertest::RecordingEffect;

// Only the creation, event and cleanup systems run here. The tests take the place of the movement
// and payment systems: they write to the entity and then look at what the view did to the
// animator, the body and the effect.
class PlayerCharacterTest : public playertest::PlayerSceneFixture {
protected:
    // The setting names the effect object for the view; an empty string leaves the field out,
    // which the last test uses.
    void Build(const std::string& view = R"(, "moneySpendEffect": "Player/Effect")") {
        LoadScene(playertest::PlayerObject(view));
        systems->Add<Game::PlayerCharacterInitializeSystem>(game(), config);
        // The event systems carry changes of the entity to the view, so a component written by a
        // test shows up there only after Frame().
        systems->Add<GameEventSystems>(contexts());
        systems->Add<GameCleanupSystems>(contexts());
        systems->Initialize();
        player = &First(GameMatcher::Player());
    }
    RecordingAnimator& animator() { return Find<RecordingAnimator>("Player/Body"); }
    engine::Rigidbody& body() { return Find<engine::Rigidbody>("Player"); }
    RecordingEffect& effect() { return Find<RecordingEffect>("Player/Effect"); }
    Game::PlayerView& view() { return Find<Game::PlayerView>("Player"); }

    // No file is read into this config, so the starting values expected below are its built-in
    // ones.
    GameConfig config;
    GameEntity* player = nullptr;
};

TEST_F(PlayerCharacterTest, WithoutAPlayerViewCreationStopsWithItsMessage) {
    LoadScene(R"({"name": "Empty"})");
    // The system is run by hand, because the fixture's Build needs a player in the scene to
    // finish.
    Game::PlayerCharacterInitializeSystem create(game(), config);
    try {
        create.Initialize();
        FAIL() << "a scene without a player was accepted";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Player was not found at current scene!");
    }
    EXPECT_EQ(game().count(), 1u);  // the entity made first stays, empty
    EXPECT_EQ(game().GetGroup(GameMatcher::Player()).count(), 0u);
}

TEST_F(PlayerCharacterTest, ASceneWhosePlayerLacksARequiredPartStopsNamingObjectAndField) {
    // The required field is null, so loading the scene already fails, before any system could use
    // the view.
    folder.Write("broken.json", R"({"type": "Scene", "objects": [
        {"name": "Player", "behaviours": [{"type": "PlayerView", "personalUI": null}]}]})");
    try {
        scene.Load(sceneAssets, "broken.json");
        FAIL() << "a player without its parts was accepted";
    } catch (const engine::AssetError& error) {
        // The message is searched for its key part only: the object in brackets, then the
        // behaviour and the field.
        EXPECT_NE(std::string(error.what()).find("(Player) PlayerView.personalUI"),
                  std::string::npos)
            << error.what();
    }
}

TEST_F(PlayerCharacterTest, ANewPlayerHasItsStartingValuesFromTheConfigAsItWasBuilt) {
    // Time is moved on before the player is built, so a stop time of 3 can only come from the
    // clock and not from a zero default.
    clock.Advance(3.0);
    Build();
    const glm::vec3 hands = scene.Find("Player/Body/Hands")->transform().position();
    EXPECT_TRUE(player->isPlayer());
    // Room -1 means the player hasn't entered a room yet.
    EXPECT_EQ(player->roomIndex().value, -1);
    EXPECT_EQ(player->position().value, glm::vec3(1.0f, 0.0f, 2.0f));
    EXPECT_EQ(player->moveSpeed().value, 5.0f);
    EXPECT_EQ(player->turnSpeed().value, 25.0f);
    EXPECT_EQ(player->stop().time, 3.0f);
    EXPECT_EQ(player->playerMoneyMagnet().value, 2.0f);
    EXPECT_EQ(player->itemsStackTransform().value.get()->transform().position(), hands);
    EXPECT_EQ(player->itemsStackPosition().value, glm::vec3(0.0f));
    EXPECT_EQ(player->itemsStackCount().value, 0);
    EXPECT_EQ(player->itemsStackMax().value, 10);
    EXPECT_FALSE(player->itemsInHandsState().value);
    EXPECT_EQ(player->giveItemRadius().value, 2.0f);
    EXPECT_EQ(player->playerPickUpMoney().value, 0);
    EXPECT_EQ(player->playerShowPickUpMoneyLabelTime().value, 2.0f);
    EXPECT_EQ(player->playerDropItemDelay().value, 0.25f);
    EXPECT_EQ(player->gameObjectName().value, "Player");
    // These components are absent, not zero. Code that reads the velocity of a new player has to
    // check for it first.
    EXPECT_FALSE(player->hasVelocity());
    EXPECT_FALSE(player->hasRelativeSpeed());
    EXPECT_FALSE(player->isStopped());

    // The first frame tells the view the starting values: the hands are empty.
    Frame();
    // The recorded map is read with at(), which throws if the key was never set. So this proves
    // that the view was told of the empty hands, not just that nothing says otherwise.
    EXPECT_FALSE(animator().bools.at(Game::AnimatorHash("CarryingItems")));
    EXPECT_EQ(scene.Find("Player")->transform().position(), glm::vec3(1.0f, 0.0f, 2.0f));
}

TEST_F(PlayerCharacterTest, EveryPhysicsStepSetsTheLastVelocityWhateverThePhysicsDid) {
    Build();
    Frame();
    Physics();
    EXPECT_EQ(body().velocity(), glm::vec2(0.0f));  // held still until the first move
    // The body moves in the ground plane: world x and z become its x and y, so (3, 0, 4) is
    // expected as (3, 4).
    player->ReplaceVelocity(glm::vec3(3.0f, 0.0f, 4.0f));
    Frame();
    for (int step = 0; step < 3; ++step) {
        // The body's velocity is spoilt before each step, without a new value on the entity or a
        // frame in between. The view must therefore keep the last velocity and set it again in
        // every step.
        body().velocity(glm::vec2(-1.0f, 0.5f));  // a wall's push
        Physics();
        EXPECT_EQ(body().velocity(), glm::vec2(3.0f, 4.0f));
    }
    EXPECT_GT(scene.Find("Player")->transform().position().x, 1.0f);  // the object follows
    // A new position moves the object, and its body with it.
    player->ReplacePosition(glm::vec3(7.0f, 0.0f, -2.0f));
    Frame();
    // The step after the frame shows that the body was moved too; if only the object had been,
    // physics would pull it back to the old place. The last velocity still acts during this step,
    // hence the tolerance of 0.1.
    Physics();
    EXPECT_NEAR(scene.Find("Player")->transform().position().x, 7.0f, 0.1f);
    EXPECT_NEAR(scene.Find("Player")->transform().position().z, -2.0f, 0.1f);
}

TEST_F(PlayerCharacterTest, TheAnimatorFollowsSpeedHandsAndIdleness) {
    Build();
    player->ReplaceRelativeSpeed(0.5f);
    player->ReplaceItemsInHandsState(true);
    Frame();
    EXPECT_EQ(animator().floats.at(Game::AnimatorHash("Move")), 0.5f);
    EXPECT_TRUE(animator().bools.at(Game::AnimatorHash("CarryingItems")));
    player->ReplaceItemsInHandsState(false);
    player->isStopIdleness(true);
    Frame();
    EXPECT_FALSE(animator().bools.at(Game::AnimatorHash("CarryingItems")));
    // The whole list is compared, so the trigger must have fired exactly once over both frames.
    EXPECT_EQ(animator().triggers, std::vector<int32_t>{Game::AnimatorHash("stopIdleness")});

    // Each dance is one of the two, drawn with equal chance.
    const int32_t chicken = Game::AnimatorHash("Chicken Dance");
    const int32_t hipHop = Game::AnimatorHash("Wave Hip Hop Dance");
    for (int dance = 0; dance < 40; ++dance) {
        player->isPlayIdleness(true);
        Frame();
        // The flag is lowered again so that raising it in the next round counts as a new change
        // and starts another dance.
        player->isPlayIdleness(false);
    }
    ASSERT_EQ(animator().played.size(), 40u);
    const auto chickens = std::count(animator().played.begin(), animator().played.end(), chicken);
    const auto hipHops = std::count(animator().played.begin(), animator().played.end(), hipHop);
    EXPECT_EQ(chickens + hipHops, 40);
    // With 40 even draws each dance is expected 20 times with a standard deviation of about 3.2.
    // Nine or more lies over three deviations below that, so a fair draw very rarely fails here.
    EXPECT_GT(chickens, 8);
    EXPECT_GT(hipHops, 8);
}

TEST_F(PlayerCharacterTest, ThePayEffectPlaysWhilePayingAndEndsStoppedWhenBothComeAtOnce) {
    Build();
    player->isPlayerStartPay(true);
    Frame();
    EXPECT_TRUE(effect().playing);
    EXPECT_FALSE(player->isPlayerStartPay());  // one frame only
    player->isPlayerFinishPay(true);
    Frame();
    EXPECT_FALSE(effect().playing);

    // A purchase that starts and completes in the same frame.
    player->isPlayerStartPay(true);
    // Both flags reach the view in one frame, so the start has to be handled before the finish.
    // The other way round the effect would go on playing after the purchase.
    player->isPlayerFinishPay(true);
    Frame();
    EXPECT_FALSE(effect().playing);
}

TEST_F(PlayerCharacterTest, WithoutAPayEffectPayingChangesNothing) {
    // The effect object is still in the scene and only the view's link to it is gone, so its
    // counter can show that nothing played it.
    Build("");
    player->isPlayerStartPay(true);
    Frame();
    player->isPlayerFinishPay(true);
    // Both the start and the finish have to cope with the missing effect; the start has already
    // run in the frame above.
    EXPECT_NO_THROW(Frame());
    EXPECT_EQ(effect().plays, 0);
}

}  // namespace
