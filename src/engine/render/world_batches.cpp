#include "engine/render/world_batches.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include <fmt/core.h>
#include <glm/gtc/type_precision.hpp>

namespace engine {

namespace {

uint32_t Bits(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace

// What must be alike to share one instance: the batch (or the square it stands in) and
// everything an instance adds.
WorldBatches::Look WorldBatches::LookOf(const WorldDrawList& list,
                                        const WorldInstance& instance) const {
    uint32_t group = instance.batch;
    uint32_t kind = instance.castsShadow ? 1u : 0u;
    if (_grouping == Grouping::ByPlace) {
        // A batch whose members keep changing stays merged on its own (as a batch of the
        // shadow map, kind 2), lest each change merge the whole of its square again.
        const auto settling = _settling.find(instance.batch);
        if (settling != _settling.end() && _frame - settling->second.since >= kSettled)
            group = SquareOf(list, instance);
        else
            kind = 2;
    }
    Look key{group, kind, Bits(instance.glow)};
    size_t at = 3;
    for (int i = 0; i < 4; ++i) key[at++] = Bits(instance.colour[i]);
    for (const Colour& paint : instance.paints)
        for (int i = 0; i < 4; ++i) key[at++] = Bits(paint[i]);
    // Glow (a pad's pulse) and paints show in no shadow: merged by place, they are left out, and
    // what tints the instance alone tells members apart.
    if (_grouping == Grouping::ByPlace) {
        key[2] = 0;
        std::fill(key.begin() + 7, key.end(), 0u);
    }
    return key;
}

uint32_t WorldBatches::SquareOf(const WorldDrawList& list, const WorldInstance& instance) {
    const bool hasNodes = instance.nodeCount > 0 &&
                          size_t(instance.firstNode) + instance.nodeCount <= list.nodes.size();
    const glm::vec4 at = hasNodes ? list.nodes[instance.firstNode][3] : instance.world[3];
    // Squares centred on the origin, numbered in sixteen bits a side.
    const auto square = [](float metres) {
        return uint32_t(uint16_t(
            int16_t(std::clamp(std::floor(metres / kSquare + 0.5f), -32768.0f, 32767.0f))));
    };
    return square(at.x) << 16 | square(at.z);
}

void WorldBatches::Settle(const WorldDrawList& list) {
    for (auto& [batch, settling] : _settling) {
        settling.members = 0;
        settling.seen = false;
    }
    for (const WorldInstance& instance : list.instances) {
        if (instance.batch == 0 || !instance.castsShadow) continue;
        Settling& settling = _settling[instance.batch];
        // Each member's mesh, nodes and square, folded in the list's order.
        const uint64_t member = uint64_t(instance.mesh) << 40 ^ uint64_t(instance.nodeCount) << 32 ^
                                SquareOf(list, instance);
        settling.members = (settling.members ^ member) * 0x100000001b3ull + 0x9e3779b97f4a7c15ull;
        settling.seen = true;
    }
    for (auto it = _settling.begin(); it != _settling.end();) {
        Settling& settling = it->second;
        if (!settling.seen) {
            it = _settling.erase(it);
            continue;
        }
        if (settling.members != settling.last) {
            settling.last = settling.members;
            settling.since = _frame;
        }
        ++it;
    }
}

void WorldBatches::Merge(const WorldDrawList& list, WorldDrawList& merged,
                         std::vector<uint8_t>& skip) {
    merged.clear();
    merged.meshes = &_meshes;
    merged.camera = list.camera;
    merged.light = list.light;
    skip.assign(list.instances.size(), 0);
    _members.clear();
    _used.clear();
    _memberOf.assign(list.instances.size(), Member());
    ++_frame;
    if (!list.meshes) return;
    if (list.meshes != _source || list.meshes->generation() != _sourceGeneration) {
        _kept.clear();
        _meshes.Clear();
        _source = list.meshes;
        _sourceGeneration = list.meshes->generation();
    }

    if (_grouping == Grouping::ByPlace) Settle(list);

    // The batches in the order they first appear, members in the list's order. Neighbours in
    // the list mostly share a look, and a frame holds a few dozen looks: a look is sought from
    // the last one found, the storage kept from frame to frame.
    size_t groups = 0;
    size_t last = 0;
    for (uint32_t i = 0; i < uint32_t(list.instances.size()); ++i) {
        const WorldInstance& instance = list.instances[i];
        if (instance.batch == 0) continue;
        if (_grouping == Grouping::ByPlace && !instance.castsShadow) continue;
        const Look look = LookOf(list, instance);
        Member& member = _memberOf[i];
        member.look = look;
        member.shape = uint64_t(instance.mesh) << 32 | instance.nodeCount;
        member.square = SquareOf(list, instance);
        member.grouped = true;
        if (groups == 0 || _looks[last] != look) {
            last = std::find(_looks.begin(), _looks.begin() + std::ptrdiff_t(groups), look) -
                   _looks.begin();
            if (last == groups) {
                if (groups == _looks.size()) {
                    _looks.emplace_back();
                    _groups.emplace_back();
                }
                _looks[groups] = look;
                _groups[groups].clear();
                ++groups;
            }
        }
        _groups[last].push_back(i);
    }

    for (size_t g = 0; g < groups; ++g) {
        std::vector<uint32_t>& members = _groups[g];
        if (members.size() < 2) continue;
        // Small meshes first, as the pass orders its runs, so that what stands on the floor
        // hides it before it is shaded.
        std::stable_sort(members.begin(), members.end(), [&](uint32_t a, uint32_t b) {
            const MeshBounds& ba = list.meshes->mesh(list.instances[a].mesh).bounds;
            const MeshBounds& bb = list.meshes->mesh(list.instances[b].mesh).bounds;
            return glm::length(ba.size()) < glm::length(bb.size());
        });
        std::vector<uint64_t>& signature = _signature;
        signature.clear();
        for (uint32_t i : members) {
            const WorldInstance& instance = list.instances[i];
            if (instance.nodeCount > 0 &&
                size_t(instance.firstNode) + instance.nodeCount > list.nodes.size())
                throw std::invalid_argument(
                    fmt::format("instance {} names node matrices outside the list", i));
            signature.push_back(uint64_t(instance.mesh) << 32 | instance.nodeCount);
        }
        Kept& kept = _kept[_looks[g]];
        if (kept.members != signature || kept.frame == 0) {
            kept.members = signature;
            kept.mesh = Build(list, members);
        }
        kept.frame = _frame;
        _used.push_back(&kept);

        const WorldInstance& first = list.instances[members.front()];
        WorldInstance instance = first;
        instance.mesh = kept.mesh;
        instance.firstNode = uint32_t(merged.nodes.size());
        for (uint32_t i : members) {
            const WorldInstance& member = list.instances[i];
            _memberOf[i].merged = uint32_t(merged.instances.size());
            _memberOf[i].node = uint32_t(merged.nodes.size());
            if (member.nodeCount == 0)
                merged.nodes.push_back(member.world);
            else
                merged.nodes.insert(merged.nodes.end(), list.nodes.begin() + member.firstNode,
                                    list.nodes.begin() + member.firstNode + member.nodeCount);
            skip[i] = 1;
        }
        instance.nodeCount = uint32_t(merged.nodes.size()) - instance.firstNode;
        instance.batch = 0;
        merged.instances.push_back(instance);
        _members.push_back(uint32_t(members.size()));
    }

    // Batches gone for a second are forgotten; once merges left behind outnumber the live ones,
    // everything is merged afresh from an empty cache.
    for (auto it = _kept.begin(); it != _kept.end();)
        it = _frame - it->second.frame > 60 ? _kept.erase(it) : std::next(it);
    if (_meshes.size() > 2 * _kept.size() + 16) {
        _meshes.Clear();
        for (auto& [look, kept] : _kept) kept.frame = 0;
        // The instances above name meshes of the cache just cleared: merge this frame again.
        Merge(list, merged, skip);
    }
}

bool WorldBatches::Hold(const WorldDrawList& list, WorldDrawList& merged) {
    if (!list.meshes || list.meshes != _source || list.meshes->generation() != _sourceGeneration)
        return false;
    const uint64_t frame = _frame + 1;
    // A batch that settles in this frame joins its square.
    if (_grouping == Grouping::ByPlace)
        for (const auto& [batch, settling] : _settling)
            if (frame - settling.since == kSettled) return false;
    // Merges drawn last frame are drawn again; one not drawn for a second is forgotten.
    for (Kept* kept : _used) kept->frame = frame;
    for (const auto& [look, kept] : _kept)
        if (frame - kept.frame > 60) {
            for (Kept* used : _used) used->frame = _frame;
            return false;
        }
    _frame = frame;
    merged.camera = list.camera;
    merged.light = list.light;
    return true;
}

MeshId WorldBatches::Build(const WorldDrawList& list, const std::vector<uint32_t>& members) {
    MeshData mesh;
    bool any = false;
    uint32_t nodes = 0;
    for (uint32_t i : members) {
        const WorldInstance& instance = list.instances[i];
        const MeshData& part = list.meshes->mesh(instance.mesh);
        const uint32_t first = uint32_t(mesh.vertices.size());
        if (uint64_t(nodes) + NodesOf(instance) > 65536)
            throw std::invalid_argument("a batch of over 65536 nodes");
        for (MeshVertex vertex : part.vertices) {
            vertex.node = uint16_t(nodes + vertex.node);
            mesh.vertices.push_back(vertex);
        }
        for (uint32_t index : part.indices) mesh.indices.push_back(first + index);
        for (uint32_t node = 0; node < NodesOf(instance); ++node)
            mesh.nodeBounds.push_back(part.nodeBounds.empty() ? part.bounds
                                                              : part.nodeBounds[node]);
        nodes += NodesOf(instance);
        if (part.bounds.empty() || part.vertices.empty()) continue;
        mesh.bounds.min = any ? glm::min(mesh.bounds.min, part.bounds.min) : part.bounds.min;
        mesh.bounds.max = any ? glm::max(mesh.bounds.max, part.bounds.max) : part.bounds.max;
        any = true;
    }
    ++_merges;
    return _meshes.Add(std::move(mesh));
}

}  // namespace engine
