// An assistant's money label and walk blend.

#include <gtest/gtest.h>

#include "assistant_fixture.h"
#include "assistants/assistant_view.h"
#include "engine/bindings/world_draw.h"
#include "engine/bindings/world_text.h"
#include "engine/render/world_labels.h"
#include "engine/render/world_view.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_draw.h"

namespace assistant_test {
namespace {

class MoneyLabelTest : public AssistantFixture {
protected:
    void SetUp() override {
        OpenGame();
        Hire(0, 1);
        Frame();
        assistant = Assistants().at(0);
        walker = &Walker(*assistant, glm::vec3(0.0f, 0.0f, 3.0f));
        Game::AssistantView& view =
            *assistant->transform().value.get()->GetBehaviour<Game::AssistantView>();
        label = view.personalUI->moneyLabel.target().get();
    }
    void Credit(int amount) {
        assistant->ReplaceAssistantPickUpMoney(assistant->assistantPickUpMoney().value + amount);
    }
    std::string Shown() {
        return label->activeSelf() ? label->GetBehaviour<engine::WorldText>()->text() : "";
    }
    // The texts drawn over the world for a window of `size`, seen by the game's camera: above
    // and behind the assistant, looking down at it.
    std::vector<engine::DrawText> WorldTexts(glm::ivec2 size) {
        engine::WorldDrawList world;
        engine::BuildWorldDrawList(scene, world);
        const glm::vec3 at = assistant->transform().value.get()->transform().position();
        world.camera.position = at + glm::vec3(0.0f, 17.0f, -12.0f);
        world.camera.rotation = glm::quatLookAtLH(glm::normalize(at - world.camera.position),
                                                  glm::vec3(0.0f, 1.0f, 0.0f));
        world.camera.verticalFov = glm::radians(44.0f);
        const engine::CameraMatrices camera = engine::CameraFor(world.camera, size);
        engine::DrawList drawn;
        engine::AddWorldLabels(world, camera.viewProjection, size, drawn);
        const glm::vec4 clip = camera.viewProjection * glm::vec4(at + glm::vec3(0, 2.5f, 0), 1);
        headOnScreen = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * glm::vec2(size);
        return drawn.texts;
    }

    GameEntity* assistant = nullptr;
    FakeWalker* walker = nullptr;
    engine::SceneObject* label = nullptr;
    glm::vec2 headOnScreen{0.0f};
};

TEST_F(MoneyLabelTest, CreditsAddUpWhileShownAndStartAgainAfterTheFade) {
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(Shown(), "");
    Credit(5);
    Frame();
    EXPECT_EQ(Shown(), "$ 5");
    Frame(0.5);
    Credit(5);
    Frame();
    EXPECT_EQ(Shown(), "$ 10");
    // The timer restarted with the second credit: still shown 1.5 s later, gone after 2.
    Frame(1.5);
    EXPECT_EQ(Shown(), "$ 10");
    Frame(0.6);
    Frame();
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(assistant->assistantPickUpMoney().value, 0);
    Credit(5);
    Frame();
    EXPECT_EQ(Shown(), "$ 5");
}

// The label is drawn over the assistant's head at its own small size, whatever the window, and
// only shrinks from there as its time runs out; it is no part of the screen's interface.
TEST_F(MoneyLabelTest, TheLabelIsASmallWorldLabelOverTheHeadAtEveryWindowSize) {
    const float authored = label->GetBehaviour<engine::WorldText>()->size();
    Credit(25);
    Frame();
    ASSERT_EQ(Shown(), "$ 25");
    for (const glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(390, 844), glm::ivec2(1024, 768),
                                  glm::ivec2(1920, 1080)}) {
        engine::ui::Layout(scene, glm::vec2(size));
        engine::DrawList screen;
        engine::ui::BuildDrawList(scene, screen);
        for (const engine::DrawText& text : screen.texts)
            EXPECT_NE(text.utf8, "$ 25") << size.x << "x" << size.y;

        int found = 0;
        for (const engine::DrawText& text : WorldTexts(size)) {
            if (text.utf8 != "$ 25") continue;
            ++found;
            EXPECT_GT(text.pixelSize, authored * 0.9f) << size.x;
            EXPECT_LE(text.pixelSize, authored) << size.x;
            EXPECT_LT(text.rect.size().y, float(size.y) * 0.12f) << size.x;
            EXPECT_LT(glm::distance((text.rect.min + text.rect.max) * 0.5f, headOnScreen), authored)
                << size.x;
        }
        EXPECT_EQ(found, 1) << size.x;
    }
    // Half the time later it stands at half its size, and it never grows.
    Frame(1.0);
    Frame();
    for (const engine::DrawText& text : WorldTexts(glm::ivec2(540, 960))) {
        if (text.utf8 != "$ 25") continue;
        EXPECT_NEAR(text.pixelSize, authored * 0.5f, authored * 0.05f);
    }
}

TEST_F(MoneyLabelTest, TheWalkBlendIsTheSquaredShareOfTheTopSpeed) {
    const float top = assistant->maxMoveSpeed().value;
    for (auto [speed, relative] : {std::pair{0.0f, 0.0f}, {top, 1.0f}, {top / 2.0f, 0.25f}}) {
        walker->walking = glm::vec3(speed, 0.0f, 0.0f);
        Frame();
        EXPECT_FLOAT_EQ(assistant->relativeSpeed().value, relative) << speed;
        EXPECT_EQ(assistant->velocity().value, walker->walking);
    }
}

}  // namespace
}  // namespace assistant_test
