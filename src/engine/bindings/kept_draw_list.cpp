#include "engine/bindings/kept_draw_list.h"

#include <algorithm>
#include <exception>
#include <iterator>

#include "engine/text/text_layout.h"

namespace engine {
namespace {

// Copies `count` instances from `from`, whose node matrices started at `fromNode` there and
// start at `toNode` where they go. An instance of no nodes keeps what it was given.
template <class Out>
void CopyInstances(const WorldDrawList& from, uint32_t first, uint32_t count, uint32_t fromNode,
                   uint32_t toNode, Out out) {
    for (uint32_t i = first; i < first + count; ++i) {
        WorldInstance instance = from.instances[i];
        if (instance.nodeCount > 0) instance.firstNode = instance.firstNode - fromNode + toNode;
        *out++ = instance;
    }
}

template <class T>
auto At(std::vector<T>& items, uint32_t index) {
    return items.begin() + std::ptrdiff_t(index);
}

bool AnyBatched(const WorldDrawList& list, uint32_t first, uint32_t count) {
    for (uint32_t i = first; i < first + count; ++i)
        if (list.instances[i].batch != 0) return true;
    return false;
}

}  // namespace

KeptDrawList::KeptDrawList() {
    // Each kept list is named apart, so that a reader of one never takes another's changes
    // for its own.
    static uint64_t lists = 0;
    _list.changes.keeper = ++lists;
}

void WorldGraphic::Redraw() {
    if (_stale || !_keeper || !_tells) return;
    _keeper->Told(*this);
}

void KeptDrawList::Join(WorldGraphic& graphic) {
    graphic._keeper = this;
    graphic._laid = false;
    graphic._stale = false;
    _membersChanged = true;
    if (graphic._tells) {
        Told(graphic);
    } else {
        _unkept.push_back(&graphic);
    }
}

void KeptDrawList::Leave(WorldGraphic& graphic) {
    if (graphic._keeper != this) return;
    graphic._keeper = nullptr;
    graphic._laid = false;
    if (graphic._stale) {
        graphic._stale = false;
        _stale.erase(std::find(_stale.begin(), _stale.end(), &graphic));
    }
    if (!graphic._tells) _unkept.erase(std::find(_unkept.begin(), _unkept.end(), &graphic));
    // Its span goes at the next update, which lays every array again.
    _membersChanged = true;
}

void KeptDrawList::Told(WorldGraphic& graphic) {
    graphic._stale = true;
    _stale.push_back(&graphic);
}

void KeptDrawList::Redo(WorldGraphic& graphic) {
    DrawSpan fresh;
    fresh.instance = uint32_t(_scratch.instances.size());
    fresh.node = uint32_t(_scratch.nodes.size());
    fresh.particle = uint32_t(_scratch.particles.size());
    fresh.label = uint32_t(_scratch.labels.size());
    graphic.AddToWorld(_scratch);
    // Its labels are measured here, once, rather than at every frame they are drawn. A font
    // that can't be read leaves them to be measured as they are drawn, which says why.
    for (std::size_t i = fresh.label; i < _scratch.labels.size(); ++i) {
        WorldLabel& label = _scratch.labels[i];
        if (label.text.utf8.empty()) continue;
        try {
            label.measured = MeasureText(label.text.font, 1.0f, label.text.utf8);
        } catch (const std::exception&) {
            label.measured = glm::vec2(-1.0f);
        }
    }
    fresh.instances = uint32_t(_scratch.instances.size()) - fresh.instance;
    fresh.nodes = uint32_t(_scratch.nodes.size()) - fresh.node;
    fresh.particles = uint32_t(_scratch.particles.size()) - fresh.particle;
    fresh.labels = uint32_t(_scratch.labels.size()) - fresh.label;
    if (graphic._laid) {
        Entry& entry = _entries[graphic._entry];
        entry.fresh = fresh;
        entry.redone = true;
        _redone.push_back(graphic._entry);
    } else {
        // Not laid yet: it joined, so the whole list is laid again and finds it by this.
        graphic._entry = uint32_t(_joinedFresh.size());
        _joinedFresh.push_back(fresh);
    }
    ++_redoneCount;
}

void KeptDrawList::Update(const Graphics& graphics, uint64_t rankVersion) {
    // What is added afresh: what said it changed, and what never says.
    _scratch.clear();
    _redone.clear();
    _joinedFresh.clear();
    _redoneCount = 0;
    for (WorldGraphic* graphic : _stale) {
        graphic->_stale = false;
        Redo(*graphic);
    }
    _stale.clear();
    for (WorldGraphic* graphic : _unkept) Redo(*graphic);

    // Which arrays keep every span where it is: those where no span changed its count, while
    // no graphic joined, left or changed its place in the order.
    bool order = _membersChanged;
    if (!order && rankVersion != _laidRank) {
        order = graphics.size() != _entries.size();
        for (std::size_t i = 0; !order && i < graphics.size(); ++i)
            order = graphics[i].second != _entries[i].graphic;
    }
    _laidRank = rankVersion;
    bool models = order, particles = order, labels = order;
    for (uint32_t index : _redone) {
        const DrawSpan& was = _entries[index].span;
        const DrawSpan& now = _entries[index].fresh;
        models = models || now.instances != was.instances || now.nodes != was.nodes;
        particles = particles || now.particles != was.particles;
        labels = labels || now.labels != was.labels;
    }

    // Spans of the same counts are written over in place, and told to the list's reader.
    WorldListChanges& changes = _list.changes;
    ++changes.update;
    changes.laid = models;
    changes.batches = false;
    changes.rewritten.clear();
    for (uint32_t index : _redone) {
        const DrawSpan& at = _entries[index].span;
        const DrawSpan& fresh = _entries[index].fresh;
        if (!models) {
            if (at.instances > 0) {
                changes.batches = changes.batches || AnyBatched(_list, at.instance, at.instances) ||
                                  AnyBatched(_scratch, fresh.instance, fresh.instances);
                changes.rewritten.push_back({at.instance, at.instances});
            }
            CopyInstances(_scratch, fresh.instance, fresh.instances, fresh.node, at.node,
                          At(_list.instances, at.instance));
            std::copy_n(At(_scratch.nodes, fresh.node), fresh.nodes, At(_list.nodes, at.node));
        }
        if (!particles)
            std::copy_n(At(_scratch.particles, fresh.particle), fresh.particles,
                        At(_list.particles, at.particle));
        if (!labels)
            std::move(At(_scratch.labels, fresh.label),
                      At(_scratch.labels, fresh.label + fresh.labels), At(_list.labels, at.label));
    }

    // The other arrays are laid again, span by span in the graphics' order, from the list and
    // from what was added afresh. While the order holds, the entries are walked as they are;
    // after a change to it, they are put together again in the new order.
    _relaid = models || particles || labels;
    if (order) {
        _nextEntries.clear();
        for (Entry& entry : _entries) entry.carried = false;
        for (const auto& [behaviour, graphic] : graphics) {
            Entry entry;
            if (graphic->_laid) {
                _entries[graphic->_entry].carried = true;
                entry = _entries[graphic->_entry];
                entry.laid = true;
            } else {
                entry.fresh = _joinedFresh[graphic->_entry];
                entry.redone = true;
            }
            entry.graphic = graphic;
            graphic->_entry = uint32_t(_nextEntries.size());
            graphic->_laid = true;
            _nextEntries.push_back(entry);
        }
        // A batched instance that went is a change to its batch.
        if (models)
            for (const Entry& entry : _entries)
                if (!entry.carried)
                    changes.batches = changes.batches ||
                                      AnyBatched(_list, entry.span.instance, entry.span.instances);
        _entries.swap(_nextEntries);
        _membersChanged = false;
    }
    if (_relaid) {
        if (models) {
            _next.instances.clear();
            _next.nodes.clear();
        }
        if (particles) _next.particles.clear();
        if (labels) _next.labels.clear();
        for (Entry& entry : _entries) {
            WorldDrawList& from = entry.redone ? _scratch : _list;
            const DrawSpan at = entry.redone ? entry.fresh : entry.span;
            DrawSpan& span = entry.span;
            if (models) {
                const uint32_t node = uint32_t(_next.nodes.size());
                const uint32_t instance = uint32_t(_next.instances.size());
                // What is not where it was, as it was, is told: what was added afresh, and
                // what moved.
                if (entry.redone || !entry.laid || span.instance != instance || span.node != node) {
                    changes.batches =
                        changes.batches || AnyBatched(from, at.instance, at.instances) ||
                        (entry.laid && AnyBatched(_list, span.instance, span.instances));
                    if (at.instances > 0) changes.rewritten.push_back({instance, at.instances});
                }
                span.instance = instance;
                span.instances = at.instances;
                CopyInstances(from, at.instance, at.instances, at.node, node,
                              std::back_inserter(_next.instances));
                _next.nodes.insert(_next.nodes.end(), At(from.nodes, at.node),
                                   At(from.nodes, at.node + at.nodes));
                span.node = node;
                span.nodes = at.nodes;
            }
            if (particles) {
                span.particle = uint32_t(_next.particles.size());
                span.particles = at.particles;
                _next.particles.insert(_next.particles.end(), At(from.particles, at.particle),
                                       At(from.particles, at.particle + at.particles));
            }
            if (labels) {
                span.label = uint32_t(_next.labels.size());
                span.labels = at.labels;
                _next.labels.insert(_next.labels.end(),
                                    std::make_move_iterator(At(from.labels, at.label)),
                                    std::make_move_iterator(At(from.labels, at.label + at.labels)));
            }
        }
        if (models) {
            _list.instances.swap(_next.instances);
            _list.nodes.swap(_next.nodes);
        }
        if (particles) _list.particles.swap(_next.particles);
        if (labels) _list.labels.swap(_next.labels);
    }
    if (order) {
        for (Entry& entry : _entries) {
            entry.redone = false;
            entry.laid = true;
        }
    } else {
        for (uint32_t index : _redone) _entries[index].redone = false;
    }
}

}  // namespace engine
