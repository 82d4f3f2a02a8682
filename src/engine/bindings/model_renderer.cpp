#include "engine/bindings/model_renderer.h"

#include <fmt/format.h>

#include "engine/assets/asset_error.h"
#include "engine/bindings/model_library.h"
#include "engine/bindings/world_bindings.h"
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
    fields.Objects("colours", _colours);
    fields.Colour("tint", _tint);
    fields.Number("glow", _glow).Min(0);
    fields.Bool("castsShadows", _castsShadows);
}

void ModelRenderer::Awake() {
    Build();
}

void ModelRenderer::modelPath(std::string path) {
    _modelPath = std::move(path);
    if (awake()) Build();
}

void ModelRenderer::repaint(std::string_view name, Colour colour) {
    bool found = false;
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
    if (_model) Bake();
}

void ModelRenderer::Build() {
    for (ObjectId id : _nodes) scene().Destroy(id);
    _nodes.clear();
    _model = nullptr;
    _baked = nullptr;
    if (_modelPath.empty()) return;

    ModelLibrary& library = WorldBindings::Require(scene(), "ModelRenderer").models();
    try {
        _model = &library.Get(_modelPath);
    } catch (const AssetError& error) {
        throw AssetError(fmt::format("{} ModelRenderer.model: {}", object().path(), error.what()));
    }
    Bake();
    for (const ModelNode& node : _model->nodes) {
        SceneObject* parent =
            node.parent < 0 ? &object() : scene().Get(_nodes[size_t(node.parent)]);
        SceneObject& made = scene().Create(node.name, parent);
        made.transform().localPosition(node.transform.position);
        made.transform().localRotation(node.transform.rotation);
        made.transform().localScale(node.transform.scale);
        _nodes.push_back(made.id());
    }
}

void ModelRenderer::Bake() {
    Palette repainting;
    for (const Repaint& entry : _colours) repainting.set(entry.name, entry.colour);
    _baked =
        &WorldBindings::Require(scene(), "ModelRenderer").models().Baked(_modelPath, repainting);
}

SceneObject* ModelRenderer::node(std::string_view name) const {
    if (!_model) return nullptr;
    const int index = _model->find(name);
    return index < 0 ? nullptr : node(size_t(index));
}

SceneObject* ModelRenderer::node(std::size_t index) const {
    return index < _nodes.size() ? scene().Get(_nodes[index]) : nullptr;
}

void ModelRenderer::AddToWorld(WorldDrawList& list) const {
    if (!_baked) return;
    for (std::size_t i = 0; i < _nodes.size(); ++i) {
        const MeshId mesh = _baked->nodeMeshes[i];
        if (mesh == kNoMesh) continue;
        const SceneObject* at = scene().Get(_nodes[i]);
        if (!at || !at->activeInHierarchy()) continue;
        WorldInstance instance;
        instance.mesh = mesh;
        instance.world = at->transform().worldMatrix();
        instance.colour = _tint;
        instance.glow = _glow;
        instance.castsShadow = _castsShadows;
        list.instances.push_back(instance);
    }
}

}  // namespace engine
