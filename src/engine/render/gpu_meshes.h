#pragma once
// The GPU's copies of a mesh cache's meshes, uploaded the first time a frame needs them. Each
// mesh has a vertex array for each of the passes that draw it: the vertex's position, normal,
// linear colour, node and paint (locations 0, 1, 2, 8, 9), and the instance attributes
// (locations 3 to 7) enabled, which the pass points at its slice of the instance buffer. A
// vertex array remembers where they point, so a slice where it was the frame before costs no
// calls to point them again.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/models/mesh_cache.h"
#include "engine/render/gl.h"

namespace engine {

// The passes that draw a mesh, each with its own vertex array.
constexpr int kMeshPasses = 2;

struct GpuMesh {
    GLuint vertexArrays[kMeshPasses] = {0, 0};
    // Per pass: the instance buffer's byte offset its instance attributes point at, or none.
    size_t instancesAt[kMeshPasses] = {SIZE_MAX, SIZE_MAX};
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
};

class GpuMeshes {
public:
    GpuMeshes() = default;
    ~GpuMeshes();
    GpuMeshes(const GpuMeshes&) = delete;
    GpuMeshes& operator=(const GpuMeshes&) = delete;

    // Uploads what `cache` holds that isn't on the GPU yet; a different cache, or the same one
    // after a Clear, replaces everything.
    void Sync(const MeshCache& cache);
    GpuMesh& mesh(MeshId id) { return _meshes.at(id); }

private:
    void Release();

    const MeshCache* _cache = nullptr;
    uint64_t _generation = 0;
    std::vector<GpuMesh> _meshes;
};

}  // namespace engine
