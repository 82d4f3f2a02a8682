#pragma once
// The scene: every object, its hierarchy and the frame's life of its behaviours.
//
// A frame: Update(dt) starts what is new and updates what is active, in hierarchy order (roots
// in creation order, each followed by its children in order); EndFrame() frees what was
// destroyed. Objects are created or destroyed safely from inside behaviours: Update works on
// a list fixed when it begins, so new objects wait for the next frame and destroyed ones are
// skipped at once.
//
// The scene is told what changes rather than searching for it: SetActive, SetParent, Destroy
// and waking a behaviour set each object's activity in the hierarchy and send the enable and
// disable notices at once. Every object holds an order key, and the keys rise in hierarchy
// order; an object created or moved takes a key between its neighbours in that order, and only
// a crowded stretch of keys is numbered again. The update list holds the woken behaviours of
// active objects that have not started or that update, in order of their object's key and then
// of their place on the object. What joins it (a behaviour woken on an active object, the
// behaviours of what became active) waits beside it, and what moved is taken out; the next
// Update drops what left and merges the rest in. A quiet frame only walks it, passing over the
// entries of behaviours that rest (Behaviour::Rest).
//
// Destroy deactivates an object and its children at once; their handles resolve to null from
// then on. At EndFrame each destroyed tree gets OnDestroy, children before their parents, and
// is freed. Only behaviours that were woken get OnDestroy.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/object_id.h"
#include "engine/scene/scene_object.h"

namespace engine {

class Assets;
class Template;

// Told of every behaviour of a scene as it is enabled and disabled (see Behaviour), just before
// the behaviour's own notice: for what keeps lists of behaviours that it cannot name.
class SceneWatcher {
public:
    virtual ~SceneWatcher() = default;
    virtual void Enabled(Behaviour& behaviour) = 0;
    virtual void Disabled(Behaviour& behaviour) = 0;
};

class Scene {
public:
    Scene();
    ~Scene();  // as Clear, so every woken behaviour gets OnDestroy
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // A new empty object, last among the roots or among its parent's children.
    SceneObject& Create(std::string name, SceneObject* parent = nullptr);

    // Adds the objects of a scene file (see docs/authoring.md), then wakes them. A bad file
    // throws AssetError and adds nothing.
    void Load(Assets& assets, std::string_view path);

    // A new copy of a template under `parent`, woken; returns its root. Its assets must
    // still exist (std::logic_error otherwise).
    SceneObject& Instantiate(const Template& source, SceneObject* parent = nullptr);

    // Destroying twice, or null, is harmless.
    void Destroy(SceneObject* object);
    void Destroy(ObjectId id) { Destroy(Get(id)); }

    // Null once the object is destroyed.
    SceneObject* Get(ObjectId id) const;
    // The object at a path of names from a root, "Screens/Loading"; null when there is none.
    SceneObject* Find(std::string_view path) const;

    // Every object that is not destroyed, in hierarchy order; with activeOnly, only those
    // active in the hierarchy.
    std::vector<SceneObject*> HierarchyOrder(bool activeOnly) const;
    // The same into `order`, which is cleared first; a frame that reuses one allocates nothing.
    void HierarchyOrder(bool activeOnly, std::vector<SceneObject*>& order) const;

    // The first T on an object active in the hierarchy, in hierarchy order.
    template <class T>
    T* FindObjectOfType() const {
        HierarchyOrder(true, _findBuffer);
        for (SceneObject* object : _findBuffer) {
            if (T* found = object->GetBehaviour<T>()) return found;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (SceneObject* object : HierarchyOrder(!includeInactive)) {
            for (T* one : object->GetBehaviours<T>()) found.push_back(one);
        }
        return found;
    }

    void Update(float seconds);
    void EndFrame();

    // A watcher stays until it is removed; it must not outlive the scene's last notice.
    void Watch(SceneWatcher& watcher);
    void Unwatch(SceneWatcher& watcher);

    // The object's order key: among objects not yet freed, lower comes first in hierarchy
    // order. Keys change as objects are created or moved, but only a move to another parent
    // changes the order of the others; rankVersion changes then, so a list kept in hierarchy
    // order sorts itself again only then or when it gains a member.
    uint64_t HierarchyRank(const SceneObject& object) const { return object._order; }
    uint64_t rankVersion() const { return _rankVersion; }

    // Counts changes to the hierarchy: objects created, moved to another parent, set active or
    // inactive, destroyed or freed. What is worked out from the hierarchy alone, as a layout
    // is, holds while it stays the same.
    uint64_t hierarchyChanges() const { return _hierarchyChanges; }

    // Objects that exist and are not destroyed.
    std::size_t liveObjectCount() const { return _live; }
    // Destroys and frees everything (with OnDestroy) and restarts the hash codes and the frame
    // count, so a test can begin again. Handles from before stay null.
    void Clear();

    const std::vector<SceneObject*>& roots() const { return _roots; }
    // Counts calls to Update: 1 during the first.
    uint64_t frame() const { return _frame; }

    // The scene's number, which no other scene of the process takes: weak references name
    // their scene by it, and Alive finds the scene by it while it exists, null after.
    uint32_t serial() const { return _serial; }
    static Scene* Alive(uint32_t serial);

private:
    friend class Behaviour;
    friend class SceneObject;
    friend class SceneBuilder;

    struct Slot {
        std::unique_ptr<SceneObject> object;
        uint32_t generation = 1;
    };

    // The object in the id's slot even when destroyed but not yet freed.
    SceneObject* Held(ObjectId id) const;
    int NextHashCode();
    void Unlink(SceneObject& object);
    // Puts `object` (new, or with everything below it) last among the roots or the parent's
    // children, and keys it and what is below it between its new neighbours in order.
    void Place(SceneObject& object, SceneObject* parent);
    // The chain of objects in hierarchy order, from the first root through every object not
    // yet freed: links a run [first, last] after `after` (at the front for null), or cuts it.
    void Link(SceneObject& first, SceneObject& last, SceneObject* after);
    void Cut(SceneObject& first, SceneObject& last);
    // Gives the `count` objects of the run [first, last] keys between its neighbours', taking
    // in neighbours as well where the keys are too close to fit it.
    void Number(SceneObject* first, SceneObject* last, std::size_t count);
    // Calls OnDestroy (when `notify`) children first, then frees the whole tree at once.
    void FreeTree(SceneObject& root, bool notify);
    // Works out anew whether `root` and the objects below it are active in the hierarchy, then
    // tells the behaviours of those that changed, parents first.
    void ActivityChanged(SceneObject& root);
    void Tell(SceneObject& object);
    void Enable(Behaviour& behaviour);
    void Disable(Behaviour& behaviour);
    // A behaviour has just woken: it joins the update list, and is enabled if its object is
    // active.
    void Woke(Behaviour& behaviour);
    // A behaviour on an active object that may update: it waits to join the update list,
    // unless it is on it or waiting already.
    void Join(Behaviour& behaviour);
    // A behaviour turned out not to update: the next Update drops it from the list.
    void UpdatesChanged(Behaviour& behaviour);
    // The behaviour being updated rests, or a resting one is to be called again.
    void Rest(Behaviour& behaviour);
    void Resume(Behaviour& behaviour);
    // Drops what left the update list (looking only at the entries of objects that may have
    // left or moved) and puts what joined or moved in its place.
    void MergeUpdates();
    // The place of the object's first entry on the update list, or SIZE_MAX when it has none
    // there; its other entries follow it.
    std::size_t FirstEntry(const SceneObject& object) const;
    // The object's entries may have left the update list: the next merge looks at them.
    void MayLeave(const SceneObject& object);
    // Each object's first entry from `from` on, after entries changed places.
    void Renumber(std::size_t from);

    std::vector<Slot> _slots;
    std::vector<uint32_t> _freeSlots;
    std::vector<SceneObject*> _roots;
    std::vector<ObjectId> _destroyed;  // roots of the trees destroyed this frame
    SceneObject* _first = nullptr;     // the chain in hierarchy order
    // The update list: woken behaviours of active objects that are yet to start or that
    // update, in hierarchy order as it was at the start of the frame's Update.
    struct UpdateEntry {
        ObjectId id;
        SceneObject* object;
        Behaviour* behaviour;  // null once it left: a hole, passed over until merged away
        bool resting = false;  // passed over until the behaviour resumes
    };
    std::vector<UpdateEntry> _updates;
    std::vector<uint32_t> _entryOf;  // by object slot: its first entry, while it has one
    std::vector<uint32_t> _leaving;  // entries whose objects' entries may have left
    std::size_t _holes = 0;
    std::size_t _firstHole = SIZE_MAX;
    bool _freedSinceMerge = false;      // an object was freed since the last merge
    std::vector<UpdateEntry> _joining;  // to merge in at the next Update
    std::vector<UpdateEntry> _merged;   // room for the merge, kept from frame to frame
    std::vector<ObjectId> _moved;       // objects marked to be placed again
    std::size_t _walkAt = SIZE_MAX;     // the entry being updated, while Update walks the list
    std::vector<SceneWatcher*> _watchers;
    uint64_t _rankVersion = 0;
    uint64_t _hierarchyChanges = 0;
    mutable std::vector<SceneObject*> _findBuffer;
    std::size_t _live = 0;
    int _nextHashCode = 1;
    bool _hashCodesWrapped = false;
    uint64_t _frame = 0;
    uint32_t _serial = 0;
};

}  // namespace engine
