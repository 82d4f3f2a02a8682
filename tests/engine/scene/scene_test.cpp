// Scene life: weak handles, deferred destruction, the frame's order of calls.

#include "engine/scene/scene.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/ref.h"

namespace {

using Log = std::vector<std::string>;

// Records its calls as "name:Call"; the test sets what it does during Update.
class Recorder final : public engine::Behaviour {
public:
    void Awake() override { Note("Awake"); }
    void Start() override { Note("Start"); }
    void Update(float) override {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void OnDestroy() override { Note("OnDestroy"); }

    Log* log = nullptr;
    std::function<void(Recorder&)> onUpdate;

private:
    void Note(const char* call) {
        if (log) log->push_back(object().name() + ":" + call);
    }
};

Recorder& AddRecorder(engine::SceneObject& object, Log& log) {
    Recorder& recorder = object.AddBehaviour<Recorder>();
    recorder.log = &log;
    return recorder;
}

TEST(Scene, HandlesGoNullAtDestroyAndObjectsAreFreedAtTheEndOfTheFrame) {
    Log log;
    auto scene = std::make_unique<engine::Scene>();
    engine::SceneObject& parent = scene->Create("Parent");
    engine::SceneObject& child = scene->Create("Child", &parent);
    AddRecorder(parent, log);
    AddRecorder(child, log);
    const engine::ObjectId parentId = parent.id();
    const engine::ObjectId childId = child.id();
    const engine::Ref<Recorder> ref(child);
    EXPECT_TRUE(ref);
    EXPECT_EQ(scene->liveObjectCount(), 2u);

    scene->Destroy(&parent);
    scene->Destroy(&parent);  // harmless
    EXPECT_EQ(scene->Get(parentId), nullptr);
    EXPECT_EQ(scene->Get(childId), nullptr);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(child.activeInHierarchy());  // still there to touch until the frame ends
    EXPECT_EQ(scene->liveObjectCount(), 0u);
    log.clear();

    scene->EndFrame();
    EXPECT_EQ(log, (Log{"Child:OnDestroy", "Parent:OnDestroy"}));
    EXPECT_TRUE(scene->roots().empty());

    // The slot is used again, under a new generation: the old handles stay null.
    engine::SceneObject& next = scene->Create("Next");
    EXPECT_TRUE(next.id().index == parentId.index || next.id().index == childId.index);
    EXPECT_EQ(scene->Get(parentId), nullptr);
    EXPECT_EQ(scene->Get(childId), nullptr);
    EXPECT_EQ(scene->Get(next.id()), &next);

    // A reference that outlives its scene is null, not dangling.
    const engine::ObjectRef nextRef(next);
    scene.reset();
    EXPECT_EQ(nextRef.get(), nullptr);
}

TEST(Scene, UpdateIsSafeWhileBehavioursCreateAndDestroy) {
    Log log;
    engine::Scene scene;
    engine::SceneObject& spawner = scene.Create("Spawner");
    engine::SceneObject& victim = scene.Create("Victim");
    engine::SceneObject& self = scene.Create("Self");
    AddRecorder(victim, log);
    AddRecorder(self, log).onUpdate = [&](Recorder& recorder) {
        scene.Destroy(&recorder.object());
    };
    AddRecorder(spawner, log).onUpdate = [&](Recorder&) {
        if (scene.frame() != 1) return;
        scene.Destroy(&victim);
        AddRecorder(scene.Create("Spawned"), log);
    };
    log.clear();

    scene.Update(0.1f);
    // Everything starts before anything updates; the victim, destroyed first, never updates,
    // and the new object waits for the next frame.
    EXPECT_EQ(
        log, (Log{"Spawner:Start", "Victim:Start", "Self:Start", "Spawner:Update", "Self:Update"}));
    log.clear();
    scene.EndFrame();
    EXPECT_EQ(log, (Log{"Victim:OnDestroy", "Self:OnDestroy"}));
    log.clear();

    scene.Update(0.1f);
    EXPECT_EQ(log, (Log{"Spawned:Start", "Spawner:Update", "Spawned:Update"}));
}

TEST(Scene, InactiveObjectsAreSkippedAndHashCodesRestartWithClear) {
    Log log;
    engine::Scene scene;
    engine::SceneObject& hidden = scene.Create("Hidden");
    engine::SceneObject& inside = scene.Create("Inside", &hidden);
    engine::SceneObject& shown = scene.Create("Shown");
    AddRecorder(inside, log);
    Recorder& shownRecorder = AddRecorder(shown, log);
    hidden.SetActive(false);
    log.clear();

    scene.Update(0.1f);
    EXPECT_EQ(log, (Log{"Shown:Start", "Shown:Update"}));
    EXPECT_FALSE(inside.activeInHierarchy());
    EXPECT_TRUE(inside.activeSelf());
    EXPECT_EQ(scene.FindObjectOfType<Recorder>(), &shownRecorder);
    EXPECT_EQ(scene.FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(scene.FindObjectsOfType<Recorder>(true).size(), 2u);

    EXPECT_NE(hidden.hashCode(), 0);
    EXPECT_NE(hidden.hashCode(), inside.hashCode());
    EXPECT_NE(inside.hashCode(), shown.hashCode());
    EXPECT_EQ(scene.Find("Hidden/Inside"), &inside);

    scene.Destroy(&hidden);
    EXPECT_THROW(scene.Create("Orphan", &inside), std::logic_error);
    EXPECT_THROW(inside.SetParent(&shown), std::logic_error);

    const engine::ObjectId old = shown.id();
    scene.Clear();
    EXPECT_EQ(scene.liveObjectCount(), 0u);
    EXPECT_EQ(scene.Get(old), nullptr);
    EXPECT_EQ(scene.Create("Again").hashCode(), 1);
}

// Records its life as Recorder does, and the enable and disable notices too.
class Told final : public engine::Behaviour {
public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    // Set before adding one, since Awake and OnEnable come from AddBehaviour.
    static inline Log* log = nullptr;

private:
    void Note(const char* call) {
        if (log) log->push_back(object().name() + ":" + call);
    }
};

// Each change of an object's activity in the hierarchy is told once to the behaviours below
// it, parents first: deactivating under an inactive parent, or activating an object whose
// parent stays inactive, tells nobody.
TEST(Scene, EnableAndDisableAreToldOnceAsActivityInTheHierarchyChanges) {
    Log log;
    engine::Scene scene;
    engine::SceneObject& room = scene.Create("Room");
    engine::SceneObject& desk = scene.Create("Desk", &room);
    engine::SceneObject& lamp = scene.Create("Lamp", &desk);
    engine::SceneObject& shelf = scene.Create("Shelf");
    shelf.SetActive(false);
    Told::log = &log;
    // The shelf's wakes on an inactive object: it is not enabled.
    for (engine::SceneObject* object : {&room, &desk, &lamp, &shelf}) object->AddBehaviour<Told>();
    EXPECT_EQ(log, (Log{"Room:Awake", "Room:OnEnable", "Desk:Awake", "Desk:OnEnable", "Lamp:Awake",
                        "Lamp:OnEnable", "Shelf:Awake"}));

    const struct {
        const char* what;
        std::function<void()> change;
        Log told;
    } steps[] = {
        {"the lamp first, then its room", [&] { lamp.SetActive(false); }, {"Lamp:OnDisable"}},
        {"", [&] { room.SetActive(false); }, {"Room:OnDisable", "Desk:OnDisable"}},
        {"the same again", [&] { room.SetActive(false); }, {}},
        {"the lamp under an inactive room", [&] { lamp.SetActive(true); }, {}},
        {"", [&] { room.SetActive(true); }, {"Room:OnEnable", "Desk:OnEnable", "Lamp:OnEnable"}},
        {"moved under an inactive shelf",
         [&] { desk.SetParent(&shelf); },
         {"Desk:OnDisable", "Lamp:OnDisable"}},
        {"", [&] { shelf.SetActive(true); }, {"Shelf:OnEnable", "Desk:OnEnable", "Lamp:OnEnable"}},
        {"destroyed",
         [&] { scene.Destroy(&shelf); },
         {"Shelf:OnDisable", "Desk:OnDisable", "Lamp:OnDisable"}},
        {"freed",
         [&] { scene.EndFrame(); },
         {"Lamp:OnDestroy", "Desk:OnDestroy", "Shelf:OnDestroy"}},
    };
    for (const auto& step : steps) {
        log.clear();
        step.change();
        EXPECT_EQ(log, step.told) << step.what;
    }
    EXPECT_TRUE(room.activeInHierarchy());
    Told::log = nullptr;
}

// The frame calls what it keeps in hierarchy order as the hierarchy changes; a behaviour that
// has no Update of its own still starts, and the others keep their place around it.
TEST(Scene, UpdateKeepsHierarchyOrderAsObjectsMoveAndReactivate) {
    Log log;
    engine::Scene scene;
    engine::SceneObject& first = scene.Create("First");
    engine::SceneObject& second = scene.Create("Second");
    engine::SceneObject& inner = scene.Create("Inner", &second);
    AddRecorder(first, log);
    struct Quiet final : engine::Behaviour {
        void Start() override { ++starts; }
        int starts = 0;
    };
    Quiet& quiet = second.AddBehaviour<Quiet>();
    AddRecorder(second, log);
    AddRecorder(inner, log);
    const auto updates = [&] {
        log.clear();
        scene.Update(0.1f);
        scene.EndFrame();
        Log updated;
        for (const std::string& line : log)
            if (line.ends_with(":Update")) updated.push_back(line.substr(0, line.find(':')));
        return updated;
    };
    EXPECT_EQ(updates(), (Log{"First", "Second", "Inner"}));
    EXPECT_EQ(updates(), (Log{"First", "Second", "Inner"}));
    EXPECT_EQ(quiet.starts, 1);

    first.SetParent(&inner);
    EXPECT_EQ(updates(), (Log{"Second", "Inner", "First"}));
    second.SetActive(false);
    EXPECT_EQ(updates(), Log{});
    AddRecorder(scene.Create("Later"), log);
    second.SetActive(true);
    EXPECT_EQ(updates(), (Log{"Second", "Inner", "First", "Later"}));
    inner.SetParent(nullptr);
    EXPECT_EQ(updates(), (Log{"Second", "Later", "Inner", "First"}));
    EXPECT_EQ(quiet.starts, 1);
}

// Writes its tag to the log at each update.
struct Tagged final : engine::Behaviour {
    void Update(float) override { log->push_back(tag); }
    Log* log = nullptr;
    std::string tag;
};
// Has no Update of its own: it leaves the update list after its first.
struct Idle final : engine::Behaviour {};

// Whatever changes, the next frame updates in the order a walk of the whole hierarchy gives,
// and order keys rise along that walk, also where many objects are placed at one spot.
TEST(Scene, TheKeptUpdateOrderIsTheHierarchysAfterEachChange) {
    // Activity set from its own notices, as a door that rings a bell while it is open.
    struct Switch final : engine::Behaviour {
        void OnEnable() override { Set(true); }
        void OnDisable() override { Set(false); }
        void Set(bool active) {
            if (engine::SceneObject* object = scene().Get(target)) object->SetActive(active);
        }
        engine::ObjectId target;
    };
    Log log;
    engine::Scene scene;
    int tags = 0;
    const auto tag = [&](engine::SceneObject& object) {
        Tagged& tagged = object.AddBehaviour<Tagged>();
        tagged.log = &log;
        tagged.tag = object.name() + "." + std::to_string(tags++);
        return &object;
    };
    engine::SceneObject& hall = *tag(scene.Create("Hall"));
    hall.AddBehaviour<Idle>();
    tag(hall);
    engine::SceneObject& desk = *tag(scene.Create("Desk", &hall));
    tag(scene.Create("Lamp", &desk));
    engine::SceneObject& shelf = scene.Create("Shelf", &hall);
    shelf.SetActive(false);
    tag(shelf);
    tag(scene.Create("Book", &shelf));
    engine::SceneObject& yard = *tag(scene.Create("Yard"));
    engine::SceneObject& gate = *tag(scene.Create("Gate", &yard));
    engine::SceneObject& bell = scene.Create("Bell", &gate);
    bell.SetActive(false);
    tag(bell);
    engine::SceneObject& door = scene.Create("Door");
    door.SetActive(false);
    door.AddBehaviour<Switch>().target = bell.id();
    tag(door);
    engine::SceneObject* chair = nullptr;

    const struct {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"nothing", [] {}},
        {"a root created", [&] { tag(scene.Create("Shed")); }},
        {"a child created after its siblings' children",
         [&] { chair = tag(scene.Create("Chair", &hall)); }},
        {"woken on an object in the middle", [&] { tag(desk); }},
        {"a subtree activated", [&] { shelf.SetActive(true); }},
        {"deactivated", [&] { desk.SetActive(false); }},
        {"moved to an earlier parent, last among its siblings", [&] { gate.SetParent(&hall); }},
        {"moved under an inactive parent", [&] { shelf.SetParent(&desk); }},
        {"activated with what was moved below it", [&] { desk.SetActive(true); }},
        {"moved to the roots", [&] { desk.SetParent(nullptr); }},
        {"moved and woken in one frame",
         [&] {
             tag(gate);
             gate.SetParent(chair);
         }},
        {"activated inside a notice", [&] { door.SetActive(true); }},
        {"deactivated inside a notice", [&] { door.SetActive(false); }},
        {"destroyed", [&] { scene.Destroy(&shelf); }},
        {"many placed at one spot",
         [&] {
             engine::SceneObject* below = chair;
             for (int i = 0; i < 40; ++i) {
                 tag(scene.Create("Seat", chair));
                 below = tag(scene.Create("Leg", below));
             }
         }},
        {"a crowded subtree moved between crowded neighbours", [&] { chair->SetParent(&yard); }},
        {"destroyed, then activated in the same frame",
         [&] {
             scene.Destroy(&gate);
             door.SetActive(true);
         }},
    };
    for (const auto& step : steps) {
        step.change();
        Log walk;
        for (engine::SceneObject* object : scene.HierarchyOrder(true)) {
            for (const auto& behaviour : object->behaviours()) {
                if (auto* tagged = dynamic_cast<Tagged*>(behaviour.get()))
                    walk.push_back(tagged->tag);
            }
        }
        const std::vector<engine::SceneObject*> all = scene.HierarchyOrder(false);
        for (std::size_t i = 1; i < all.size(); ++i) {
            EXPECT_LT(scene.HierarchyRank(*all[i - 1]), scene.HierarchyRank(*all[i]))
                << step.what << ": " << all[i - 1]->path() << " and " << all[i]->path();
        }
        log.clear();
        scene.Update(0.1f);
        scene.EndFrame();
        EXPECT_EQ(log, walk) << step.what;
    }
}

// Over many frames of deactivations, destroys, moves, new objects and behaviours, behaviours
// that leave after their first update and behaviours that rest until woken, each frame updates
// what reading the hierarchy afresh gives, in its order.
TEST(Scene, TheWalkStaysTheHierarchysThroughManyLeavesJoinsMovesAndRests) {
    // Updated once, then rests until woken.
    struct Napper final : engine::Behaviour {
        void Update(float) override {
            log->push_back(tag);
            due = false;
            Rest();
        }
        void Wake() {
            due = true;
            Resume();
        }
        Log* log = nullptr;
        std::string tag;
        bool due = true;
    };
    Log log;
    engine::Scene scene;
    int tags = 0;
    const auto tag = [&](engine::SceneObject& object) {
        Tagged& tagged = object.AddBehaviour<Tagged>();
        tagged.log = &log;
        tagged.tag = object.name() + "." + std::to_string(tags++);
    };
    uint32_t seed = 12345;
    const auto next = [&seed](uint32_t below) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % below;
    };
    // Nappers sit on objects that nothing deactivates, moves or destroys; the rest is fair game.
    std::vector<Napper*> nappers;
    engine::SceneObject& beds = scene.Create("Beds");
    for (int i = 0; i < 12; ++i) {
        engine::SceneObject& bed = scene.Create("Bed", &beds);
        if (i % 3 == 0) tag(bed);
        Napper& napper = bed.AddBehaviour<Napper>();
        napper.log = &log;
        napper.tag = "nap." + std::to_string(i);
        nappers.push_back(&napper);
        if (i % 4 == 1) tag(bed);
    }
    std::vector<engine::ObjectId> fair;
    const auto make = [&](engine::SceneObject* parent) {
        engine::SceneObject& object = scene.Create("O" + std::to_string(fair.size()), parent);
        if (next(3) == 0) object.AddBehaviour<Idle>();
        tag(object);
        if (next(4) == 0) tag(object);
        fair.push_back(object.id());
    };
    const auto pick = [&]() -> engine::SceneObject* {
        return fair.empty() ? nullptr : scene.Get(fair[next(uint32_t(fair.size()))]);
    };
    for (int i = 0; i < 120; ++i) make(next(4) == 0 ? nullptr : pick());

    for (int frame = 0; frame < 400; ++frame) {
        for (uint32_t ops = next(7); ops > 0; --ops) {
            engine::SceneObject* object = pick();
            switch (next(7)) {
                case 0:
                    make(next(5) == 0 ? nullptr : object);
                    break;
                case 1:
                    if (object) object->SetActive(!object->activeSelf());
                    break;
                case 2:
                    if (object && next(3) == 0) scene.Destroy(object);
                    break;
                case 3: {
                    engine::SceneObject* parent = next(6) == 0 ? nullptr : pick();
                    bool below = false;  // a parent may not go under what is below it
                    for (engine::SceneObject* at = parent; at; at = at->parent())
                        below = below || at == object;
                    if (object && !below) object->SetParent(parent);
                    break;
                }
                case 4:
                    if (object) tag(*object);
                    break;
                default:
                    nappers[next(uint32_t(nappers.size()))]->Wake();
                    break;
            }
        }
        Log walk;
        for (engine::SceneObject* object : scene.HierarchyOrder(true)) {
            for (const auto& behaviour : object->behaviours()) {
                if (auto* tagged = dynamic_cast<Tagged*>(behaviour.get()))
                    walk.push_back(tagged->tag);
                if (auto* napper = dynamic_cast<Napper*>(behaviour.get()); napper && napper->due)
                    walk.push_back(napper->tag);
            }
        }
        log.clear();
        scene.Update(0.1f);
        scene.EndFrame();
        ASSERT_EQ(log, walk) << "frame " << frame;
    }
}
}  // namespace

// A carried stack numbers its items by their place under the hand: the place follows a move to
// another parent, and the roots count as siblings too.
TEST(Scene, SiblingIndexFollowsTheParentsChildrenAndTheRoots) {
    engine::Scene scene;
    engine::SceneObject& hand = scene.Create("Hand");
    engine::SceneObject& first = scene.Create("First", &hand);
    engine::SceneObject& second = scene.Create("Second", &hand);
    engine::SceneObject& loose = scene.Create("Loose");
    EXPECT_EQ(hand.siblingIndex(), 0);
    EXPECT_EQ(loose.siblingIndex(), 1);
    EXPECT_EQ(first.siblingIndex(), 0);
    EXPECT_EQ(second.siblingIndex(), 1);
    first.SetParent(&loose);
    EXPECT_EQ(second.siblingIndex(), 0);
    EXPECT_EQ(first.siblingIndex(), 0);
    second.SetParent(nullptr);
    EXPECT_EQ(second.siblingIndex(), 2);
}
