#pragma once
// Merges the instances of each batch (WorldInstance::batch) that look alike (the same tint, glow,
// paints and shadow casting) into one instance of one mesh: a room's floor, walls, lockers and
// plants become one call a pass. A merged mesh keeps each member's vertices in its own nodes'
// space and its node matrices come from the frame as ever, so members may still move; the mesh
// is merged again only when a batch holds other meshes than the frame before (something shown,
// hidden, made or destroyed). Knows no GL.
//
// For the shadow map, where neither the order of drawing nor which owner a member has changes
// the picture, the batches' casters may instead be merged by where they stand: every caster of
// any batch in one square of the ground, with the same tint, is one instance. A batch joins its
// square once its members have stayed the same for a while, so that a batch that keeps
// changing merges only itself again.

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/models/mesh_cache.h"
#include "engine/world_draw_list.h"

namespace engine {

class WorldBatches {
public:
    enum class Grouping {
        ByBatch,  // by batch and look
        ByPlace,  // the casters only, by square of the ground and tint
    };
    // The side of a square of the ground, in metres, when grouping by place.
    static constexpr float kSquare = 32.0f;
    // Frames a batch's members must stay the same (meshes and squares) before they are merged
    // by place; until then the batch's casters are merged on their own.
    static constexpr uint64_t kSettled = 600;

    explicit WorldBatches(Grouping grouping = Grouping::ByBatch) : _grouping(grouping) {}

    // Fills `merged` (whose meshes are this object's) with an instance per batch of two or more
    // members, and sets `skip[i]` for each instance of `list` that it stands for. Throws
    // std::invalid_argument for a member whose node matrices lie outside the list, and
    // std::out_of_range for a mesh its cache doesn't hold.
    void Merge(const WorldDrawList& list, WorldDrawList& merged, std::vector<uint8_t>& skip);
    // Counts a frame in which the list's batched instances, their node matrices and its mesh
    // cache are the same as at the last Merge (the list says so), keeping `merged` and the
    // skips as they are: what Merge would do in that frame, without reading the list again.
    // False, with nothing done, when Merge has work in this frame all the same (a batch
    // settles, or one gone long enough is to be forgotten): then call Merge.
    bool Hold(const WorldDrawList& list, WorldDrawList& merged);
    // What a node matrix of a member that moved changes in `merged`: the nodes from `node` on,
    // `nodes` of them, of merged instance `merged`.
    struct Moved {
        uint32_t merged = 0, node = 0, nodes = 0;
    };
    // As Hold, for a frame in which only the instances of `rewritten` (spans of the list, in
    // the same places as at the last Merge) may have changed: where each that is batched only
    // moved (it keeps its mesh, its nodes, its look and its square of the ground), its node
    // matrices are copied into its merged instance, and each such copy is added to `moved`.
    // False, with nothing done, when a batch's members or looks changed or Hold would be:
    // then call Merge.
    template <class Spans>
    bool Retell(const WorldDrawList& list, WorldDrawList& merged, const Spans& rewritten,
                std::vector<Moved>& moved);

    const MeshCache& meshes() const { return _meshes; }
    // How many instances of the list the last Merge put in its merged instance `i`.
    uint32_t members(uint32_t i) const { return _members.at(i); }
    // Whether instance `i` of the list last merged (or held) is drawn in a merged instance.
    bool mergedAway(uint32_t i) const { return i < _memberOf.size() && _memberOf[i].merged != ~0u; }
    int merges() const { return _merges; }  // meshes merged since this object was made

private:
    // A batch (or a square of the ground), whether it casts shadows, its glow, tint and paints,
    // as bits.
    using Look = std::array<uint32_t, 7 + 4 * kWorldPaints>;
    static uint32_t NodesOf(const WorldInstance& instance) {
        return instance.nodeCount == 0 ? 1 : instance.nodeCount;
    }
    Look LookOf(const WorldDrawList& list, const WorldInstance& instance) const;
    static uint32_t SquareOf(const WorldDrawList& list, const WorldInstance& instance);
    // Notes which batches' casters changed in this frame's list.
    void Settle(const WorldDrawList& list);

    struct Settling {
        uint64_t members = 0;  // this frame's members, folded
        uint64_t last = 0;     // as they were when they last changed
        uint64_t since = 0;    // the frame they last changed in
        bool seen = false;
    };

    struct Kept {
        std::vector<uint64_t> members;  // each member's mesh and node count
        MeshId mesh = 0;
        uint64_t frame = 0;  // the last frame it was drawn in
    };

    MeshId Build(const WorldDrawList& list, const std::vector<uint32_t>& members);
    bool Grouped(const WorldInstance& instance) const {
        return instance.batch != 0 && (_grouping == Grouping::ByBatch || instance.castsShadow);
    }

    // Per instance of the list last merged: what it was grouped by, and where its nodes went.
    struct Member {
        Look look{};
        uint64_t shape = 0;  // mesh and node count
        uint32_t square = 0;
        uint32_t merged = ~0u;  // its merged instance, if its group had two or more members
        uint32_t node = 0;      // its first node in the merged list
        bool grouped = false;
    };
    std::vector<Member> _memberOf;

    Grouping _grouping;
    std::map<uint32_t, Settling> _settling;  // by batch, when grouping by place
    MeshCache _meshes;
    const MeshCache* _source = nullptr;
    uint64_t _sourceGeneration = 0;
    std::map<Look, Kept> _kept;      // by batch and look
    std::vector<uint32_t> _members;  // per merged instance of the last Merge
    // A frame's looks in the order they first appear and the instances of each; kept, with
    // their storage, for the next frame.
    std::vector<Look> _looks;
    std::vector<std::vector<uint32_t>> _groups;
    std::vector<uint64_t> _signature;
    std::vector<Kept*> _used;  // the kept merges the last Merge drew
    uint64_t _frame = 0;
    int _merges = 0;
};

template <class Spans>
bool WorldBatches::Retell(const WorldDrawList& list, WorldDrawList& merged, const Spans& rewritten,
                          std::vector<Moved>& moved) {
    if (!list.meshes || list.meshes != _source || list.meshes->generation() != _sourceGeneration ||
        _memberOf.size() != list.instances.size())
        return false;
    for (const auto& span : rewritten)
        for (uint32_t i = span.instance; i < span.instance + span.instances; ++i) {
            const WorldInstance& instance = list.instances[i];
            const Member& member = _memberOf[i];
            if (Grouped(instance) != member.grouped) return false;
            if (!member.grouped) continue;
            if (instance.nodeCount > 0 &&
                size_t(instance.firstNode) + instance.nodeCount > list.nodes.size())
                return false;
            if ((uint64_t(instance.mesh) << 32 | instance.nodeCount) != member.shape ||
                SquareOf(list, instance) != member.square || LookOf(list, instance) != member.look)
                return false;
        }
    if (!Hold(list, merged)) return false;
    for (const auto& span : rewritten)
        for (uint32_t i = span.instance; i < span.instance + span.instances; ++i) {
            const Member& member = _memberOf[i];
            if (!member.grouped || member.merged == ~0u) continue;
            const WorldInstance& instance = list.instances[i];
            if (instance.nodeCount == 0) {
                merged.nodes[member.node] = instance.world;
            } else {
                std::copy_n(list.nodes.begin() + instance.firstNode, instance.nodeCount,
                            merged.nodes.begin() + member.node);
            }
            moved.push_back({member.merged, member.node, NodesOf(instance)});
        }
    return true;
}

}  // namespace engine
