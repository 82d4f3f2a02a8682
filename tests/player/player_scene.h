#pragma once
// Scenes for the player's tests, bound to physics and navigation worlds: a joystick under a
// canvas, and a player whose animator and pay effect are stand-ins that remember what they
// were told.

#include <map>
#include <string>
#include <vector>

#include "engine/assets/asset_folder.h"
#include "engine/bindings/world_bindings.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "player/character/scene_bindings.h"
#include "support/game_fixture.h"

namespace playertest {

class RecordingAnimator final : public engine::Behaviour, public Game::IAnimator {
public:
    void SetFloat(int32_t parameter, float value) override { floats[parameter] = value; }
    void SetBool(int32_t parameter, bool value) override { bools[parameter] = value; }
    void SetTrigger(int32_t parameter) override { triggers.push_back(parameter); }
    void Play(int32_t state) override { played.push_back(state); }

    std::map<int32_t, float> floats;
    std::map<int32_t, bool> bools;
    std::vector<int32_t> triggers;
    std::vector<int32_t> played;
};

class RecordingEffect final : public engine::Behaviour, public Game::IParticleEffect {
public:
    void Play() override {
        playing = true;
        ++plays;
    }
    void Stop() override { playing = false; }

    bool playing = false;
    int plays = 0;
};

// A canvas of 1080x1920 units on a 540x960 window (half a pixel a unit) with a joystick that
// covers it; `settings` are extra fields of the joystick view, as JSON members.
inline std::string JoystickObjects(const std::string& settings) {
    return R"(
      {"name": "UiCamera", "behaviours": [{"type": "UICamera"}]},
      {"name": "Screens",
       "behaviours": [{"type": "Canvas", "referenceResolution": [1080, 1920],
                       "matchWidthOrHeight": 1}],
       "children": [
         {"name": "Joystick",
          "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          "behaviours": [{"type": "GamePadInput", "background": "Screens/Joystick/Background",
                          "handle": "Screens/Joystick/Background/Handle")" +
           settings + R"(}],
          "children": [
            {"name": "Background",
             "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [300, 300]},
             "behaviours": [{"type": "Image"}],
             "children": [{"name": "Handle", "rect": {"sizeDelta": [120, 120]},
                           "behaviours": [{"type": "Image"}]}]}]}]})";
}

// The player at (1, 0, 2) facing +Z; `view` are extra fields of its PlayerView.
inline std::string PlayerObject(const std::string& view = "") {
    return R"(
      {"name": "Player", "transform": {"position": [1, 0, 2]},
       "behaviours": [
         {"type": "Rigidbody", "radius": 0.32, "tag": "Player"},
         {"type": "PlayerView", "personalUI": "Player/Panel", "animations": "Player/Body",
          "itemsStackInHand": "Player/Body/Hands")" +
           view + R"(}],
       "children": [
         {"name": "Body",
          "behaviours": [{"type": "RecordingAnimator"},
                         {"type": "CharacterPlayerAnimations", "animator": "Player/Body"}],
          "children": [{"name": "Hands", "transform": {"position": [0, 1, 0.4]},
                        "behaviours": [{"type": "ItemsStackInHand"}]}]},
         {"name": "Effect", "behaviours": [{"type": "RecordingEffect"}]},
         {"name": "Panel",
          "behaviours": [{"type": "PlayerPersonalUI", "moneyLabel": "Player/Panel/Label"}],
          "children": [{"name": "Label", "active": false,
                        "behaviours": [{"type": "WorldText"}]}]}]})";
}

class PlayerSceneFixture : public GameFixture {
protected:
    ~PlayerSceneFixture() override { scene.Clear(); }

    static constexpr glm::vec2 kWindow{540.0f, 960.0f};

    // Loads a scene of these objects (comma-separated JSON) and lays it out.
    void LoadScene(const std::string& objects) {
        folder.Write("scene.json", R"({"type": "Scene", "objects": [)" + objects + "]}");
        scene.Load(sceneAssets, "scene.json");
        engine::ui::Layout(scene, kWindow);
    }

    // One frame as the game runs it: the platform's events, the systems, then the layout.
    void Step(const std::vector<engine::PlatformEvent>& events = {}) {
        input.BeginFrame();
        for (const auto& event : events) input.Handle(event);
        Frame();
        engine::ui::Layout(scene, kWindow);
    }

    static engine::PlatformEvent Finger(engine::PlatformEvent::Kind kind, glm::vec2 at) {
        engine::PlatformEvent event;
        event.kind = kind;
        event.finger = 0;
        event.position = at;
        return event;
    }

    template <class T>
    T& Find(const std::string& path) {
        engine::SceneObject* object = scene.Find(path);
        if (!object) throw std::logic_error("no object " + path);
        T* found = object->GetBehaviour<T>();
        if (!found) throw std::logic_error("no such behaviour on " + path);
        return *found;
    }

    // The first entity of the group of this matcher.
    GameEntity& First(const ecs::Matcher& matcher) {
        std::vector<ecs::Entity*> found;
        game().GetGroup(matcher).GetEntities(found);
        if (found.empty()) throw std::logic_error("no entity of " + matcher.ToString());
        return static_cast<GameEntity&>(*found.front());
    }

    // The physics and navigation steps that follow a frame's behaviours.
    void Physics(float seconds = 1.0f / 60.0f) { bindings.Step(seconds); }

    engine::testing::AssetFolder folder;
    engine::Assets sceneAssets{folder.root()};
    engine::PhysicsWorld physics;
    engine::NavigationWorld navigation;
    engine::WorldBindings bindings{scene, sceneAssets, physics, navigation};
};

}  // namespace playertest
