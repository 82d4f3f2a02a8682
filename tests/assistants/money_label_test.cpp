// An assistant's money label and walk blend.

#include <gtest/gtest.h>

#include "assistant_fixture.h"
#include "assistants/assistant_view.h"
#include "engine/ui/text.h"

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
        return label->activeSelf() ? label->GetBehaviour<engine::ui::Text>()->text() : "";
    }

    GameEntity* assistant = nullptr;
    FakeWalker* walker = nullptr;
    engine::SceneObject* label = nullptr;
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
