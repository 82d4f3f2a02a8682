#pragma once
// Draws a WorldDrawList on the current GL context: the sun's depth map, then the lit instances
// and particles into a frame (multisampled only if the settings ask), copied onto the target
// framebuffer with its stepped edges smoothed.
// Instances are drawn instanced, a call per mesh per pass (a call per batch for the batched
// ones, and for the shadow map a call per square of ground for the batches' casters), after
// culling against each pass's view; the matrices of their nodes are in a float texture, where
// only those that changed go up. Labels are left to the interface pass.

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <glm/vec4.hpp>

#include <glm/vec2.hpp>

#include "engine/draw_list.h"
#include "engine/render/gl.h"
#include "engine/render/gl_state.h"
#include "engine/render/gpu_meshes.h"
#include "engine/render/shader_program.h"
#include "engine/render/world_batches.h"
#include "engine/render/world_settings.h"
#include "engine/render/world_targets.h"
#include "engine/render/world_view.h"
#include "engine/world_draw_list.h"

namespace engine {

struct GpuInstance;  // one instance as the vertex shaders read it

class WorldPass {
public:
    // Needs a current GL ES 3.0 context. Throws std::invalid_argument for a shadow map under 16
    // texels or a negative sample count.
    // The state it sets goes through `gl`, which outlives it.
    explicit WorldPass(GlState& gl, WorldPassSettings settings = {});
    ~WorldPass();
    WorldPass(const WorldPass&) = delete;
    WorldPass& operator=(const WorldPass&) = delete;

    // Draws the world over the whole of `target` (a framebuffer of `framebufferSize` pixels),
    // and appends its labels, laid out on screen, to `labels`. Throws std::invalid_argument for
    // a list with instances but no mesh cache, and as SelectInstances and CameraFor do.
    void Draw(const WorldDrawList& list, glm::ivec2 framebufferSize, GLuint target,
              DrawList& labels);

    const WorldStats& stats() const { return _stats; }

private:
    struct Programs;
    struct Lighting;
    void DrawShadowMap(const WorldDrawList& list, const ShadowView& shadow);
    void DrawInstances(const WorldDrawList& list, const CameraMatrices& camera,
                       const ShadowView& shadow);
    void DrawParticles(const WorldDrawList& list, const CameraMatrices& camera);
    // Gives each run of `pass` its place in the instance buffer (in _runsAt[section]).
    void PlaceRuns(int section, const PassInstances& pass);
    // Puts the packed instances of `pass` in their runs' places, where a place holds another
    // instance or one packed again since it was put there (`changedAt` per instance, or
    // `allChangedAt` for every one), and notes the span of places written.
    void PackRuns(int section, const PassInstances& pass, const std::vector<GpuInstance>& packed,
                  const std::vector<uint64_t>* changedAt, uint64_t allChangedAt);
    void DrawRuns(int section, const PassInstances& pass, GpuMeshes& meshes, int meshPass);
    // Puts the span of the instance buffer written this frame up (all of it when it changed
    // size).
    void UploadInstances();
    // Puts the node rows in the node texture, padding them to whole texture rows: all of them
    // with `whole`, else only the nodes in _nodeSpans. The texture stays bound to unit 1 for the
    // frame's draws.
    void UploadNodes(std::vector<glm::vec4>& rows, bool whole);
    // Has `program` read its nodes from unit 1.
    void BindNodes(GLuint program, GLint location);
    void Composite(GLuint target, glm::ivec2 framebufferSize);
    void SetLighting(GLuint program, const Lighting& at, const WorldDrawList& list);

    GlState& _gl;
    WorldPassSettings _settings;
    std::unique_ptr<Programs> _programs;
    ShadowMap _shadowMap;
    MultisampleFrame _frame;
    GpuMeshes _meshes;
    WorldBatches _batches;
    WorldDrawList _merged;             // the batches, as instances of the meshes merged for them
    std::vector<uint8_t> _mergedAway;  // per instance of the list: drawn in a batch instead
    GpuMeshes _mergedMeshes;
    // The shadow map's: the batches' casters merged by where they stand.
    WorldBatches _shadowBatches{WorldBatches::Grouping::ByPlace};
    WorldDrawList _shadowMerged;
    std::vector<uint8_t> _shadowAway;  // per instance of the list: drawn merged by place
    GpuMeshes _shadowMeshes;
    GLuint _instanceBuffer = 0;
    GLuint _particleVertexArray = 0;
    GLuint _particleCorners = 0;
    GLuint _particleBuffer = 0;
    GLuint _emptyVertexArray = 0;
    GLuint _nodeTexture = 0;  // RGBA32F: every drawn node's matrix rows
    int _nodeRows = 0;        // texture rows allocated
    // The node matrices, three rows each, as the node texture holds them: the list's
    // instances' in the list's order (the first _listNodes), then the batches', then the
    // casters merged by place.
    std::vector<glm::vec4> _rows;
    uint32_t _listNodes = 0;
    std::vector<std::pair<uint32_t, uint32_t>> _nodeSpans;  // nodes rewritten this frame
    std::vector<uint32_t> _firstNode;        // per instance of the list: its first node's place
    std::vector<uint32_t> _mergedFirstNode;  // the same for the batches
    std::vector<uint32_t> _shadowFirstNode;  // and for the casters merged by place
    // Each instance as the shaders read it, packed when it changes, and the frame it was.
    std::vector<GpuInstance> _packedOf;
    std::vector<uint64_t> _changedAt;
    std::vector<GpuInstance> _mergedPacked, _shadowPacked;
    uint64_t _mergedChangedAt = 0, _shadowChangedAt = 0;
    // What a kept list said it was when this pass last drew it whole: its next update's changes
    // are then all that changed. A keeper of 0 takes the next list whole.
    struct Seen {
        uint64_t keeper = 0, update = 0;
        const MeshCache* meshes = nullptr;
        uint64_t generation = 0;
        glm::mat4 view{0.0f}, shadow{0.0f};  // the passes' view-projections
    };
    Seen _seen;
    uint64_t _frames = 0;  // frames drawn
    // Per instance of the list, whether it touched the camera's and the shadow map's frustum
    // (see SelectInstances), kept while neither the frustum nor the instance changes.
    std::vector<uint8_t> _inView, _inShadow;
    std::vector<uint8_t> _told;  // per instance of a list laid again: told of
    std::vector<uint8_t> _mergedInView, _shadowInShadow;          // the same for the batches
    std::vector<WorldBatches::Moved> _mergedMoved, _shadowMoved;  // batch members that moved
    std::vector<std::pair<float, uint32_t>> _keyed;               // nearest first's working space
    // The instance buffer's contents: per place, the section and instance it holds, and the
    // frame that put it there; the span written this frame; the length GL holds.
    std::vector<GpuInstance> _packed;
    std::vector<uint64_t> _placeHolds;
    std::vector<uint64_t> _placedAt;
    size_t _packFirst = 0, _packEnd = 0;
    size_t _bufferInstances = 0;
    // The instance buffer is laid out in rooms, one for each mesh of each of its four sections
    // (the visible instances, the visible batches, the casters, the casters merged by place),
    // kept from frame to frame: a run keeps its place, and its vertex array its pointers, while
    // the runs before it grow and shrink, and only what changed goes up.
    struct InstanceRoom {
        uint32_t at = 0;  // the room's first instance
        uint32_t room = 0;
        uint64_t frame = 0;  // the last frame it held a run
    };
    static constexpr int kSections = 4;
    std::map<uint64_t, InstanceRoom> _rooms;  // by section and mesh
    uint32_t _roomsEnd = 0;                   // the instance buffer's length, in instances
    uint64_t _roomFrame = 0;
    std::vector<uint32_t> _runsAt[kSections];  // per run of each section: its first instance
    PassInstances _visible;
    PassInstances _casters;
    PassInstances _mergedVisible;
    PassInstances _mergedCasters;  // of the casters merged by place
    WorldStats _stats;
};

}  // namespace engine
