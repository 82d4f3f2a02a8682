// Templates: described once, placed with overrides, nested, instantiated many times.

#include "engine/scene/template.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/asset_error.h"
#include "engine/assets/asset_folder.h"
#include "engine/assets/assets.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace template_test {

// Points at its own label; notes at Awake what the label says by then.
class Button final : public engine::Behaviour {
public:
    // The JSON key "label" is tied to the field here. An object path given under it, such as
    // "Button/Label", ends up as a ref to the Text behaviour on that object.
    void Describe(engine::Fields& fields) override { fields.Reference("label", label); }
    void Awake() override {
        // Counted rather than flagged, so a button woken again after an override or at each level
        // of nesting would show as 2 or more.
        ++awakenings;
        // The text is copied at this moment. Reading the label after the load would give the right
        // words even if the overrides had been applied too late for Awake to see them.
        labelAtAwake = label ? label->text() : "(none)";
    }
    engine::Ref<engine::ui::Text> label;
    int awakenings = 0;
    std::string labelAtAwake;
};

// Has no fields; it gives Arrow something of a definite type to point at.
class Goal final : public engine::Behaviour {};

// Its target lies outside the template, so whoever places the template must fill it.
class Arrow final : public engine::Behaviour {
public:
    void Describe(engine::Fields& fields) override { fields.Reference("target", target); }
    // The path in the JSON names an object, but the ref resolves to the Goal behaviour on it,
    // which is what the test compares against.
    engine::Ref<Goal> target;
};

// Points at plain objects, which hold no behaviour: a spot and a list of stops.
class Route final : public engine::Behaviour {
public:
    void Describe(engine::Fields& fields) override {
        // A single reference must be set: leaving this key out makes the load throw, as the bad
        // scene below shows.
        fields.Reference("start", start);
        fields.References("stops", stops);
    }
    engine::ObjectRef start;
    // Keeps the order written in the JSON, which need not be the order of the children.
    std::vector<engine::ObjectRef> stops;
};

}  // namespace template_test

// The string is the name that JSON gives under "type", and error messages use it too, as in
// "TemplateArrow.target". The C++ class name plays no part in the lookup.
ENGINE_REGISTER_BEHAVIOUR(template_test::Button, "TemplateButton")
ENGINE_REGISTER_BEHAVIOUR(template_test::Goal, "TemplateGoal")
ENGINE_REGISTER_BEHAVIOUR(template_test::Arrow, "TemplateArrow")
ENGINE_REGISTER_BEHAVIOUR(template_test::Route, "TemplateRoute")

namespace template_test {
namespace {

// GoogleTest builds a new fixture for each test, so each one starts with these three templates
// written and adds its own scenes or broken templates.
class Templates : public ::testing::Test {
protected:
    Templates() {
        // The label's path starts with the template's own root name, "Button". Placements rename
        // that root, to "Confirm" for example, so the path has to be resolved against the
        // template's names and not those in the finished scene.
        folder.Write("templates/button.json", R"({"type": "Template", "object": {
            "name": "Button", "rect": {"sizeDelta": [300, 120]},
            "behaviours": [{"type": "TemplateButton", "label": "Button/Label"}],
            "children": [{"name": "Label", "behaviours": [{"type": "Text", "text": "OK"}]}]}})");
        // Override keys are relative to the placed root and leave its name out: "Label" here,
        // against "Button/Label" in a reference. Confirm changes its text to "Yes", while Cancel
        // keeps "OK" until a scene says otherwise.
        folder.Write("templates/dialog.json", R"({"type": "Template", "object": {
            "name": "Dialog",
            "children": [
                {"template": "templates/button.json", "name": "Confirm",
                 "overrides": {"Label": {"behaviours": [{"type": "Text", "text": "Yes"}]}}},
                {"template": "templates/button.json", "name": "Cancel",
                 "transform": {"position": [0, -2, 0]}}]}})");
        // Leaving out the target does not stop this template from loading; the error comes when a
        // copy is made and the target is still empty.
        folder.Write("templates/arrow.json", R"({"type": "Template", "object": {
            "name": "Arrow", "behaviours": [{"type": "TemplateArrow"}]}})");
    }

    engine::testing::AssetFolder folder;
};

TEST_F(Templates, OverridesReachNestedCopiesAndReferencesStayInsideEachCopy) {
    // "Cancel/Label" reaches through two templates, the dialog and the button inside it. The
    // "children" list adds Extra beside the dialog's own two children and does not replace them.
    folder.Write("scenes/main.json", R"({"type": "Scene", "objects": [
        {"template": "templates/dialog.json", "name": "Quit",
         "overrides": {"Cancel/Label": {"behaviours": [{"type": "Text", "text": "No"}]},
                       "Confirm": {"active": false, "rect": {"anchoredPosition": [0, 50]}}},
         "children": [{"name": "Extra"}]}]})");
    engine::Assets assets(folder.root());
    engine::Scene scene;
    scene.Load(assets, "scenes/main.json");

    // The name given at the placement replaces "Dialog", so paths in the scene start at "Quit".
    engine::SceneObject* confirm = scene.Find("Quit/Confirm");
    engine::SceneObject* cancel = scene.Find("Quit/Cancel");
    // An ASSERT, because both pointers are dereferenced below and a null would crash the run
    // instead of failing the test.
    ASSERT_TRUE(confirm && cancel);
    ASSERT_NE(scene.Find("Quit/Extra"), nullptr);
    EXPECT_FALSE(confirm->activeSelf());
    EXPECT_EQ(confirm->rect()->anchoredPosition(), glm::vec2(0, 50));
    EXPECT_EQ(confirm->rect()->sizeDelta(), glm::vec2(300, 120));  // the rest from the template
    EXPECT_EQ(cancel->transform().localPosition(), glm::vec3(0, -2, 0));

    const Button* yes = confirm->GetBehaviour<Button>();
    const Button* no = cancel->GetBehaviour<Button>();
    EXPECT_EQ(yes->label->text(), "Yes");
    EXPECT_EQ(no->label->text(), "No");
    EXPECT_EQ(yes->label->object().parent(), confirm);  // each copy's own label
    EXPECT_EQ(no->label->object().parent(), cancel);
    // Woken once, after every override was read.
    EXPECT_EQ(no->awakenings, 1);
    EXPECT_EQ(no->labelAtAwake, "No");

    // Loaded once, spawned many times, each copy whole and separate.
    const engine::TemplateRef button = assets.LoadTemplate("templates/button.json");
    EXPECT_EQ(button, assets.LoadTemplate("templates/button.json"));
    engine::SceneObject& first = scene.Instantiate(*button, confirm);
    engine::SceneObject& second = scene.Instantiate(*button);
    EXPECT_EQ(first.parent(), confirm);
    // "OK" is the template's own text. The "Yes" and "No" placed earlier changed only their
    // copies, not the shared template.
    EXPECT_EQ(first.GetBehaviour<Button>()->label->text(), "OK");
    // Another object named "Button" already stands below Confirm, yet the path "Button/Label"
    // leads to the label inside this copy.
    EXPECT_EQ(second.GetBehaviour<Button>()->label->object().parent(), &second);
    EXPECT_EQ(second.GetBehaviour<Button>()->awakenings, 1);
}

TEST_F(Templates, WhoPlacesATemplateMayFillItsRequiredReferences) {
    // The behaviour entry at the placement fills in the TemplateArrow that the template already
    // has. Its path "Goal" is looked up in the scene, outside the arrow. No name is given, so the
    // object stays "Arrow", which the Find below relies on.
    folder.Write("scenes/main.json", R"({"type": "Scene", "objects": [
        {"name": "Goal", "behaviours": [{"type": "TemplateGoal"}]},
        {"template": "templates/arrow.json",
         "behaviours": [{"type": "TemplateArrow", "target": "Goal"}]}]})");
    engine::Assets assets(folder.root());
    engine::Scene scene;
    scene.Load(assets, "scenes/main.json");
    EXPECT_EQ(scene.Find("Arrow")->GetBehaviour<Arrow>()->target.get(),
              scene.Find("Goal")->GetBehaviour<Goal>());

    // Spawned alone, nobody fills it.
    const engine::TemplateRef arrow = assets.LoadTemplate("templates/arrow.json");
    try {
        scene.Instantiate(*arrow);
        // Records the failure without leaving the test, so the object count at the end is still
        // checked.
        ADD_FAILURE() << "an arrow without a target was made";
    } catch (const engine::AssetError& error) {
        // Only the end of the message is fixed: file, object, behaviour and field, then the
        // reason. Whatever comes before the path is left open.
        EXPECT_THAT(error.what(), ::testing::EndsWith(
                                      "templates/arrow.json: object (Arrow) TemplateArrow.target: "
                                      "missing required reference"));
    }
    // The two are the Goal and the Arrow that the scene file placed.
    EXPECT_EQ(scene.liveObjectCount(), 2u);  // the failed copy left nothing behind
}

TEST_F(Templates, PlainObjectsCanBeReferencedAndARequiredOneMustBeSet) {
    // The stops are listed as B then A, the reverse of the children's order, so a list filled in
    // child order would fail. A is also the start: one object may be referenced more than once.
    folder.Write("scenes/main.json", R"({"type": "Scene", "objects": [
        {"name": "Route", "behaviours": [{"type": "TemplateRoute", "start": "Route/A",
                                          "stops": ["Route/B", "Route/A"]}],
         "children": [{"name": "A"}, {"name": "B"}]}]})");
    engine::Assets assets(folder.root());
    engine::Scene scene;
    scene.Load(assets, "scenes/main.json");
    const Route& route = *scene.Find("Route")->GetBehaviour<Route>();
    EXPECT_EQ(route.start.get(), scene.Find("Route/A"));
    // Must hold before the list is indexed below.
    ASSERT_EQ(route.stops.size(), 2u);
    EXPECT_EQ(route.stops[0].get(), scene.Find("Route/B"));
    EXPECT_EQ(route.stops[1].get(), scene.Find("Route/A"));

    // This file is written after Assets was built, so the load has to find it on disk at the time
    // of the call. The list of stops is present but empty, and the error expected is about the
    // start alone.
    folder.Write("scenes/bad.json", R"({"type": "Scene", "objects": [
        {"name": "Route", "behaviours": [{"type": "TemplateRoute", "stops": []}]}]})");
    try {
        scene.Load(assets, "scenes/bad.json");
        ADD_FAILURE() << "a route without a start was made";
    } catch (const engine::AssetError& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr(
                                      "(Route) TemplateRoute.start: missing required reference"));
    }
}

// Each file here fails in LoadTemplate itself, with no scene made, so a broken template is
// reported before anyone tries to spawn it.
TEST_F(Templates, BadTemplatesAreCaughtWhenLoaded) {
    struct Case {
        std::string path;
        std::string text;
        std::string expected;
    };
    // Messages point to the spot in the JSON and, where there is one, to the object: the misspelt
    // key is reported both as overrides["Lable"] and as Button/Lable. A placement may only
    // override behaviours the template has, so an Image on the button is refused. The last file is
    // a well-formed scene, refused because a template was asked for.
    const Case cases[] = {
        {"templates/loop_a.json",
         R"({"type": "Template", "object": {"template": "templates/loop_b.json"}})",
         "templates include each other: templates/loop_a.json -> templates/loop_b.json -> "
         "templates/loop_a.json"},
        {"templates/typo.json",
         R"({"type": "Template", "object": {"template": "templates/button.json",
             "overrides": {"Lable": {"active": false}}}})",
         R"(templates/typo.json: object.overrides["Lable"] (Button/Lable): names no object)"},
        {"templates/not_there.json",
         R"({"type": "Template", "object": {"template": "templates/button.json",
             "behaviours": [{"type": "Image"}]}})",
         "templates/not_there.json: object (Button): has no Image to override"},
        {"templates/field.json",
         R"({"type": "Template", "object": {"name": "A", "behaviours": [{"type": "Text", "size": -2}]}})",
         "templates/field.json: object (A) Text.size: -2 is below the minimum 0"},
        {"templates/shape.json", R"({"type": "Scene", "objects": []})",
         R"(templates/shape.json: expected a template {"type": "Template", "object": {...}})"},
    };
    // The other half of the loop has to exist before loop_a is loaded. Loading goes from loop_a to
    // loop_b and back to loop_a, which is the chain the message spells out.
    folder.Write("templates/loop_b.json",
                 R"({"type": "Template", "object": {"template": "templates/loop_a.json"}})");
    for (const Case& c : cases) {
        folder.Write(c.path, c.text);
        // A new Assets for each case, so nothing kept from an earlier load can affect this one.
        engine::Assets assets(folder.root());
        try {
            assets.LoadTemplate(c.path);
            ADD_FAILURE() << "loaded " << c.path;
        } catch (const engine::AssetError& error) {
            EXPECT_THAT(error.what(), ::testing::HasSubstr(c.expected));
        }
    }
}

}  // namespace
}  // namespace template_test
