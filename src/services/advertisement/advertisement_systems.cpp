#include "services/advertisement/advertisement_systems.h"

#include "generated/advertisement_cleanup_systems.h"
#include "generated/advertisement_event_systems.h"
#include "services/advertisement/google_ad_mob_service.h"

namespace Core::Advertisement {

namespace {

using Lookup = AdvertisementComponentsLookup;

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
    _context.SetService(std::move(service));
    _context.CreateEntity().isBannerAd(true);
    _context.CreateEntity().isInterstitialAd(true);
    _context.CreateEntity().isRewardedAd(true);
}

void InitializeSystem::Initialize() {
    Service(_context).Initialize([this] { InitializeComplete(); });
}

void InitializeSystem::InitializeComplete() {
    _context.serviceEntity()->isAdvertisementServiceInitialized(true);
}

InitializingCompleteSystem::InitializingCompleteSystem(AdvertisementContext& context)
    : ReactiveSystem(context, AdvertisementMatcher::AdvertisementServiceInitialized().Added()),
      _context(context) {}

void InitializingCompleteSystem::Execute(ecs::Entities<AdvertisementEntity>) {
    AdvertisementEntity* ads[] = {_context.bannerAdEntity(), _context.interstitialAdEntity(),
                                  _context.rewardedAdEntity()};
    for (AdvertisementEntity* ad : ads) ad->ReplaceAdvertisementState(AdvertisementState::NotLoad);
    for (AdvertisementEntity* ad : ads) ad->requestLoadAdvertisement(true);
}

// Show systems.

BannerShowSystem::BannerShowSystem(AdvertisementContext& context)
    : ReactiveSystem(context,
                     AdvertisementMatcher::AllOf(
                         {Lookup::BannerAd, Lookup::AdvertisementState, Lookup::ShowAdvertisement})
                         .Added()),
      _context(context) {}

bool BannerShowSystem::Filter(const AdvertisementEntity& ad) const {
    return IsIn(ad, AdvertisementState::Ready) && ad.requestShowAdvertisement();
}

void BannerShowSystem::Execute(ecs::Entities<AdvertisementEntity>) {
    _context.bannerAdEntity()->requestShowAdvertisement(false);
    Service(_context).BannerShow(true);
}

InterstitialShowSystem::InterstitialShowSystem(AdvertisementContext& context)
    : ReactiveSystem(
          context, AdvertisementMatcher::AllOf({Lookup::InterstitialAd, Lookup::AdvertisementState,
                                                Lookup::ShowAdvertisement})
                       .Added()),
      _context(context) {}

bool InterstitialShowSystem::Filter(const AdvertisementEntity& ad) const {
    return IsIn(ad, AdvertisementState::Ready) && ad.requestShowAdvertisement();
}

void InterstitialShowSystem::Execute(ecs::Entities<AdvertisementEntity>) {
    _context.interstitialAdEntity()->requestShowAdvertisement(false);
    Service(_context).ShowInterstitial([this] { Complete(); });
}

void InterstitialShowSystem::Complete() {
    AdvertisementEntity& ad = *_context.interstitialAdEntity();
    ad.ReplaceAdvertisementState(AdvertisementState::NotLoad);
    ad.requestLoadAdvertisement(true);
}

RewardedShowSystem::RewardedShowSystem(Contexts& contexts)
    : ReactiveSystem(contexts.advertisement(),
                     AdvertisementMatcher::AllOf({Lookup::RewardedAd, Lookup::AdvertisementState,
                                                  Lookup::ShowAdvertisement})
                         .Added()),
      _contexts(contexts) {}

bool RewardedShowSystem::Filter(const AdvertisementEntity& ad) const {
    return IsIn(ad, AdvertisementState::Ready) && ad.requestShowAdvertisement();
}

void RewardedShowSystem::Execute(ecs::Entities<AdvertisementEntity>) {
    _contexts.advertisement().rewardedAdEntity()->requestShowAdvertisement(false);
    Service(_contexts.advertisement()).ShowRewardedAd([this](bool value) { Complete(value); });
}

void RewardedShowSystem::Complete(bool value) {
    _contexts.game().GetGroup(GameMatcher::AdsGameShowRequest()).GetEntities(_waiting);
    for (ecs::Entity* entity : _waiting) {
        auto& waiting = static_cast<GameEntity&>(*entity);
        waiting.ReplaceAdsRewardResult(value);
        waiting.isAdsGameShowRequest(false);
    }
    AdvertisementEntity& ad = *_contexts.advertisement().rewardedAdEntity();
    ad.ReplaceAdvertisementState(AdvertisementState::NotLoad);
    ad.requestLoadAdvertisement(true);
}

// Loading systems.

BannerLoadingSystem::BannerLoadingSystem(AdvertisementContext& context)
    : ReactiveSystem(
          context, {AdvertisementMatcher::AllOf({Lookup::BannerAd, Lookup::AdvertisementState,
                                                 Lookup::BannerPositionOnBottom})
                        .Added(),
                    AdvertisementMatcher::AllOf(
                        {Lookup::BannerAd, Lookup::AdvertisementState, Lookup::BannerPositionOnTop})
                        .Added()}),
      _context(context) {}

bool BannerLoadingSystem::Filter(const AdvertisementEntity& ad) const {
    return IsIn(ad, AdvertisementState::NotLoad) && ad.requestLoadAdvertisement() &&
           (ad.requestBannerPositionOnBottom() || ad.requestBannerPositionOnTop());
}

void BannerLoadingSystem::Execute(ecs::Entities<AdvertisementEntity>) {
    AdvertisementEntity& banner = *_context.bannerAdEntity();
    const bool bottom = banner.requestBannerPositionOnBottom();
    banner.requestLoadAdvertisement(false);
    banner.ReplaceAdvertisementState(AdvertisementState::Loading);
    if (bottom)
        Service(_context).CreateBannerAdOnBottom([this] { Complete(); }, [this] { Failed(); });
    else
        Service(_context).CreateBannerAdOnTop([this] { Complete(); }, [this] { Failed(); });
}

void BannerLoadingSystem::Complete() {
    _context.bannerAdEntity()->ReplaceAdvertisementState(AdvertisementState::Ready);
}

void BannerLoadingSystem::Failed() {
    _context.bannerAdEntity()->ReplaceAdvertisementState(AdvertisementState::NotLoad);
}

InterstitialLoadingSystem::InterstitialLoadingSystem(AdvertisementContext& context)
    : ReactiveSystem(
          context, AdvertisementMatcher::AllOf({Lookup::InterstitialAd, Lookup::AdvertisementState,
                                                Lookup::LoadAdvertisement})
                       .Added()),
      _context(context) {}

bool InterstitialLoadingSystem::Filter(const AdvertisementEntity& ad) const {
    return IsIn(ad, AdvertisementState::NotLoad) && ad.requestLoadAdvertisement();
}

void InterstitialLoadingSystem::Execute(ecs::Entities<AdvertisementEntity>) {
    AdvertisementEntity& ad = *_context.interstitialAdEntity();
    ad.requestLoadAdvertisement(false);
    ad.ReplaceAdvertisementState(AdvertisementState::Loading);
    Service(_context).CreateInterstitialAd([this] { Complete(); }, [this] { Failed(); });
}

void InterstitialLoadingSystem::Complete() {
    _context.interstitialAdEntity()->ReplaceAdvertisementState(AdvertisementState::Ready);
}

void InterstitialLoadingSystem::Failed() {
    _context.interstitialAdEntity()->ReplaceAdvertisementState(AdvertisementState::NotLoad);
}

RewardedLoadingSystem::RewardedLoadingSystem(AdvertisementContext& context)
    : ReactiveSystem(
          context, AdvertisementMatcher::AllOf(
                       {Lookup::RewardedAd, Lookup::AdvertisementState, Lookup::LoadAdvertisement})
                       .Added()),
      _context(context) {}

bool RewardedLoadingSystem::Filter(const AdvertisementEntity& ad) const {
    return IsIn(ad, AdvertisementState::NotLoad) && ad.requestLoadAdvertisement();
}

void RewardedLoadingSystem::Execute(ecs::Entities<AdvertisementEntity>) {
    AdvertisementEntity& ad = *_context.rewardedAdEntity();
    ad.requestLoadAdvertisement(false);
    ad.ReplaceAdvertisementState(AdvertisementState::Loading);
    Service(_context).CreateRewardedAd([this] { Complete(); }, [this] { Failed(); });
}

void RewardedLoadingSystem::Complete() {
    _context.rewardedAdEntity()->ReplaceAdvertisementState(AdvertisementState::Ready);
}

void RewardedLoadingSystem::Failed() {
    _context.rewardedAdEntity()->ReplaceAdvertisementState(AdvertisementState::NotLoad);
}

AdvertisementsGroupSystems::AdvertisementsGroupSystems(
    Contexts& contexts, std::shared_ptr<IAdvertisementService> service) {
    AdvertisementContext& context = contexts.advertisement();
    Add<InitializeSystem>(context, std::move(service));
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
