#pragma once
// The advertisement service: one entity per kind of ad carries its load state; request flags on
// those entities become calls on the ad network's adapter, and its callbacks become state
// changes. Show systems run before loading systems, so a show that completes during its call
// frees its ad for a new load in the same frame.

#include <memory>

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

// A show request waits on its entity until the ad is ready.
class BannerShowSystem final : public ecs::ReactiveSystem<AdvertisementEntity> {
public:
    explicit BannerShowSystem(AdvertisementContext& context);

private:
    bool Filter(const AdvertisementEntity& entity) const override;
    void Execute(ecs::Entities<AdvertisementEntity>) override;

    AdvertisementContext& _context;
};

class InterstitialShowSystem final : public ecs::ReactiveSystem<AdvertisementEntity> {
public:
    explicit InterstitialShowSystem(AdvertisementContext& context);
    void Complete();

private:
    bool Filter(const AdvertisementEntity& entity) const override;
    void Execute(ecs::Entities<AdvertisementEntity>) override;

    AdvertisementContext& _context;
};

// The result of a rewarded show goes to every Game entity waiting for it.
class RewardedShowSystem final : public ecs::ReactiveSystem<AdvertisementEntity> {
public:
    explicit RewardedShowSystem(Contexts& contexts);
    void Complete(bool value);

private:
    bool Filter(const AdvertisementEntity& entity) const override;
    void Execute(ecs::Entities<AdvertisementEntity>) override;

    Contexts& _contexts;
    std::vector<ecs::Entity*> _waiting;
};

// The banner loads where a position request of this frame puts it. Without one no call is made
// and it stays not loaded, with its load request, until a position is asked for.
class BannerLoadingSystem final : public ecs::ReactiveSystem<AdvertisementEntity> {
public:
    explicit BannerLoadingSystem(AdvertisementContext& context);
    void Complete();
    void Failed();

private:
    bool Filter(const AdvertisementEntity& entity) const override;
    void Execute(ecs::Entities<AdvertisementEntity>) override;

    AdvertisementContext& _context;
};

// A failed load is not tried again until something asks for a load.
class InterstitialLoadingSystem final : public ecs::ReactiveSystem<AdvertisementEntity> {
public:
    explicit InterstitialLoadingSystem(AdvertisementContext& context);
    void Complete();
    void Failed();

private:
    bool Filter(const AdvertisementEntity& entity) const override;
    void Execute(ecs::Entities<AdvertisementEntity>) override;

    AdvertisementContext& _context;
};

class RewardedLoadingSystem final : public ecs::ReactiveSystem<AdvertisementEntity> {
public:
    explicit RewardedLoadingSystem(AdvertisementContext& context);
    void Complete();
    void Failed();

private:
    bool Filter(const AdvertisementEntity& entity) const override;
    void Execute(ecs::Entities<AdvertisementEntity>) override;

    AdvertisementContext& _context;
};

class AdvertisementsGroupSystems final : public Feature {
public:
    explicit AdvertisementsGroupSystems(Contexts& contexts,
                                        std::shared_ptr<IAdvertisementService> service = nullptr);
};

}  // namespace Core::Advertisement
