// The entity-component-system on a tiny hand-made context of three components.

#include <algorithm>
#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>

#include "ecs/collector.h"
#include "ecs/context.h"
#include "ecs/entity_index.h"
#include "ecs/error.h"
#include "ecs/systems.h"

namespace {

// Drives contexts, entities, groups, collectors, systems and indexes and checks what they report
// after a change. A change starts at a TestEntity helper, which gets an instance, fills it and
// hands it to the entity; groups then gain or lose the entity, and collectors, observers and the
// index hear of it through them. Fixture tests get a fresh three-component context apiece, while
// the tests of walks and of wide component sets build their own. Listeners are set up before the
// changes they should hear, and a destroyed entity becomes reusable once its last hold is let go.
struct Health final : ecs::IComponent {
    int value = 0;
};
struct Tag final : ecs::IComponent {};
struct Name final : ecs::IComponent {
    int id = 0;
};

// These indices are positions in the two lists that Info() returns, so a reordering there has to
// be matched here; otherwise the casts in TestEntity would read one component type as another.
constexpr int kHealth = 0, kTag = 1, kName = 2;

ecs::ContextInfo Info() {
    // The pointer argument is there only to carry a type into the lambda. It is null at each call
    // and never dereferenced.
    auto make = [](auto* type) {
        using T = std::remove_pointer_t<decltype(type)>;
        // The unary plus turns the captureless lambda into a plain function pointer, so the
        // factories share one type although each makes a different component.
        return +[]() -> std::unique_ptr<ecs::IComponent> { return std::make_unique<T>(); };
    };
    return {"Test",
            {"Health", "Tag", "Name"},
            {{"Health", make((Health*)nullptr)},
             {"Tag", make((Tag*)nullptr)},
             {"Name", make((Name*)nullptr)}}};
}

// The helpers that carry data share one order: create, fill, then attach. Whoever hears of the
// change can then read the final value from the component, as the primary index does when it takes
// its key from a Name.
class TestEntity : public ecs::Entity {
public:
    void AddHealth(int value) {
        // The instance may be a recycled one that still carries its last value, so the field has
        // to be written before each use. The cast is unchecked and relies on kHealth naming the
        // Health factory.
        auto& made = static_cast<Health&>(*CreateComponent(kHealth));
        made.value = value;
        AddComponent(kHealth, &made);
    }
    // Swaps in a second instance instead of writing into the present one. That is what makes
    // groups report a removal and an addition; a write in place would reach no listener.
    void ReplaceHealth(int value) {
        auto& made = static_cast<Health&>(*CreateComponent(kHealth));
        made.value = value;
        ReplaceComponent(kHealth, &made);
    }
    // On an entity without health this throws from GetComponent, so callers that can't be sure ask
    // HasComponent first, as CountingSystem::Filter does.
    int health() const { return static_cast<const Health&>(*GetComponent(kHealth)).value; }
    void tag(bool on) {
        // One instance can serve every entity because Tag has no data that could differ between
        // them.
        static Tag shared;
        // Asking for the state the entity is already in does nothing. Without this return, a
        // repeated call would reach AddComponent or RemoveComponent, which refuse a component that
        // is already present or already absent.
        if (on == HasComponent(kTag)) return;
        if (on) {
            // An instance waiting in the context's pool is used up first; the shared one stands in
            // when the pool has none to give.
            ecs::IComponent* pooled = context().TakePooledFlag(kTag);
            AddComponent(kTag, pooled ? pooled : &shared);
        } else {
            RemoveComponent(kTag);
        }
    }
    void AddName(int id) {
        auto& made = static_cast<Name&>(*CreateComponent(kName));
        made.id = id;
        AddComponent(kName, &made);
    }
    void ReplaceName(int id) {
        auto& made = static_cast<Name&>(*CreateComponent(kName));
        made.id = id;
        ReplaceComponent(kName, &made);
    }
};

class EcsTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so entities, groups and pools start
    // empty every time, and locals of a test body are destroyed before this context is.
    ecs::Context<TestEntity> context{Info(), 0};
    ecs::Matcher health = ecs::Matcher::AllOf({kHealth});
    ecs::Matcher tagged = ecs::Matcher::AllOf({kTag});
};

TEST_F(EcsTest, GroupsKeepJoiningOrderAcrossLeavesAndRejoins) {
    ecs::Group& group = context.GetGroup(health);
    std::vector<TestEntity*> made;
    for (int i = 0; i < 40; ++i) {
        made.push_back(&context.CreateEntity());
        made.back()->AddHealth(i);
    }
    for (int i = 0; i < 30; ++i) made[size_t(i)]->RemoveComponent(kHealth);  // forces compaction
    // Entity 0 was the first to join, but coming back counts as a new joining: the ten that
    // stayed, 30 to 39, keep their order and it goes behind them, which makes 11.
    made[0]->AddHealth(100);
    std::vector<ecs::Entity*> members;
    group.GetEntities(members);
    ASSERT_EQ(members.size(), 11u);
    EXPECT_EQ(members.front(), made[30]);
    EXPECT_EQ(members.back(), made[0]);
    // A second matcher built from the same index finds the existing group: groups are looked up by
    // what the matcher says, not by which matcher object asks.
    EXPECT_EQ(&context.GetGroup(ecs::Matcher::AllOf({kHealth})), &group);
}

TEST_F(EcsTest, MisuseThrowsAndLeavesTheEntityAsItWas) {
    TestEntity& entity = context.CreateEntity();
    entity.AddHealth(1);
    // The helper fills a new instance before the entity refuses it, so the value 1 read next shows
    // that the refused instance did not take the old one's place.
    EXPECT_THROW(entity.AddHealth(2), ecs::EcsError);
    EXPECT_EQ(entity.health(), 1);
    EXPECT_THROW(entity.RemoveComponent(kName), ecs::EcsError);
    EXPECT_THROW(entity.GetComponent(kName), ecs::EcsError);
    // Destroying strips the components and disables the entity. The reference still points at a
    // readable object, but from here on adding a component or destroying it again throws.
    entity.Destroy();
    EXPECT_FALSE(entity.isEnabled());
    EXPECT_FALSE(entity.HasComponent(kHealth));
    EXPECT_THROW(entity.AddHealth(3), ecs::EcsError);
    EXPECT_THROW(entity.Destroy(), ecs::EcsError);
}

TEST_F(EcsTest, CollectorCountsAReplacementAsAnAdditionAndHoldsEachEntityOnce) {
    // Has to exist before the entities get their health, since the additions it is to gather are
    // told as they happen.
    ecs::Collector collector(context, {health.Added()});
    TestEntity& a = context.CreateEntity();
    TestEntity& b = context.CreateEntity();
    b.AddHealth(1);
    a.AddHealth(1);
    a.ReplaceHealth(1);
    b.ReplaceHealth(2);
    // Four events, two entities. The order is that of each entity's first event, so b stands
    // before a although a was created first, and the later replacements move neither.
    ASSERT_EQ(collector.count(), 2u);
    EXPECT_EQ(collector.collected()[0], &b);
    EXPECT_EQ(collector.collected()[1], &a);
    collector.Clear();
    // The trigger names additions alone, so a removal leaves the cleared collector empty.
    a.RemoveComponent(kHealth);
    EXPECT_EQ(collector.count(), 0u);
}

// Groups tell a collector only of the events its triggers name; two triggers on one group
// still gather an entity once per change.
TEST_F(EcsTest, CollectorHearsOnlyItsEventsAndTwoTriggersOnOneGroupCollectOnce) {
    ecs::Collector removals(context, {health.Removed()});
    ecs::Collector both(context, {health.Added(), health.Removed()});
    TestEntity& entity = context.CreateEntity();
    entity.AddHealth(1);
    EXPECT_EQ(removals.count(), 0u);
    ASSERT_EQ(both.count(), 1u);
    both.Clear();
    entity.ReplaceHealth(2);  // a removal and an addition, one entity
    EXPECT_EQ(removals.count(), 1u);
    EXPECT_EQ(both.count(), 1u);
    removals.Clear();
    both.Clear();
    // From here the collector stops listening, so the removal below reaches only `both`.
    removals.Deactivate();
    entity.RemoveComponent(kHealth);
    EXPECT_EQ(removals.count(), 0u);
    EXPECT_EQ(both.count(), 1u);
    // Leaving the group ended the group's own hold, and `removals` was cleared and switched off,
    // which leaves a single hold.
    EXPECT_EQ(entity.retainCount(), 1);  // held by `both` alone
    both.Clear();
    // The count drops to zero while the entity is still alive: the context's keeping of a living
    // entity is not part of it.
    EXPECT_EQ(entity.retainCount(), 0);
}

// The framework's own holds are counted, not tracked per owner, so letting go of one that no
// owner took must still throw rather than free an entity that someone holds.
TEST_F(EcsTest, LettingGoOfAnUnheldEntityThrows) {
    TestEntity& entity = context.CreateEntity();
    // Nothing holds the new entity, so its count is zero and there is nothing to let go of.
    EXPECT_THROW(entity.LetGo(), ecs::EcsError);
    entity.Hold();
    // Destroyed while held, the entity is neither alive nor reusable. The context counts it as
    // retained until the matching LetGo, after which the next CreateEntity hands out the same
    // object.
    entity.Destroy();
    EXPECT_EQ(context.retainedCount(), 1u);
    entity.LetGo();
    EXPECT_EQ(context.retainedCount(), 0u);
    EXPECT_EQ(&context.CreateEntity(), &entity);
}

TEST_F(EcsTest, DestroyedEntityIsReusedOnlyOnceNoOwnerHoldsIt) {
    ecs::Collector collector(context, {health.Added()});
    TestEntity& entity = context.CreateEntity();
    entity.AddHealth(5);
    // The collector gathered the entity when its health was added and still holds it, so the
    // object can't be recycled yet and the next creation has to yield a different one.
    entity.Destroy();
    EXPECT_EQ(context.retainedCount(), 1u);
    TestEntity& other = context.CreateEntity();
    EXPECT_NE(&other, &entity);
    // Clearing drops the last hold, which makes the object available again: the next entity
    // created has the old address.
    collector.Clear();
    EXPECT_EQ(context.retainedCount(), 0u);
    EXPECT_EQ(&context.CreateEntity(), &entity);
}

TEST_F(EcsTest, OwnerTrackingRefusesDoubleHoldAndForeignRelease) {
    TestEntity& entity = context.CreateEntity();
    // Only the address matters: an owner is identified by pointer, so any two distinct objects can
    // play owner and stranger.
    int owner = 0;
    entity.Retain(&owner);
    // One owner may hold an entity once. The refused second hold adds nothing to undo, so the
    // single Release at the end is enough.
    EXPECT_THROW(entity.Retain(&owner), ecs::EcsError);
    int stranger = 0;
    EXPECT_THROW(entity.Release(&stranger), ecs::EcsError);
    entity.Release(&owner);
}

TEST_F(EcsTest, FlagsShareOneInstanceAndComponentsAreRecycled) {
    TestEntity& a = context.CreateEntity();
    TestEntity& b = context.CreateEntity();
    a.tag(true);
    b.tag(true);
    EXPECT_EQ(a.GetComponent(kTag), b.GetComponent(kTag));
    a.AddHealth(1);
    ecs::IComponent* first = a.GetComponent(kHealth);
    // Removal puts the Health instance back into the pool, and the next creation, here for the
    // other entity, takes it out again. The address stays the same while the value becomes 2,
    // because AddHealth overwrites it.
    a.RemoveComponent(kHealth);
    b.AddHealth(2);
    EXPECT_EQ(b.GetComponent(kHealth), first);
    EXPECT_EQ(b.health(), 2);
}

// Gathers entities whose health was added or replaced and notes their values when it runs.
// Filtering happens at that moment, so an entity's state at the time of the event plays no part.
class CountingSystem final : public ecs::ReactiveSystem<TestEntity> {
public:
    explicit CountingSystem(ecs::ContextBase& context, const ecs::Matcher& matcher)
        : ReactiveSystem(context, matcher.Added()) {}
    // Grows across runs and is never emptied, so a run that had nothing to do shows as an
    // unchanged size.
    std::vector<int> seen;

private:
    bool Filter(const TestEntity& entity) const override {
        // The presence test has to come first: an entity can lose its health between being
        // gathered and the run, and health() would then throw.
        return entity.HasComponent(kHealth) && entity.health() > 0;
    }
    void Execute(ecs::Entities<TestEntity> entities) override {
        for (TestEntity& entity : entities) seen.push_back(entity.health());
    }
};

TEST_F(EcsTest, ReactiveSystemFiltersWhenItRunsNotWhenItCollects) {
    ecs::Systems systems;
    // The system listens from its construction, so it is added before the entities change. Systems
    // owns it and returns a reference that stays usable while `systems` lives.
    auto& counting = systems.Add<CountingSystem>(context, health);
    TestEntity& a = context.CreateEntity();
    TestEntity& b = context.CreateEntity();
    a.AddHealth(0);
    // b is gathered with a value that would pass, then loses its health before the run; a is
    // gathered with 0 and raised to 3. Only the 3 is seen.
    b.AddHealth(7);
    a.ReplaceHealth(3);  // passes the filter by the time the system runs
    b.RemoveComponent(kHealth);
    systems.Execute();
    EXPECT_EQ(counting.seen, (std::vector<int>{3}));
    // The first run used up what was gathered, including b, which the filter turned away, so this
    // one has nothing to pass on.
    systems.Execute();
    EXPECT_EQ(counting.seen.size(), 1u);
}

TEST_F(EcsTest, PrimaryIndexFollowsAddReplaceRemoveAndDestroy) {
    ecs::Matcher named = ecs::Matcher::AllOf({kName});
    auto index = std::make_unique<ecs::PrimaryEntityIndex<TestEntity, int>>(
        "Name", context.GetGroup(named), kName,
        [](const ecs::IComponent& c) { return static_cast<const Name&>(c).id; });
    // Ownership moves to the context in the next statement, so the plain pointer is kept for
    // asking; it is good for as long as the context keeps the index.
    auto* lookup = index.get();
    context.AddEntityIndex(std::move(index));
    TestEntity& a = context.CreateEntity();
    a.AddName(5);
    EXPECT_EQ(lookup->GetEntity(5), &a);
    // A replacement moves the key: 5 stops finding anything and 6 finds the same entity. A key
    // without an entity gives null instead of a throw.
    a.ReplaceName(6);
    EXPECT_EQ(lookup->GetEntity(5), nullptr);
    EXPECT_EQ(lookup->GetEntity(6), &a);
    TestEntity& b = context.CreateEntity();
    // A primary index allows one entity per key, and 6 is still taken by a, so the addition
    // throws.
    EXPECT_THROW(b.AddName(6), ecs::EcsError);
    a.Destroy();
    EXPECT_EQ(lookup->GetEntity(6), nullptr);
}

TEST_F(EcsTest, MatcherCombinations) {
    // Has health and a tag but no name, so NoneOf has something to reject and AnyOf can be tried
    // both with one hit in two and with none.
    TestEntity& entity = context.CreateEntity();
    entity.AddHealth(1);
    entity.tag(true);
    EXPECT_TRUE(ecs::Matcher::AllOf({kHealth, kTag}).Matches(entity));
    EXPECT_FALSE(ecs::Matcher::AllOf({kHealth}).NoneOf({kTag}).Matches(entity));
    EXPECT_TRUE(ecs::Matcher::AnyOf({kName, kTag}).Matches(entity));
    EXPECT_FALSE(ecs::Matcher::AnyOf({kName}).Matches(entity));
}

// Groups fill the holes that members left before their slots grow, so joining order holds.
TEST_F(EcsTest, GroupsFillHolesBeforeGrowingAndKeepJoiningOrder) {
    ecs::Group& group = context.GetGroup(health);
    std::vector<TestEntity*> made;
    for (int i = 0; i < 12; ++i) made.push_back(&context.CreateEntity());
    for (int i = 0; i < 8; ++i) made[size_t(i)]->AddHealth(i);
    // Two holes open among the first eight, then four new members join. Entity 2 comes back last
    // and stands at the end, not in its old place: 8 - 2 + 4 + 1 makes 11 members.
    made[2]->RemoveComponent(kHealth);
    made[5]->RemoveComponent(kHealth);
    for (int i = 8; i < 12; ++i) made[size_t(i)]->AddHealth(i);
    made[2]->AddHealth(2);
    std::vector<ecs::Entity*> members;
    group.GetEntities(members);
    const std::vector<ecs::Entity*> expected = {made[0],  made[1],  made[3], made[4],
                                                made[6],  made[7],  made[8], made[9],
                                                made[10], made[11], made[2]};
    EXPECT_EQ(members, expected);
    for (TestEntity* entity : made) EXPECT_EQ(group.ContainsEntity(*entity), entity != made[5]);
    EXPECT_EQ(group.count(), 11u);
}

// A group skips the holes before its first member and compacts the rest only when holes
// outnumber members or the slots would grow: whatever the order of leaving, the members stay in
// joining order and each is found where it is.
TEST_F(EcsTest, GroupsKeepJoiningOrderWhateverTheOrderOfLeaving) {
    // The index lists in the cases are written for this number. They reach up to 99, so a smaller
    // count would make them run past the end of `made`.
    constexpr int kCount = 100;
    struct Case {
        const char* name;
        std::vector<int> leave;   // in this order, after all have joined
        std::vector<int> rejoin;  // then these join again, in this order
    };
    // Half open in both directions, with the sign of the step choosing the comparison: range(99,
    // 9, -1) gives 99 down to 10. A step of zero would not end unless the range is empty to begin
    // with.
    auto range = [](int from, int to, int step) {
        std::vector<int> made;
        for (int i = from; step > 0 ? i < to : i > to; i += step) made.push_back(i);
        return made;
    };
    // A hundred members take 128 slots: the fourth case grows past them with holes in front.
    const Case cases[] = {
        {"from the front", range(0, 90, 1), range(0, 40, 1)},
        {"from the back", range(99, 9, -1), range(20, 60, 1)},
        {"every other", range(0, 100, 2), range(0, 100, 4)},
        {"the front half, then past the slots' room", range(0, 50, 1), range(0, 50, 1)},
        {"all, then some", range(0, 100, 1), {5, 3, 70}},
        {"all but the last", range(0, 99, 1), {0}},
    };
    for (const Case& c : cases) {
        // A context per case keeps one case's holes and slot growth from shaping the next one's.
        ecs::Context<TestEntity> fresh{Info(), 0};
        ecs::Group& group = fresh.GetGroup(health);
        std::vector<TestEntity*> made;
        std::vector<ecs::Entity*> expected;
        for (int i = 0; i < kCount; ++i) {
            made.push_back(&fresh.CreateEntity());
            made.back()->AddHealth(i);
            expected.push_back(made.back());
        }
        std::vector<ecs::Entity*> members;
        auto check = [&](const char* when) {
            group.GetEntities(members);
            // The ASSERT leaves only this lambda, so after a mismatch the rest of this check is
            // skipped but the surrounding loops go on.
            ASSERT_EQ(members, expected) << c.name << ", " << when;
            for (TestEntity* entity : made)
                EXPECT_EQ(group.ContainsEntity(*entity),
                          std::find(expected.begin(), expected.end(), entity) != expected.end())
                    << c.name << ", " << when;
            // The single-entity question is put only when there is at most one member; an empty
            // group answers null.
            if (expected.size() <= 1) {
                EXPECT_EQ(group.GetSingleEntity(), expected.empty() ? nullptr : expected.front())
                    << c.name << ", " << when;
            }
        };
        for (int i : c.leave) {
            made[size_t(i)]->RemoveComponent(kHealth);
            // `expected` is a plain vector that models the group: erasing closes the gap without
            // changing the order. The search always succeeds, since a case lists an index for
            // leaving once and everyone has joined.
            expected.erase(std::find(expected.begin(), expected.end(), made[size_t(i)]));
            check("leaving");
        }
        for (int i : c.rejoin) {
            made[size_t(i)]->AddHealth(i);
            expected.push_back(made[size_t(i)]);
            check("joining again");
        }
        // With no collector around, the group is the one holder: a count of 1 for members and 0
        // for the others shows that no hold was lost or doubled through the leaving and rejoining.
        for (TestEntity* entity : made)
            EXPECT_EQ(entity->retainCount(), group.ContainsEntity(*entity) ? 1 : 0) << c.name;
    }
}

// Changes the entity from inside the notification of a removal, which is how the test below
// reaches a destruction halfway through. Components already present are skipped, because adding
// one twice throws.
class AddOnRemoval final : public ecs::GroupObserver {
public:
    explicit AddOnRemoval(std::vector<int> added) : _added(std::move(added)) {}
    void OnEntityAdded(ecs::Group&, ecs::Entity&, int, ecs::IComponent*) override {}
    void OnEntityRemoved(ecs::Group&, ecs::Entity& entity, int, ecs::IComponent*) override {
        static Tag shared;
        for (int index : _added)
            if (!entity.HasComponent(index)) entity.AddComponent(index, &shared);
    }

private:
    std::vector<int> _added;
};

// Destroying takes each component in turn, lowest first, and looks for the next one only after
// the last removal was told: what an observer adds above it goes too, what it adds below stays
// until the entity is made again; words of the set are read as they are reached.
TEST(EcsDestroy, RemovesWhatObserversAddAboveTheComponentTheyHearOf) {
    ecs::ContextInfo info{"Wide", {}, {}};
    for (int i = 0; i < 256; ++i) {
        info.componentNames.push_back("C" + std::to_string(i));
        // The entries can share the type name "C" because it is the position that gives a
        // component its index.
        info.componentTypes.push_back(
            {"C", []() -> std::unique_ptr<ecs::IComponent> { return std::make_unique<Tag>(); }});
    }
    ecs::Context<TestEntity> wide(std::move(info), 0);
    ecs::Group& watched = wide.GetGroup(ecs::Matcher::AllOf({63}));
    // Chosen around 63, the component whose removal it hears of: 5 lies below, 64 is its
    // neighbour, 200 lies beyond the next component present, and 255 is the last index there is.
    AddOnRemoval observer({5, 64, 200, 255});
    watched.AddObserver(&observer, ecs::GroupEvent::Removed);
    static Tag shared;
    TestEntity& entity = wide.CreateEntity();
    for (int index : {1, 63, 130}) entity.AddComponent(index, &shared);
    // 1 goes, then 63, whereupon the observer adds its four. The search continues upward from
    // there and takes 64, 130, 200 and 255; 5 is already behind it and remains.
    entity.Destroy();
    std::vector<int> left;
    entity.GetComponentIndices(left);
    EXPECT_EQ(left, (std::vector<int>{5}));
    // The group was given a bare pointer, and the observer is destroyed before `wide`, so it is
    // taken off the group first.
    watched.RemoveObserver(&observer);
    EXPECT_EQ(&wide.CreateEntity(), &entity);
    entity.GetComponentIndices(left);
    EXPECT_TRUE(left.empty());

    // A matcher that spans more words than it keeps in place tests each of them.
    entity.AddComponent(1, &shared);
    for (int index : {70, 130, 190, 250}) entity.AddComponent(index, &shared);
    struct Case {
        ecs::Matcher matcher;
        bool matches;
    };
    // The cases come in pairs that differ in their final index alone, 250 being present and 251
    // not, so a matcher that stopped testing early would get one of each pair wrong.
    const Case cases[] = {
        {ecs::Matcher::AllOf({1, 70, 130, 190, 250}), true},
        {ecs::Matcher::AllOf({1, 70, 130, 190, 251}), false},
        {ecs::Matcher::AnyOf({2, 71, 131, 191, 250}), true},
        {ecs::Matcher::AnyOf({2, 71, 131, 191, 251}), false},
        {ecs::Matcher::AllOf({1}).NoneOf({2, 71, 131, 191, 250}), false},
        {ecs::Matcher::AllOf({1}).NoneOf({2, 71, 131, 191, 251}), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.matcher.Matches(entity), c.matches) << c.matcher.ToString();
}

// Matchers read whole words of an entity's component set: indices in different words, and
// indices in one word, are each tested for what they are.
TEST(EcsMatcher, IndicesAcrossWordsOfTheComponentSet) {
    ecs::ContextInfo info{"Wide", {}, {}};
    for (int i = 0; i < 200; ++i) {
        info.componentNames.push_back("C" + std::to_string(i));
        info.componentTypes.push_back(
            {"C", []() -> std::unique_ptr<ecs::IComponent> { return std::make_unique<Tag>(); }});
    }
    ecs::Context<TestEntity> wide(std::move(info), 0);
    static Tag shared;
    TestEntity& entity = wide.CreateEntity();
    for (int index : {3, 63, 130}) entity.AddComponent(index, &shared);
    struct Case {
        ecs::Matcher matcher;
        bool matches;
    };
    // The misses are mostly direct neighbours of what is present, such as 64 beside 63 or 131
    // beside 130, to catch an index tested at the wrong bit. Indices outside the range, -1 or
    // kMaxComponents, count as absent and do not throw.
    const Case cases[] = {
        {ecs::Matcher::AllOf({3, 63, 130}), true},
        {ecs::Matcher::AllOf({3, 64}), false},
        {ecs::Matcher::AllOf({3, 131}), false},
        {ecs::Matcher::AnyOf({64, 130}), true},
        {ecs::Matcher::AnyOf({4, 64, 131}), false},
        {ecs::Matcher::AllOf({3}).NoneOf({130}), false},
        {ecs::Matcher::AllOf({3}).NoneOf({4, 129, 131}), true},
        {ecs::Matcher::AllOf({63}).WithAnyOf({2, 130}), true},
        {ecs::Matcher::AllOf({3, ecs::Entity::kMaxComponents}), false},
        {ecs::Matcher::AnyOf({-1, ecs::Entity::kMaxComponents}), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.matcher.Matches(entity), c.matches) << c.matcher.ToString();
    // The group is asked for after the entity got its components, so it has to take in entities
    // that already match.
    ecs::Group& group = wide.GetGroup(ecs::Matcher::AllOf({63, 130}).NoneOf({64}));
    EXPECT_TRUE(group.ContainsEntity(entity));
    entity.AddComponent(64, &shared);
    EXPECT_FALSE(group.ContainsEntity(entity));
    entity.RemoveComponent(64);
    // Removing 64 alone would let the entity back in, so 130 goes as well, and the entity is out
    // because a required component is missing.
    entity.RemoveComponent(130);
    EXPECT_FALSE(group.ContainsEntity(entity));
    entity.AddComponent(130, &shared);
    EXPECT_TRUE(group.ContainsEntity(entity));
}

// Walking a group in place yields what a copy taken when the walk began would hold, whatever the
// walk's body does to the group (members leaving, destroyed, joining again, new ones joining, a
// walk inside the walk), and leaves the group as the same changes leave it when a copy is walked.
TEST(EcsGroupWalk, YieldsWhatACopyWouldWhateverTheBodyDoes) {
    using Step = std::function<void(ecs::Context<TestEntity>&, ecs::Group&, TestEntity&,
                                    std::vector<TestEntity*>&, std::vector<int>&)>;
    // Steps may reach entities that are destroyed or have already left, for which RemoveComponent
    // would throw, so those are passed over.
    auto leave = [](TestEntity& entity) {
        if (entity.isEnabled() && entity.HasComponent(kHealth)) entity.RemoveComponent(kHealth);
    };
    struct Case {
        const char* name;
        Step step;
    };
    const Case cases[] = {
        {"each leaves", [&](auto&, auto&, TestEntity& e, auto&, auto&) { leave(e); }},
        {"each leaves and joins again",
         [&](auto&, auto&, TestEntity& e, auto&, auto&) {
             if (!e.isEnabled() || !e.HasComponent(kHealth)) return;
             // Read before the removal, since the instance goes back to the pool then and
             // AddHealth may fill that very instance anew.
             const int value = e.health();
             e.RemoveComponent(kHealth);
             e.AddHealth(value + 1000);
         }},
        {"each destroyed, a new one joins",
         [&](auto& context, auto&, TestEntity& e, auto& made, auto&) {
             if (!e.isEnabled()) return;
             e.Destroy();
             made.push_back(&context.CreateEntity());
             made.back()->AddHealth(int(made.size()));
         }},
        {"the next two leave",
         [&](auto&, auto&, TestEntity& e, auto& made, auto&) {
             for (size_t i = 0; i < made.size(); ++i)
                 if (made[i] == &e) {
                     // Next in order of creation, not among the members: at entity 10, number 11
                     // leaves and 12, a hole from the start, is passed over. The walk still yields
                     // 11, as a copy would.
                     if (i + 1 < made.size()) leave(*made[i + 1]);
                     if (i + 2 < made.size()) leave(*made[i + 2]);
                 }
         }},
        {"all leave at once, then one joins",
         [&](auto& context, auto&, TestEntity&, auto& made, auto&) {
             // Bounds the case: `made` starts at 90 and grows by one a visit, so the first 11
             // visits act and the later ones only get recorded.
             if (made.size() > 100) return;
             for (TestEntity* entity : std::vector<TestEntity*>(made)) leave(*entity);
             made.push_back(&context.CreateEntity());
             made.back()->AddHealth(7);
         }},
        {"a walk inside, while members leave",
         [&](auto&, ecs::Group& group, TestEntity& e, auto&, std::vector<int>& seen) {
             leave(e);
             for (ecs::Entity* inner : group.Members())
                 seen.push_back(-1 - static_cast<TestEntity*>(inner)->creationIndex());
         }},
    };
    // What each run saw, and the group after it.
    auto run = [](const Step& step, bool walk) {
        // Both runs of a case start from equal contexts and record creation indices, not
        // addresses, so that their results can be compared number by number.
        ecs::Context<TestEntity> context{Info(), 0};
        ecs::Group& group = context.GetGroup(ecs::Matcher::AllOf({kHealth}));
        std::vector<TestEntity*> made;
        for (int i = 0; i < 90; ++i) {
            made.push_back(&context.CreateEntity());
            made.back()->AddHealth(i);
        }
        // Holes in front and between members, as play leaves them.
        for (int i = 0; i < 90; ++i)
            if (i < 10 || i % 3 == 0) made[size_t(i)]->RemoveComponent(kHealth);
        std::vector<int> seen;
        auto visit = [&](ecs::Entity* entity) {
            auto& e = static_cast<TestEntity&>(*entity);
            // Noted before the step runs, because the step may destroy the entity.
            seen.push_back(e.creationIndex());
            step(context, group, e, made, seen);
        };
        if (walk) {
            for (ecs::Entity* entity : group.Members()) visit(entity);
        } else {
            std::vector<ecs::Entity*> copy;
            group.GetEntities(copy);
            for (ecs::Entity* entity : copy) visit(entity);
        }
        std::vector<ecs::Entity*> members;
        group.GetEntities(members);
        // The offsets keep the parts of the record apart: 10000 marks members in their order, and
        // 20000 marks the state of each entity made. There a member held by the group alone reads
        // 20011, and an entity out of the group with no hold reads 20000.
        for (ecs::Entity* member : members) seen.push_back(10000 + member->creationIndex());
        for (TestEntity* entity : made)
            seen.push_back(20000 + 10 * int(group.ContainsEntity(*entity)) + entity->retainCount());
        // A member joining after the walk takes the first free slot at the end.
        TestEntity& late = context.CreateEntity();
        late.AddHealth(1);
        group.GetEntities(members);
        // Gives the size only if the late entity came last, so both a wrong position and a wrong
        // count show up as a difference.
        seen.push_back(members.empty() || members.back() != &late ? -1 : int(members.size()));
        return seen;
    };
    for (const Case& c : cases) EXPECT_EQ(run(c.step, true), run(c.step, false)) << c.name;
}

// A walk that a throw ends leaves the group whole: those that left are gone, the rest in order.
TEST_F(EcsTest, AWalkEndedByAThrowLeavesTheGroupWhole) {
    ecs::Group& group = context.GetGroup(health);
    std::vector<TestEntity*> made;
    for (int i = 0; i < 50; ++i) {
        made.push_back(&context.CreateEntity());
        made.back()->AddHealth(i);
    }
    try {
        for (ecs::Entity* entity : group.Members()) {
            auto& e = static_cast<TestEntity&>(*entity);
            // Thrown before the removal, so entity 40 stays a member: 0 to 39 are gone and ten
            // remain.
            if (e.health() == 40) throw std::runtime_error("stop");
            e.RemoveComponent(kHealth);
        }
    } catch (const std::runtime_error&) {
    }
    std::vector<ecs::Entity*> members;
    group.GetEntities(members);
    ASSERT_EQ(members.size(), 10u);
    EXPECT_EQ(members.front(), made[40]);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(group.ContainsEntity(*made[size_t(i)]), i >= 40);
    // The next walk is a walk of its own, not one inside the ended one.
    size_t walked = 0;
    // Each visited member leaves during this walk too, so a count of 10 shows that none was
    // skipped or met twice.
    for (ecs::Entity* entity : group.Members()) {
        static_cast<TestEntity&>(*entity).RemoveComponent(kHealth);
        ++walked;
    }
    EXPECT_EQ(walked, 10u);
    EXPECT_EQ(group.count(), 0u);
    EXPECT_EQ(group.GetSingleEntity(), nullptr);
}

// An entity keeps which components it has in a bit set of a fixed size: a registry too large
// for it is refused when the context is made, not found out by a wrong answer later.
TEST(EcsRegistry, AContextRefusesMoreComponentsThanAnEntityCanHold) {
    auto info = [](int components) {
        ecs::ContextInfo made{"Large", {}, {}};
        for (int i = 0; i < components; ++i) {
            made.componentNames.push_back("C" + std::to_string(i));
            // No component is ever created here, so the factories can be null; what matters is how
            // many entries there are.
            made.componentTypes.push_back({"C", nullptr});
        }
        return made;
    };
    // The limit itself is still accepted, and one more is refused.
    EXPECT_NO_THROW((ecs::Context<TestEntity>(info(ecs::Entity::kMaxComponents), 0)));
    EXPECT_THROW((ecs::Context<TestEntity>(info(ecs::Entity::kMaxComponents + 1), 0)),
                 ecs::EcsError);
}

}  // namespace
