#include "engine/scene/scene.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <iterator>
#include <memory>
#include <stdexcept>

#include "engine/scene/ref.h"

namespace engine {
namespace {

void CollectHierarchy(const SceneObject& object, bool activeOnly,
                      std::vector<SceneObject*>& order) {
    if (object.destroyed() || (activeOnly && !object.activeSelf())) return;
    order.push_back(const_cast<SceneObject*>(&object));
    for (const SceneObject* child : object.children()) {
        CollectHierarchy(*child, activeOnly, order);
    }
}

void CollectChildrenFirst(SceneObject& object, std::vector<SceneObject*>& order) {
    for (SceneObject* child : object.children()) CollectChildrenFirst(*child, order);
    order.push_back(&object);
}

// The last object below `object` in hierarchy order, or the object itself.
SceneObject* LastBelow(SceneObject& object) {
    SceneObject* at = &object;
    while (!at->children().empty()) at = at->children().back();
    return at;
}

// Keys of objects placed one after another stay this far apart, so that those placed later
// between them find room; a run is numbered again with its neighbours when its keys would
// come closer than kCrowded.
constexpr uint64_t kSpacing = uint64_t(1) << 32;
constexpr uint64_t kCrowded = uint64_t(1) << 16;
// Up to this many behaviours joining the update list at once are inserted one by one, more
// are merged in one pass.
constexpr std::size_t kFewJoining = 8;
constexpr std::size_t kNoEntry = SIZE_MAX;

// Every scene made so far, by number, null once gone; 0 names none. A number is never given
// again, so a reference to a scene that is gone finds null, whatever scene came after it.
std::vector<Scene*>& Scenes() {
    static std::vector<Scene*> scenes{nullptr};
    return scenes;
}

}  // namespace

ObjectRef::ObjectRef(const SceneObject& object)
    : _scene(object.scene().serial()), _id(object.id()) {}

SceneObject* ObjectRef::get() const {
    const Scene* scene = Scene::Alive(_scene);
    return scene ? scene->Get(_id) : nullptr;
}

Scene* Scene::Alive(uint32_t serial) {
    const std::vector<Scene*>& scenes = Scenes();
    return serial < scenes.size() ? scenes[serial] : nullptr;
}

Scene::Scene() {
    std::vector<Scene*>& scenes = Scenes();
    if (scenes.size() > UINT32_MAX - 1) throw std::logic_error("Scene: too many scenes made");
    _serial = uint32_t(scenes.size());
    scenes.push_back(this);
}

Scene::~Scene() {
    try {
        Clear();
    } catch (...) {
        // A behaviour that throws while the scene goes away cannot be reported from here;
        // what is left is freed by the slots below.
    }
    Scenes()[_serial] = nullptr;
}

SceneObject& Scene::Create(std::string name, SceneObject* parent) {
    if (parent) {
        if (&parent->scene() != this) throw std::logic_error("the parent is in another scene");
        if (parent->destroyed()) throw std::logic_error("cannot create under a destroyed object");
    }
    uint32_t index;
    if (!_freeSlots.empty()) {
        index = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        index = uint32_t(_slots.size());
        _slots.emplace_back();
    }
    Slot& slot = _slots[index];
    const ObjectId id{index, slot.generation};
    slot.object.reset(new SceneObject(*this, id, NextHashCode(), std::move(name)));
    SceneObject& object = *slot.object;
    object._activeInHierarchy = !parent || parent->_activeInHierarchy;
    Place(object, parent);
    ++_live;
    ++_hierarchyChanges;
    return object;
}

void Scene::Place(SceneObject& object, SceneObject* parent) {
    SceneObject* const last = LastBelow(object);
    std::size_t count = 1;
    if (object._prev || _first == &object) {
        Cut(object, *last);
        Unlink(object);
        // What is below it keeps its order but not its place among the rest.
        for (SceneObject* at = &object;; at = at->_next) {
            at->_reorder = true;
            _moved.push_back(at->_id);
            if (at == last) break;
            ++count;
        }
    }
    std::vector<SceneObject*>& siblings = parent ? parent->_children : _roots;
    SceneObject* const after =
        parent ? LastBelow(*parent) : (siblings.empty() ? nullptr : LastBelow(*siblings.back()));
    object._parent = parent;
    siblings.push_back(&object);
    Link(object, *last, after);
    Number(&object, last, count);
}

void Scene::Link(SceneObject& first, SceneObject& last, SceneObject* after) {
    SceneObject* const next = after ? after->_next : _first;
    first._prev = after;
    last._next = next;
    (after ? after->_next : _first) = &first;
    if (next) next->_prev = &last;
}

void Scene::Cut(SceneObject& first, SceneObject& last) {
    (first._prev ? first._prev->_next : _first) = last._next;
    if (last._next) last._next->_prev = first._prev;
    first._prev = nullptr;
    last._next = nullptr;
}

void Scene::Number(SceneObject* first, SceneObject* last, std::size_t count) {
    while (true) {
        const uint64_t low = first->_prev ? first->_prev->_order : 0;
        const uint64_t high = last->_next ? last->_next->_order : UINT64_MAX;
        const uint64_t step = std::min((high - low) / (count + 1), kSpacing);
        const bool whole = !first->_prev && !last->_next;
        if (step >= kCrowded || (whole && step > 0)) {
            uint64_t key = low;
            for (SceneObject* at = first;; at = at->_next) {
                key += step;
                at->_order = key;
                if (at == last) return;
            }
        }
        if (whole) throw std::logic_error("Scene: too many objects to keep in order");
        // Take in as many neighbours again, half on each side where there are, and try again.
        for (std::size_t more = count; more > 0 && (first->_prev || last->_next);) {
            if (first->_prev) {
                first = first->_prev;
                ++count;
                --more;
            }
            if (more > 0 && last->_next) {
                last = last->_next;
                ++count;
                --more;
            }
        }
    }
}

int Scene::NextHashCode() {
    while (true) {
        const int code = _nextHashCode;
        if (_nextHashCode == INT_MAX) {
            _nextHashCode = 1;
            _hashCodesWrapped = true;
        } else {
            ++_nextHashCode;
        }
        if (!_hashCodesWrapped) return code;
        // After two billion objects, skip the codes that live objects still hold.
        bool taken = false;
        for (const Slot& slot : _slots) {
            if (slot.object && slot.object->hashCode() == code) taken = true;
        }
        if (!taken) return code;
    }
}

SceneObject* Scene::Held(ObjectId id) const {
    if (id.index >= _slots.size()) return nullptr;
    const Slot& slot = _slots[id.index];
    if (slot.generation != id.generation) return nullptr;
    return slot.object.get();
}

SceneObject* Scene::Get(ObjectId id) const {
    SceneObject* object = Held(id);
    return object && !object->destroyed() ? object : nullptr;
}

SceneObject* Scene::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (SceneObject* root : _roots) {
        if (root->destroyed() || root->name() != first) continue;
        return slash == std::string_view::npos ? root : root->Find(path.substr(slash + 1));
    }
    return nullptr;
}

std::vector<SceneObject*> Scene::HierarchyOrder(bool activeOnly) const {
    std::vector<SceneObject*> order;
    HierarchyOrder(activeOnly, order);
    return order;
}

void Scene::HierarchyOrder(bool activeOnly, std::vector<SceneObject*>& order) const {
    order.clear();
    order.reserve(_live);
    for (const SceneObject* root : _roots) CollectHierarchy(*root, activeOnly, order);
}

void Scene::Destroy(SceneObject* object) {
    if (!object || object->destroyed()) return;
    if (&object->scene() != this) throw std::logic_error("the object is in another scene");
    std::vector<SceneObject*> tree;
    CollectChildrenFirst(*object, tree);
    for (SceneObject* marked : tree) {
        if (marked->_destroyed) continue;  // a child destroyed earlier this frame
        marked->_destroyed = true;
        --_live;
    }
    // What holds an object itself lets go of it now, before any notice can reach it; what was
    // destroyed earlier this frame has no followers left to tell.
    for (SceneObject* marked : tree) marked->_transform.TellDestroyed();
    _destroyed.push_back(object->id());
    ++_hierarchyChanges;
    ActivityChanged(*object);
    for (SceneObject* marked : tree) marked->_transform.DropFollowers();
}

void Scene::ActivityChanged(SceneObject& root) {
    // The lists of what changed are kept from call to call, one for each call under way, since
    // a notice may change activity again; so a frame that toggles objects allocates nothing.
    static std::vector<std::unique_ptr<std::vector<SceneObject*>>> lists;
    static std::size_t depth = 0;
    if (lists.size() == depth) lists.push_back(std::make_unique<std::vector<SceneObject*>>());
    std::vector<SceneObject*>& changed = *lists[depth];
    changed.clear();
    struct Level {
        std::size_t& depth;
        ~Level() { --depth; }
    } level{++depth};

    // Every flag first, so that a notice already sees the whole tree as it now is. What changes
    // changes the root's way.
    const auto set = [&changed](auto& self, SceneObject& object) -> void {
        const SceneObject* above = object._parent;
        const bool active =
            object._activeSelf && !object._destroyed && (!above || above->_activeInHierarchy);
        if (active == object._activeInHierarchy) return;
        object._activeInHierarchy = active;
        changed.push_back(&object);
        for (SceneObject* child : object._children) self(self, *child);
    };
    set(set, root);
    if (changed.empty()) return;
    // What became active joins the update list; what stopped is dropped from it.
    if (root._activeInHierarchy) {
        for (SceneObject* object : changed) {
            for (const auto& behaviour : object->_behaviours) Join(*behaviour);
        }
    } else {
        for (SceneObject* object : changed) MayLeave(*object);
    }
    // What follows an object's transform (a drawn node) hears first; it only takes note.
    for (SceneObject* object : changed) object->_transform.TellActivity();
    for (SceneObject* object : changed) Tell(*object);
}

void Scene::Tell(SceneObject& object) {
    // A notice may add behaviours, so the count is read each time round; one that changes the
    // object's activity again leaves the rest to the notices that change sends.
    const bool active = object._activeInHierarchy;
    const auto& behaviours = object._behaviours;
    for (std::size_t i = 0; i < behaviours.size() && object._activeInHierarchy == active; ++i) {
        Behaviour& behaviour = *behaviours[i];
        if (!behaviour._awake || behaviour._enabled == active) continue;
        if (active) {
            Enable(behaviour);
        } else {
            Disable(behaviour);
        }
    }
}

void Scene::Enable(Behaviour& behaviour) {
    behaviour._enabled = true;
    for (SceneWatcher* watcher : _watchers) watcher->Enabled(behaviour);
    behaviour.OnEnable();
}

void Scene::Disable(Behaviour& behaviour) {
    behaviour._enabled = false;
    for (SceneWatcher* watcher : _watchers) watcher->Disabled(behaviour);
    behaviour.OnDisable();
}

void Scene::Watch(SceneWatcher& watcher) {
    _watchers.push_back(&watcher);
}

void Scene::Unwatch(SceneWatcher& watcher) {
    _watchers.erase(std::remove(_watchers.begin(), _watchers.end(), &watcher), _watchers.end());
}

void Scene::Woke(Behaviour& behaviour) {
    SceneObject& object = behaviour.object();
    if (!object._activeInHierarchy) return;
    Join(behaviour);
    if (!behaviour._enabled) Enable(behaviour);
}

void Scene::Join(Behaviour& behaviour) {
    if (behaviour._listed || !behaviour._awake || (behaviour._started && !behaviour._updates))
        return;
    behaviour._listed = true;
    SceneObject& object = *behaviour._object;
    _joining.push_back({object._id, &object, &behaviour});
}

std::size_t Scene::FirstEntry(const SceneObject& object) const {
    const uint32_t index = object._id.index;
    if (index >= _entryOf.size()) return kNoEntry;
    const std::size_t at = _entryOf[index];
    return at < _updates.size() && _updates[at].id == object._id ? at : kNoEntry;
}

void Scene::MayLeave(const SceneObject& object) {
    const std::size_t at = FirstEntry(object);
    if (at != kNoEntry) _leaving.push_back(uint32_t(at));
}

void Scene::UpdatesChanged(Behaviour& behaviour) {
    if (_walkAt < _updates.size() && _updates[_walkAt].behaviour == &behaviour) {
        _leaving.push_back(uint32_t(_walkAt));
    } else {
        MayLeave(behaviour.object());
    }
}

void Scene::MergeUpdates() {
    // Keeps an entry whose behaviour is still to be called; one that is not leaves the list,
    // and may join it again. An entry's object may have been freed since: its id no longer
    // finds it, so the id is checked before anything of it is touched.
    const auto keep = [this](const UpdateEntry& entry) {
        if (Get(entry.id) != entry.object) return false;
        Behaviour& behaviour = *entry.behaviour;
        if (entry.object->_activeInHierarchy && behaviour._awake &&
            (!behaviour._started || behaviour._updates))
            return true;
        behaviour._listed = false;
        behaviour._resting = false;
        return false;
    };
    // An entry that leaves becomes a hole in its place, so what stays keeps its place and its
    // order, and a leave costs only the entries of the objects that may have left: those
    // deactivated, destroyed or done updating (each entry of an object follows the one before
    // it). What moved to another parent joins the newcomers.
    const auto leave = [this](std::size_t at) {
        _updates[at].behaviour = nullptr;
        ++_holes;
        _firstHole = std::min(_firstHole, at);
    };
    for (const uint32_t at : _leaving) {
        const ObjectId id = _updates[at].id;
        for (std::size_t i = at; i < _updates.size() && _updates[i].id == id; ++i) {
            if (_updates[i].behaviour && !keep(_updates[i])) leave(i);
        }
    }
    _leaving.clear();
    for (const ObjectId id : _moved) {
        SceneObject* object = Held(id);
        if (!object) continue;
        object->_reorder = false;
        const std::size_t at = FirstEntry(*object);
        for (std::size_t i = at; at != kNoEntry && i < _updates.size() && _updates[i].id == id;
             ++i) {
            if (!_updates[i].behaviour) continue;
            if (keep(_updates[i])) _joining.push_back(_updates[i]);
            leave(i);
        }
    }
    _moved.clear();
    std::erase_if(_joining, [&](const UpdateEntry& entry) { return !keep(entry); });

    // The holes go when newcomers are merged in, or once they are a quarter of the list.
    if (_joining.empty() && (_holes == 0 || _holes * 4 < _updates.size())) return;
    const auto before = [](const UpdateEntry& a, const UpdateEntry& b) {
        return a.object->_order != b.object->_order ? a.object->_order < b.object->_order
                                                    : a.behaviour->_index < b.behaviour->_index;
    };
    std::sort(_joining.begin(), _joining.end(), before);
    std::size_t from = _firstHole;  // the first entry whose place changes
    if (_holes == 0 && _joining.size() <= kFewJoining) {
        // A few newcomers go straight to their places.
        for (const UpdateEntry& entry : _joining) {
            const auto at = std::upper_bound(_updates.begin(), _updates.end(), entry, before);
            from = std::min(from, std::size_t(at - _updates.begin()));
            _updates.insert(at, entry);
        }
    } else {
        // One pass drops the holes and merges the newcomers in, in order.
        _merged.clear();
        auto joining = _joining.begin();
        for (const UpdateEntry& entry : _updates) {
            if (!entry.behaviour) continue;
            for (; joining != _joining.end() && before(*joining, entry); ++joining) {
                from = std::min(from, _merged.size());
                _merged.push_back(*joining);
            }
            _merged.push_back(entry);
        }
        if (joining != _joining.end()) from = std::min(from, _merged.size());
        _merged.insert(_merged.end(), joining, _joining.end());
        _updates.swap(_merged);
        _holes = 0;
        _firstHole = SIZE_MAX;
    }
    _joining.clear();
    Renumber(from);
}

void Scene::Renumber(std::size_t from) {
    if (_entryOf.size() < _slots.size()) _entryOf.resize(_slots.size());
    if (from >= _updates.size()) return;
    while (from > 0 && _updates[from - 1].id == _updates[from].id) --from;
    for (std::size_t i = from; i < _updates.size(); ++i) {
        if (i == from || _updates[i - 1].id != _updates[i].id)
            _entryOf[_updates[i].id.index] = uint32_t(i);
    }
}

void Scene::Rest(Behaviour& behaviour) {
    // Only the entry being updated rests; a behaviour updated by hand goes on as it was.
    if (_walkAt >= _updates.size() || _updates[_walkAt].behaviour != &behaviour) return;
    _updates[_walkAt].resting = true;
    behaviour._resting = true;
}

void Scene::Resume(Behaviour& behaviour) {
    // A resting entry stays in its place until a merge drops it, which ends the rest.
    behaviour._resting = false;
    const ObjectId id = behaviour.object()._id;
    const std::size_t at = FirstEntry(behaviour.object());
    for (std::size_t i = at; at != kNoEntry && i < _updates.size() && _updates[i].id == id; ++i) {
        if (_updates[i].behaviour == &behaviour) _updates[i].resting = false;
    }
}

void Scene::Update(float seconds) {
    ++_frame;
    if (!_leaving.empty() || !_moved.empty() || !_joining.empty()) MergeUpdates();
    // Every object freed had its entries looked at by the merge, so each entry's object is
    // there; only when one is freed while the list is walked (a behaviour clearing the scene)
    // is the id checked, as in MergeUpdates, before anything of an entry is touched.
    _freedSinceMerge = false;
    const auto stillActive = [this](const UpdateEntry& entry) {
        return (!_freedSinceMerge || Get(entry.id) == entry.object) &&
               entry.object->activeInHierarchy();
    };
    // Nothing below changes the list: what joins or leaves it waits for the next frame. Only
    // the resting marks change, and a resting entry is a started behaviour that would do
    // nothing. Holes, left by entries that left, are passed over.
    const std::vector<UpdateEntry>& entries = _updates;

    // Everything new starts before anything updates, so an Update may rely on the Start of
    // any other behaviour that runs this frame.
    for (const UpdateEntry& entry : entries) {
        if (!entry.behaviour || entry.resting || !stillActive(entry)) continue;
        Behaviour& behaviour = *entry.behaviour;
        if (behaviour._started) continue;
        behaviour._started = true;
        behaviour.Start();
    }
    struct Walk {
        std::size_t& at;
        ~Walk() { at = SIZE_MAX; }
    } walk{_walkAt};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const UpdateEntry& entry = entries[i];
        if (!entry.behaviour || entry.resting || !stillActive(entry) || !entry.behaviour->_started)
            continue;
        _walkAt = i;
        entry.behaviour->Update(seconds);
    }
}

void Scene::EndFrame() {
    // OnDestroy may destroy more; keep going until nothing is left to free.
    while (!_destroyed.empty()) {
        std::vector<ObjectId> destroyed;
        destroyed.swap(_destroyed);
        for (ObjectId id : destroyed) {
            if (SceneObject* root = Held(id)) FreeTree(*root, true);
        }
    }
}

void Scene::FreeTree(SceneObject& root, bool notify) {
    ++_hierarchyChanges;
    std::vector<SceneObject*> order;
    CollectChildrenFirst(root, order);
    if (notify) {
        for (SceneObject* object : order) {
            for (const auto& behaviour : object->_behaviours) {
                if (!behaviour->_awake) continue;
                behaviour->_awake = false;
                behaviour->OnDestroy();
            }
        }
    }
    Cut(root, *LastBelow(root));
    Unlink(root);
    for (SceneObject* object : order) {
        if (!object->destroyed()) --_live;  // freed without Destroy (a failed load)
        MayLeave(*object);                  // so no entry of it is read again
        _freedSinceMerge = true;
        const uint32_t index = object->id().index;
        Slot& slot = _slots[index];
        slot.object.reset();
        slot.generation = slot.generation == UINT32_MAX ? 1 : slot.generation + 1;
        _freeSlots.push_back(index);
    }
}

void Scene::Unlink(SceneObject& object) {
    std::vector<SceneObject*>& siblings = object._parent ? object._parent->_children : _roots;
    siblings.erase(std::find(siblings.begin(), siblings.end(), &object));
    object._parent = nullptr;
}

void Scene::Clear() {
    for (int round = 0; _live > 0 || !_destroyed.empty(); ++round) {
        if (round == 100) throw std::logic_error("Scene::Clear: OnDestroy keeps creating objects");
        const std::vector<SceneObject*> roots = _roots;
        for (SceneObject* root : roots) Destroy(root);
        EndFrame();
    }
    _nextHashCode = 1;
    _hashCodesWrapped = false;
    _frame = 0;
}

}  // namespace engine
