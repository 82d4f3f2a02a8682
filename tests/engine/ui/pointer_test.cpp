// Drawing order, hit tests and pointer pairing on one small screen.

#include "engine/ui/pointer.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/text/text_layout.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw.h"

namespace {

using engine::PlatformEvent;
using engine::SceneObject;
using Log = std::vector<std::string>;

class Tappable final : public engine::Behaviour, public engine::ui::PointerHandler {
public:
    void OnPointerDown(const engine::ui::PointerEvent& event) override {
        log->push_back(object().name() + ":down:" + std::to_string(event.finger));
    }
    void OnPointerUp(const engine::ui::PointerEvent& event) override {
        log->push_back(object().name() + ":up:" + std::to_string(event.finger) +
                       (event.canceled ? ":canceled" : "") +
                       (event.pressPosition != event.position ? ":moved" : ""));
    }
    Log* log = nullptr;
};

// A 1000x1000 canvas at one pixel per unit: a background, two buttons with labels (one with
// an icon inside), and a popup covering the right half of the second button.
class Screen : public ::testing::Test {
protected:
    Screen() {
        auto& canvas = scene.Create("Canvas").AddBehaviour<engine::ui::Canvas>();
        canvas.referenceResolution({1000, 1000});
        SceneObject& background = Place("Background", &canvas.object(), {0, 0}, {1000, 1000});
        background.AddBehaviour<engine::ui::Image>();

        play = &Place("Play", &background, {100, 100}, {400, 200});
        play->AddBehaviour<engine::ui::Image>().fillAmount(0.5f);
        Tappable& playTap = play->AddBehaviour<Tappable>();
        playTap.log = &log;
        SceneObject& label = Place("Label", play, {100, 100}, {400, 200});
        label.AddBehaviour<engine::ui::Text>().text("Play");
        SceneObject& icon = Place("Icon", play, {350, 150}, {390, 190});
        icon.AddBehaviour<engine::ui::Image>();

        shop = &Place("Shop", &background, {100, 500}, {400, 600});
        shop->AddBehaviour<engine::ui::Image>();
        shop->AddBehaviour<Tappable>().log = &log;

        popup = &Place("Popup", &canvas.object(), {300, 450}, {900, 900});
        popup->AddBehaviour<engine::ui::Image>();
        popup->AddBehaviour<engine::ui::CanvasGroup>().alpha(0.5f);
        Place("Note", popup, {300, 450}, {900, 900}).AddBehaviour<engine::ui::Text>().text("Sale");

        engine::ui::Layout(scene, {1000, 1000});
    }

    // An object whose rect spans these canvas units, whatever its parent.
    SceneObject& Place(const char* name, SceneObject* parent, glm::vec2 min, glm::vec2 max) {
        SceneObject& object = scene.Create(name, parent);
        engine::ui::RectTransform& rect = object.AddRect();
        rect.anchorMin({0, 0});
        rect.anchorMax({0, 0});
        rect.pivot({0, 0});
        glm::vec2 parentMin(0.0f);
        for (SceneObject* at = parent; at && at->parent(); at = at->parent()) {
            parentMin += at->rect()->anchoredPosition();
        }
        rect.anchoredPosition(min - parentMin);
        rect.sizeDelta(max - min);
        return object;
    }

    void Finger(PlatformEvent::Kind kind, int64_t finger, glm::vec2 position) {
        PlatformEvent event;
        event.kind = kind;
        event.finger = finger;
        event.position = position;
        input.Handle(event);
    }
    void Frame() {
        ui.Process(scene, input);
        input.BeginFrame();
    }

    engine::Scene scene;
    engine::Input input;
    engine::ui::UiInput ui;
    Log log;
    SceneObject* play;
    SceneObject* shop;
    SceneObject* popup;
};

TEST_F(Screen, DrawsParentsBeforeChildrenWithGroupOpacity) {
    engine::DrawList list;
    engine::ui::BuildDrawList(scene, list);
    using Kind = engine::DrawCommand::Kind;
    const std::vector<Kind> kinds = {Kind::Shape, Kind::Shape, Kind::Text, Kind::Shape,
                                     Kind::Shape, Kind::Shape, Kind::Text};
    ASSERT_EQ(list.commands.size(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(list.commands[i].kind, kinds[i]);
    EXPECT_EQ(list.shapes[1].rect.min, glm::vec2(100, 100));  // Play
    EXPECT_FLOAT_EQ(list.shapes[1].fill, 0.5f);
    EXPECT_EQ(list.texts[0].utf8, "Play");
    EXPECT_FLOAT_EQ(list.shapes[4].top.a, 0.5f);  // the popup, faded by its group
    EXPECT_FLOAT_EQ(list.texts[1].colour.a, 0.5f);

    const std::vector<engine::ui::VisibleText> texts = engine::ui::VisibleTexts(scene);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].object, "Note");
    EXPECT_EQ(texts[1].text, "Sale");
    const auto found = engine::ui::FindVisible(scene, "Shop");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->rect.max, glm::vec2(400, 600));

    popup->SetActive(false);
    EXPECT_FALSE(engine::ui::FindVisible(scene, "Note"));
    EXPECT_EQ(engine::ui::VisibleTexts(scene).size(), 1u);
}

// A label too wide for its rect is drawn smaller to fit; once its text is short again it is
// drawn at its own size, however often it was drawn in between.
TEST_F(Screen, AShrinkingLabelFitsItsTextAsTheTextChanges) {
    SceneObject* object = scene.Find("Canvas/Background/Play/Label");
    ASSERT_TRUE(object);
    engine::ui::Text& label = *object->GetBehaviour<engine::ui::Text>();
    label.shrinkToFit(true);
    const std::string wide = "Play the whole gym from the first room to the last";
    label.text(wide);
    const float width = engine::MeasureText(engine::FontId::Body, label.size(), wide).x;
    ASSERT_GT(width, 300.0f);
    for (const auto& [text, pixelSize] :
         std::vector<std::pair<std::string, float>>{{wide, label.size() * 300.0f / width},
                                                    {wide, label.size() * 300.0f / width},
                                                    {"Go", label.size()},
                                                    {wide, label.size() * 300.0f / width}}) {
        label.text(text);
        engine::DrawList list;
        engine::ui::BuildDrawList(scene, list);
        ASSERT_EQ(list.texts.size(), 2u);
        EXPECT_EQ(list.texts[0].utf8, text);
        EXPECT_FLOAT_EQ(list.texts[0].pixelSize, pixelSize) << text;
    }
}

TEST_F(Screen, TheTopmostTargetTakesTheTapAndItsHandlerGetsTheUp) {
    EXPECT_EQ(engine::ui::HitTest(scene, {150, 150}), play);
    EXPECT_EQ(engine::ui::HitTest(scene, {370, 170})->name(), "Icon");  // over its parent
    EXPECT_EQ(engine::ui::HitTest(scene, {350, 550}), popup);           // over the shop
    EXPECT_EQ(engine::ui::HitTest(scene, {950, 50})->name(), "Background");

    // Two fingers at once: on the icon (its parent handles it) and on the shop's free half.
    Finger(PlatformEvent::Kind::FingerDown, 1, {370, 170});
    Finger(PlatformEvent::Kind::FingerDown, 2, {150, 550});
    Frame();
    EXPECT_EQ(log, (Log{"Play:down:1", "Shop:down:2"}));
    EXPECT_TRUE(ui.pressing(1));

    // Finger 1 slides off before lifting: still paired with Play.
    Finger(PlatformEvent::Kind::FingerMove, 1, {800, 800});
    Finger(PlatformEvent::Kind::FingerUp, 1, {800, 800});
    Frame();
    EXPECT_EQ(log.back(), "Play:up:1:moved");

    // The popup blocks what is under it, though it handles nothing itself.
    Finger(PlatformEvent::Kind::FingerDown, 3, {350, 550});
    Frame();
    EXPECT_EQ(log.size(), 3u);

    // Losing focus ends the shop's press as cancelled.
    PlatformEvent focus;
    focus.kind = PlatformEvent::Kind::FocusLost;
    input.Handle(focus);
    Frame();
    EXPECT_EQ(log.back(), "Shop:up:2:canceled");
    EXPECT_FALSE(ui.pressing(2));
}

TEST_F(Screen, AHandlerDestroyedWhilePressedGetsNoUp) {
    Finger(PlatformEvent::Kind::FingerDown, 1, {150, 150});
    Frame();
    scene.Destroy(play);
    scene.EndFrame();
    Finger(PlatformEvent::Kind::FingerUp, 1, {150, 150});
    Frame();
    EXPECT_EQ(log, (Log{"Play:down:1"}));
    EXPECT_EQ(engine::ui::HitTest(scene, {150, 150})->name(), "Background");
}

}  // namespace
