#pragma once
// The world draw list of a bound scene, kept from frame to frame instead of being read from the
// whole scene again. Each enabled graphic owns a span of it (its instances with their node
// matrices, its particles and its labels), which stays as it is until the graphic says that
// something it draws changed (WorldGraphic::Redraw): a model renderer whose node moved, was
// activated or deactivated, or whose look or model changed; a label that moved or changed. Only
// those, and graphics that never say (particles), are added afresh at an update.
//
// The list is what adding every enabled graphic afresh, in hierarchy order, would give, to the
// byte: a span added afresh that keeps its counts is written over the old one in place; when
// counts change, a graphic joins or leaves, or the hierarchy's order moved them, each array
// keeps its spans in place up to the first that moves or changes its count, and only the spans
// from there on are laid again, from the kept spans and the fresh ones, in the new order.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/bindings/world_graphic.h"
#include "engine/world_draw_list.h"

namespace engine {

class Behaviour;

// Where a graphic's part of a kept list lies: a start and a count in each of the list's arrays.
struct DrawSpan {
    uint32_t instance = 0, instances = 0;
    uint32_t node = 0, nodes = 0;
    uint32_t particle = 0, particles = 0;
    uint32_t label = 0, labels = 0;
};

class KeptDrawList {
public:
    using Graphics = std::vector<std::pair<Behaviour*, WorldGraphic*>>;

    // Every graphic leaves before the list goes (the bindings see to it).
    KeptDrawList();
    KeptDrawList(const KeptDrawList&) = delete;
    KeptDrawList& operator=(const KeptDrawList&) = delete;

    // An enabled graphic joins (its span is added at the next update) and a disabled one leaves.
    void Join(WorldGraphic& graphic);
    void Leave(WorldGraphic& graphic);

    // Brings the list up to date for `graphics`, every one that joined and has not left, in
    // the order they are drawn. `rankVersion` is the scene's: while it stays the same, the
    // graphics' order changes only by graphics joining.
    void Update(const Graphics& graphics, uint64_t rankVersion);

    // The list as of the last update; its camera, light and mesh cache are the caller's. Its
    // `changes` say which instances the last update wrote over in place, or that it laid them
    // all again.
    WorldDrawList& list() { return _list; }
    const WorldDrawList& list() const { return _list; }
    // How many graphics the last update added afresh, and whether it laid any array again.
    std::size_t redone() const { return _redoneCount; }
    bool relaid() const { return _relaid; }

private:
    friend class WorldGraphic;
    // A laid graphic's span, and what it added afresh in the update under way. The spans are
    // kept side by side in the order laid, so that laying an array again reads them in order.
    struct Entry {
        WorldGraphic* graphic = nullptr;
        DrawSpan span;
        DrawSpan fresh;
        bool redone = false;
        bool laid = false;     // had a span before the update under way
        bool carried = false;  // kept its place among the spans when the order changed
    };

    void Told(WorldGraphic& graphic);
    void Redo(WorldGraphic& graphic);

    WorldDrawList _list;                // what is drawn
    WorldDrawList _next;                // arrays laid again are put together here, then swapped in
    WorldDrawList _scratch;             // what was added afresh this update, one span after another
    std::vector<WorldGraphic*> _stale;  // said they changed since the last update
    std::vector<WorldGraphic*> _unkept;  // joined graphics that never say: added each update
    std::vector<Entry> _entries;         // one per laid graphic, in the order laid
    std::vector<Entry> _nextEntries;     // put together when the order changes
    std::vector<uint32_t> _redone;       // entries added afresh in the update under way
    std::vector<DrawSpan> _joinedFresh;  // what graphics not yet laid added afresh
    uint64_t _laidRank = 0;
    bool _membersChanged = false;  // a graphic joined or left since the last update
    std::size_t _redoneCount = 0;
    bool _relaid = false;
};

}  // namespace engine
