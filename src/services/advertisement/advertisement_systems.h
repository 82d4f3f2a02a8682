#pragma once
// The advertisement service: one entity per kind of ad carries its load state; request flags on
// those entities become calls on the ad network's adapter, and its callbacks become state
// changes. Show systems run before loading systems, so a show that completes during its call
// frees its ad for a new load in the same frame.

#include <initializer_list>
#include <memory>
#include <vector>

#include "core/systems/feature.h"
#include "ecs/systems.h"
#include "generated/contexts.h"

namespace Core::Advertisement {

// Creates the adapter and the three ad entities when built; asks the adapter to get ready at
// start.
class InitializeSystem final : public ecs::IInitializeSystem {
public:
    // The adapter is the ad network's unless one is given.
    explicit InitializeSystem(AdvertisementContext& context,
                              std::shared_ptr<IAdvertisementService> service = nullptr);
    void Initialize() override;
    void InitializeComplete();

private:
    AdvertisementContext& _context;
};

// Once the service is ready every ad starts out not loaded, with a request to load it.
class InitializingCompleteSystem final : public ecs::ReactiveSystem<AdvertisementEntity> {
public:
    explicit InitializingCompleteSystem(AdvertisementContext& context);

private:
    bool Filter(const AdvertisementEntity& entity) const override {
        return entity.isAdvertisementServiceInitialized();
    }
    void Execute(ecs::Entities<AdvertisementEntity>) override;

    AdvertisementContext& _context;
};

// A show request waits on its ad's entity until the ad is ready; then the request is taken and
// the adapter shows the ad. The three kinds differ only in the ad and the call.
class AdShowSystem : public ecs::ReactiveSystem<AdvertisementEntity> {
protected:
    AdShowSystem(AdvertisementContext& context, int adKind);
    // Asks the adapter to show `ad`, whose request has been taken.
    virtual void Show(AdvertisementEntity& ad) = 0;
    // A shown ad is spent: it is not loaded again until it is asked for, which is at once.
    static void Spend(AdvertisementEntity& ad);

    AdvertisementContext& _context;

private:
    bool Filter(const AdvertisementEntity& ad) const final;
    void Execute(ecs::Entities<AdvertisementEntity> ads) final;
};

class BannerShowSystem final : public AdShowSystem {
public:
    explicit BannerShowSystem(AdvertisementContext& context);

private:
    void Show(AdvertisementEntity& ad) override;
};

class InterstitialShowSystem final : public AdShowSystem {
public:
    explicit InterstitialShowSystem(AdvertisementContext& context);

private:
    void Show(AdvertisementEntity& ad) override;
};

// The result of a rewarded show goes to every Game entity waiting for it.
class RewardedShowSystem final : public AdShowSystem {
public:
    explicit RewardedShowSystem(Contexts& contexts);
    void Complete(bool value);

private:
    void Show(AdvertisementEntity& ad) override;

    GameContext& _gameContext;
};

// A load request on a not loaded ad becomes a load call; the adapter's answer makes the ad ready
// or not loaded again. A failed load is not tried again until something asks for a load.
class AdLoadingSystem : public ecs::ReactiveSystem<AdvertisementEntity> {
protected:
    AdLoadingSystem(AdvertisementContext& context, std::initializer_list<ecs::Trigger> triggers);
    // Whether the ad may load in this frame, beyond a load request on a not loaded ad.
    virtual bool MayLoad(const AdvertisementEntity&) const { return true; }
    // Asks the adapter to load `ad`, which is now loading, answering through `Loaded`.
    virtual void Load(AdvertisementEntity& ad) = 0;
    // The adapter's answer to a load call.
    static void Loaded(AdvertisementEntity& ad, bool success);

    AdvertisementContext& _context;

private:
    bool Filter(const AdvertisementEntity& ad) const final;
    void Execute(ecs::Entities<AdvertisementEntity> ads) final;
};

// The banner loads where a position request of this frame puts it. Without one no call is made
// and it stays not loaded, with its load request, until a position is asked for.
class BannerLoadingSystem final : public AdLoadingSystem {
public:
    explicit BannerLoadingSystem(AdvertisementContext& context);

private:
    bool MayLoad(const AdvertisementEntity& banner) const override;
    void Load(AdvertisementEntity& banner) override;
};

class InterstitialLoadingSystem final : public AdLoadingSystem {
public:
    explicit InterstitialLoadingSystem(AdvertisementContext& context);

private:
    void Load(AdvertisementEntity& ad) override;
};

class RewardedLoadingSystem final : public AdLoadingSystem {
public:
    explicit RewardedLoadingSystem(AdvertisementContext& context);

private:
    void Load(AdvertisementEntity& ad) override;
};

class AdvertisementsGroupSystems final : public Feature {
public:
    explicit AdvertisementsGroupSystems(Contexts& contexts,
                                        std::shared_ptr<IAdvertisementService> service = nullptr);
};

}  // namespace Core::Advertisement
