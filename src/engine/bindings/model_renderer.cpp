/*
 * Turns a model path into a baked mesh from the shared library and one scene object per model
 * node, then writes them out as one instance of the world's draw list. Build does the first part,
 * on Awake or when a woken renderer gets a new path; AddToWorld does the second, reading the nodes
 * as they stand at that moment. _nodes keeps the order of the model's nodes, and _followers and
 * the matrices in the draw list use the same indices, so that order must hold throughout. _model
 * and _baked point into the ModelLibrary and are not owned here.
 */
#include "engine/bindings/model_renderer.h"

#include <cstring>

#include <fmt/format.h>

#include "engine/assets/asset_error.h"
#include "engine/bindings/model_library.h"
#include "engine/bindings/world_bindings.h"
#include "engine/bindings/world_member.h"
#include "engine/models/mesh_cache.h"
#include "engine/scene/scene.h"

namespace engine {

void ModelRenderer::Repaint::Describe(Fields& fields) {
    fields.Text("name", name);
    fields.Colour("colour", colour);
}

void ModelRenderer::Describe(Fields& fields) {
    Behaviour::Describe(fields);
    fields.Text("model", _modelPath);
    // The order of this list matters: Bake paints the first kWorldPaints entries per instance and
    // bakes the later ones into the mesh.
    fields.Objects("colours", _colours);
    fields.Colour("tint", _tint);
    fields.Number("glow", _glow).Min(0);
    fields.Bool("castsShadows", _castsShadows);
}

void ModelRenderer::Awake() {
    Build();
}

// The node transforms hold pointers to the followers, which die with this renderer, so they are
// taken off first.
void ModelRenderer::OnDestroy() {
    Unfollow();
}

void ModelRenderer::tint(Colour colour) {
    // Compares bits rather than values: setting the same colour again causes no redraw, even if it
    // holds a NaN, which would never compare equal to itself.
    if (std::memcmp(&colour, &_tint, sizeof(colour)) == 0) return;
    _tint = colour;
    Redraw();
}

void ModelRenderer::glow(float amount) {
    if (std::memcmp(&amount, &_glow, sizeof(amount)) == 0) return;
    _glow = amount;
    Redraw();
}

void ModelRenderer::castsShadows(bool casts) {
    if (casts == _castsShadows) return;
    _castsShadows = casts;
    Redraw();
}

void ModelRenderer::modelPath(std::string path) {
    _modelPath = std::move(path);
    // Before waking, the path is only stored, and Awake builds from it.
    if (awake()) Build();
}

void ModelRenderer::repaint(std::string_view name, Colour colour) {
    bool found = false;
    // The loop does not stop at the first match, so every entry that repeats the name gets the new
    // colour.
    for (Repaint& entry : _colours) {
        if (entry.name != name) continue;
        entry.colour = colour;
        found = true;
    }
    if (!found) {
        Repaint entry;
        entry.name = std::string(name);
        entry.colour = colour;
        _colours.push_back(entry);
    }
    Redraw();
    // Painted names change only what is drawn; any other repainting is baked.
    if (_model && (!found || _colours.size() > size_t(kWorldPaints))) Bake();
}

void ModelRenderer::Unfollow() {
    // _followers is null before the first build and after an earlier call, and the loop is then
    // skipped. Nodes that were destroyed meanwhile come back as null from the scene and are passed
    // over.
    for (std::size_t i = 0; _followers && i < _nodes.size(); ++i) {
        if (SceneObject* at = scene().Get(_nodes[i])) at->transform().RemoveFollower(_followers[i]);
    }
    _followers.reset();
}

void ModelRenderer::Build() {
    // Everything of the old model goes before the new one is loaded. If loading then throws, the
    // renderer is left empty and draws nothing, rather than showing a mix of the two.
    Unfollow();
    for (ObjectId id : _nodes) scene().Destroy(id);
    _nodes.clear();
    _model = nullptr;
    _baked = nullptr;
    // Comes before the early return, so that clearing the path also takes the old model out of the
    // draw list.
    Redraw();
    if (_modelPath.empty()) return;

    ModelLibrary& library = WorldBindings::Require(scene(), "ModelRenderer").models();
    try {
        _model = &library.Get(_modelPath);
    } catch (const AssetError& error) {
        // Puts the object's path and the field's name before the message, since the library knows
        // only the file and not who asked for it.
        throw AssetError(fmt::format("{} ModelRenderer.model: {}", object().path(), error.what()));
    }
    Bake();
    for (const ModelNode& node : _model->nodes) {
        // A negative parent marks a top node. Any other parent is looked up among the nodes made
        // so far, so the model must list parents before their children.
        SceneObject* parent =
            node.parent < 0 ? &object() : scene().Get(_nodes[size_t(node.parent)]);
        SceneObject& made = scene().Create(node.name, parent);
        made.transform().localPosition(node.transform.position);
        made.transform().localRotation(node.transform.rotation);
        made.transform().localScale(node.transform.scale);
        _nodes.push_back(made.id());
    }
    // The transforms are given the addresses of these elements, so the array is allocated once at
    // its full size and is never resized while they are attached.
    _followers = std::make_unique<NodeFollower[]>(_nodes.size());
    for (std::size_t i = 0; i < _nodes.size(); ++i) {
        _followers[i].renderer = this;
        scene().Get(_nodes[i])->transform().AddFollower(_followers[i]);
    }
}

void ModelRenderer::Bake() {
    std::vector<std::string> paints;
    Palette repainting;
    for (const Repaint& entry : _colours) {
        // Only the names of the first kWorldPaints entries reach the library. Their colours are
        // left out, so changing one finds the same baked mesh, and AddToWorld fills the colour in.
        if (paints.size() < size_t(kWorldPaints))
            paints.push_back(entry.name);
        else
            repainting.set(entry.name, entry.colour);
    }
    _baked = &WorldBindings::Require(scene(), "ModelRenderer")
                  .models()
                  .Baked(_modelPath, paints, repainting);
}

SceneObject* ModelRenderer::node(std::string_view name) const {
    if (!_model) return nullptr;
    const int index = _model->find(name);
    return index < 0 ? nullptr : node(size_t(index));
}

SceneObject* ModelRenderer::node(std::size_t index) const {
    return index < _nodes.size() ? scene().Get(_nodes[index]) : nullptr;
}

namespace {

// Renderers and fixed shapes of the world: what plain scenery carries.
bool Scenery(const SceneObject& object) {
    for (const auto& behaviour : object.behaviours())
        if (!dynamic_cast<const ModelRenderer*>(behaviour.get()) &&
            !dynamic_cast<const PlacedMember*>(behaviour.get()))
            return false;
    return true;
}

}  // namespace

// Gives the number that groups this renderer with the rest of its owner's scenery. Zero means it
// shares no batch, because its own object carries other behaviours. Otherwise the climb stops at
// the first object that is not plain scenery, or at the root, and an owner with index 0 gives
// batch 1, which keeps zero free.
uint32_t ModelRenderer::Batch() const {
    const SceneObject* parent = object().parent();
    if (_batchKnown && parent == _batchParent) return _batch;
    _batchKnown = true;
    _batchParent = parent;
    _batch = 0;
    if (!Scenery(object())) return _batch;
    const SceneObject* owner = &object();
    while (owner->parent() && Scenery(*owner)) owner = owner->parent();
    // Ids are handed out from 1; a reused index only groups a new owner's scenery as the old.
    _batch = owner->id().index + 1;
    return _batch;
}

void ModelRenderer::AddToWorld(WorldDrawList& list) const {
    if (!_baked || _baked->mesh == kNoMesh) return;
    WorldInstance instance;
    instance.mesh = _baked->mesh;
    // The instance refers to its matrices by position, so firstNode is taken before any are added.
    // One matrix is pushed for every node, hidden or not, to keep the run as long as nodeCount.
    instance.firstNode = uint32_t(list.nodes.size());
    instance.nodeCount = uint32_t(_nodes.size());
    bool shown = false;
    for (std::size_t i = 0; i < _nodes.size(); ++i) {
        const SceneObject* at = scene().Get(_nodes[i]);
        // A hidden node's matrix of zeros draws nothing of it.
        const bool active = at && at->activeInHierarchy();
        list.nodes.push_back(active ? at->transform().worldMatrix() : glm::mat4(0.0f));
        // An active node without parts, such as a bare joint, does not count as something to show.
        shown = shown || (active && !_model->nodes[i].parts.empty());
    }
    if (!shown) {
        // Takes back the matrices just added, since no instance will refer to them.
        list.nodes.resize(instance.firstNode);
        return;
    }
    for (std::size_t i = 0; i < _baked->paints.size(); ++i) {
        // Slots follow the baked mesh's list of paints and are matched by name. If a name is
        // repeated in _colours, the last entry wins. The colour's own alpha is replaced by 1.
        for (const Repaint& entry : _colours) {
            if (entry.name != _baked->paints[i]) continue;
            instance.paints[i] = Colour(glm::vec3(entry.colour), 1.0f);
        }
    }
    instance.colour = _tint;
    instance.glow = _glow;
    instance.castsShadow = _castsShadows;
    instance.batch = Batch();
    list.instances.push_back(instance);
}

}  // namespace engine
