#include "engine/models/mesh_cache.h"

#include <stdexcept>
#include <utility>

#include <fmt/core.h>

namespace engine {

namespace {

// Only tells states apart, so it never needs resetting; it counts in one thread, as the game runs.
uint64_t NextGeneration() {
    static uint64_t counter = 0;
    return ++counter;
}

}  // namespace

MeshCache::MeshCache() : _generation(NextGeneration()) {}

MeshId MeshCache::Get(const Primitive& primitive) {
    const Primitive key = Canonical(primitive);
    const auto found = _ids.find(key);
    if (found != _ids.end()) return found->second;
    const MeshId id = MeshId(_meshes.size());
    _meshes.push_back(BuildMesh(key));
    _ids.emplace(key, id);
    return id;
}

MeshId MeshCache::Add(MeshData mesh) {
    _meshes.push_back(std::move(mesh));
    return MeshId(_meshes.size() - 1);
}

const MeshData& MeshCache::mesh(MeshId id) const {
    if (id >= _meshes.size())
        throw std::out_of_range(fmt::format("mesh {} of {}", id, _meshes.size()));
    return _meshes[id];
}

void MeshCache::Clear() {
    _ids.clear();
    _meshes.clear();
    _generation = NextGeneration();
}

}  // namespace engine
