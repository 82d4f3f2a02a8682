// Entity operations on 10,000 entities of the game's own context, each watched by a group:
// setting and clearing a flag, replacing a value and draining the collector that saw it, and
// creating and destroying an entity with three components. Times are per entity.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "ecs/collector.h"
#include "generated/contexts.h"

namespace {

constexpr int kEntities = 10000;

// A fresh set of contexts with 10,000 entities that carry a money value.
struct Population {
    Population() {
        for (int i = 0; i < kEntities; ++i) {
            GameEntity& entity = contexts->game().CreateEntity();
            entity.AddPlayerMoney(i);
            entities.push_back(&entity);
        }
    }
    std::unique_ptr<Contexts> contexts = std::make_unique<Contexts>();
    std::vector<GameEntity*> entities;
};

// Each entity joins the flag's group when the flag is set and leaves it when it is cleared.
void SetAndClearFlag(benchmark::State& state) {
    Population population;
    ecs::Group& group = population.contexts->game().GetGroup(
        GameMatcher::AllOf({GameComponentsLookup::PlayerMoney, GameComponentsLookup::PoolObject}));
    for (auto _ : state) {
        for (GameEntity* entity : population.entities) {
            entity->isPoolObject(true);
            entity->isPoolObject(false);
        }
    }
    benchmark::DoNotOptimize(group.count());
    state.SetItemsProcessed(state.iterations() * kEntities);
}

// Each replacement leaves and rejoins the value's group, whose collector gathers the entity;
// the collector is drained after every pass, as a reactive system would.
void ReplaceValueAndDrainCollector(benchmark::State& state) {
    Population population;
    ecs::Collector collector(population.contexts->game(), {GameMatcher::PlayerMoney().Added()});
    int value = 0;
    for (auto _ : state) {
        ++value;
        for (GameEntity* entity : population.entities) entity->ReplacePlayerMoney(value);
        int64_t sum = 0;
        for (ecs::Entity* entity : collector.collected())
            sum += static_cast<GameEntity*>(entity)->playerMoney().value;
        collector.Clear();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kEntities);
}

// 10,000 entities are made with three components, each watched by a group, and destroyed again.
void CreateAndDestroyWithThreeComponents(benchmark::State& state) {
    auto contexts = std::make_unique<Contexts>();
    GameContext& game = contexts->game();
    game.GetGroup(GameMatcher::PlayerMoney());
    game.GetGroup(GameMatcher::PlayerTotalScore());
    game.GetGroup(GameMatcher::PoolObject());
    std::vector<GameEntity*> made(kEntities);
    for (auto _ : state) {
        for (int i = 0; i < kEntities; ++i) {
            GameEntity& entity = game.CreateEntity();
            entity.AddPlayerMoney(i);
            entity.AddPlayerTotalScore(i);
            entity.isPoolObject(true);
            made[size_t(i)] = &entity;
        }
        for (GameEntity* entity : made) entity->Destroy();
    }
    state.SetItemsProcessed(state.iterations() * kEntities);
}

}  // namespace

BENCHMARK(SetAndClearFlag)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReplaceValueAndDrainCollector)->Unit(benchmark::kMicrosecond);
BENCHMARK(CreateAndDestroyWithThreeComponents)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
