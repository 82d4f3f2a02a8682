// The staff window: cards by room and money, buying, tabs and signs, opening and the smooth
// close with its desks, and the closing motion's trigger.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "assistant_fixture.h"
#include "engine/ui/text.h"

namespace assistant_test {
namespace {

using Game::UpgradeType;
using State = UI::UIAssistantWindowElementState;
using UI::TabState;

class StaffWindowTest : public AssistantFixture {
protected:
    void SetUp() override { OpenGame(); }

    State StateOf(bool staff, int index) {
        return Card(staff, index).uIAssistantWindowElementState().value;
    }
    bool SignShows(bool staff) {
        std::vector<ecs::Entity*> signs;
        contexts()
            .ui()
            .GetGroup(staff ? UiMatcher::UIAssistantWindowAttentionSignStuffTab()
                            : UiMatcher::UIAssistantWindowAttentionSignUpgradeTab())
            .GetEntities(signs);
        return static_cast<UiEntity&>(*signs.at(0)).uIAssistantWindowAttentionDetectorSign().value;
    }
    void Tap(bool staff, int index) {
        Card(staff, index).isUIAssistantWindowElementRequestPurchase(true);
    }
    void SelectTab(bool staff) {
        UiEntity& request = contexts().ui().CreateEntity();
        if (staff)
            request.isUIAssistantWindowStaffTabActivate(true);
        else
            request.isUIAssistantWindowUpgradeTabActivate(true);
    }
    void TapClose() { contexts().ui().CreateEntity().isUIAssistantWindowSmoothClose(true); }
    std::string Text(const std::string& path) {
        return scene.Find("Screens/StaffWindow/Panel/" + path)
            ->GetBehaviour<engine::ui::Text>()
            ->text();
    }
    bool Shown(const std::string& path) {
        return scene.Find("Screens/StaffWindow/Panel/" + path)->activeSelf();
    }
};

TEST_F(StaffWindowTest, CardsShowTheRoomsOfferAndFollowTheMoney) {
    SetMoney(150);
    OpenWindow(0);
    Frame();
    EXPECT_TRUE(scene.Find("Screens/StaffWindow")->activeSelf());
    EXPECT_EQ(StateOf(true, 0), State::OnSale);  // money equal to the price
    EXPECT_EQ(StateOf(true, 1), State::Locked);
    EXPECT_EQ(Text("StaffPage/Card0/Staff0/Price"), "150");
    EXPECT_EQ(StateOf(false, 0), State::OnSale);
    EXPECT_EQ(Text("UpgradePage/Speed/Level"), "lvl. 1");
    EXPECT_EQ(Text("UpgradePage/Speed/Name"), "Speed");
    // Nothing bought in the room: only the staff tab shows, selected, and no sign is on.
    EXPECT_EQ(Tab(true).uIAssistantWindowTabState().value, TabState::Activate);
    EXPECT_EQ(Tab(false).uIAssistantWindowTabState().value, TabState::Hide);
    EXPECT_FALSE(SignShows(true));
    EXPECT_FALSE(SignShows(false));

    SetMoney(149);
    Frame();
    EXPECT_EQ(StateOf(true, 0), State::Locked);
    SetMoney(5000);
    Frame();
    EXPECT_EQ(StateOf(true, 2), State::OnSale);

    // Room 1 has no roster: its staff cards are hidden and its ladders at their top.
    OpenWindow(1);
    Frame();
    EXPECT_EQ(StateOf(true, 0), State::Disabled);
    EXPECT_EQ(StateOf(false, 0), State::Purchased);
    EXPECT_TRUE(Card(false, 0).uIAssistantWindowUpgradeMax().value);
}

TEST_F(StaffWindowTest, AStaffPriceKeepsRightOfTheCoinAndFreeStandsInTheMiddle) {
    using engine::HorizontalAlign;
    struct Case {
        int cost;
        const char* text;
        HorizontalAlign horizontal;
        bool coin;
    };
    const Case cases[] = {
        {150, "150", HorizontalAlign::Right, true},
        {0, "Free!", HorizontalAlign::Centre, false},
        {-5, "Free!", HorizontalAlign::Centre, false},
        {99999, "99999", HorizontalAlign::Right, true},
    };
    OpenWindow(0);
    Frame();
    const engine::ui::Text& price =
        *scene.Find("Screens/StaffWindow/Panel/StaffPage/Card0/Staff0/Price")
             ->GetBehaviour<engine::ui::Text>();
    for (const Case& one : cases) {
        SCOPED_TRACE(one.cost);
        Card(true, 0).ReplaceUIAssistantWindowElementCost(one.cost);
        Frame();
        EXPECT_EQ(price.text(), one.text);
        EXPECT_EQ(price.horizontal(), one.horizontal);
        EXPECT_EQ(price.vertical(), engine::VerticalAlign::Middle);
        EXPECT_EQ(Shown("StaffPage/Card0/Staff0/Coin"), one.coin);
    }
}

TEST_F(StaffWindowTest, BuyingATierSavesTheRecordAndTheMoneyTogether) {
    SetMoney(400);
    Frame();
    Frame(1.0);
    store.Commit();
    OpenWindow(0);
    Frame();
    Tap(true, 0);
    Tap(true, 1);  // affordable on its own, not after the first
    Frame();
    EXPECT_EQ(Money(), 250);
    EXPECT_EQ(StateOf(true, 0), State::Purchased);
    EXPECT_EQ(StateOf(true, 1), State::Locked);
    // The next frame writes both; a kill after that commit keeps the purchase paid for.
    Frame();
    EXPECT_NE(store.Committed("assistantParameters.0.0.0").find("true"), std::string::npos);
    EXPECT_NE(store.Committed("playerData").find("250"), std::string::npos)
        << store.Committed("playerData");
    EXPECT_EQ(store.Committed("assistantParameters.0.0.1"), "");
    // The tier is hired, and the upgrade tab shows, not selected, with its sign.
    ASSERT_EQ(Assistants().size(), 1u);
    EXPECT_EQ(Tab(false).uIAssistantWindowTabState().value, TabState::Deactivate);
    EXPECT_TRUE(SignShows(false));
    EXPECT_FALSE(Shown("StaffPage/Card0/Staff0"));
    EXPECT_TRUE(Shown("StaffPage/Card0/Hired"));
}

TEST_F(StaffWindowTest, BuyingALevelOpensTheNextAndReachesTheRoomsAssistants) {
    SetMoney(1000);
    Hire(0, 0);
    Frame();
    OpenWindow(0);
    Frame();
    Tap(false, 1);  // capacity level 0: 3.7
    Frame();
    EXPECT_EQ(Money(), 940);
    EXPECT_TRUE(Level(0, UpgradeType::Capacity, 0).assistantUpgradePurchased().value);
    EXPECT_TRUE(Level(0, UpgradeType::Capacity, 1).isAssistantUpgradeOnSale());
    Frame();
    EXPECT_EQ(Assistants()[0]->itemsStackMax().value, 3);
    EXPECT_FLOAT_EQ(Card(false, 1).uIAssistantWindowUpgradeNextValue().value, 2.0f);
    Tap(false, 1);
    Frame();
    Frame();
    EXPECT_EQ(Assistants()[0]->itemsStackMax().value, 6);
    // The ladder's top: the card shows it, and keeps the last level's price.
    EXPECT_EQ(StateOf(false, 1), State::Purchased);
    EXPECT_TRUE(Card(false, 1).uIAssistantWindowUpgradeMax().value);
    EXPECT_EQ(Card(false, 1).uIAssistantWindowElementCost().value, 90);
    EXPECT_TRUE(Shown("UpgradePage/Capacity/NameMax"));
    EXPECT_FALSE(Shown("UpgradePage/Capacity/Level"));
    // A tap on a card at its top buys nothing.
    Tap(false, 1);
    Frame();
    EXPECT_EQ(Money(), 850);
}

TEST_F(StaffWindowTest, TabsSwapAndTheirSignsShowWhileShownButNotSelected) {
    Tier(0, 0).ReplaceAssistantPurchased(true);
    OpenWindow(0);
    Frame();
    SelectTab(false);
    Frame();
    EXPECT_EQ(Tab(false).uIAssistantWindowTabState().value, TabState::Activate);
    EXPECT_EQ(Tab(true).uIAssistantWindowTabState().value, TabState::Deactivate);
    EXPECT_TRUE(SignShows(true));
    EXPECT_FALSE(SignShows(false));
    EXPECT_TRUE(Shown("UpgradePage"));
    EXPECT_FALSE(Shown("StaffPage"));
    SelectTab(false);  // already selected: nothing changes
    Frame();
    EXPECT_EQ(Tab(false).uIAssistantWindowTabState().value, TabState::Activate);
    // Opening again selects the staff tab.
    OpenWindow(0);
    Frame();
    EXPECT_EQ(Tab(true).uIAssistantWindowTabState().value, TabState::Activate);
    EXPECT_EQ(Tab(false).uIAssistantWindowTabState().value, TabState::Deactivate);
}

TEST_F(StaffWindowTest, ASmoothCloseFreesEveryOpenedDeskButNotOneStillWaiting) {
    // Room 0's window was replaced by room 1's before it closed.
    for (int room : {0, 1}) Desk(room).isPurchaseProcess(true);
    OpenWindow(0);
    Frame();
    OpenWindow(1);
    Frame();
    TapClose();
    Frame();
    TapClose();  // a second tap does not move the deadline
    Frame(0.3);
    EXPECT_TRUE(scene.Find("Screens/StaffWindow")->activeSelf());
    // A desk the player has just stepped on waits for its window to open.
    GameEntity& waiting = Desk(0);
    waiting.isPurchaseProcess(true);
    waiting.ReplaceDelay(clock.timeSinceStart() + 5.0f);
    EXPECT_TRUE(FramesUntil([&] { return !Desk(1).isPurchaseProcess(); }, 30));
    EXPECT_LE(clock.timeSinceStart(), 0.5f + 0.4f + 2.0f / 60.0f);
    EXPECT_FALSE(scene.Find("Screens/StaffWindow")->activeSelf());
    EXPECT_TRUE(waiting.isPurchaseProcess());

    // Without the one waiting, both desks are freed.
    waiting.RemoveDelay();
    Desk(1).isPurchaseProcess(true);
    OpenWindow(1);
    Frame();
    TapClose();
    Frame();
    Frame(0.6);
    EXPECT_FALSE(Desk(0).isPurchaseProcess());
    EXPECT_FALSE(Desk(1).isPurchaseProcess());
}

TEST_F(StaffWindowTest, ASecondTapOnCloseDoesNotShutTheNextOpening) {
    auto& motion = *scene.Find("Screens/StaffWindow/Panel")->GetBehaviour<UI::PanelAnimator>();
    // Frames here move the scene too, so that the motion plays.
    auto Frame = [&](double seconds = 1.0 / 60.0) {
        AssistantFixture::Frame(seconds);
        scene.Update(float(seconds));
    };
    OpenWindow(0);
    Frame();
    TapClose();
    Frame();
    Frame();
    EXPECT_TRUE(motion.closing());
    TapClose();
    Frame();
    EXPECT_TRUE(motion.triggerSet());  // nothing has spent the second trigger
    Frame(0.6);
    ASSERT_FALSE(scene.Find("Screens/StaffWindow")->activeSelf());
    OpenWindow(0);
    Frame();
    Frame();
    EXPECT_FALSE(motion.closing());
    EXPECT_FALSE(motion.triggerSet());
}

}  // namespace
}  // namespace assistant_test
