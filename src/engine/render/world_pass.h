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
#include <vector>

#include <glm/vec4.hpp>

#include <glm/vec2.hpp>

#include "engine/draw_list.h"
#include "engine/render/gl.h"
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
    explicit WorldPass(WorldPassSettings settings = {});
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
    // Packs the instances of `pass`, of `from`, into their runs' places.
    void PackRuns(int section, const PassInstances& pass, const WorldDrawList& from,
                  const std::vector<uint32_t>& firstNode);
    void DrawRuns(int section, const PassInstances& pass, GpuMeshes& meshes, int meshPass);
    // Puts the frame's instances in the instance buffer, where they differ from the last
    // frame's.
    void UploadInstances();
    // Puts the frame's node rows in the node texture, padding them to whole texture rows; only
    // the nodes that differ from the last frame's go up.
    void UploadNodes(std::vector<glm::vec4>& rows);
    void BindNodes(GLuint program, GLint location);
    void Composite(GLuint target, glm::ivec2 framebufferSize);
    void SetLighting(GLuint program, const Lighting& at, const WorldDrawList& list);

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
    GLuint _nodeTexture = 0;                 // RGBA32F: every drawn node's matrix rows
    int _nodeRows = 0;                       // texture rows allocated
    std::vector<glm::vec4> _rows;            // the frame's node matrices, three rows each
    std::vector<glm::vec4> _uploadedRows;    // what the node texture holds
    std::vector<uint32_t> _firstNode;        // per instance of the list: its first node's place
    std::vector<uint32_t> _mergedFirstNode;  // the same for the batches
    std::vector<uint32_t> _shadowFirstNode;  // and for the casters merged by place
    std::vector<GpuInstance> _packed;
    std::vector<GpuInstance> _uploadedInstances;  // what the instance buffer holds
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
