/*
 * Turns scene and template JSON into objects and, in a separate step, wakes them. BuildNode sends
 * each node to BuildPlain or, when it names a template, to BuildInstance, which builds the
 * template's own document first and then lays the node's changes over the copy. Each document gets
 * a Scope that collects reference paths while fields are read and resolves them once its objects
 * are complete. The lists _built and _top span all the documents of a build: CheckRequired and
 * Awake walk the first, and Discard frees by the second.
 */
#include "engine/scene/scene_builder.h"

#include <initializer_list>

#include <fmt/format.h>

#include "engine/assets/asset_error.h"
#include "engine/assets/assets.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// The authored part of a transform; overrides change only what they name.
struct TransformFields final : Describable {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};

    void Describe(Fields& fields) override {
        fields.Vector("position", position);
        fields.Rotation("rotation", rotation);
        fields.Vector("scale", scale);
    }
};

// The pass after a build that finds required references left empty. Optional() comes after
// Reference(), so each reference is judged when the next field is named, or at the end.
class RequiredReferences final : public Fields {
public:
    RequiredReferences(std::string where, std::string instance)
        : _where(std::move(where)), _instance(std::move(instance)) {}

    // The last field has nothing named after it, so the closing Judge catches a reference still
    // pending at the end.
    void Check(Describable& target) {
        target.Describe(*this);
        Judge();
    }

protected:
    // A field of another kind matters here only as the end of the reference before it. Were Judge
    // left out of one, an Optional() following that field would excuse the earlier reference
    // instead.
    bool OnNumbers(std::string_view, double*, int, bool) override { return Judge(), false; }
    void OnOutOfBounds(std::string_view, double, double, bool) override {}
    void OnBool(std::string_view, bool&) override { Judge(); }
    void OnText(std::string_view, std::string&) override { Judge(); }
    void OnRotation(std::string_view, glm::quat&) override { Judge(); }
    void OnColour(std::string_view, engine::Colour&) override { Judge(); }
    void OnCurve(std::string_view, engine::Curve&) override { Judge(); }
    void OnEnum(std::string_view, int&, const EnumName*, std::size_t) override { Judge(); }
    void OnReferences(std::string_view, ReferenceList&) override { Judge(); }
    void OnTemplate(std::string_view, TemplateRef&) override { Judge(); }

    void OnReference(std::string_view name, const ReferenceTarget& target) override {
        // Must come before the lines below overwrite the previous reference's name and target.
        Judge();
        _pending = true;
        _optional = false;
        _name = std::string(name);
        _target = target;
    }
    void OnOptional() override { _optional = true; }

    // Nested fields get a checker of their own, so their pending reference cannot mix with this
    // one's. If _where ends in "Lock." and the name is "pins", the inner prefix ends in
    // "Lock.pins.", or in "Lock.pins[1]." for the second item of a list.
    void OnObject(std::string_view name, Describable& nested) override {
        Judge();
        RequiredReferences inner(fmt::format("{}{}.", _where, name), _instance);
        inner.Check(nested);
    }
    void OnObjects(std::string_view name, ObjectList& list) override {
        Judge();
        for (std::size_t i = 0; i < list.size(); ++i) {
            RequiredReferences inner(fmt::format("{}{}[{}].", _where, name, i), _instance);
            inner.Check(list.at(i));
        }
    }

private:
    // Clears _pending first, so each reference is judged once however many fields follow it.
    void Judge() {
        if (!_pending) return;
        _pending = false;
        if (_optional || _target.ref->get()) return;
        // For a template placed by another file, _where names the template's file, which may have
        // been copied many times; this adds which copy is at fault.
        const std::string instance =
            _instance.empty() ? "" : fmt::format(" (in the copy at {})", _instance);
        throw AssetError(
            fmt::format("{}{}: missing required reference{}", _where, _name, instance));
    }

    std::string _where;  // "file: location." up to the field name
    std::string _instance;
    bool _pending = false;
    bool _optional = false;
    std::string _name;
    ReferenceTarget _target;
};

// Being noreturn, it lets callers go straight on after a failed check as if the check had held.
[[noreturn]] void Fail(const std::string& file, const std::string& location,
                       std::string_view what) {
    throw AssetError(fmt::format("{}: {}: {}", file, location, what));
}

// Rejects members outside `allowed`.
void CheckMembers(const Json& node, std::initializer_list<std::string_view> allowed,
                  const std::string& file, const std::string& location) {
    // A misspelt member such as "childs" stops the build here instead of being passed over by the
    // find calls that follow.
    for (const auto& member : node.items()) {
        bool known = false;
        for (std::string_view name : allowed) known = known || member.key() == name;
        if (!known) Fail(file, location, fmt::format("unknown field \"{}\"", member.key()));
    }
}

// A root has an empty parent path and so gets no leading slash: "" and "Hall" give "Hall", while
// "Hall" and "Door" give "Hall/Door".
std::string JoinPath(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

}  // namespace

// One file being built: its objects and the reference paths waiting for them.
struct SceneBuilder::Scope final : ReferenceSink {
    std::string file;
    std::string instance;  // where this template was placed, empty for the outermost file
    std::vector<SceneObject*> roots;
    std::vector<PendingReference> pending;

    // A path may name an object that is not built yet, so it is kept with a pointer to its field
    // until Resolve. The field must not move in between.
    void Record(PendingReference reference) override { pending.push_back(std::move(reference)); }

    // Paths start at a root of this file: a scene's top-level object or a template's root.
    SceneObject* Find(const std::string& path) const {
        // The first root with the name settles the search: if the rest of the path fails below it,
        // another root of the same name is not tried. Without a slash, substr takes the whole path
        // and the root itself is the answer.
        const std::size_t slash = path.find('/');
        const std::string first = path.substr(0, slash);
        for (SceneObject* root : roots) {
            if (root->name() != first) continue;
            return slash == std::string::npos ? root : root->Find(path.substr(slash + 1));
        }
        return nullptr;
    }

    // Run this only when the file's objects are all built and roots is filled. A path that names
    // nothing, or names an object the field does not accept, throws with the earlier references
    // set and the later ones not, so the build is then fit only for Discard.
    void Resolve() {
        for (const PendingReference& reference : pending) {
            SceneObject* found = Find(reference.path);
            if (!found) {
                throw AssetError(
                    fmt::format("{}: \"{}\" names no object", reference.where, reference.path));
            }
            if (!reference.target.accepts(*found)) {
                throw AssetError(fmt::format("{}: \"{}\" has no {}", reference.where,
                                             reference.path,
                                             BehaviourTypeName(*reference.target.type)));
            }
            *reference.target.ref = ObjectRef(*found);
        }
        pending.clear();
    }
};

SceneBuilder::SceneBuilder(Scene& scene, Assets& assets, SceneObject* parent)
    : _scene(scene), _assets(assets), _parent(parent) {}

void SceneBuilder::BuildScene(const JsonDocument& document) {
    const Json& value = document.value;
    const char* shape = R"(expected a scene {"type": "Scene", "objects": [...]})";
    if (!value.is_object()) throw AssetError(fmt::format("{}: {}", document.file, shape));
    const auto type = value.find("type");
    const auto objects = value.find("objects");
    // The end() tests come first, so a missing member is not dereferenced.
    if (type == value.end() || *type != "Scene" || objects == value.end() || !objects->is_array()) {
        throw AssetError(fmt::format("{}: {}", document.file, shape));
    }
    CheckMembers(value, {"type", "objects"}, document.file, "scene");

    Scope scope;
    scope.file = document.file;
    for (std::size_t i = 0; i < objects->size(); ++i) {
        // Paths count from the file's own roots, so the parent path starts empty even when _parent
        // is an object.
        Node at{fmt::format("objects[{}]", i), "", ""};
        scope.roots.push_back(&BuildNode((*objects)[i], at, _parent, scope));
    }
    scope.Resolve();
}

SceneObject& SceneBuilder::BuildTemplate(const Template& source) {
    return Instantiate(source, _parent, "");
}

// The scope of its own means a template's paths are matched against its own root and resolved
// before the caller applies overrides. References in an override wait in the outer scope, which
// resolves later, so they replace what the template set. The parent is passed on unchanged, so a
// template placed at the top is still recorded in _top.
SceneObject& SceneBuilder::Instantiate(const Template& source, SceneObject* parent,
                                       std::string instance) {
    Scope scope;
    scope.file = source.file();
    scope.instance = std::move(instance);
    SceneObject& root =
        BuildNode(source._document->value["object"], Node{"object", "", ""}, parent, scope);
    scope.roots.push_back(&root);
    scope.Resolve();
    return root;
}

// The presence of "template" alone decides the kind of node; BuildInstance checks its value. A
// template's root object comes through here too, so it may itself be a copy of another template.
SceneObject& SceneBuilder::BuildNode(const Json& node, Node at, SceneObject* parent, Scope& scope) {
    if (!node.is_object()) Fail(scope.file, at.json, "expected an object {...}");
    if (node.contains("template")) return BuildInstance(node, std::move(at), parent, scope);
    return BuildPlain(node, std::move(at), parent, scope);
}

SceneObject& SceneBuilder::BuildPlain(const Json& node, Node at, SceneObject* parent,
                                      Scope& scope) {
    CheckMembers(node, {"name", "active", "transform", "rect", "behaviours", "children"},
                 scope.file, at.json);
    const auto name = node.find("name");
    if (name == node.end() || !name->is_string() || name->get<std::string>().empty()) {
        Fail(scope.file, at.json, "expected a \"name\"");
    }
    // From here on errors can name the object: Location() turns "objects[0]" into "objects[0]
    // (Hall)".
    at.path = JoinPath(at.parentPath, name->get<std::string>());
    SceneObject& object = CreateObject(name->get<std::string>(), parent);
    ReadCommon(node, at, object, scope);

    const auto behaviours = node.find("behaviours");
    if (behaviours != node.end()) {
        if (!behaviours->is_array()) Fail(scope.file, at.Location(), "behaviours: expected [...]");
        for (const Json& entry : *behaviours) {
            // For an entry that is not an object, end() stands in for the missing type, so one
            // test covers both mistakes.
            const auto type = entry.is_object() ? entry.find("type") : entry.end();
            if (type == entry.end() || !type->is_string()) {
                Fail(scope.file, at.Location(), R"(behaviours: expected {"type": "...", ...})");
            }
            const std::string typeName = type->get<std::string>();
            std::unique_ptr<Behaviour> created = CreateBehaviour(typeName);
            if (!created) {
                Fail(scope.file, at.Location(),
                     fmt::format("unknown behaviour type \"{}\"", typeName));
            }
            // Attached asleep, because Awake has to wait until the references of the whole build
            // are resolved. The object holds it by unique_ptr, so the address kept in _built stays
            // good as the object's list grows.
            Behaviour& behaviour = object.Attach(std::move(created), false);
            const std::string location = at.Location() + " " + typeName;
            JsonFields reader(entry, scope.file, location, &_assets, &scope);
            reader.Read(behaviour, true);
            // File, location and instance are copied, since CheckRequired needs them after this
            // scope is gone.
            _built.push_back(Built{&behaviour, object.id(), scope.file, location, scope.instance});
        }
    }

    const auto children = node.find("children");
    if (children != node.end()) {
        if (!children->is_array()) Fail(scope.file, at.Location(), "children: expected [...]");
        // Create puts each object last among its siblings, so the children keep the order of the
        // file.
        for (std::size_t i = 0; i < children->size(); ++i) {
            Node child{fmt::format("{}.children[{}]", at.json, i), at.path, ""};
            BuildNode((*children)[i], child, &object, scope);
        }
    }
    return object;
}

SceneObject& SceneBuilder::BuildInstance(const Json& node, Node at, SceneObject* parent,
                                         Scope& scope) {
    CheckMembers(
        node,
        {"template", "name", "active", "transform", "rect", "behaviours", "overrides", "children"},
        scope.file, at.json);
    const Json& path = node["template"];
    if (!path.is_string()) Fail(scope.file, at.json, "template: expected a path to a template");
    try {
        // The error is thrown again with the file and position of this node added. LoadTemplate
        // stays outside the try, so its errors pass through unchanged.
        Assets::CheckPath(path.get<std::string>());
    } catch (const AssetError& error) {
        Fail(scope.file, at.json, fmt::format("template: {}", error.what()));
    }
    const TemplateRef source = _assets.LoadTemplate(path.get<std::string>());
    // The copy comes back with its own file's references resolved, before anything of this node is
    // applied. The text passed, such as "level.json: objects[3]", is what a missing reference
    // error reports as the place of the copy.
    SceneObject& object = Instantiate(*source, parent, fmt::format("{}: {}", scope.file, at.json));

    const auto name = node.find("name");
    if (name != node.end()) {
        if (!name->is_string() || name->get<std::string>().empty()) {
            Fail(scope.file, at.json, "name: expected text");
        }
        // Renaming has to follow Instantiate, because the template's own paths begin with the name
        // its root has there. Paths in this file use the new name.
        object.name(name->get<std::string>());
    }
    at.path = JoinPath(at.parentPath, object.name());
    ReadCommon(node, at, object, scope);

    const auto behaviours = node.find("behaviours");
    if (behaviours != node.end()) OverrideBehaviours(*behaviours, at, object, scope);

    const auto overrides = node.find("overrides");
    if (overrides != node.end()) {
        if (!overrides->is_object()) {
            Fail(scope.file, at.Location(), R"(overrides: expected {"Child/Path": {...}})");
        }
        for (const auto& entry : overrides->items()) {
            // Keys start below the copy's root; changes to the root itself are written on the
            // node. For a copy "Hall" at objects[1], the key "Door/Lock" is reported as
            // objects[1].overrides["Door/Lock"] (Hall/Door/Lock).
            Node there{fmt::format("{}.overrides[\"{}\"]", at.json, entry.key()), "",
                       JoinPath(at.path, entry.key())};
            SceneObject* target = object.Find(entry.key());
            if (!target) Fail(scope.file, there.Location(), "names no object in the template");
            const Json& change = entry.value();
            if (!change.is_object()) Fail(scope.file, there.Location(), "expected an object {...}");
            CheckMembers(change, {"name", "active", "transform", "rect", "behaviours"}, scope.file,
                         there.Location());
            const auto rename = change.find("name");
            if (rename != change.end()) {
                if (!rename->is_string() || rename->get<std::string>().empty()) {
                    Fail(scope.file, there.Location(), "name: expected text");
                }
                // Takes effect at once: a key handled after this one must use the new name, and so
                // must this file's reference paths, which are resolved last.
                target->name(rename->get<std::string>());
            }
            ReadCommon(change, there, *target, scope);
            const auto changed = change.find("behaviours");
            if (changed != change.end()) OverrideBehaviours(*changed, there, *target, scope);
        }
    }

    const auto children = node.find("children");
    if (children != node.end()) {
        if (!children->is_array()) Fail(scope.file, at.Location(), "children: expected [...]");
        // These join after the children the template brought. Paths in this file can reach them,
        // but the template's own paths were resolved before they existed.
        for (std::size_t i = 0; i < children->size(); ++i) {
            Node child{fmt::format("{}.children[{}]", at.json, i), at.path, ""};
            BuildNode((*children)[i], child, &object, scope);
        }
    }
    return object;
}

// Serves new objects, template copies and overrides alike, so a member left out must leave the
// object as it is.
void SceneBuilder::ReadCommon(const Json& node, const Node& at, SceneObject& object, Scope& scope) {
    const auto active = node.find("active");
    if (active != node.end()) {
        if (!active->is_boolean())
            Fail(scope.file, at.Location(), "active: expected true or false");
        object.SetActive(active->get<bool>());
    }

    const auto transform = node.find("transform");
    if (transform != node.end()) {
        if (!transform->is_object()) Fail(scope.file, at.Location(), "transform: expected {...}");
        TransformFields fields;
        Transform& target = object.transform();
        // Starting from the present values means a field left out is written back unchanged:
        // overriding only the scale of a copy at (1, 2, 3) leaves it at (1, 2, 3).
        fields.position = target.localPosition();
        fields.rotation = target.localRotation();
        fields.scale = target.localScale();
        JsonFields reader(*transform, scope.file, at.Location() + " transform", &_assets, &scope);
        reader.Read(fields);
        target.localPosition(fields.position);
        target.localRotation(fields.rotation);
        target.localScale(fields.scale);
    }

    const auto rect = node.find("rect");
    if (rect != node.end()) {
        if (!rect->is_object()) Fail(scope.file, at.Location(), "rect: expected {...}");
        JsonFields reader(*rect, scope.file, at.Location() + " rect", &_assets, &scope);
        // AddRect returns the rect the object already has, so an override edits the template's
        // rect instead of starting a new one.
        reader.Read(object.AddRect());
    }
}

// Changes behaviours the object already has and adds none. Nothing goes into _built either, as
// each got its entry when its template was built. A template may therefore leave a required
// reference empty for the file that places it to fill.
void SceneBuilder::OverrideBehaviours(const Json& list, const Node& at, SceneObject& object,
                                      Scope& scope) {
    if (!list.is_array()) Fail(scope.file, at.Location(), "behaviours: expected [...]");
    for (const Json& entry : list) {
        const auto type = entry.is_object() ? entry.find("type") : entry.end();
        if (type == entry.end() || !type->is_string()) {
            Fail(scope.file, at.Location(), R"(behaviours: expected {"type": "...", ...})");
        }
        const std::string typeName = type->get<std::string>();
        Behaviour* target = nullptr;
        // Takes the first behaviour whose actual class has this name. With two of one type on the
        // object, the second cannot be reached, and two entries for that type both change the
        // first.
        for (const auto& behaviour : object.behaviours()) {
            const Behaviour& candidate = *behaviour;
            if (BehaviourTypeName(typeid(candidate)) == typeName) {
                target = behaviour.get();
                break;
            }
        }
        if (!target) {
            Fail(scope.file, at.Location(), fmt::format("has no {} to override", typeName));
        }
        JsonFields reader(entry, scope.file, at.Location() + " " + typeName, &_assets, &scope);
        reader.Read(*target, true);
    }
}

SceneObject& SceneBuilder::CreateObject(std::string name, SceneObject* parent) {
    SceneObject& object = _scene.Create(std::move(name), parent);
    // Objects further down have a newly built object as their parent, so only the top ones match.
    // Recording them at creation, not on completion, lets Discard find a half-built tree after an
    // exception.
    if (parent == _parent) _top.push_back(object.id());
    return object;
}

// Belongs after the outermost Resolve, so a reference counts as set whether its template or an
// outer file filled it, and before Awake, since Discard frees without callbacks.
void SceneBuilder::CheckRequired() {
    for (const Built& built : _built) {
        if (!_scene.Get(built.object)) continue;
        RequiredReferences check(fmt::format("{}: {}.", built.file, built.location),
                                 built.instance);
        check.Check(*built.behaviour);
    }
}

void SceneBuilder::Awake() {
    // In build order: each object before its children, a template before what overrides it.
    for (const Built& built : _built) {
        if (!_scene.Get(built.object)) continue;  // destroyed by an earlier Awake
        // Set before the call, so the behaviour already counts as awake for whatever its Awake
        // sets off.
        built.behaviour->_awake = true;
        built.behaviour->Awake();
        // Awake may destroy its own object, so the id is looked up again. On an active object Woke
        // enables the behaviour at once, before the next one in the list gets its Awake.
        if (_scene.Get(built.object)) _scene.Woke(*built.behaviour);
    }
}

void SceneBuilder::Discard() {
    for (ObjectId id : _top) {
        // Held also finds an object destroyed but not yet freed, which Get would not. FreeTree
        // takes everything below, so the top objects are enough.
        if (SceneObject* object = _scene.Held(id)) _scene.FreeTree(*object, false);
    }
    _top.clear();
    // The pointers in _built died with the objects, so this list must be emptied too.
    _built.clear();
}

}  // namespace engine
