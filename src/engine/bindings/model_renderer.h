#pragma once
// Shows a model file in the world. On waking it makes a child object for each of the model's
// nodes, named after the node and placed where the node sits, below the object of its parent
// node (top nodes below this behaviour's object); each node's parts are drawn where its object
// is. So animation and game code move joints as plain transforms ("Body/hips/torso/head"), and
// hiding a node's object hides its parts and everything below it.
//
// Parts keep the colours the model file gives them, unless `colours` repaints a palette name
// ("coral" to a client's shirt colour); `tint` then multiplies every part. The first
// kWorldPaints names repainted are painted per instance, so renderers of one model share one
// mesh whatever colours they give those names; further names bake a mesh per colour.
//
// Scenery is drawn in batches: a renderer on an object that carries nothing but renderers and
// fixed shapes of the world (colliders, obstacles, floors) is merged with the others of its
// owner, the nearest object above that carries anything else: a room's floor, walls and plants
// draw as one. A renderer beside behaviours of its own (a view, a look that moves it) is drawn
// on its own, instanced with the other copies of its model. A renderer
// with no model path shows nothing, which is how code starts one before naming the model.
//
// What it adds to the world's draw list is kept there until something it draws changes: each
// node's transform tells it of the node's moves and of its activation and deactivation, and its
// own setters tell it of a new look or model (see KeptDrawList).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bindings/world_graphic.h"
#include "engine/models/model.h"
#include "engine/models/model_mesh.h"
#include "engine/models/palette.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object_id.h"
#include "engine/scene/transform.h"

namespace engine {

class SceneObject;

class ModelRenderer final : public Behaviour, public WorldGraphic {
public:
    // One repainting: parts given the palette colour `name` are drawn in `colour` instead.
    struct Repaint final : Describable {
        std::string name;
        Colour colour{1.0f};
        void Describe(Fields& fields) override;
    };

    ModelRenderer() : WorldGraphic(true) {}

    void Awake() override;
    void OnDestroy() override;
    void Describe(Fields& fields) override;
    void AddToWorld(WorldDrawList& list) const override;

    // The model file under the assets folder. Setting it on a woken renderer destroys the old
    // nodes' objects and makes the new ones. Throws AssetError for a bad model file, and
    // std::logic_error when the scene is not bound to worlds.
    const std::string& modelPath() const { return _modelPath; }
    void modelPath(std::string path);
    // The model shown, or null while there is none.
    const Model* model() const { return _model; }

    // The object made for a node: by its name, or by its index in the model. Null when there is
    // no such node or its object was destroyed.
    SceneObject* node(std::string_view name) const;
    SceneObject* node(std::size_t index) const;
    std::size_t nodeCount() const { return _nodes.size(); }

    // Repaints the parts of palette colour `name`. A name not repainted before bakes the model's
    // mesh anew (once per set of names, shared by every renderer that asks for the same); a new
    // colour for a name already repainted only changes what this renderer draws.
    void repaint(std::string_view name, Colour colour);
    Colour tint() const { return _tint; }
    void tint(Colour colour);
    float glow() const { return _glow; }  // added to every part's own glow
    void glow(float amount);
    bool castsShadows() const { return _castsShadows; }
    void castsShadows(bool casts);

private:
    // On each node's transform: tells the renderer that the node moved, or was activated or
    // deactivated.
    struct NodeFollower final : MoveFollower {
        ModelRenderer* renderer = nullptr;
        void ObjectMoved() override { renderer->Redraw(); }
        void ActivityChanged() override { renderer->Redraw(); }
    };

    void Build();
    // Takes the followers off the nodes still there (a destroyed node let go of its own).
    void Unfollow();
    void Bake();
    uint32_t Batch() const;

    std::string _modelPath;
    std::vector<Repaint> _colours;
    Colour _tint{1.0f};
    float _glow = 0.0f;
    bool _castsShadows = true;

    const Model* _model = nullptr;
    const BakedModel* _baked = nullptr;
    std::vector<ObjectId> _nodes;                // one per model node
    std::unique_ptr<NodeFollower[]> _followers;  // one per node, on its transform
    // The batch worked out for the parent it was worked out under.
    mutable const SceneObject* _batchParent = nullptr;
    mutable uint32_t _batch = 0;
    mutable bool _batchKnown = false;
};

}  // namespace engine
