// Advertisement states: loading at start, the banner's position rule, shows and rewards, and the
// ad network's adapter with its identifier rule.

#include <gtest/gtest.h>

#include "core/configs/configs_catalogs_manager.h"
#include "engine/assets/assets.h"
#include "generated/game_cleanup_systems.h"
#include "generated/game_event_systems.h"
#include "generated/listeners.h"
#include "services/advertisement/advertisement_systems.h"
#include "services/advertisement/google_ad_mob_config.h"
#include "services/advertisement/google_ad_mob_service.h"
#include "support/game_fixture.h"

namespace {

using Core::Advertisement::AdvertisementState;
using Core::Advertisement::IAdvertisementService;

// Records every call. It answers at once unless told to keep its answers for later.
class RecordingService final : public IAdvertisementService {
public:
    // Names in the order of the calls. A name is added before the answer is given, so a call made
    // from within a callback comes after the one that caused it.
    std::vector<std::string> calls;
    // Governs loads and rewarded shows only; Initialize and ShowInterstitial do not look at it.
    bool answerNow = true;
    bool failLoads = false;
    // Makes Initialize drop its completion, as a service that never starts would.
    bool neverReady = false;
    // There is one slot, so a later kept answer replaces an earlier one that was not called yet.
    Callback pending;  // the last kept answer

    void Initialize(Callback complete) override {
        calls.push_back("Initialize");
        if (!neverReady) complete();
    }
    void CreateBannerAdOnTop(Callback complete, Callback failed) override {
        Load("CreateBannerAdOnTop", complete, failed);
    }
    void CreateBannerAdOnBottom(Callback complete, Callback failed) override {
        Load("CreateBannerAdOnBottom", complete, failed);
    }
    void DestroyBannerAd() override { calls.push_back("DestroyBannerAd"); }
    // The two directions are recorded under different names, so that a test can count shows apart
    // from hides.
    void BannerShow(bool isShow) override { calls.push_back(isShow ? "BannerShow" : "BannerHide"); }
    void SetBannerPositionToTop() override {}
    void SetBannerPositionToBottom() override {}
    void GetBannerSize(float&, float&) override {}
    void CreateInterstitialAd(Callback complete, Callback failed) override {
        Load("CreateInterstitialAd", complete, failed);
    }
    void ShowInterstitial(Callback complete) override {
        calls.push_back("ShowInterstitial");
        complete();
    }
    void DestroyInterstitial() override {}
    void CreateRewardedAd(Callback complete, Callback failed) override {
        Load("CreateRewardedAd", complete, failed);
    }
    // An immediate answer grants the reward and a kept one refuses it, which lets a test follow a
    // false result through. The lambda holds its own copy of the callback, because it runs after
    // this call has returned.
    void ShowRewardedAd(RewardCallback complete) override {
        calls.push_back("ShowRewardedAd");
        if (answerNow)
            complete(true);
        else
            pending = [complete] { complete(false); };
    }
    int count(const std::string& call) const {
        return int(std::count(calls.begin(), calls.end(), call));
    }

private:
    // The outcome is chosen when the load starts: changing failLoads later does not alter an
    // answer already kept. Keeping it copies the callback, so the references need not outlive the
    // call.
    void Load(const std::string& name, const Callback& complete, const Callback& failed) {
        calls.push_back(name);
        const Callback& answer = failLoads ? failed : complete;
        if (answerNow)
            answer();
        else
            pending = answer;
    }
};

// Keeps each state it is told, so a test can check how often the event systems spoke as well as
// what they said. Entities are given its address, so it has to live through the frames that
// follow.
class StateListener final : public IAdvertisementStateListener {
public:
    void OnAdvertisementState(AdvertisementEntity&, const AdvertisementState& value) override {
        told.push_back(value);
    }
    std::vector<AdvertisementState> told;
};

// Keeps refusals as well as grants, so a result of false still counts as having been told.
class RewardListener final : public IAdsRewardResultListener {
public:
    void OnAdsRewardResult(GameEntity&, bool value) override { told.push_back(value); }
    std::vector<bool> told;
};

class AdvertisementTest : public GameFixture {
protected:
    // Kept out of the constructor so that a test can first set how the service answers. The order
    // matters: the ads' systems change states, the event systems tell the listeners, and the
    // cleanup systems come last.
    void Build() {
        systems->Add<Core::Advertisement::AdvertisementsGroupSystems>(contexts(), service);
        systems->Add<GameEventSystems>(contexts());
        systems->Add<GameCleanupSystems>(contexts());
        systems->Initialize();
    }
    AdvertisementContext& ads() { return contexts().advertisement(); }
    AdvertisementEntity& banner() { return *ads().bannerAdEntity(); }
    AdvertisementEntity& interstitial() { return *ads().interstitialAdEntity(); }
    AdvertisementEntity& rewarded() { return *ads().rewardedAdEntity(); }
    // Needs an ad that already has a state. While the service is not ready there is none, so the
    // test for that case asks hasAdvertisementState() instead.
    static AdvertisementState State(const AdvertisementEntity& ad) {
        return ad.advertisementState().value;
    }

    // Shared with the systems, so the test can change its answers and read its calls while they
    // use it.
    std::shared_ptr<RecordingService> service = std::make_shared<RecordingService>();
};

TEST_F(AdvertisementTest, AtStartTheInterstitialAndRewardedAdsLoadAndTheBannerWaits) {
    Build();
    // The listeners are attached after Build() but before the first frame, so they hear of the
    // states which that frame brings about.
    StateListener told[3];
    banner().AddAdvertisementStateListener(&told[0]);
    interstitial().AddAdvertisementStateListener(&told[1]);
    rewarded().AddAdvertisementStateListener(&told[2]);
    Frame();
    EXPECT_EQ(State(banner()), AdvertisementState::NotLoad);
    // The load request stays up: the banner lacks only a position.
    EXPECT_TRUE(banner().requestLoadAdvertisement());
    EXPECT_EQ(State(interstitial()), AdvertisementState::Ready);
    EXPECT_EQ(State(rewarded()), AdvertisementState::Ready);
    EXPECT_EQ(told[0].told, std::vector<AdvertisementState>{AdvertisementState::NotLoad});
    // One entry, though the ad also had to load in this frame: listeners hear the state a frame
    // ends with, not those passed on the way.
    EXPECT_EQ(told[1].told, std::vector<AdvertisementState>{AdvertisementState::Ready});
    EXPECT_EQ(told[2].told, std::vector<AdvertisementState>{AdvertisementState::Ready});
    EXPECT_EQ(service->count("CreateBannerAdOnTop") + service->count("CreateBannerAdOnBottom"), 0);
    EXPECT_TRUE(ads().serviceEntity()->isAdvertisementServiceInitialized());
}

TEST_F(AdvertisementTest, TheBannerLoadsWhereAPositionOfThisFrameSaysAndBottomWins) {
    Build();
    Frame();
    // Both positions are asked for in the same frame; only the bottom one may reach the service.
    banner().requestBannerPositionOnTop(true);
    banner().requestBannerPositionOnBottom(true);
    banner().requestShowAdvertisement(true);  // passed over now, served next frame
    Frame();
    EXPECT_EQ(service->count("CreateBannerAdOnBottom"), 1);
    EXPECT_EQ(service->count("CreateBannerAdOnTop"), 0);
    EXPECT_EQ(State(banner()), AdvertisementState::Ready);
    EXPECT_EQ(service->count("BannerShow"), 0);
    EXPECT_FALSE(banner().requestBannerPositionOnBottom());  // gone at the end of the frame
    Frame();
    EXPECT_EQ(service->count("BannerShow"), 1);
    // Showing leaves the banner Ready, so a second show needs no new load, unlike an interstitial.
    banner().requestShowAdvertisement(true);
    Frame();
    EXPECT_EQ(service->count("BannerShow"), 2);
    EXPECT_EQ(State(banner()), AdvertisementState::Ready);
}

TEST_F(AdvertisementTest, ALatePositionRequestLeavesTheBannerNotLoadedAndReadyToLoad) {
    Build();
    Frame();
    // Asked for after the group ran: the flag is cleared before the loading system sees it.
    clock.Advance(1.0 / 60.0);
    // A frame taken apart by hand, so that the request can be slipped in between Execute and
    // Cleanup.
    systems->Execute();
    banner().requestBannerPositionOnTop(true);
    systems->Cleanup();
    // Several frames, to show that the lost position is not picked up later either.
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(State(banner()), AdvertisementState::NotLoad);
    EXPECT_TRUE(banner().requestLoadAdvertisement());
    EXPECT_EQ(service->count("CreateBannerAdOnTop"), 0);
    // Asked for before the frame this time. The load request still stands, so the position alone
    // is enough to load the banner.
    banner().requestBannerPositionOnTop(true);
    Frame();
    EXPECT_EQ(service->count("CreateBannerAdOnTop"), 1);
    EXPECT_EQ(State(banner()), AdvertisementState::Ready);
}

TEST_F(AdvertisementTest, AnInterstitialShownIsLoadedAgainWithinTheFrame) {
    Build();
    Frame();
    StateListener told;
    // Attached after the first frame, so the Ready state of the start is not among those told.
    interstitial().AddAdvertisementStateListener(&told);
    interstitial().requestShowAdvertisement(true);
    Frame();
    EXPECT_EQ(service->count("ShowInterstitial"), 1);
    // One load at the start and one after the show.
    EXPECT_EQ(service->count("CreateInterstitialAd"), 2);
    EXPECT_EQ(State(interstitial()), AdvertisementState::Ready);
    // The ad is used up and loaded again inside one frame, so the listener is told just the final
    // Ready.
    EXPECT_EQ(told.told, std::vector<AdvertisementState>{AdvertisementState::Ready});
}

TEST_F(AdvertisementTest, ARewardedResultReachesEveryWaitingEntityForOneFrame) {
    // Has to be set before Build(), so that the loads of the start are kept rather than answered.
    service->answerNow = false;
    Build();
    Frame();
    // The interstitial and the rewarded ad both began loading, but only the last answer is kept,
    // and that is the rewarded one's. The interstitial stays without an answer for the rest of the
    // test.
    service->pending();  // the rewarded ad's load completes later
    Frame();
    ASSERT_EQ(State(rewarded()), AdvertisementState::Ready);
    GameEntity& first = game().CreateEntity();
    GameEntity& second = game().CreateEntity();
    RewardListener told;
    first.isAdsGameShowRequest(true);
    first.AddAdsRewardResultListener(&told);
    rewarded().requestShowAdvertisement(true);
    Frame();
    EXPECT_EQ(service->count("ShowRewardedAd"), 1);
    second.isAdsGameShowRequest(true);  // after the show was called, before it completed
    // Completes the show with false, outside of any frame. The checks that follow therefore see
    // what the callback itself did: it gave both entities the result, took their requests away and
    // set the ad to NotLoad.
    service->pending();
    EXPECT_TRUE(first.hasAdsRewardResult());
    EXPECT_FALSE(first.adsRewardResult().value);
    EXPECT_TRUE(second.hasAdsRewardResult());
    EXPECT_FALSE(first.isAdsGameShowRequest());
    EXPECT_FALSE(second.isAdsGameShowRequest());
    EXPECT_EQ(State(rewarded()), AdvertisementState::NotLoad);
    Frame();
    // The listener is told in the frame after the callback, and the result is removed in that same
    // frame, so it is heard once.
    EXPECT_EQ(told.told, std::vector<bool>{false});
    EXPECT_FALSE(first.hasAdsRewardResult());
    EXPECT_FALSE(second.hasAdsRewardResult());
    // The new load has started, but its answer is kept again, so the state cannot get beyond
    // Loading.
    EXPECT_EQ(State(rewarded()), AdvertisementState::Loading);  // reloading
}

TEST_F(AdvertisementTest, AFailedLoadIsNotRetriedAndShowsWaitForANewLoad) {
    service->failLoads = true;
    Build();
    Frame();
    interstitial().requestShowAdvertisement(true);
    // More than one frame, so that a retry would show up as a second call in the count.
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(State(interstitial()), AdvertisementState::NotLoad);
    EXPECT_EQ(service->count("CreateInterstitialAd"), 1);
    EXPECT_EQ(service->count("ShowInterstitial"), 0);
    service->failLoads = false;
    // A failed load leaves no request behind, so a new attempt has to be asked for.
    interstitial().requestLoadAdvertisement(true);
    Frame();
    EXPECT_EQ(State(interstitial()), AdvertisementState::Ready);
    // The show request made before the failure is still up. The ad became Ready in the frame
    // before, and this frame serves it.
    Frame();
    EXPECT_EQ(service->count("ShowInterstitial"), 1);
}

TEST_F(AdvertisementTest, AServiceThatNeverGetsReadyLeavesEveryAdWithoutAState) {
    service->neverReady = true;
    Build();
    // Both requests are made although no ad has a state yet; they must cause no call to the
    // service.
    interstitial().requestShowAdvertisement(true);
    banner().requestBannerPositionOnBottom(true);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_FALSE(banner().hasAdvertisementState());
    EXPECT_FALSE(interstitial().hasAdvertisementState());
    EXPECT_FALSE(rewarded().hasAdvertisementState());
    // Comparing the whole list rules out loads and shows of every recorded kind, not just the two
    // requested.
    EXPECT_EQ(service->calls, std::vector<std::string>{"Initialize"});
}

TEST_F(AdvertisementTest, TheServiceCanBeSetOnlyOnce) {
    Build();
    try {
        // Build() has already handed the service to the systems, so this is the second time it is
        // set, even though it is the same object.
        ads().SetService(service);
        FAIL() << "a second service was set";
    } catch (const std::exception& error) {
        const std::string message = error.what();
        // The message is checked in pieces, which leaves the text between them free to differ.
        EXPECT_NE(message.find("Could not set Service!\n"), std::string::npos);
        EXPECT_NE(message.find(" already has an entity with Core.Advertisement.ServiceComponent!"),
                  std::string::npos);
        EXPECT_NE(message.find("context.ReplaceService()."), std::string::npos);
    }
}

TEST(GoogleAdMobConfig, TheSamplesServeUntilTheSetIsFilledOrWhenAskedFor) {
    using Adapters::GoogleAdMob::GoogleAdMobConfig;
    using Adapters::GoogleAdMob::IdentifiersSet;
    // One row of the table: the configured set, whether samples are asked for, and which of the
    // two sets should come back.
    struct Case {
        IdentifiersSet set;
        bool useSamples;
        bool samplesExpected;
    };
    const IdentifiersSet filled("b", "i", "r");
    // The fourth row is the one where the switch decides: its set is filled, and the samples are
    // still expected.
    for (const Case& test :
         {Case{filled, false, false}, Case{IdentifiersSet("b", "", "r"), false, true},
          Case{IdentifiersSet("b", "i", ""), false, true}, Case{filled, true, true},
          Case{IdentifiersSet(), false, true}}) {
        GoogleAdMobConfig config;
        config.androidIdentifiersSet = test.set;
        config.useTestIdentifiersInstead = test.useSamples;
        const auto set = config.GetIdentifiersSet();
        ASSERT_TRUE(set.has_value());
        // Test devices go together with the samples: one is given when they serve, and none when
        // the configured set does.
        const auto devices = config.GetTestDeviceIdentifier();
        if (test.samplesExpected) {
            EXPECT_EQ(set->rewarded, GoogleAdMobConfig::AndroidIdentifiersSetTest().rewarded);
            ASSERT_TRUE(devices.has_value());
            EXPECT_EQ(devices->size(), 1u);
        } else {
            EXPECT_EQ(set->banner, "b");
            EXPECT_FALSE(devices.has_value());
        }
    }
    EXPECT_FALSE(IdentifiersSet("b", "i", "").IsFilled());
    EXPECT_TRUE(GoogleAdMobConfig::AndroidIdentifiersSetTest().IsFilled());
    EXPECT_TRUE(GoogleAdMobConfig::IOSIdentifiersSetTest().IsFilled());
}

// Sets up what the adapter needs around it: the game's real assets and the catalogs loaded from
// them.
class GoogleAdMobServiceTest : public GameFixture {
protected:
    GoogleAdMobServiceTest() {
        // The assets must be in place and the services installed before the catalogs are loaded.
        services.assets = &gameAssets;
        Platform::InstallServices(&services);
        Core::Configs::ConfigsCatalogsManager::LoadCatalogs();
    }
    // The catalogs are static and would otherwise still be loaded when the next test starts.
    ~GoogleAdMobServiceTest() override { Core::Configs::ConfigsCatalogsManager::Reset(); }

    engine::Assets gameAssets{SPOTTER_ASSETS_DIR};
    Adapters::GoogleAdMob::GoogleAdMobService adapter;
};

TEST_F(GoogleAdMobServiceTest, EveryRequestIsAnsweredDuringTheCallAndNothingFails) {
    int completed = 0, failed = 0;
    auto complete = [&] { ++completed; };
    auto fail = [&] { ++failed; };
    adapter.Initialize(complete);
    // Checked right after the call, with no frame in between: the completion ran before Initialize
    // returned.
    EXPECT_EQ(completed, 1);
    adapter.CreateBannerAdOnTop(complete, fail);
    adapter.CreateBannerAdOnBottom(complete, fail);
    adapter.CreateInterstitialAd(complete, fail);
    adapter.CreateRewardedAd(complete, fail);
    adapter.ShowInterstitial(complete);
    // One for Initialize, four for the loads and one for the interstitial's show: 1 + 4 + 1 = 6.
    EXPECT_EQ(completed, 6);
    bool rewarded = false;
    adapter.ShowRewardedAd([&](bool value) { rewarded = value; });
    EXPECT_TRUE(rewarded);
    adapter.CreateRewardedAd(nullptr, fail);  // no completion given: nothing, and no failure
    // Odd starting values, to show that the call leaves both arguments as they were.
    float w = 3.0f, h = 4.0f;
    adapter.GetBannerSize(w, h);
    EXPECT_EQ(w, 3.0f);
    EXPECT_EQ(h, 4.0f);
    EXPECT_EQ(failed, 0);
}

TEST_F(GoogleAdMobServiceTest, TheGamesAdsAreReadyAfterTheFirstFrame) {
    // No service is passed here, unlike in Build(), so the group has to come by one itself.
    systems->Add<Core::Advertisement::AdvertisementsGroupSystems>(contexts());
    systems->Initialize();
    Frame();
    AdvertisementContext& ads = contexts().advertisement();
    // One frame is enough only because the loads are answered during the calls; a later answer
    // would leave the ad Loading.
    EXPECT_EQ(ads.rewardedAdEntity()->advertisementState().value, AdvertisementState::Ready);
    EXPECT_EQ(ads.interstitialAdEntity()->advertisementState().value, AdvertisementState::Ready);
}

}  // namespace
