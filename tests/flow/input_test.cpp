// Touches become the touch data; releases become swipes; button presses become transitions.

#include "flow/input/input_systems.h"

#include "flow/input/ui_button.h"

#include "flow/app_states/state_transition_systems.h"
#include "flow/startup/startup_systems.h"
#include "generated/input_cleanup_systems.h"
#include "generated/state_cleanup_systems.h"
#include "support/game_fixture.h"

namespace {

using Kind = engine::PlatformEvent::Kind;
using engine::TouchPhase;

// Drives the input systems with platform events, one Step per frame, and reads the results from
// the touch data and app state entities. Cleanup is left to EndFrame, so a test can look at flags
// that last one frame before they go.
class InputTest : public GameFixture {
protected:
    InputTest() {
        // appState() dereferences the app state entity without a check, so it has to exist before
        // a test asks for it.
        contexts().state().isStaticAppState(true);
        systems->Add<Core::Input::InputGroupSystems>(contexts());
        systems->Add<InputCleanupSystems>(contexts());
        systems->Add<StateCleanupSystems>(contexts());
    }
    InputEntity& touch() { return *contexts().input().touchDataEntity(); }
    StateEntity& appState() { return *contexts().state().appStateEntity(); }

    void Step(std::vector<engine::PlatformEvent> events) {
        // Starts the new input frame before its events arrive, so what was pressed or released in
        // the last step isn't read again.
        input.BeginFrame();
        for (const auto& event : events) input.Handle(event);
        clock.Advance(1.0 / 60.0);
        systems->Execute();
    }
    void EndFrame() { systems->Cleanup(); }
    static engine::PlatformEvent Finger(Kind kind, int64_t id, float x, float y) {
        engine::PlatformEvent event;
        event.kind = kind;
        event.finger = id;
        event.position = {x, y};
        return event;
    }
    // Drags one finger from `from` to `to` and returns the swipe that was read, if any.
    std::optional<Core::Input::SwipeDirection> Swipe(glm::vec2 from, glm::vec2 to) {
        // A direction stays on the entity after its swipe, since no cleanup runs here; left in
        // place, a drag too short to count would return the previous answer.
        if (touch().hasTouchSwipeDirection()) touch().RemoveTouchSwipeDirection();
        // Press, move and release each get a frame of their own, so the systems see every phase.
        Step({Finger(Kind::FingerDown, 0, from.x, from.y)});
        Step({Finger(Kind::FingerMove, 0, to.x, to.y)});
        Step({Finger(Kind::FingerUp, 0, to.x, to.y)});
        if (!touch().hasTouchSwipeDirection()) return std::nullopt;
        return touch().touchSwipeDirection().value;
    }
};

TEST_F(InputTest, ASingleTouchIsStoredAsBeganMovedEnded) {
    EXPECT_EQ(touch().touchDownPosition().value, glm::vec2(0.0f));
    EXPECT_FALSE(touch().hasTouchPhase());
    Step({Finger(Kind::FingerDown, 0, 10, 20)});
    EXPECT_EQ(touch().touchPhase().value, TouchPhase::Began);
    EXPECT_EQ(touch().touchDownPosition().value, glm::vec2(10, 20));
    Step({});  // held still: stored as Moved
    EXPECT_EQ(touch().touchPhase().value, TouchPhase::Moved);
    Step({Finger(Kind::FingerUp, 0, 30, 40)});
    EXPECT_EQ(touch().touchPhase().value, TouchPhase::Ended);
    EXPECT_EQ(touch().touchUpPosition().value, glm::vec2(30, 40));
    EXPECT_EQ(touch().touchJoystickDirection().value, glm::vec2(0.0f));
}

TEST_F(InputTest, SwipeNamesTheDirectionBackToThePress) {
    using D = Core::Input::SwipeDirection;
    EXPECT_EQ(Swipe({200, 300}, {300, 350}), std::nullopt);  // 100 px is not enough
    // The drag goes 101 px to the right, one more than the limit, and the press lies to the left
    // of the release: Left.
    EXPECT_EQ(Swipe({200, 300}, {301, 350}), D::Left);
    EXPECT_EQ(Swipe({500, 500}, {350, 650}), D::Right);  // equal distances: horizontal
    // The larger distance decides: 200 px in y against 20 in x. The press has the larger y, hence
    // Up although the finger moved towards smaller y.
    EXPECT_EQ(Swipe({400, 800}, {420, 600}), D::Up);
    EXPECT_EQ(Swipe({400, 600}, {420, 800}), D::Down);
}

TEST_F(InputTest, TouchesThatEndUnseenEndWithoutASwipe) {
    // Cancelled by the platform.
    Step({Finger(Kind::FingerDown, 0, 100, 100)});
    // 500 px would be plenty for a swipe, so its absence below is due to the cancel and not to the
    // distance.
    Step({Finger(Kind::FingerMove, 0, 600, 100)});
    Step({Finger(Kind::FingerCancel, 0, 600, 100)});
    EXPECT_EQ(touch().touchPhase().value, TouchPhase::Ended);
    EXPECT_FALSE(touch().hasTouchSwipeDirection());
    // Two fingers lifted together.
    Step({Finger(Kind::FingerDown, 0, 100, 100)});
    Step({Finger(Kind::FingerDown, 1, 700, 700)});
    EXPECT_EQ(touch().touchPhase().value, TouchPhase::Began);  // two fingers: nothing written
    // Both fingers go in one step, so there is no frame with a single finger lifting. The checks
    // wait for the empty step after it, when no touch is left.
    Step({Finger(Kind::FingerUp, 0, 100, 900), Finger(Kind::FingerUp, 1, 700, 900)});
    Step({});
    EXPECT_EQ(touch().touchPhase().value, TouchPhase::Ended);
    EXPECT_FALSE(touch().hasTouchSwipeDirection());
    // Focus lost while a finger is down.
    Step({Finger(Kind::FingerDown, 0, 100, 100)});
    // The event carries no finger; losing focus has to end the touch without a release of its own.
    engine::PlatformEvent lost;
    lost.kind = Kind::FocusLost;
    Step({lost});
    Step({});
    EXPECT_EQ(touch().touchPhase().value, TouchPhase::Ended);
    EXPECT_FALSE(touch().hasTouchSwipeDirection());
}

TEST_F(InputTest, ButtonsBecomeTransitionsAndTheirEntitiesLastOneFrame) {
    // Doubled presses check that repeats in one frame merge into one request. The store press at
    // the end has no catalog to act on and must be harmless.
    contexts().input().CreateEntity().isButtonStartGame(true);
    contexts().input().CreateEntity().isButtonStartGame(true);
    contexts().input().CreateEntity().isButtonRestartGame(true);
    contexts().input().CreateEntity().isButtonRestartGame(true);
    contexts().input().CreateEntity().isButtonGetSimpleStoreRandomItemByMoney(true);
    Step({});
    EXPECT_TRUE(appState().transitionGame());
    EXPECT_TRUE(appState().transitionRestartLevel());
    EXPECT_EQ(contexts().level().count(), 1u);  // two restarts, one level request
    EndFrame();
    EXPECT_FALSE(appState().transitionGame());
    EXPECT_EQ(contexts().input().count(), 1u);  // only the touch data is left
}

}  // namespace

namespace {

// Keeps the systems of InputTest, so a press can be followed from the button through its entity to
// the transition.
class ButtonTest : public InputTest {
protected:
    Core::Ui::UiButton& Button(const char* name) {
        engine::SceneObject& object = scene.Create("Button");
        auto& button = object.AddBehaviour<Core::Ui::UiButton>();
        // A null name leaves componentName unset, which is a different case from an empty string.
        if (name) button.componentName = name;
        return button;
    }
    // The touch data entity is taken to exist; without it the unsigned count would wrap round to a
    // huge number.
    size_t Presses() { return contexts().input().count() - 1; }  // less the touch data
};

TEST_F(ButtonTest, APressMakesOneEntityOfItsButtonFlagOnTheChosenNotification) {
    Core::Ui::UiButton& start = Button("ButtonStartGame");
    start.OnPointerDown({});
    // By default a button reacts on release, so the press alone makes nothing.
    EXPECT_EQ(Presses(), 0u);
    start.OnPointerUp({});
    ASSERT_EQ(Presses(), 1u);
    // Changed on the same button: now the press makes an entity. The first one is still there, as
    // no cleanup has run, which gives 2.
    start.reactOn = Core::Ui::UiButton::ActionType::PointerDown;
    start.OnPointerDown({});
    EXPECT_EQ(Presses(), 2u);
    Step({});
    EXPECT_TRUE(appState().transitionGame());
    EndFrame();
    EXPECT_EQ(Presses(), 0u);
}

TEST_F(ButtonTest, AButtonThatNamesNoButtonLogsAndMakesNothing) {
    // Unset, empty, a real component that is no button, and an unknown name.
    for (const char* name : {static_cast<const char*>(nullptr), "", "TouchPhase", "NoSuchThing"}) {
        // Errors add up over the loop, so each name is held against the count just before it;
        // exactly one more is expected.
        const size_t errors = engine::ErrorCount();
        Button(name).OnPointerUp({});
        EXPECT_EQ(Presses(), 0u) << (name ? name : "null");
        EXPECT_EQ(engine::ErrorCount(), errors + 1) << (name ? name : "null");
    }
}

TEST_F(ButtonTest, IndexFollowsTheRegistryNames) {
    Core::Ui::UiButton& button = Button("ButtonCompleteGame");
    EXPECT_EQ(button.Index(), 1);
    // Index 0 stands for no choice: setting it clears the name, and an unset name reads back as 0.
    // The button names count from 1.
    button.Index(0);
    EXPECT_FALSE(button.componentName.has_value());
    EXPECT_EQ(button.Index(), 0);
    button.Index(3);
    EXPECT_EQ(button.componentName, "ButtonGetPremiumStoreRandomItemByAds");
}

TEST_F(ButtonTest, TheStoreButtonDoesNothingWithoutAStoreCatalog) {
    Button("ButtonGetSimpleStoreRandomItemByMoney").OnPointerUp({});
    Step({});
    EXPECT_EQ(contexts().game().count(), 0u);
    // Clears away the first press, so the request checked below can come only from the second one,
    // made once the catalog exists.
    EndFrame();
    contexts().game().isStaticStoreSimpleCatalog(true);
    Button("ButtonGetSimpleStoreRandomItemByMoney").OnPointerUp({});
    Step({});
    // The request is a flag on the catalog entity itself, not an entity of its own.
    EXPECT_TRUE(
        contexts().game().storeSimpleCatalogEntity()->requestStoreTryPurchaseRandomStoreItem());
}

}  // namespace
