// The generated family on real components: notifiers, flags, unique components, clean-ups,
// matchers and registries.

#include <gtest/gtest.h>

#include "ecs/collector.h"
#include "ecs/error.h"
#include "generated/contexts.h"
#include "generated/game_event_systems.h"
#include "generated/input_cleanup_systems.h"
#include "generated/listeners.h"
#include "generated/state_cleanup_systems.h"
#include "generated/state_event_systems.h"

namespace {

// Drives generated entity accessors, event systems, clean-up systems, indexes and lookup tables
// against real contexts. A test changes entities first and then calls Execute or Cleanup by hand,
// as a frame would, so a listener hears nothing until its system runs. The two listener structs
// record what they are told, and the fixture builds new contexts for each test, so entity counts
// start from zero. The last tests pin index numbers and names in the lookup tables, which shift
// when components are added or renamed.
struct MoneyListener final : IPlayerMoneyListener {
    std::vector<int> heard;
    // Optional hook, run after the value is recorded and while the notifier is still busy with its
    // listeners. It is empty by default, and calling an empty std::function throws, hence the
    // check in OnPlayerMoney.
    std::function<void(GameEntity&)> during;
    void OnPlayerMoney(GameEntity& entity, int value) override {
        heard.push_back(value);
        if (during) during(entity);
    }
};

struct GameListener final : IAnyGameListener {
    // Holds addresses, so a test can check which entity was announced and not merely that one was.
    std::vector<StateEntity*> heard;
    void OnAnyGame(StateEntity& entity) override { heard.push_back(&entity); }
};

class GeneratedCodeTest : public ::testing::Test {
protected:
    // Declared before the systems because their initialisers take it: members are built in this
    // order and destroyed in reverse, so the contexts outlive the systems that refer to them.
    Contexts contexts;
    GameEventSystems gameEvents{contexts};
    StateEventSystems stateEvents{contexts};
    StateCleanupSystems stateCleanups{contexts};
};

// Changes between two Execute calls collapse into one announcement, and the value is the one
// present when Execute runs: 1, 2, 3 is heard as 3 alone.
TEST_F(GeneratedCodeTest, NotifierAnnouncesAnEntityOncePerFrameWithItsLastValue) {
    GameEntity& entity = contexts.game().CreateEntity();
    MoneyListener listener;
    entity.AddPlayerMoney(1);
    entity.AddPlayerMoneyListener(&listener);  // registering announces nothing by itself
    entity.ReplacePlayerMoney(2);
    entity.ReplacePlayerMoney(3);
    gameEvents.Execute();
    EXPECT_EQ(listener.heard, (std::vector<int>{3}));
    entity.ReplacePlayerMoney(3);  // an equal value is announced too
    gameEvents.Execute();
    EXPECT_EQ(listener.heard.size(), 2u);
    gameEvents.Execute();  // nothing changed
    EXPECT_EQ(listener.heard.size(), 2u);
    entity.RemovePlayerMoney();  // removals are never announced
    // The component is added with 4 but gone again before Execute, so there is no value left to
    // announce and the count stays at 2.
    entity.AddPlayerMoney(4);
    entity.RemovePlayerMoney();
    gameEvents.Execute();
    EXPECT_EQ(listener.heard.size(), 2u);
}

// One notification works with the listeners registered when it began, so a handler may edit the
// list it is being called from.
TEST_F(GeneratedCodeTest, ListenersChangedDuringACallDoNotChangeWhoIsCalled) {
    GameEntity& entity = contexts.game().CreateEntity();
    MoneyListener first, second, late;
    // Removes the listener being called and appends another in the middle of the call. Walking the
    // live list here could skip second or reach late.
    first.during = [&](GameEntity& e) {
        e.RemovePlayerMoneyListener(&first);
        e.AddPlayerMoneyListener(&late);
    };
    entity.AddPlayerMoneyListener(&first);
    entity.AddPlayerMoneyListener(&second);
    entity.AddPlayerMoneyListener(&second);  // twice: called twice
    entity.AddPlayerMoney(5);
    gameEvents.Execute();
    // The list was first, second, second when the change was announced, which gives one call, two
    // calls and none for late.
    EXPECT_EQ(first.heard.size(), 1u);
    EXPECT_EQ(second.heard.size(), 2u);
    EXPECT_TRUE(late.heard.empty());
    // The hook left second twice and late once in the list, so one removal for each registration
    // empties it.
    entity.RemovePlayerMoneyListener(&second);
    entity.RemovePlayerMoneyListener(&second);
    entity.RemovePlayerMoneyListener(&late);
    EXPECT_FALSE(entity.hasPlayerMoneyListener());  // the last one out removes the list
}

// The flag changes on one entity while the listeners sit on two others. Both are handed the entity
// that changed, not the one that holds them.
TEST_F(GeneratedCodeTest, AnyEventReachesEveryListenerEntityAndTheCleanupEndsTheFlag) {
    // Has to come first: setting the flag on the context creates the entity that carries it, and
    // the next line dereferences the pointer to that entity.
    contexts.state().isStaticAppState(true);
    StateEntity& appState = *contexts.state().appStateEntity();
    GameListener a, b;
    contexts.state().CreateEntity().AddAnyGameListener(&a);
    contexts.state().CreateEntity().AddAnyGameListener(&b);
    appState.transitionGame(true);
    appState.transitionGame(true);  // already set: no new change
    // Notifiers run before the clean-up. In the other order transitionGame would be cleared before
    // it could be announced, the case tried at the end of this test.
    stateEvents.Execute();
    stateCleanups.Cleanup();
    EXPECT_EQ(a.heard, (std::vector<StateEntity*>{&appState}));
    EXPECT_EQ(b.heard.size(), 1u);
    EXPECT_FALSE(appState.transitionGame());
    EXPECT_TRUE(appState.isStaticAppState());
    // Set and cleared before the notifiers run: not announced.
    appState.transitionGame(true);
    appState.transitionGame(false);
    stateEvents.Execute();
    EXPECT_EQ(a.heard.size(), 1u);
}

// A unique component comes with an entity of its own: Replace creates it when absent, Set refuses
// when one exists, and Remove destroys the entity with whatever else it carries.
TEST_F(GeneratedCodeTest, UniqueComponentsAreSetOnceAndRemovedWithTheirEntity) {
    UiContext& ui = contexts.ui();
    ui.ReplaceUiRootSchema({});  // replace without one creates it
    ASSERT_TRUE(ui.hasUiRootSchema());
    // Written out instead of using EXPECT_THROW because the full message text is compared. FAIL
    // covers the path where nothing is thrown.
    try {
        ui.SetUiRootSchema({});
        FAIL() << "a second SetUiRootSchema must throw";
    } catch (const ecs::EcsError& error) {
        EXPECT_STREQ(error.what(),
                     "Could not set UiRootSchema!\nUi already has an entity with "
                     "Core.Common.UiRootSchemaComponent!\nYou should check if the context "
                     "already has a uiRootSchemaEntity before setting it or use "
                     "context.ReplaceUiRootSchema().");
    }
    // The refused Set left no second entity behind.
    EXPECT_EQ(ui.count(), 1u);
    // A second component on the same entity tells the two possible removals apart: taking off only
    // the schema would leave the count at 1, destroying the entity brings it to 0.
    ui.uiRootSchemaEntity()->AddHashCode(5);
    ui.RemoveUiRootSchema();
    EXPECT_EQ(ui.count(), 0u);

    GameContext& game = contexts.game();
    // Setting a flag to the state it already has changes nothing: true twice makes one entity, and
    // false twice destroys it once without an error.
    game.isStaticCurrentPlayerData(true);
    game.isStaticCurrentPlayerData(true);
    EXPECT_EQ(game.count(), 1u);
    game.isStaticCurrentPlayerData(false);
    game.isStaticCurrentPlayerData(false);
    EXPECT_EQ(game.count(), 0u);
}

// The clean-up depends on the component: ButtonStartGame takes its whole entity with it, while
// transitionLoading is only taken off.
TEST_F(GeneratedCodeTest, DestroyCleanupDestroysRemoveCleanupKeepsTheEntity) {
    InputCleanupSystems inputCleanups(contexts);
    InputEntity& press = contexts.input().CreateEntity();
    press.isButtonStartGame(true);
    StateEntity& state = contexts.state().CreateEntity();
    state.transitionLoading(true);
    state.isStaticAppState(true);
    inputCleanups.Cleanup();
    stateCleanups.Cleanup();
    EXPECT_FALSE(press.isEnabled());
    EXPECT_TRUE(state.isEnabled());
    EXPECT_FALSE(state.transitionLoading());
}

// Each context has its own index, so code 7 can be used in game and in ui at once. Within one
// context a code belongs to a single entity.
TEST_F(GeneratedCodeTest, HashCodeIndexFollowsItsComponentInEachContext) {
    GameEntity& entity = contexts.game().CreateEntity();
    entity.AddHashCode(7);
    UiEntity& uiEntity = contexts.ui().CreateEntity();
    uiEntity.AddHashCode(7);
    EXPECT_EQ(GetEntityWithHashCode(contexts.game(), 7), &entity);
    EXPECT_EQ(GetEntityWithHashCode(contexts.ui(), 7), &uiEntity);
    // Replacing moves the index entry: 7 finds nothing afterwards and 8 finds the same entity.
    entity.ReplaceHashCode(8);
    EXPECT_EQ(GetEntityWithHashCode(contexts.game(), 7), nullptr);
    EXPECT_EQ(GetEntityWithHashCode(contexts.game(), 8), &entity);
    // Code 8 already belongs to entity, and a lookup can return just one entity, so the second use
    // throws.
    EXPECT_THROW(contexts.game().CreateEntity().AddHashCode(8), ecs::EcsError);
    // Destroying the entity also ends its index entry. That 8 then finds nothing shows the entity
    // refused above did not slip into the index.
    entity.Destroy();
    EXPECT_EQ(GetEntityWithHashCode(contexts.game(), 8), nullptr);
}

// Where no index reads the value a replacement ends, the new value goes into the present
// instance; the groups still hear of it, and arguments read from that instance keep their values.
TEST_F(GeneratedCodeTest, AReplacementInPlaceIsHeardAndReadsItsArgumentsFirst) {
    AudioEntity& fade = contexts.audio().CreateEntity();
    fade.AddFadeVolume(0.1f, 0.8f);
    // The address is kept to tell a rewrite of the same object from a swap for a new one.
    const ecs::IComponent* instance = &fade.fadeVolume();
    // Built after the component was added, so the single entity it collects can only come from the
    // replacement, which groups report as an addition.
    ecs::Collector replaced(contexts.audio(), {AudioMatcher::FadeVolume().Added()});
    // Both arguments are read from the component that is about to be overwritten, so both must be
    // read before either field is written.
    fade.ReplaceFadeVolume(fade.fadeVolume().value, fade.fadeVolume().step);
    EXPECT_EQ(&fade.fadeVolume(), instance);
    EXPECT_FLOAT_EQ(fade.fadeVolume().step, 0.8f);
    EXPECT_FLOAT_EQ(fade.fadeVolume().value, 0.1f);
    EXPECT_EQ(replaced.count(), 1u);
}

TEST_F(GeneratedCodeTest, MatchersAreCachedAndContextsComeInTheirOrder) {
    // Comparing addresses shows that both calls return one shared object, not two equal ones.
    EXPECT_EQ(&GameMatcher::PlayerMoney(), &GameMatcher::PlayerMoney());
    const auto all = contexts.allContexts();
    // ASSERT rather than EXPECT, since the indices below go up to 7 and would run past a shorter
    // list.
    ASSERT_EQ(all.size(), 8u);
    EXPECT_EQ(all[0]->info().name, "Advertisement");
    EXPECT_EQ(all[3]->info().name, "Game");
    EXPECT_EQ(all[7]->info().name, "Ui");
}

// The registries of the contexts whose components are all declared: their order comes from the
// sorting rule alone.
TEST_F(GeneratedCodeTest, StateInputAndLevelRegistriesFollowTheSortingRule) {
    // Indices start at zero, so 19 components end at 18 here and the 18 input components end at
    // 17.
    EXPECT_EQ(StateComponentsLookup::TotalComponents, 19);
    EXPECT_EQ(StateComponentsLookup::AnyCompleteLevelAndGetRewardListener, 0);
    EXPECT_EQ(StateComponentsLookup::AnyVictoryListener, 8);
    EXPECT_EQ(StateComponentsLookup::AppState, 9);
    EXPECT_EQ(StateComponentsLookup::Victory, 18);
    EXPECT_EQ(InputComponentsLookup::TotalComponents, 18);
    EXPECT_EQ(InputComponentsLookup::ButtonCompleteGame, 0);
    EXPECT_EQ(InputComponentsLookup::TouchData, 10);
    EXPECT_EQ(InputComponentsLookup::TouchUpPosition, 16);
    EXPECT_EQ(InputComponentsLookup::TouchSwipeDirectionListener, 17);
    EXPECT_EQ(LevelComponentsLookup::LoadNextGameLevel, 1);
    // A component's index is also its position in componentTypes(), so the type name found there
    // has to be the matching one.
    EXPECT_STREQ(GameComponentsLookup::componentTypes()[GameComponentsLookup::PlayerMoney].fullName,
                 "Core.PlayerData.PlayerMoneyComponent");
}

// The Game and Ui registries: their sizes, both ends, and entries where namespaces, suffixes and
// case decide the order.
TEST_F(GeneratedCodeTest, GameAndUiRegistriesHaveTheirSizesAndOrder) {
    // The size is checked on the constant and on the name table, because an index is only usable
    // while the two agree.
    EXPECT_EQ(GameComponentsLookup::TotalComponents, 512);
    EXPECT_EQ(GameComponentsLookup::componentNames().size(), 512u);
    EXPECT_EQ(GameComponentsLookup::componentNames().front(), "AccelerationListener");
    EXPECT_EQ(GameComponentsLookup::componentNames().back(), "XAxisRotationListener");
    EXPECT_EQ(GameComponentsLookup::ColliderListener, 26);
    EXPECT_EQ(GameComponentsLookup::HashCode, 40);
    EXPECT_EQ(GameComponentsLookup::AbortRequestItem, 92);
    // These names part at s against S. Ignoring case, the next letters C and p put ParametersCount
    // first; plain byte order would put the capital S first.
    EXPECT_EQ(GameComponentsLookup::AssistantParametersCount, 109);
    EXPECT_EQ(GameComponentsLookup::AssistantParameterSpeed, 110);
    EXPECT_EQ(GameComponentsLookup::GamePadInputListener, 430);
    EXPECT_STREQ(
        GameComponentsLookup::componentTypes()[GameComponentsLookup::TutorialStep].fullName,
        "Game.Tutorial.TutorialStepComponent");
    EXPECT_EQ(UiComponentsLookup::TotalComponents, 55);
    EXPECT_EQ(UiComponentsLookup::componentNames().size(), 55u);
    EXPECT_EQ(UiComponentsLookup::componentNames().front(), "AnyUIAssistantWindowCloseListener");
    EXPECT_EQ(UiComponentsLookup::componentNames().back(), "UIShowMoneyTimeListener");
    EXPECT_EQ(UiComponentsLookup::UiRootSchema, 9);
    // The longer name comes first because the type names carry a Component suffix when they are
    // sorted: WindowClose comes before WindowComponent, as l comes before o.
    EXPECT_EQ(UiComponentsLookup::UIAssistantWindowClose, 13);
    EXPECT_EQ(UiComponentsLookup::UIAssistantWindow, 14);
}

}  // namespace
