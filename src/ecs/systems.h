#pragma once
// Systems and ordered system groups. A group runs its members' steps in the order they were
// added; a nested group stands in all four lists of its parent.

#include <memory>
#include <vector>

#include "ecs/collector.h"
#include "ecs/context.h"
#include "ecs/entity.h"

namespace ecs {

class ISystem {
public:
    virtual ~ISystem() = default;
};
class IInitializeSystem : public virtual ISystem {
public:
    virtual void Initialize() = 0;
};
class IExecuteSystem : public virtual ISystem {
public:
    virtual void Execute() = 0;
};
class ICleanupSystem : public virtual ISystem {
public:
    virtual void Cleanup() = 0;
};
class ITearDownSystem : public virtual ISystem {
public:
    virtual void TearDown() = 0;
};

class Systems : public IInitializeSystem,
                public IExecuteSystem,
                public ICleanupSystem,
                public ITearDownSystem {
public:
    Systems() = default;
    Systems(const Systems&) = delete;
    Systems& operator=(const Systems&) = delete;

    // Appends the system to each list whose kind it has; the group owns it.
    template <class TSystem>
    TSystem& Add(std::unique_ptr<TSystem> system) {
        TSystem& added = *system;
        AddSystem(std::unique_ptr<ISystem>(std::move(system)));
        return added;
    }
    template <class TSystem, class... Args>
    TSystem& Add(Args&&... args) {
        return Add(std::make_unique<TSystem>(std::forward<Args>(args)...));
    }

    void Initialize() override;
    void Execute() override;
    void Cleanup() override;
    void TearDown() override;

    size_t size() const { return _owned.size(); }
    const std::vector<ISystem*>& members() const { return _members; }

private:
    void AddSystem(std::unique_ptr<ISystem> system);

    std::vector<std::unique_ptr<ISystem>> _owned;
    std::vector<ISystem*> _members;
    std::vector<IInitializeSystem*> _initialize;
    std::vector<IExecuteSystem*> _execute;
    std::vector<ICleanupSystem*> _cleanup;
    std::vector<ITearDownSystem*> _tearDown;
};

// Collects the entities of its triggers from the moment it is built; at each run keeps those that
// pass its filter (tested now, not when collected), clears the collection and executes over them in
// the order they were first collected. Does nothing when none passes.
template <class TEntity>
class ReactiveSystem : public IExecuteSystem {
public:
    ReactiveSystem(ContextBase& context, Trigger trigger) : _collector(context, {trigger}) {
        _buffer.reserve(kRoom);
    }
    ReactiveSystem(ContextBase& context, std::initializer_list<Trigger> triggers)
        : _collector(context, triggers) {
        _buffer.reserve(kRoom);
    }

    void Execute() final {
        if (_collector.count() == 0) return;
        for (Entity* entity : _collector.collected()) {
            if (Filter(static_cast<const TEntity&>(*entity))) {
                entity->Hold();
                _buffer.push_back(entity);
            }
        }
        _collector.Clear();
        if (!_buffer.empty()) {
            try {
                Execute(Entities<TEntity>(_buffer));
            } catch (...) {
                ReleaseBuffer();
                throw;
            }
            ReleaseBuffer();
        }
    }

    void Activate() { _collector.Activate(); }
    void Deactivate() { _collector.Deactivate(); }
    void Clear() { _collector.Clear(); }

protected:
    virtual bool Filter(const TEntity& entity) const = 0;
    virtual void Execute(Entities<TEntity> entities) = 0;

private:
    // Entities a run takes before its buffer first grows.
    static constexpr size_t kRoom = 16;

    void ReleaseBuffer() {
        for (Entity* entity : _buffer) entity->LetGo();
        _buffer.clear();
    }

    Collector _collector;
    std::vector<Entity*> _buffer;
};

}  // namespace ecs
