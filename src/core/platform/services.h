#pragma once
// The engine services that the game reads outside its entities: the clock, the seeded generator,
// input, the preferences store, the scene, the assets, and the physics and navigation worlds.
// Whoever runs the game (the app, the scripted driver, a test) installs one set for the life of
// a run.

namespace engine {
class Assets;
class Clock;
class Input;
class NavigationWorld;
class PhysicsWorld;
class Preferences;
class Random;
class Scene;
}  // namespace engine

namespace Platform {

struct EngineServices {
    engine::Clock* clock = nullptr;
    engine::Random* random = nullptr;
    engine::Input* input = nullptr;
    engine::Preferences* preferences = nullptr;
    engine::Scene* scene = nullptr;
    engine::Assets* assets = nullptr;
    engine::PhysicsWorld* physics = nullptr;
    engine::NavigationWorld* navigation = nullptr;
};

// Throws when nothing is installed, or when the service asked for is missing.
const EngineServices& Services();
engine::Clock& Time();
engine::Random& RandomNumbers();
engine::Input& Input();  // touches, keys and the pointer
engine::Preferences& Preferences();
engine::Scene& Scene();
engine::Assets& Assets();
engine::PhysicsWorld& Physics();
engine::NavigationWorld& Navigation();

// Installs a set (or none); the caller keeps it alive while installed.
void InstallServices(const EngineServices* services);

// The frames per second the application aims at; whoever runs the loop reads it.
int TargetFrameRate();
void TargetFrameRate(int framesPerSecond);

// The game asks to end the run (the console's "quit"); whoever runs the loop reads it. Installing
// a service set forgets the request.
void RequestQuit();
bool QuitRequested();

}  // namespace Platform
