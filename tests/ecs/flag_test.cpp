// Flags that store no instance: what groups, collectors and observers hear of one being set,
// cleared and taken by a destruction, and what the entity answers meanwhile.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ecs/collector.h"
#include "ecs/context.h"
#include "ecs/error.h"

namespace {

// Checks how a flag component behaves when it is set and cleared through the entity with one
// shared instance standing for it. A World puts one entity with health under a group that needs
// health and the flag; a Recorder writes that group's events down as short strings while a
// collector gathers the entity. Each case acts on its own World, after which the log, the
// collector's count and the entity's answer are compared with what the case expects. A second test
// covers calls that have to be refused.
struct Health final : ecs::IComponent {
    int value = 0;
};
struct Ready final : ecs::IComponent {};

// Positions in the lists of Info(). The flag has the lower index, so a destruction takes it before
// health, and the expected logs below depend on that.
constexpr int kReady = 0, kHealth = 1;

// The one instance that stands for the flag on every entity. The tests recognise it by address.
Ready readyFlag;

ecs::ContextInfo Info() {
    auto make = [](auto* type) {
        using T = std::remove_pointer_t<decltype(type)>;
        return +[]() -> std::unique_ptr<ecs::IComponent> { return std::make_unique<T>(); };
    };
    // Ready carries the address of its shared instance as a third value and Health has none; that
    // is why SetFlag and ClearFlag refuse kHealth.
    return {"Flags",
            {"Ready", "Health"},
            {{"Ready", make((Ready*)nullptr), &readyFlag}, {"Health", make((Health*)nullptr)}}};
}

class FlagEntity : public ecs::Entity {
public:
    void AddHealth(int value) {
        auto& made = static_cast<Health&>(*CreateComponent(kHealth));
        made.value = value;
        AddComponent(kHealth, &made);
    }
    bool isReady() const { return HasComponent(kReady); }
    void isReady(bool value) {
        // SetFlag throws when the flag is present and ClearFlag when it is absent, so a call that
        // would change nothing ends here.
        if (value == isReady()) return;
        if (value)
            SetFlag(kReady);
        else
            ClearFlag(kReady);
    }
};

// Writes down each event with the index and instance it came with, and what the entity answers
// about the flag during the call.
class Recorder final : public ecs::GroupObserver {
public:
    // Keeps a reference, so the log has to outlive the recorder.
    explicit Recorder(std::vector<std::string>& log) : _log(log) {}
    void OnEntityAdded(ecs::Group&, ecs::Entity& entity, int index,
                       ecs::IComponent* component) override {
        Write("added", entity, index, component);
    }
    void OnEntityRemoved(ecs::Group&, ecs::Entity& entity, int index,
                         ecs::IComponent* component) override {
        Write("removed", entity, index, component);
        // Runs after the line was written: events that the callback causes are logged behind the
        // one that caused them.
        if (onRemoved) onRemoved(static_cast<FlagEntity&>(entity));
    }
    std::function<void(FlagEntity&)> onRemoved;

private:
    void Write(const char* what, ecs::Entity& entity, int index, ecs::IComponent* component) {
        std::string line = std::string(what) + " " + std::to_string(index);
        // A line reads like "added 0 flag ready": event, index, whether the shared instance came
        // along, and whether the entity has the flag at that moment. When the flag itself goes,
        // the entity has already lost it, so the line is "removed 0 flag" without "ready".
        if (component == &readyFlag) line += " flag";
        if (entity.HasComponent(kReady))
            line += entity.GetComponent(kReady) == &readyFlag ? " ready" : " ready(other)";
        _log.push_back(line);
    }
    std::vector<std::string>& _log;
};

// One entity with health, under the group of health and the flag, which a recorder observes and
// a collector of both events watches.
struct World {
    // The order of the members matters. They are initialised from top to bottom: the recorder
    // needs `heard`, the collector needs `context` and `both`, and Make(), called for `entity`,
    // uses the context and the recorder. Destruction runs the other way, so the context goes last.
    ecs::Context<FlagEntity> context{Info(), 0};
    ecs::Matcher both = ecs::Matcher::AllOf({kHealth, kReady});
    std::vector<std::string> heard;
    Recorder recorder{heard};
    ecs::Collector collector{context, {both.AddedOrRemoved()}};
    FlagEntity& entity = Make();

    FlagEntity& Make() {
        // Observing starts before the entity has anything. Its health alone doesn't satisfy the
        // group, so `heard` is still empty when a case begins.
        context.GetGroup(both).AddObserver(&recorder);
        FlagEntity& made = context.CreateEntity();
        made.AddHealth(1);
        return made;
    }
    // The destroyed entity, made again once nobody holds it.
    FlagEntity& Remake() {
        // The collector's hold would keep the destroyed entity from being reused, and creation
        // would then yield another object. Clearing also restarts the count that a case expects at
        // the end.
        collector.Clear();
        FlagEntity& again = context.CreateEntity();
        EXPECT_EQ(&again, &entity);
        return again;
    }
};

struct Case {
    const char* name;
    std::function<void(World&)> act;
    std::vector<std::string> heard;
    size_t collected;
    bool ready;  // what the entity answers after
};

TEST(FlagTest, SettingAndClearingTellWhatAnInstanceWouldAndWriteNone) {
    const std::vector<Case> cases = {
        {"set", [](World& w) { w.entity.isReady(true); }, {"added 0 flag ready"}, 1, true},
        {"set and cleared",
         [](World& w) {
             w.entity.isReady(true);
             w.entity.isReady(false);
         },
         {"added 0 flag ready", "removed 0 flag"},
         1,
         false},
        {"read while the group's other component goes",
         [](World& w) {
             w.entity.isReady(true);
             // The event carries index 1, the component that ended the match, while the flag can
             // still be read as set.
             w.entity.RemoveComponent(kHealth);
         },
         {"added 0 flag ready", "removed 1 ready"},
         1,
         true},
        {"set before the group's other component",
         [](World& w) {
             // Without the flag the entity isn't in the group, so this removal is silent. Health
             // then completes the match, and the one event names index 1.
             w.entity.RemoveComponent(kHealth);
             w.entity.isReady(true);
             w.entity.AddHealth(2);
         },
         {"added 1 ready"},
         1,
         true},
        {"taken by a destruction, and set again on the entity made anew",
         [](World& w) {
             w.entity.isReady(true);
             // The flag goes first and takes the entity out of the group, so the removal of health
             // that follows is not heard.
             w.entity.Destroy();
             FlagEntity& again = w.Remake();
             again.AddHealth(3);
             again.isReady(true);
         },
         {"added 0 flag ready", "removed 0 flag", "added 0 flag ready"},
         1,
         true},
        {"set again by an observer of the destruction, and dropped when made anew",
         [](World& w) {
             w.entity.isReady(true);
             w.recorder.onRemoved = [](FlagEntity& removed) {
                 // Hears the flag go while health is still there and sets it again. The
                 // destruction has moved past index 0, so it next takes health, heard as "removed
                 // 1 ready"; this time the flag is present and the callback does nothing.
                 if (!removed.isReady() && removed.HasComponent(kHealth)) removed.isReady(true);
             };
             w.entity.Destroy();
             w.recorder.onRemoved = nullptr;
             EXPECT_TRUE(w.entity.isReady());
             FlagEntity& again = w.Remake();
             EXPECT_FALSE(again.isReady());
             again.AddHealth(4);
             again.isReady(true);
         },
         {"added 0 flag ready", "removed 0 flag", "added 0 flag ready", "removed 1 ready",
          "added 0 flag ready"},
         1,
         true},
        {"set on an entity made after the flag's column",
         [](World& w) {
             w.entity.isReady(true);
             // Puts 300 entities between the two, so the late one lies far beyond those that
             // existed when the flag was first set. Clearing the flag on the first must then leave
             // the late one's alone.
             for (int i = 0; i < 300; ++i) w.context.CreateEntity();
             FlagEntity& late = w.context.CreateEntity();
             late.AddHealth(5);
             late.isReady(true);
             w.entity.isReady(false);
             EXPECT_EQ(late.GetComponent(kReady), &readyFlag);
         },
         {"added 0 flag ready", "added 0 flag ready", "removed 0 flag"},
         2,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new World each time, so no log, hold or pooled instance passes from one case to the
        // next.
        World world;
        c.act(world);
        EXPECT_EQ(world.heard, c.heard);
        EXPECT_EQ(world.collector.count(), c.collected);
        EXPECT_EQ(world.entity.isReady(), c.ready);
        if (world.entity.isReady()) {
            EXPECT_EQ(world.entity.GetComponent(kReady), &readyFlag);
        }
        // The flag's instance is shared, never pooled.
        EXPECT_EQ(world.context.TakePooledFlag(kReady), nullptr);
    }
}

TEST(FlagTest, MisuseThrowsBeforeAnythingChanges) {
    ecs::Context<FlagEntity> context{Info(), 0};
    FlagEntity& entity = context.CreateEntity();
    entity.AddHealth(1);
    std::vector<std::string> heard;
    Recorder recorder(heard);
    context.GetGroup(ecs::Matcher::AllOf({kHealth})).AddObserver(&recorder);
    // Refused calls must not be heard either: the log compared further down holds nothing but the
    // later removal of health.
    EXPECT_THROW(entity.SetFlag(kHealth), ecs::EcsError);    // present
    EXPECT_THROW(entity.ClearFlag(kHealth), ecs::EcsError);  // no flag
    EXPECT_THROW(entity.ClearFlag(kReady), ecs::EcsError);   // absent
    entity.SetFlag(kReady);
    EXPECT_THROW(entity.SetFlag(kReady), ecs::EcsError);
    entity.RemoveComponent(kHealth);
    // Health is absent now, so presence can't be the reason for the refusal as it could above;
    // what remains is that health has no shared instance.
    EXPECT_THROW(entity.SetFlag(kHealth), ecs::EcsError);  // no flag
    EXPECT_FALSE(entity.HasComponent(kHealth));
    EXPECT_TRUE(entity.isReady());
    EXPECT_EQ(heard, std::vector<std::string>{"removed 1 ready"});
    entity.Destroy();
    // A destroyed entity refuses a flag just as it refuses any other component.
    EXPECT_THROW(entity.SetFlag(kReady), ecs::EcsError);
}

}  // namespace
