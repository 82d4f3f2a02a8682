#pragma once
// Builds scene objects from scene and template files (the format is in docs/authoring.md).
// Engine-internal: used by Scene::Load, Scene::Instantiate and Template::Load.
//
// A build runs in three steps so that a bad file adds nothing: build every object and read
// every field (each file's reference paths are resolved when its own objects are complete,
// before an outer file overrides them); check that every required reference was set; wake.

#include <string>
#include <vector>

#include "engine/assets/json_fields.h"
#include "engine/scene/object_id.h"

namespace engine {

class Assets;
class Behaviour;
class Scene;
class SceneObject;
class Template;

class SceneBuilder {
public:
    SceneBuilder(Scene& scene, Assets& assets, SceneObject* parent);

    void BuildScene(const JsonDocument& document);
    SceneObject& BuildTemplate(const Template& source);

    // Throws AssetError naming the first required reference that was left empty.
    void CheckRequired();
    void Awake();
    // Frees everything built, without callbacks: for a build that failed before Awake.
    void Discard();

private:
    struct Scope;
    // Where a node is: its JSON path in the file, and its object path once its name is known.
    struct Node {
        std::string json;        // "objects[2].children[0]"
        std::string parentPath;  // "Screens"
        std::string path;        // "Screens/Loading"
        std::string Location() const { return path.empty() ? json : json + " (" + path + ")"; }
    };
    struct Built {
        Behaviour* behaviour;
        ObjectId object;
        std::string file;
        std::string location;  // "objects[2] (Screens) Text"
        std::string instance;  // where the template holding it was placed, if it was
    };

    SceneObject& Instantiate(const Template& source, SceneObject* parent, std::string instance);
    SceneObject& BuildNode(const Json& node, Node at, SceneObject* parent, Scope& scope);
    SceneObject& BuildPlain(const Json& node, Node at, SceneObject* parent, Scope& scope);
    SceneObject& BuildInstance(const Json& node, Node at, SceneObject* parent, Scope& scope);
    void ReadCommon(const Json& node, const Node& at, SceneObject& object, Scope& scope);
    void OverrideBehaviours(const Json& list, const Node& at, SceneObject& object, Scope& scope);
    SceneObject& CreateObject(std::string name, SceneObject* parent);

    Scene& _scene;
    Assets& _assets;
    SceneObject* _parent;
    std::vector<ObjectId> _top;  // what was built straight under _parent
    std::vector<Built> _built;
};

}  // namespace engine
