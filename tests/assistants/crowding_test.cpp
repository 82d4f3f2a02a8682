// Assistants walking on the real navigation floor: three sent to one box all get there, the
// ones the crowd keeps back counting as arrived where they stand.

#include <algorithm>
#include <set>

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
    OpenGame();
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
    int frames = 0;
    while (arrived.size() < 3 && frames < 60 * 20) {
        WorldFrame();
        ++frames;
        for (GameEntity* assistant : Assistants()) {
            if (assistant->isAssistantStatePickupItems()) arrived.insert(assistant);
            fastest =
                std::max(fastest, glm::length(assistant->navigationAgent().value->velocity()));
        }
    }
    EXPECT_EQ(arrived.size(), 3u) << "after " << frames << " frames";
    // They walk at the tier's 2.5 m/s, not at the template's own 1.6.
    EXPECT_GT(fastest, 1.8f);
    EXPECT_LE(fastest, 2.5f + 0.01f);
}

}  // namespace
}  // namespace assistant_test
