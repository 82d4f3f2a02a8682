// Reading authored fields from a scene file: every kind of field, and each kind of error
// naming the file and the path to the field.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/asset_error.h"
#include "engine/assets/asset_folder.h"
#include "engine/assets/assets.h"
#include "engine/assets/curve.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene.h"

namespace fields_test {

using engine::Behaviour;
using engine::Fields;

// Empty on purpose: references need a behaviour type to look for on the object they name.
class Target final : public Behaviour {};

// Read both as a single nested object and as list elements. The defaults are not zero, so a field
// left alone can be told from one that was cleared.
struct Limits final : engine::Describable {
    float low = 1.0f;
    float high = 2.0f;
    void Describe(Fields& fields) override {
        fields.Number("low", low).Min(0);
        fields.Number("high", high);
    }
};

// The numbers paired with the names in Probe::Describe must follow the order of these enumerators.
enum class Trigger { PointerUp, PointerDown };

// Holds one field of each kind the tests read. The defaults differ from the values in the first
// test's scene, so a field that was silently skipped shows up there.
class Probe final : public Behaviour {
public:
    void Describe(Fields& fields) override {
        // The error cases use -1 and 11, one step outside each end of this range.
        fields.Number("speed", speed).Min(0).Max(10);
        // The member is an int, so a value such as 1.5 is refused instead of being rounded.
        fields.Number("count", count);
        fields.Bool("visible", visible);
        fields.Text("label", label);
        fields.Vector("offset", offset);
        fields.Vector("position", position);
        fields.Rotation("turn", turn);
        fields.Colour("tint", tint);
        fields.Curve("ease", ease);
        // Each name maps to the enumerator's number. The names also appear, in this order, in the
        // error for an unknown value.
        fields.Enum("trigger", trigger, {{"PointerUp", 0}, {"PointerDown", 1}});
        // Required, since it lacks Optional(): a probe without "target" fails to load. That is why
        // the error cases about other fields still give a valid target.
        fields.Reference("target", target);
        fields.Reference("spare", spare).Optional();
        fields.References("others", others);
        fields.Object("limits", limits);
        fields.Objects("steps", steps);
    }

    float speed = 5.0f;
    int count = 3;
    bool visible = true;
    std::string label = "default";
    glm::vec2 offset{0.0f};
    glm::vec3 position{0.0f};
    glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Colour tint{1.0f};
    engine::Curve ease;
    Trigger trigger = Trigger::PointerUp;
    engine::Ref<Target> target;
    engine::Ref<Target> spare;
    std::vector<engine::Ref<Target>> others;
    Limits limits;
    std::vector<Limits> steps;
};

}  // namespace fields_test

// The string is the name a scene file gives under "type", and the one error messages put before
// the field, as in "FieldsProbe.speed".
ENGINE_REGISTER_BEHAVIOUR(fields_test::Target, "FieldsTarget")
ENGINE_REGISTER_BEHAVIOUR(fields_test::Probe, "FieldsProbe")

namespace fields_test {
namespace {

// A scene with the probe first, its target second and a nested child third; `probe` is the
// probe's JSON members after its type.
std::string SceneWith(const std::string& probe) {
    // The text is spliced in after a comma, so it must hold at least one member and have no comma
    // at either end. The target stands after the probe, so a reference has to resolve to an object
    // that comes later in the file.
    return R"({"type": "Scene", "objects": [
        {"name": "Probe", "behaviours": [{"type": "FieldsProbe", )" +
           probe + R"(}]},
        {"name": "Target", "behaviours": [{"type": "FieldsTarget"}]},
        {"name": "Screens", "children": [{"name": "Loading"}]}
    ]})";
}

TEST(Fields, ReadsEveryKindAndKeepsDefaultsForWhatIsAbsent) {
    engine::testing::AssetFolder folder;
    folder.Write("scenes/main.json", SceneWith(R"(
        "speed": 7.5, "count": 4, "visible": false, "label": "Go",
        "offset": [1, 2], "position": [1, 2, 3], "turn": [0, 90, 0],
        "tint": "#FF800040", "ease": [[0, 0], [2, 1]], "trigger": "PointerDown",
        "target": "Target", "others": ["Target", "Target"],
        "limits": {"low": 0.5}, "steps": [{"high": 9}, {}])"));
    engine::Assets assets(folder.root());
    engine::Scene scene;
    scene.Load(assets, "scenes/main.json");

    const Probe* probe = scene.FindObjectOfType<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_FLOAT_EQ(probe->speed, 7.5f);
    EXPECT_EQ(probe->count, 4);
    EXPECT_FALSE(probe->visible);
    EXPECT_EQ(probe->label, "Go");
    EXPECT_EQ(probe->offset, glm::vec2(1, 2));
    EXPECT_EQ(probe->position, glm::vec3(1, 2, 3));
    // Turning +Z by 90 degrees about Y gives (sin 90, 0, cos 90) = (1, 0, 0). Testing a turned
    // vector avoids comparing quaternions, where q and -q are the same rotation.
    const glm::vec3 forward = probe->turn * glm::vec3(0, 0, 1);
    EXPECT_NEAR(forward.x, 1.0f, 1e-5f);  // a quarter turn right faces +X
    EXPECT_NEAR(probe->tint.r, 1.0f, 1e-6f);
    // Two hex digits per channel, divided by 255: 80 is 128, and the last pair, 40, is 64 and sets
    // the alpha.
    EXPECT_NEAR(probe->tint.g, 128.0f / 255.0f, 1e-6f);
    EXPECT_NEAR(probe->tint.a, 64.0f / 255.0f, 1e-6f);
    // Halfway between the keys (0, 0) and (2, 1) both linear and smooth interpolation give 0.5, so
    // this check does not depend on which one is used.
    EXPECT_FLOAT_EQ(probe->ease.Evaluate(1.0f), 0.5f);
    EXPECT_EQ(probe->trigger, Trigger::PointerDown);
    // The scene names an object, but the reference holds the behaviour of the wanted type found on
    // it.
    EXPECT_EQ(probe->target.get(), scene.Find("Target")->GetBehaviour<Target>());
    EXPECT_FALSE(probe->spare);
    // Naming the same object twice gives two entries; duplicates are kept.
    ASSERT_EQ(probe->others.size(), 2u);
    EXPECT_TRUE(probe->others[1]);
    EXPECT_FLOAT_EQ(probe->limits.low, 0.5f);
    EXPECT_FLOAT_EQ(probe->limits.high, 2.0f);  // absent: the default
    ASSERT_EQ(probe->steps.size(), 2u);
    // The first step sets only "high" and the second is an empty object, which still adds an
    // element, with its defaults.
    EXPECT_FLOAT_EQ(probe->steps[0].high, 9.0f);
    EXPECT_FLOAT_EQ(probe->steps[1].low, 1.0f);
}

TEST(Fields, EachErrorNamesTheFileAndTheField) {
    // The prefix gives the object's index, its name and the behaviour's type. The field path
    // follows the dot directly, growing to forms such as "limits.low" or "steps[1].low".
    const std::string at = "scenes/main.json: objects[0] (Probe) FieldsProbe.";
    struct Case {
        std::string probe;     // the probe's members
        std::string expected;  // the error, after the folder
    };
    // Each entry has a single fault, so the expected message does not depend on the order of
    // checks. "Nowhere" and "Screens/Loading" differ on purpose: the first finds no object, the
    // second finds a nested one that lacks the wanted behaviour.
    const std::vector<Case> cases = {
        {R"("target": "Target", "speeed": 1)", at + "speeed: unknown field"},
        {R"("target": "Target", "speed": "fast")", at + "speed: expected a number"},
        {R"("target": "Target", "speed": -1)", at + "speed: -1 is below the minimum 0"},
        {R"("target": "Target", "speed": 11)", at + "speed: 11 is above the maximum 10"},
        {R"("target": "Target", "count": 1.5)", at + "count: expected a whole number"},
        {R"("target": "Target", "visible": 1)", at + "visible: expected true or false"},
        {R"("target": "Target", "label": 3)", at + "label: expected text"},
        {R"("target": "Target", "offset": [1])", at + "offset: expected [x, y]"},
        {R"("target": "Target", "turn": [0, 90])",
         at + "turn: expected Euler angles [x, y, z] in degrees"},
        {R"("target": "Target", "tint": "#12345")",
         at + R"(tint: expected a colour "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] in 0..1)"},
        {R"("target": "Target", "tint": [1, 0, 0, 2])",
         at + R"(tint: expected a colour "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] in 0..1)"},
        {R"("target": "Target", "ease": [[1, 0], [0, 1]])", at + "ease: key times must increase"},
        {R"("target": "Target", "trigger": "Sideways")",
         at + R"(trigger: expected one of "PointerUp", "PointerDown")"},
        {R"("speed": 1)", at + "target: missing required reference"},
        {R"("target": "Nowhere")", at + R"(target: "Nowhere" names no object)"},
        {R"("target": "Screens/Loading")", at + R"(target: "Screens/Loading" has no FieldsTarget)"},
        {R"("target": "Target", "others": ["Target", "Probe"])",
         at + R"(others[1]: "Probe" has no FieldsTarget)"},
        {R"("target": "Target", "limits": {"low": -1})",
         at + "limits.low: -1 is below the minimum 0"},
        {R"("target": "Target", "steps": [{}, {"low": "x"}])",
         at + "steps[1].low: expected a number"},
        {R"("target": "Target", "steps": [{"lo": 1}])", at + "steps[0].lo: unknown field"},
    };
    // A new folder, Assets and Scene for each case, so neither a cached document nor a leftover
    // object can affect the next one.
    for (const Case& c : cases) {
        engine::testing::AssetFolder folder;
        folder.Write("scenes/main.json", SceneWith(c.probe));
        engine::Assets assets(folder.root());
        engine::Scene scene;
        try {
            scene.Load(assets, "scenes/main.json");
            ADD_FAILURE() << "loaded: " << c.probe;
        } catch (const engine::AssetError& error) {
            // The whole message is compared, so extra or missing text fails too. generic_string()
            // gives forward slashes, as in the expected paths.
            EXPECT_EQ(error.what(), folder.root().generic_string() + "/" + c.expected);
        }
        // "Target" and "Screens" are sound in these scenes, yet they must not remain either: a
        // load is all or nothing.
        EXPECT_EQ(scene.liveObjectCount(), 0u) << "a failed load adds nothing";
    }
}

TEST(Fields, ErrorsInObjectsAndFilesNameWhereTheyAre) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // Faults in an object's own keys are located by index alone, while those in its behaviours and
    // transform add the name, or the path of names for a child. In the last case the stray "}" is
    // the 15th character of its line: two spaces, nine for the quoted key, a colon, a space and
    // "[" come before it.
    const std::vector<Case> cases = {
        // The location of a behaviour below other objects, as the designer sees it.
        {R"({"type": "Scene", "objects": [{"name": "A"}, {"name": "Screens", "children": [
            {"name": "Loading", "behaviours": [{"type": "FieldsProbe"}]}]}]})",
         "scenes/main.json: objects[1].children[0] (Screens/Loading) FieldsProbe.target: "
         "missing required reference"},
        {R"({"type": "Scene", "objects": [{"name": "A", "behaviours": [{"type": "Nope"}]}]})",
         R"(scenes/main.json: objects[0] (A): unknown behaviour type "Nope")"},
        {R"({"type": "Scene", "objects": [{"name": "A", "colour": 1}]})",
         R"(scenes/main.json: objects[0]: unknown field "colour")"},
        {R"({"type": "Scene", "objects": [{"name": "A", "transform": {"position": [1, 2]}}]})",
         "scenes/main.json: objects[0] (A) transform.position: expected [x, y, z]"},
        {R"({"type": "Scene", "objects": [{"children": []}]})",
         R"(scenes/main.json: objects[0]: expected a "name")"},
        {"{\"type\": \"Scene\",\n  \"objects\": [}",
         "scenes/main.json: invalid JSON at line 2, column 15: "},
    };
    for (const Case& c : cases) {
        engine::testing::AssetFolder folder;
        folder.Write("scenes/main.json", c.text);
        engine::Assets assets(folder.root());
        engine::Scene scene;
        try {
            scene.Load(assets, "scenes/main.json");
            ADD_FAILURE() << "loaded: " << c.text;
        } catch (const engine::AssetError& error) {
            // Only the start is compared, because the JSON error goes on after the column with the
            // parser's own wording.
            EXPECT_THAT(error.what(),
                        ::testing::StartsWith(folder.root().generic_string() + "/" + c.expected));
        }
    }

    engine::testing::AssetFolder empty;
    engine::Assets assets(empty.root());
    engine::Scene scene;
    // The inner handler checks the text and throws again, so that EXPECT_THROW still sees the
    // type. Without the rethrow the macro would report that nothing was thrown.
    EXPECT_THROW(
        {
            try {
                scene.Load(assets, "scenes/missing.json");
            } catch (const engine::AssetError& error) {
                EXPECT_THAT(error.what(),
                            ::testing::EndsWith("missing.json: cannot read the file"));
                throw;
            }
        },
        engine::AssetError);
}

}  // namespace
}  // namespace fields_test
