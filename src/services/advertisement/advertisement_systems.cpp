/*
 * Drives each ad through a cycle of states: not loaded, loading, ready and, for the full screen
 * kinds, back to not loaded once shown. The two base classes take the request flag and check the
 * state, while the derived classes add only the service call and its callbacks. Callbacks look
 * their ad up in the context again and may run inside the call that was given them, so flags and
 * states are settled before each call. They also hold the system's address, so the systems must
 * outlive any answer still to come.
 */
#include "services/advertisement/advertisement_systems.h"

#include "generated/advertisement_cleanup_systems.h"
#include "generated/advertisement_event_systems.h"
#include "services/advertisement/google_ad_mob_service.h"

namespace Core::Advertisement {

namespace {

using Lookup = AdvertisementComponentsLookup;

// False as well while the ad has no state at all, which is the case until the service is ready;
// requests made before then simply wait.
bool IsIn(const AdvertisementEntity& ad, AdvertisementState state) {
    return ad.hasAdvertisementState() && ad.advertisementState().value == state;
}

IAdvertisementService& Service(AdvertisementContext& context) {
    return *context.service().value;
}

}  // namespace

InitializeSystem::InitializeSystem(AdvertisementContext& context,
                                   std::shared_ptr<IAdvertisementService> service)
    : _context(context) {
    if (!service) service = std::make_shared<Adapters::GoogleAdMob::GoogleAdMobService>();
    // Set while the systems are being built, so that the service is in place when Initialize and
    // the later systems fetch it from the context.
    _context.SetService(service);
    _context.CreateEntity().isBannerAd(true);
    _context.CreateEntity().isInterstitialAd(true);
    _context.CreateEntity().isRewardedAd(true);
}

void InitializeSystem::Initialize() {
    Service(_context).Initialize([this] { InitializeComplete(); });
}

void InitializeSystem::InitializeComplete() {
    // The flag goes on the entity that holds the service, and its arrival triggers
    // InitializingCompleteSystem.
    _context.serviceEntity()->isAdvertisementServiceInitialized(true);
}

InitializingCompleteSystem::InitializingCompleteSystem(AdvertisementContext& context)
    : ReactiveSystem(context, AdvertisementMatcher::AdvertisementServiceInitialized().Added()),
      _context(context) {}

void InitializingCompleteSystem::Execute(ecs::Entities<AdvertisementEntity>) {
    AdvertisementEntity* ads[] = {_context.bannerAdEntity(), _context.interstitialAdEntity(),
                                  _context.rewardedAdEntity()};
    // Gives the ads their first state. Until this has run, no load or show request can pass its
    // system's Filter.
    for (AdvertisementEntity* ad : ads) ad->ReplaceAdvertisementState(AdvertisementState::NotLoad);
    for (AdvertisementEntity* ad : ads) ad->requestLoadAdvertisement(true);
}

// Show systems.

AdShowSystem::AdShowSystem(AdvertisementContext& context, int adKind)
    : ReactiveSystem(context, AdvertisementMatcher::AllOf(
                                  {adKind, Lookup::AdvertisementState, Lookup::ShowAdvertisement})
                                  .Added()),
      _context(context) {}

// The state is part of the trigger along with the request, so an ad asked for too early is looked
// at again when it becomes ready.
bool AdShowSystem::Filter(const AdvertisementEntity& ad) const {
    return IsIn(ad, AdvertisementState::Ready) && ad.requestShowAdvertisement();
}

void AdShowSystem::Execute(ecs::Entities<AdvertisementEntity> ads) {
    for (AdvertisementEntity& ad : ads) {
        // Taken before the call, so a new request made while the adapter is showing the ad is not
        // wiped out.
        ad.requestShowAdvertisement(false);
        Show(ad);
    }
}

// The state has to go back to not loaded along with the new request, because the loading systems
// pass over an ad that is still marked ready.
void AdShowSystem::Spend(AdvertisementEntity& ad) {
    ad.ReplaceAdvertisementState(AdvertisementState::NotLoad);
    ad.requestLoadAdvertisement(true);
}

BannerShowSystem::BannerShowSystem(AdvertisementContext& context)
    : AdShowSystem(context, Lookup::BannerAd) {}

// A banner is not spent by being shown: it stays ready, and a later request shows it again without
// a load.
void BannerShowSystem::Show(AdvertisementEntity&) {
    Service(_context).BannerShow(true);
}

InterstitialShowSystem::InterstitialShowSystem(AdvertisementContext& context)
    : AdShowSystem(context, Lookup::InterstitialAd) {}

void InterstitialShowSystem::Show(AdvertisementEntity&) {
    // Spent only when the adapter reports the ad closed, so the next one is not requested while
    // this one is still on screen.
    Service(_context).ShowInterstitial([this] { Spend(*_context.interstitialAdEntity()); });
}

RewardedShowSystem::RewardedShowSystem(Contexts& contexts)
    : AdShowSystem(contexts.advertisement(), Lookup::RewardedAd), _gameContext(contexts.game()) {}

void RewardedShowSystem::Show(AdvertisementEntity&) {
    Service(_context).ShowRewardedAd([this](bool value) { Complete(value); });
}

// Runs for an earned and an unearned reward alike. Each waiting entity gets the result before its
// waiting flag is dropped, and the ad is spent in both cases, even if nobody was waiting.
void RewardedShowSystem::Complete(bool value) {
    for (ecs::Entity* entity : _gameContext.GetGroup(GameMatcher::AdsGameShowRequest()).Members()) {
        auto& waiting = static_cast<GameEntity&>(*entity);
        waiting.ReplaceAdsRewardResult(value);
        waiting.isAdsGameShowRequest(false);
    }
    Spend(*_context.rewardedAdEntity());
}

// Loading systems.

AdLoadingSystem::AdLoadingSystem(AdvertisementContext& context,
                                 std::initializer_list<ecs::Trigger> triggers)
    : ReactiveSystem(context, triggers), _context(context) {}

// The kind's own condition comes on top of the two common ones; only the banner adds one.
bool AdLoadingSystem::Filter(const AdvertisementEntity& ad) const {
    return IsIn(ad, AdvertisementState::NotLoad) && ad.requestLoadAdvertisement() && MayLoad(ad);
}

void AdLoadingSystem::Execute(ecs::Entities<AdvertisementEntity> ads) {
    for (AdvertisementEntity& ad : ads) {
        ad.requestLoadAdvertisement(false);
        // Must come before Load: an adapter that answers during the call sets ready or not loaded,
        // and writing the loading state afterwards would overwrite that answer and leave the ad
        // stuck.
        ad.ReplaceAdvertisementState(AdvertisementState::Loading);
        Load(ad);
    }
}

void AdLoadingSystem::Loaded(AdvertisementEntity& ad, bool success) {
    // Only the state changes here. The load request was already taken in Execute, so a failure
    // leaves the ad idle.
    ad.ReplaceAdvertisementState(success ? AdvertisementState::Ready : AdvertisementState::NotLoad);
}

// Triggered by the position requests and not by the load request, which may have been waiting
// since the service became ready. For example, a bottom request arriving later finds the banner
// not loaded with its load request still set, and the load starts then.
BannerLoadingSystem::BannerLoadingSystem(AdvertisementContext& context)
    : AdLoadingSystem(
          context, {AdvertisementMatcher::AllOf({Lookup::BannerAd, Lookup::AdvertisementState,
                                                 Lookup::BannerPositionOnBottom})
                        .Added(),
                    AdvertisementMatcher::AllOf(
                        {Lookup::BannerAd, Lookup::AdvertisementState, Lookup::BannerPositionOnTop})
                        .Added()}) {}

bool BannerLoadingSystem::MayLoad(const AdvertisementEntity& banner) const {
    return banner.requestBannerPositionOnBottom() || banner.requestBannerPositionOnTop();
}

void BannerLoadingSystem::Load(AdvertisementEntity& banner) {
    auto complete = [this] { Loaded(*_context.bannerAdEntity(), true); };
    auto failed = [this] { Loaded(*_context.bannerAdEntity(), false); };
    // If both positions are requested, the bottom one wins.
    if (banner.requestBannerPositionOnBottom())
        Service(_context).CreateBannerAdOnBottom(complete, failed);
    else
        Service(_context).CreateBannerAdOnTop(complete, failed);
}

InterstitialLoadingSystem::InterstitialLoadingSystem(AdvertisementContext& context)
    : AdLoadingSystem(
          context, {AdvertisementMatcher::AllOf({Lookup::InterstitialAd, Lookup::AdvertisementState,
                                                 Lookup::LoadAdvertisement})
                        .Added()}) {}

// Needs no further condition, so an interstitial is loaded ahead of time, at the start and again
// after each one shown.
void InterstitialLoadingSystem::Load(AdvertisementEntity&) {
    Service(_context).CreateInterstitialAd(
        [this] { Loaded(*_context.interstitialAdEntity(), true); },
        [this] { Loaded(*_context.interstitialAdEntity(), false); });
}

RewardedLoadingSystem::RewardedLoadingSystem(AdvertisementContext& context)
    : AdLoadingSystem(
          context, {AdvertisementMatcher::AllOf(
                        {Lookup::RewardedAd, Lookup::AdvertisementState, Lookup::LoadAdvertisement})
                        .Added()}) {}

void RewardedLoadingSystem::Load(AdvertisementEntity&) {
    // The pair of callbacks covers both outcomes. Without the failure one the ad would stay in the
    // loading state, where Filter turns down every later load request.
    Service(_context).CreateRewardedAd([this] { Loaded(*_context.rewardedAdEntity(), true); },
                                       [this] { Loaded(*_context.rewardedAdEntity(), false); });
}

AdvertisementsGroupSystems::AdvertisementsGroupSystems(
    Contexts& contexts, std::shared_ptr<IAdvertisementService> service) {
    AdvertisementContext& context = contexts.advertisement();
    // First, because its constructor sets the service and creates the ad entities that the systems
    // below work on.
    Add<InitializeSystem>(context, std::move(service));
    // Ahead of the loading systems, so the load requests it makes can be taken in the same pass.
    Add<InitializingCompleteSystem>(context);
    Add<BannerShowSystem>(context);
    Add<InterstitialShowSystem>(context);
    Add<RewardedShowSystem>(contexts);
    Add<BannerLoadingSystem>(context);
    Add<InterstitialLoadingSystem>(context);
    Add<RewardedLoadingSystem>(context);
    Add<AdvertisementEventSystems>(contexts);
    Add<AdvertisementCleanupSystems>(contexts);
}

}  // namespace Core::Advertisement
