#include "engine/scene/scene.h"

#include <algorithm>
#include <climits>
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

}  // namespace

ObjectRef::ObjectRef(const SceneObject& object)
    : _scene(object.scene().handle()), _id(object.id()) {}

SceneObject* ObjectRef::get() const {
    const std::shared_ptr<Scene*> scene = _scene.lock();
    return scene ? (*scene)->Get(_id) : nullptr;
}

Scene::Scene() : _handle(std::make_shared<Scene*>(this)) {}

Scene::~Scene() {
    try {
        Clear();
    } catch (...) {
        // A behaviour that throws while the scene goes away cannot be reported from here;
        // what is left is freed by the slots below.
    }
    _handle.reset();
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
    object._parent = parent;
    object._activeInHierarchy = !parent || parent->_activeInHierarchy;
    (parent ? parent->_children : _roots).push_back(&object);
    ++_live;
    _ranksStale = true;
    ++_hierarchyChanges;
    return object;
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
    _destroyed.push_back(object->id());
    _updatesThinned = true;
    ++_hierarchyChanges;
    ActivityChanged(*object);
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
    // Only what became active can join the update list; what stopped is dropped from it.
    if (root._activeInHierarchy) {
        _updatesStale = true;
    } else {
        _updatesThinned = true;
    }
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
    _updatesStale = true;
    SceneObject& object = behaviour.object();
    if (object._activeInHierarchy && !behaviour._enabled) Enable(behaviour);
}

int Scene::HierarchyRank(const SceneObject& object) {
    if (_ranksStale) Rank();
    return object._rank;
}

void Scene::Rank() {
    _ranksStale = false;
    HierarchyOrder(false, _findBuffer);
    int rank = 0;
    for (SceneObject* object : _findBuffer) object->_rank = rank++;
}

void Scene::BuildUpdates() {
    _updatesStale = false;
    _updatesThinned = false;
    _updates.clear();
    HierarchyOrder(true, _findBuffer);
    for (SceneObject* object : _findBuffer) {
        for (const auto& behaviour : object->_behaviours) {
            if (behaviour->_awake && (!behaviour->_started || behaviour->_updates))
                _updates.push_back({object->id(), object, behaviour.get()});
        }
    }
}

void Scene::Update(float seconds) {
    ++_frame;
    // An entry's object may have been freed since: its id no longer finds it, so the id is
    // checked before anything of it is touched.
    const auto stillActive = [this](const UpdateEntry& entry) {
        return Get(entry.id) == entry.object && entry.object->activeInHierarchy();
    };
    if (_updatesStale) {
        BuildUpdates();
    } else if (_updatesThinned) {
        _updatesThinned = false;
        std::erase_if(_updates, [&](const UpdateEntry& entry) {
            return !stillActive(entry) || (entry.behaviour->_started && !entry.behaviour->_updates);
        });
    }
    // Nothing below changes the list: what it makes stale is built again next frame.
    const std::vector<UpdateEntry>& entries = _updates;

    // Everything new starts before anything updates, so an Update may rely on the Start of
    // any other behaviour that runs this frame.
    for (const UpdateEntry& entry : entries) {
        if (!stillActive(entry)) continue;
        Behaviour& behaviour = *entry.behaviour;
        if (behaviour._started) continue;
        behaviour._started = true;
        behaviour.Start();
    }
    for (const UpdateEntry& entry : entries) {
        if (stillActive(entry) && entry.behaviour->_started) entry.behaviour->Update(seconds);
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
    _updatesThinned = true;
    _ranksStale = true;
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
    Unlink(root);
    for (SceneObject* object : order) {
        if (!object->destroyed()) --_live;  // freed without Destroy (a failed load)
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
