#pragma once
// Meshes built once per distinct shape, so that a hundred treadmills share one mesh per part.
// Knows no GL: the renderer uploads each mesh the first time an instance names it.

#include <cstdint>
#include <deque>
#include <map>

#include "engine/models/mesh_data.h"
#include "engine/models/primitive.h"

namespace engine {

using MeshId = uint32_t;  // dense, from 0, in the order meshes were first asked for

class MeshCache {
public:
    MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // The mesh of this shape, built on first use. Shapes that differ only in fields their kind
    // ignores share a mesh. Throws std::invalid_argument for a shape that Canonical refuses.
    MeshId Get(const Primitive& primitive);
    // Adds a mesh made some other way; it is never shared by Get.
    MeshId Add(MeshData mesh);

    // Throws std::out_of_range for an id this cache didn't hand out.
    const MeshData& mesh(MeshId id) const;
    size_t size() const { return _meshes.size(); }

    // Tells apart this cache's meshes from any other cache's, and from its own before a Clear:
    // no two caches, and no two states of one cache, share a generation.
    uint64_t generation() const { return _generation; }
    // Forgets every mesh; ids handed out before no longer name anything.
    void Clear();

private:
    std::map<Primitive, MeshId> _ids;
    std::deque<MeshData> _meshes;  // a deque, so references to meshes outlive later additions
    uint64_t _generation = 0;
};

}  // namespace engine
