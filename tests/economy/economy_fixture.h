/*
 * Gives a test the objects that the money and items systems work on, without running any system
 * itself. The constructor prepares what is common to the tests; a test then calls Configure to
 * fill `config`, builds its systems from that, and adds entities with MakePlayer and MakeBound.
 * Entities and scene objects are tied through the transform component and the scene object's hash
 * code. Money, All and At read the results back after frames have run.
 */
#pragma once
// A player with a hand, its money record, a spawn parent and the wad and item templates, for
// tests that build the money and items systems by hand.

#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/configs/game_config.h"
#include "core/views/scene_helpers.h"
#include "engine/assets/asset_folder.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "support/game_fixture.h"

class EconomyFixture : public GameFixture {
protected:
    EconomyFixture() {
        // SpawnStack is reset through a static call, so its state is not held by the fixture;
        // clearing it first keeps one test's stack out of the next.
        Game::SpawnStack::Reset();
        folder.Write("wad.json", R"({"type": "Template", "object": {"name": "Wad",
            "behaviours": [{"type": "WadOfMoney", "regular": "Wad/Regular",
                            "alternative": "Wad/Alternative", "height": 0.3}],
            "children": [{"name": "Regular"}, {"name": "Alternative", "active": false}]}})");
        folder.Write("towel.json", R"({"type": "Template", "object": {"name": "Towel",
            "behaviours": [{"type": "TowelRoll", "height": 0.25}]}})");
        engine::SceneObject& spawnStack = scene.Create("SpawnStack");
        spawnStack.AddBehaviour<Game::SpawnStack>();
        // Setting the flag comes first because the next line dereferences the entity that carries
        // it. The record belongs to the current contexts: a test that replaces them has to add it
        // again before it calls Money().
        game().isStaticCurrentPlayerData(true);
        game().currentPlayerDataEntity()->AddPlayerMoney(100);
    }

    // Reads a config whose members are the defaults' replacements, with the wad template set.
    void Configure(const std::string& members = "") {
        // The counter gives each call a file of its own, config0.json, then config1.json.
        // `members` is a bare list of JSON members without braces, and the comma before it is
        // written when it is not empty.
        const std::string path = fmt::format("config{}.json", configs++);
        folder.Write(path,
                     fmt::format(R"({{"type": "GameConfig", "wadOfMoneyPrefab": "wad.json"{}{}}})",
                                 members.empty() ? "" : ", ", members));
        folderAssets.ReadObject(path, config);
    }

    engine::TemplateRef Template(const std::string& path) {
        return folderAssets.LoadTemplate(path);
    }

    // The player at `at`, its hand 1 m up and 0.4 m ahead.
    GameEntity& MakePlayer(glm::vec3 at = glm::vec3(0.0f), int maxItems = 10) {
        engine::SceneObject& object = scene.Create("Player");
        object.transform().position(at);
        engine::SceneObject& hand = scene.Create("Hand", &object);
        hand.transform().localPosition(glm::vec3(0.0f, 1.0f, 0.4f));
        GameEntity& player = game().CreateEntity();
        player.isPlayer(true);
        player.AddTransform(engine::ObjectRef(object));
        player.AddHashCode(object.hashCode());
        player.AddRoomIndex(0);
        player.AddPlayerMoneyMagnet(2.0f);
        player.AddPlayerPickUpMoney(0);
        player.AddItemsStackTransform(engine::ObjectRef(hand));
        player.AddItemsStackPosition(glm::vec3(0.0f));
        player.AddItemsStackCount(0);
        player.AddItemsStackMax(maxItems);
        return player;
    }

    // A bound entity with a scene object of its own at `at`.
    GameEntity& MakeBound(const std::string& name, glm::vec3 at) {
        engine::SceneObject& object = scene.Create(name);
        object.transform().position(at);
        GameEntity& entity = game().CreateEntity();
        entity.AddTransform(engine::ObjectRef(object));
        entity.AddHashCode(object.hashCode());
        return entity;
    }

    int Money() { return game().currentPlayerDataEntity()->playerMoney().value; }

    std::vector<GameEntity*> All(const ecs::Matcher& matcher) {
        std::vector<ecs::Entity*> buffer;
        game().GetGroup(matcher).GetEntities(buffer);
        std::vector<GameEntity*> entities;
        // The downcast holds because the group comes from the game context, whose entities are
        // GameEntity. The result is a snapshot: later frames neither add to it nor remove
        // destroyed entities.
        for (ecs::Entity* entity : buffer) entities.push_back(static_cast<GameEntity*>(entity));
        return entities;
    }

    static glm::vec3 At(const GameEntity& entity) {
        // Reads the scene object's world position, which can differ from the entity's own position
        // component.
        return entity.transform().value.get()->transform().position();
    }

    // `folder` has to stay declared before `folderAssets`, which is initialised from its root.
    engine::testing::AssetFolder folder;
    engine::Assets folderAssets{folder.root()};
    GameConfig config;
    int configs = 0;
};
