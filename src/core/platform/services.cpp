/*
 * Gives game code access to the engine services through one process-wide pointer to a set that the
 * caller owns. Each service getter goes through Services and then Require, so a missing set and a
 * missing member both end in a std::logic_error naming what is absent. The globals have no
 * locking.
 */
#include "core/platform/services.h"

#include <stdexcept>
#include <string>

namespace Platform {
namespace {

const EngineServices* installed = nullptr;

template <class T>
T& Require(T* service, const char* name) {
    if (!service) throw std::logic_error(std::string("No ") + name + " is installed");
    return *service;
}

}  // namespace

const EngineServices& Services() {
    return Require(installed, "engine service set");
}
engine::Clock& Time() {
    return Require(Services().clock, "clock");
}
engine::Random& RandomNumbers() {
    return Require(Services().random, "random number generator");
}
engine::Input& Input() {
    return Require(Services().input, "input");
}
engine::Preferences& Preferences() {
    return Require(Services().preferences, "preferences store");
}
engine::Scene& Scene() {
    return Require(Services().scene, "scene");
}
engine::Assets& Assets() {
    return Require(Services().assets, "asset store");
}
engine::PhysicsWorld& Physics() {
    return Require(Services().physics, "physics world");
}
engine::NavigationWorld& Navigation() {
    return Require(Services().navigation, "navigation world");
}

namespace {
int targetFrameRate = 60;
bool quitRequested = false;
}  // namespace

// The target frame rate is not reset here, so a value set during one run carries over into the
// next.
void InstallServices(const EngineServices* services) {
    installed = services;
    quitRequested = false;
}

int TargetFrameRate() {
    return targetFrameRate;
}
void TargetFrameRate(int framesPerSecond) {
    targetFrameRate = framesPerSecond;
}

void RequestQuit() {
    quitRequested = true;
}
bool QuitRequested() {
    return quitRequested;
}

}  // namespace Platform
