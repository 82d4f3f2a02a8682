#pragma once
// The entry object: a behaviour on a scene object of the game scene. Its creation loads the
// config catalogs and builds the root system list; from then on the engine's callbacks step it.

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/behaviour.h"

class Contexts;

namespace Core {

class GameCoreSystems;

// A class-wide event: subscriptions outlive any GameCore.
template <class... Args>
class StaticEvent {
public:
    using Callback = std::function<void(Args...)>;
    int Subscribe(Callback callback) {
        _subscribers.push_back({++_next, std::move(callback)});
        return _next;
    }
    void Unsubscribe(int id) {
        for (size_t i = 0; i < _subscribers.size(); ++i)
            if (_subscribers[i].id == id) {
                _subscribers.erase(_subscribers.begin() + long(i));
                return;
            }
    }
    bool hasSubscriber() const { return !_subscribers.empty(); }
    void Raise(Args... args) {
        const auto subscribers = _subscribers;  // a callback may unsubscribe itself
        for (const auto& subscriber : subscribers) subscriber.callback(args...);
    }
    void Clear() { _subscribers.clear(); }

private:
    struct Subscriber {
        int id;
        Callback callback;
    };
    std::vector<Subscriber> _subscribers;
    int _next = 0;
};

class GameCore final : public engine::Behaviour {
public:
    using OnAppFocus = std::function<void(bool hasFocus)>;
    using OnAppPause = std::function<void(bool pauseStatus)>;
    static inline StaticEvent<bool> AppFocus;
    static inline StaticEvent<bool> AppPause;

    GameCore();
    ~GameCore() override;

    void Awake() override;                // loads the catalogs and builds the system tree
    void Start() override;                // the initialise step
    void Update(float seconds) override;  // the execute step, then the clean-up step
    void OnDestroy() override;            // the tear-down step

    // Told by the application. Losing focus, pausing and quitting also write every save that
    // is still waiting, so that nothing committed in play is lost.
    void OnApplicationFocus(bool hasFocus);
    void OnApplicationPause(bool pauseStatus);
    void OnApplicationQuit();

    GameCoreSystems& systems() const { return *_gameCoreSystems; }

private:
    void WritePendingSaves();

    Contexts* _contexts = nullptr;
    std::unique_ptr<GameCoreSystems> _gameCoreSystems;
};

}  // namespace Core
