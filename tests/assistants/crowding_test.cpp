// Assistants walking on the real navigation floor: three sent to one box all get there, the
// ones the crowd keeps back counting as arrived where they stand, and stand there side by side.

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "assistant_fixture.h"

namespace assistant_test {
namespace {

class CrowdingTest : public AssistantFixture {
protected:
    // A frame as the game runs it: the systems, then the scene and its worlds.
    void WorldFrame() {
        Frame();
        scene.Update(1.0f / 60.0f);
        worlds.Step(1.0f / 60.0f);
    }
};

TEST_F(CrowdingTest, ThreeAssistantsAtOneBoxAllStartTakingItems) {
    // The box stands by the room's wall as in the gym, clear of the treadmills.
    std::string text = Scene();
    const std::string box = R"({"template": "templates/world/items_box.json", "name": "Towels")";
    ASSERT_NE(text.find(box), std::string::npos);
    text.replace(text.find(box), box.size(),
                 box + R"(, "transform": {"position": [-4.5, 0, 2.5]})");
    OpenGame(text);
    worlds.Sync();
    navigation.BakeTiles(-1);
    for (int i = 0; i < 3; ++i) Hire(0, 0);
    Frame();
    ASSERT_EQ(Assistants().size(), 3u);
    const int towels =
        Find([](GameEntity& e) { return e.isItemsBox() && e.roomIndex().value == 0; })
            .hashCode()
            .value;
    for (int i = 0; i < 3; ++i) Client(0, towels, 1.0f + float(i));
    // Each one gets there, the crowd or not; the items it then takes send it on its way.
    std::set<GameEntity*> arrived;
    float fastest = 0.0f;
    // The nearest two taking items at the same time ever stood, centre to centre on the ground.
    float nearest = 1e9f;
    // The farthest any stood from the place it walked to when it began taking items.
    float farthest = 0.0f;
    int frames = 0;
    while (arrived.size() < 3 && frames < 60 * 20) {
        WorldFrame();
        ++frames;
        std::vector<glm::vec3> taking;
        for (GameEntity* assistant : Assistants()) {
            if (assistant->isAssistantStatePickupItems()) {
                if (arrived.insert(assistant).second)
                    farthest = std::max(
                        farthest, glm::distance(Game::CurrentPosition(*assistant),
                                                assistant->navigationDestinationPosition().value));
                taking.push_back(Game::CurrentPosition(*assistant));
            }
            fastest =
                std::max(fastest, glm::length(assistant->navigationAgent().value->velocity()));
        }
        for (size_t i = 0; i < taking.size(); ++i)
            for (size_t j = 0; j < i; ++j)
                nearest = std::min(nearest, glm::length(glm::vec2(taking[i].x - taking[j].x,
                                                                  taking[i].z - taking[j].z)));
    }
    EXPECT_EQ(arrived.size(), 3u) << "after " << frames << " frames";
    // Each reaches a place of its own at the box, rather than being held back by the others
    // crowding one spot, and two walkers of 0.3 m radius stand there side by side.
    EXPECT_LT(farthest, 0.4f);
    EXPECT_GE(nearest, 0.55f);
    // They walk at the tier's 2.5 m/s, not at the template's own 1.6.
    EXPECT_GT(fastest, 1.8f);
    EXPECT_LE(fastest, 2.5f + 0.01f);
}

}  // namespace
}  // namespace assistant_test
