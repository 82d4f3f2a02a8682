// The on-screen joystick: its settings, the arithmetic of a deflection, and touches that show,
// steer and hide it while it is switched on.

#include <glm/geometric.hpp>

#include "engine/ui/rect_transform.h"
#include "flow/input/input_systems.h"
#include "generated/game_cleanup_systems.h"
#include "generated/game_event_systems.h"
#include "generated/input_cleanup_systems.h"
#include "generated/state_cleanup_systems.h"
#include "generated/ui_cleanup_systems.h"
#include "player/game_pad/game_pad_systems.h"
#include "player/game_pad/game_pad_tools.h"
#include "player/game_pad/game_pad_view.h"
#include "player_scene.h"

namespace {

using GamePadInput::AxisOptions;
using GamePadInput::GamePadTools;
using Kind = engine::PlatformEvent::Kind;

// SnapFloat handles one axis at a time but needs the whole vector, since the angle decides whether
// that axis counts. What remains is -1, 0 or 1, whatever the length of the deflection.
TEST(GamePadToolsTest, SnappingKeepsTheSignOrDropsAnAxisThatPointsTooFarOff) {
    struct Case {
        glm::vec2 input;
        AxisOptions options;
        glm::vec2 direction;  // both axes snapped
    };
    const Case cases[] = {
        {{0.3f, 0.9f}, AxisOptions::Both, {0.0f, 1.0f}},     // 18.4 degrees from up
        {{0.7f, 0.7f}, AxisOptions::Both, {1.0f, 1.0f}},     // a diagonal
        {{-0.9f, -0.3f}, AxisOptions::Both, {-1.0f, 0.0f}},  // 18.4 degrees from left
        {{0.0f, -0.4f}, AxisOptions::Both, {0.0f, -1.0f}},
        {{0.0f, 0.0f}, AxisOptions::Both, {0.0f, 0.0f}},
        {{0.2f, 0.0f}, AxisOptions::Horizontal, {1.0f, 0.0f}},  // off Both: the sign alone
    };
    for (const Case& c : cases) {
        // Each axis gets its own call with the same vector. For (0.3, 0.9) the horizontal call
        // gives 0, being too close to straight up, and the vertical call gives 1.
        const glm::vec2 snapped(
            GamePadTools::SnapFloat(c.input.x, c.input, c.options, AxisOptions::Horizontal),
            GamePadTools::SnapFloat(c.input.y, c.input, c.options, AxisOptions::Vertical));
        EXPECT_EQ(snapped, c.direction) << c.input.x << ", " << c.input.y;
    }
    // Exactly 22.5 degrees from up keeps the horizontal sign.
    const float angle = glm::radians(22.5f);
    // Rounding could put the computed angle just below 22.5 degrees, where the sign is dropped.
    // The small addition to x keeps it on the near side of the limit.
    const glm::vec2 edge(std::sin(angle) + 1e-6f, std::cos(angle));
    EXPECT_EQ(GamePadTools::SnapFloat(edge.x, edge, AxisOptions::Both, AxisOptions::Horizontal),
              1.0f);
    // Any other snap axis passes the value through.
    EXPECT_EQ(GamePadTools::SnapFloat(0.4f, {0.4f, 0.1f}, AxisOptions::Both, AxisOptions::Both),
              0.4f);
}

// HandleInput changes its last argument in place: up to the dead zone it becomes zero, above a
// length of 1 it becomes the direction, and in between it stays as it is. It isn't rescaled after
// the dead zone: 0.5 with a zone of 0.2 remains 0.5.
TEST(GamePadToolsTest, TheDeadZoneIncludesItsBoundaryAndLongDeflectionsAreClamped) {
    struct Case {
        glm::vec2 input;
        float deadZone;
        glm::vec2 result;
    };
    const Case cases[] = {
        {{0.2f, 0.0f}, 0.2f, {0.0f, 0.0f}},  // exactly the dead zone
        {{0.0f, 0.5f}, 0.2f, {0.0f, 0.5f}}, {{0.6f, 0.8f}, 0.0f, {0.6f, 0.8f}},  // exactly 1 long
        {{1.5f, 0.0f}, 0.0f, {1.0f, 0.0f}}, {{0.0f, 0.0f}, 0.0f, {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        glm::vec2 input = c.input;
        const float length = glm::length(input);
        // A zero vector has no direction, and dividing it by its length would give NaN, so it is
        // passed as it is.
        GamePadTools::HandleInput(length, length > 0.0f ? input / length : input, c.deadZone,
                                  input);
        EXPECT_NEAR(input.x, c.result.x, 1e-6f);
        EXPECT_NEAR(input.y, c.result.y, 1e-6f);
    }
    glm::vec2 input(0.3f, 0.4f);
    // FormatInput clears the axis the joystick doesn't use and leaves the other one unchanged.
    GamePadTools::FormatInput(AxisOptions::Horizontal, input);
    EXPECT_EQ(input, glm::vec2(0.3f, 0.0f));
    input = {0.3f, 0.4f};
    GamePadTools::FormatInput(AxisOptions::Vertical, input);
    EXPECT_EQ(input, glm::vec2(0.0f, 0.4f));
}

// Build comes first, because the joystick entity exists only after it. SwitchOn follows where
// touches are to count, and then Down, Move and Up each send one event in a step of their own.
class GamePadTest : public playertest::PlayerSceneFixture {
protected:
    // Builds the joystick of these settings and runs its initialise step.
    void Build(const std::string& settings = "") {
        LoadScene(playertest::JoystickObjects(settings));
        // SwitchOn reaches the app state through its single entity, so that entity has to be there
        // before the first transition.
        contexts().state().isStaticAppState(true);
        // The input systems go in ahead of the joystick's, which take their touches from the input
        // context.
        systems->Add<Core::Input::InputGroupSystems>(contexts());
        systems->Add<GamePadInput::GamePadSystems>(game(), contexts().input(), contexts().state(),
                                                   contexts().ui());
        systems->Add<GameEventSystems>(contexts());
        systems->Add<GameCleanupSystems>(contexts());
        systems->Add<StateCleanupSystems>(contexts());
        systems->Add<InputCleanupSystems>(contexts());
        systems->Add<UiCleanupSystems>(contexts());
        systems->Initialize();
    }
    GameEntity& pad() { return *game().gamePadEntity(); }
    engine::SceneObject& background() { return *scene.Find("Screens/Joystick/Background"); }
    engine::SceneObject& handle() { return *scene.Find("Screens/Joystick/Background/Handle"); }
    // The background's centre on screen, from the last layout.
    glm::vec2 backgroundCentre() {
        // The midpoint of the corners is in screen pixels, so it compares directly with a finger's
        // position, while anchored positions are in canvas units.
        const engine::PixelRect rect = background().rect()->pixelRect();
        return (rect.min + rect.max) * 0.5f;
    }
    void SwitchOn() {
        // Entering the main menu is what switches the joystick on; the step lets its systems see
        // the transition.
        contexts().state().appStateEntity()->transitionMainMenu(true);
        Step();
    }
    void Down(glm::vec2 at) { Step({Finger(Kind::FingerDown, at)}); }
    void Move(glm::vec2 at) { Step({Finger(Kind::FingerMove, at)}); }
    void Up(glm::vec2 at) { Step({Finger(Kind::FingerUp, at)}); }

    // The background is 300 units wide: 150 pixels, so a radius is 75 pixels.
    static constexpr float kRadiusPixels = 75.0f;
};

TEST_F(GamePadTest, AViewWithDefaultSettingsGivesTheEntityItsSettingsAndStartingValues) {
    Build();
    EXPECT_EQ(pad().gamePadHandleRange().value, 1.0f);
    EXPECT_EQ(pad().gamePadDeadZone().value, 0.0f);
    EXPECT_EQ(pad().gamePadMoveThreshold().value, 1.0f);
    EXPECT_EQ(pad().gamePadAxisOptions().value, AxisOptions::Both);
    EXPECT_FALSE(pad().gamePadSnapX().value);
    EXPECT_FALSE(pad().gamePadSnapY().value);
    EXPECT_TRUE(pad().isGamePadFloatingType());
    EXPECT_FALSE(pad().isGamePadDynamicType());
    // The handle position of (1, 1) and the axes of 0.5 are starting values, not the result of any
    // input. The first step replaces the axes, but the handle keeps its place until a finger
    // lands.
    EXPECT_EQ(pad().gamePadHandleAnchoredPosition().value, glm::vec2(1.0f, 1.0f));
    EXPECT_EQ(pad().gamePadHorizontalAxis().value, 0.5f);
    EXPECT_EQ(pad().gamePadVerticalAxis().value, 0.5f);
    EXPECT_EQ(pad().gamePadInput().value, glm::vec2(0.0f));
    EXPECT_EQ(pad().gamePadDirection().value, glm::vec2(0.0f));
    // There is no background position until a finger has landed, so code that reads it has to
    // check for it first.
    EXPECT_FALSE(pad().hasGamePadBackgroundAnchoredPosition());
    EXPECT_FALSE(pad().isGamePadActive());

    Step();  // the first frame hides both and refreshes the axes from the zero input
    EXPECT_FALSE(background().activeSelf());
    EXPECT_FALSE(handle().activeSelf());
    EXPECT_EQ(handle().rect()->anchoredPosition(), glm::vec2(1.0f, 1.0f));
    EXPECT_EQ(pad().gamePadHorizontalAxis().value, 0.0f);
    EXPECT_EQ(pad().gamePadVerticalAxis().value, 0.0f);
}

TEST_F(GamePadTest, AuthoredValuesReachTheEntityUnchangedAndTheTypeIsExactlyOne) {
    Build(R"(, "isDynamic": true, "moveThreshold": -0.3, "axisOptions": "Vertical",
              "snapY": true, "handleRange": 0.8)");
    EXPECT_TRUE(pad().isGamePadDynamicType());
    // The settings hold a single isDynamic switch, and the entity carries one of two flags for it,
    // so both are checked.
    EXPECT_FALSE(pad().isGamePadFloatingType());
    // The authored value keeps its minus sign; only the setter used below takes the absolute
    // value.
    EXPECT_FLOAT_EQ(pad().gamePadMoveThreshold().value, -0.3f);
    EXPECT_EQ(pad().gamePadAxisOptions().value, AxisOptions::Vertical);
    EXPECT_TRUE(pad().gamePadSnapY().value);
    EXPECT_FLOAT_EQ(pad().gamePadHandleRange().value, 0.8f);
    // A threshold set from code is never negative.
    auto& view = Find<GamePadInput::GamePadInput>("Screens/Joystick");
    view.MoveThreshold(-0.3f);
    EXPECT_FLOAT_EQ(view.MoveThreshold(), 0.3f);
    // A second joystick system finds the entity there and makes no other.
    systems->Add<GamePadInput::GamePadSystems>(game(), contexts().input(), contexts().state(),
                                               contexts().ui());
    EXPECT_EQ(game().GetGroup(GameMatcher::GamePad()).count(), 1u);
}

TEST_F(GamePadTest, AJoystickItCannotPlaceStopsStartUpNamingIt) {
    const std::string objects = playertest::JoystickObjects("");
    // Everything in front of the Screens object is cut away, and the camera goes with it. If that
    // text were ever reworded, find would return npos and substr would throw std::out_of_range.
    LoadScene(objects.substr(objects.find(R"({"name": "Screens")")));
    try {
        // The constructor itself does the check, so neither Initialize nor a frame is needed to
        // see it fail.
        GamePadInput::GamePadSystems pads(game(), contexts().input(), contexts().state(),
                                          contexts().ui());
        FAIL() << "a joystick without a UICamera was accepted";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Screens/Joystick: GamePadInput needs a UICamera in the scene");
    }
    // The failure must not leave a half-built joystick entity behind.
    EXPECT_FALSE(game().isStaticGamePad());
}

TEST_F(GamePadTest, AFingerShowsTheJoystickUnderItSteersItAndLiftingHidesIt) {
    Build();
    SwitchOn();
    // A joystick that is off ignores touches, so without this check every later failure would
    // point to the wrong cause.
    ASSERT_TRUE(pad().isGamePadActive());
    const glm::vec2 finger(200.0f, 300.0f);
    Down(finger);
    // The canvas has two units to a pixel, so (200, 300) on screen becomes (400, 600).
    EXPECT_EQ(pad().gamePadBackgroundAnchoredPosition().value, glm::vec2(400.0f, 600.0f));
    EXPECT_TRUE(background().activeSelf());
    EXPECT_TRUE(handle().activeSelf());
    // The landing finger centres the handle, which stood at its starting value of (1, 1) until
    // now.
    EXPECT_EQ(handle().rect()->anchoredPosition(), glm::vec2(0.0f));
    EXPECT_EQ(backgroundCentre(), finger);

    // Half a radius up and to the right, then one and a half radii right: clamped to 1.
    Move(finger + glm::vec2(0.3f, 0.4f) * kRadiusPixels);
    // The offset is 22.5 and 30 pixels; divided by the radius of 75 it gives 0.3 and 0.4. With
    // snapping off the direction is the same vector.
    EXPECT_NEAR(pad().gamePadInput().value.x, 0.3f, 1e-5f);
    EXPECT_NEAR(pad().gamePadInput().value.y, 0.4f, 1e-5f);
    EXPECT_EQ(pad().gamePadDirection().value, pad().gamePadInput().value);
    Move(finger + glm::vec2(1.5f * kRadiusPixels, 0.0f));
    EXPECT_EQ(pad().gamePadInput().value, glm::vec2(1.0f, 0.0f));
    // The handle moves by the input times the radius in canvas units times the handle range: 1
    // times 150 times 1. The finger is 112.5 pixels away, but the clamped input holds the handle
    // on the rim.
    EXPECT_EQ(pad().gamePadHandleAnchoredPosition().value, glm::vec2(150.0f, 0.0f));
    EXPECT_EQ(handle().rect()->anchoredPosition(), glm::vec2(150.0f, 0.0f));
    EXPECT_EQ(backgroundCentre(), finger);  // a floating joystick stays put

    Up(finger);
    EXPECT_FALSE(background().activeSelf());
    EXPECT_FALSE(handle().activeSelf());
    // Lifting clears the input along with the picture; otherwise the last deflection would go on
    // steering.
    EXPECT_EQ(pad().gamePadInput().value, glm::vec2(0.0f));
    EXPECT_EQ(pad().gamePadDirection().value, glm::vec2(0.0f));
    EXPECT_EQ(handle().rect()->anchoredPosition(), glm::vec2(0.0f));
}

TEST_F(GamePadTest, WithinTheDeadZoneTheHandleReturnsToTheCentreWhileTheFingerStaysDown) {
    Build(R"(, "deadZone": 0.2)");
    SwitchOn();
    const glm::vec2 finger(300.0f, 400.0f);
    Down(finger);
    // The first move leaves the dead zone on purpose, so that the second has a value of 0.5 to
    // bring back to zero.
    Move(finger + glm::vec2(0.5f * kRadiusPixels, 0.0f));
    EXPECT_NEAR(pad().gamePadInput().value.x, 0.5f, 1e-5f);
    Move(finger + glm::vec2(0.2f * kRadiusPixels, 0.0f));
    // At 15 pixels the length is 0.2, exactly the dead zone, which still counts as inside. The
    // zero is written, not skipped, or the old 0.5 would remain.
    EXPECT_EQ(pad().gamePadInput().value, glm::vec2(0.0f));
    EXPECT_EQ(pad().gamePadHandleAnchoredPosition().value, glm::vec2(0.0f));
}

TEST_F(GamePadTest, ADynamicJoystickFollowsAFingerThatPullsPastTheThreshold) {
    Build(R"(, "isDynamic": true)");
    SwitchOn();
    const glm::vec2 finger(300.0f, 400.0f);
    Down(finger);
    Move(finger + glm::vec2(kRadiusPixels, 0.0f));  // exactly at the threshold: stays
    EXPECT_EQ(backgroundCentre(), finger);
    // The deflection is 1.5 against a threshold of 1, so the background moves by the excess of 0.5
    // radii, which is 37.5 pixels towards the finger. The input is still clamped to 1.
    Move(finger + glm::vec2(1.5f * kRadiusPixels, 0.0f));
    EXPECT_EQ(pad().gamePadInput().value, glm::vec2(1.0f, 0.0f));
    EXPECT_EQ(backgroundCentre(), finger + glm::vec2(0.5f * kRadiusPixels, 0.0f));
    // The entity's anchored position is where the finger landed; the move went to the rect.
    EXPECT_EQ(pad().gamePadBackgroundAnchoredPosition().value, glm::vec2(600.0f, 800.0f));
}

TEST_F(GamePadTest, AHorizontalJoystickIgnoresVerticalDragsBeforeMeasuringThem) {
    Build(R"(, "isDynamic": true, "axisOptions": "Horizontal")");
    SwitchOn();
    const glm::vec2 finger(300.0f, 400.0f);
    Down(finger);
    // Three radii would be far past the threshold of 1. The vertical part is cleared first, so the
    // measured length is 0 and the background has nothing to follow.
    Move(finger + glm::vec2(0.0f, 3.0f * kRadiusPixels));
    EXPECT_EQ(pad().gamePadInput().value, glm::vec2(0.0f));
    EXPECT_EQ(backgroundCentre(), finger);
}

TEST_F(GamePadTest, TheJoystickTakesTouchesFromTheMainMenuOnAndNotWhileTheStaffWindowIsOpen) {
    Build();
    const glm::vec2 finger(300.0f, 400.0f);
    Down(finger);  // switched off: ignored
    Move(finger + glm::vec2(kRadiusPixels, 0.0f));
    EXPECT_FALSE(background().activeSelf());
    EXPECT_EQ(pad().gamePadInput().value, glm::vec2(0.0f));
    // The ignored finger is lifted again so that it doesn't carry over into the next part.
    Up(finger);

    SwitchOn();
    UiEntity& open = contexts().ui().CreateEntity();
    open.isUIAssistantWindowOpen(true);
    Step();
    EXPECT_FALSE(pad().isGamePadActive());
    Down(finger);
    // Landing while the window is open must not show the joystick, although the same touch would a
    // moment earlier.
    EXPECT_FALSE(background().activeSelf());
    Up(finger);

    // Open and close in one frame leave it on: the close is handled after the open.
    contexts().ui().CreateEntity().isUIAssistantWindowOpen(true);
    // The joystick is still off from the first window, so this also shows that closing switches it
    // on again. In the other order the open would win and leave it off.
    contexts().ui().CreateEntity().isUIAssistantWindowClose(true);
    Step();
    EXPECT_TRUE(pad().isGamePadActive());
}

TEST_F(GamePadTest, LiftingTheFingerHidesTheJoystickEvenWhileItIsSwitchedOff) {
    Build();
    SwitchOn();
    const glm::vec2 finger(300.0f, 400.0f);
    Down(finger);
    Move(finger + glm::vec2(kRadiusPixels, 0.0f));
    contexts().ui().CreateEntity().isUIAssistantWindowOpen(true);
    // The finger stays down at the same place while the window opens, so the joystick is switched
    // off in the middle of a drag.
    Step({Finger(Kind::FingerMove, finger + glm::vec2(kRadiusPixels, 0.0f))});
    ASSERT_FALSE(pad().isGamePadActive());
    // A lift has to work whatever the switch says. If it were ignored like a landing, the
    // background would stay on screen and the input would stay at (1, 0).
    Up(finger);
    EXPECT_FALSE(background().activeSelf());
    EXPECT_EQ(pad().gamePadInput().value, glm::vec2(0.0f));
}

}  // namespace
