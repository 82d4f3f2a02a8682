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

    // Whether the graphics' order is other than the entries': a graphic joined or left, or the
    // hierarchy's order moved them.
    bool order = _membersChanged;
    if (!order && rankVersion != _laidRank) {
        order = graphics.size() != _entries.size();
        for (std::size_t i = 0; !order && i < graphics.size(); ++i)
            order = graphics[i].second != _entries[i].graphic;
    }
    _laidRank = rankVersion;

    WorldListChanges& changes = _list.changes;
    ++changes.update;
    changes.batches = false;
    changes.rewritten.clear();

    // After a change to the order, the entries are put together again in the new one; those
    // added afresh are then found by their new places.
    if (order) {
        _nextEntries.clear();
        _redone.clear();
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
            if (entry.redone) _redone.push_back(graphic->_entry);
            _nextEntries.push_back(entry);
        }
        // A batched instance that went is a change to its batch.
        for (const Entry& entry : _entries)
            if (!entry.carried)
                changes.batches =
                    changes.batches || AnyBatched(_list, entry.span.instance, entry.span.instances);
        _entries.swap(_nextEntries);
        _membersChanged = false;
    }

    // Each array keeps every span in its place up to the first entry whose span there moves
    // or changes its count: while the order holds, the first added afresh with other counts;
    // after a change to it, the first not where it was, as it was. Only the spans from there
    // on are laid again; those before it that were added afresh are written over in place.
    const uint32_t entries = uint32_t(_entries.size());
    uint32_t firstModel = entries, firstParticle = entries, firstLabel = entries;
    uint32_t instanceAt = 0, nodeAt = 0, particleAt = 0, labelAt = 0;
    if (order) {
        bool model = true, particle = true, label = true;
        for (uint32_t e = 0; e < entries && (model || particle || label); ++e) {
            const Entry& entry = _entries[e];
            const DrawSpan& was = entry.span;
            const DrawSpan& now = entry.redone ? entry.fresh : entry.span;
            if (model && entry.laid && was.instance == instanceAt && was.node == nodeAt &&
                now.instances == was.instances && now.nodes == was.nodes) {
                instanceAt += now.instances;
                nodeAt += now.nodes;
            } else if (model) {
                firstModel = e;
                model = false;
            }
            if (particle && entry.laid && was.particle == particleAt &&
                now.particles == was.particles) {
                particleAt += now.particles;
            } else if (particle) {
                firstParticle = e;
                particle = false;
            }
            if (label && entry.laid && was.label == labelAt && now.labels == was.labels) {
                labelAt += now.labels;
            } else if (label) {
                firstLabel = e;
                label = false;
            }
        }
    } else {
        for (uint32_t index : _redone) {
            const DrawSpan& was = _entries[index].span;
            const DrawSpan& now = _entries[index].fresh;
            if (now.instances != was.instances || now.nodes != was.nodes)
                firstModel = std::min(firstModel, index);
            if (now.particles != was.particles) firstParticle = std::min(firstParticle, index);
            if (now.labels != was.labels) firstLabel = std::min(firstLabel, index);
        }
        // The spans before the first change are where they were.
        const DrawSpan end{uint32_t(_list.instances.size()), 0, uint32_t(_list.nodes.size()),  0,
                           uint32_t(_list.particles.size()), 0, uint32_t(_list.labels.size()), 0};
        auto start = [&](uint32_t first) -> const DrawSpan& {
            return first < entries ? _entries[first].span : end;
        };
        instanceAt = start(firstModel).instance;
        nodeAt = start(firstModel).node;
        particleAt = start(firstParticle).particle;
        labelAt = start(firstLabel).label;
    }
    const bool models = firstModel < entries || instanceAt != _list.instances.size() ||
                        nodeAt != _list.nodes.size();
    const bool particles = firstParticle < entries || particleAt != _list.particles.size();
    const bool labels = firstLabel < entries || labelAt != _list.labels.size();
    changes.laid = models;
    _relaid = models || particles || labels;

    // Spans before an array's first change that were added afresh are written over in place,
    // and told to the list's reader.
    for (uint32_t index : _redone) {
        const DrawSpan& at = _entries[index].span;
        const DrawSpan& fresh = _entries[index].fresh;
        if (index < firstModel) {
            if (at.instances > 0) {
                changes.batches = changes.batches || AnyBatched(_list, at.instance, at.instances) ||
                                  AnyBatched(_scratch, fresh.instance, fresh.instances);
                changes.rewritten.push_back({at.instance, at.instances});
            }
            CopyInstances(_scratch, fresh.instance, fresh.instances, fresh.node, at.node,
                          At(_list.instances, at.instance));
            std::copy_n(At(_scratch.nodes, fresh.node), fresh.nodes, At(_list.nodes, at.node));
        }
        if (index < firstParticle)
            std::copy_n(At(_scratch.particles, fresh.particle), fresh.particles,
                        At(_list.particles, at.particle));
        if (index < firstLabel)
            std::move(At(_scratch.labels, fresh.label),
                      At(_scratch.labels, fresh.label + fresh.labels), At(_list.labels, at.label));
    }

    // From its first change on, each array is laid again, span by span, from the list and
    // from what was added afresh, and put in place of what it held from there.
    if (models) {
        _next.instances.clear();
        _next.nodes.clear();
        for (uint32_t e = firstModel; e < entries; ++e) {
            Entry& entry = _entries[e];
            WorldDrawList& from = entry.redone ? _scratch : _list;
            const DrawSpan at = entry.redone ? entry.fresh : entry.span;
            DrawSpan& span = entry.span;
            const uint32_t instance = instanceAt + uint32_t(_next.instances.size());
            const uint32_t node = nodeAt + uint32_t(_next.nodes.size());
            // What is not where it was, as it was, is told: what was added afresh, and what
            // moved.
            if (entry.redone || !entry.laid || span.instance != instance || span.node != node) {
                changes.batches = changes.batches || AnyBatched(from, at.instance, at.instances) ||
                                  (entry.laid && AnyBatched(_list, span.instance, span.instances));
                if (at.instances > 0) changes.rewritten.push_back({instance, at.instances});
            }
            CopyInstances(from, at.instance, at.instances, at.node, node,
                          std::back_inserter(_next.instances));
            _next.nodes.insert(_next.nodes.end(), At(from.nodes, at.node),
                               At(from.nodes, at.node + at.nodes));
            span.instance = instance;
            span.instances = at.instances;
            span.node = node;
            span.nodes = at.nodes;
        }
        _list.instances.resize(instanceAt);
        _list.instances.insert(_list.instances.end(), _next.instances.begin(),
                               _next.instances.end());
        _list.nodes.resize(nodeAt);
        _list.nodes.insert(_list.nodes.end(), _next.nodes.begin(), _next.nodes.end());
    }
    if (particles) {
        _next.particles.clear();
        for (uint32_t e = firstParticle; e < entries; ++e) {
            Entry& entry = _entries[e];
            WorldDrawList& from = entry.redone ? _scratch : _list;
            const DrawSpan at = entry.redone ? entry.fresh : entry.span;
            entry.span.particle = particleAt + uint32_t(_next.particles.size());
            entry.span.particles = at.particles;
            _next.particles.insert(_next.particles.end(), At(from.particles, at.particle),
                                   At(from.particles, at.particle + at.particles));
        }
        _list.particles.resize(particleAt);
        _list.particles.insert(_list.particles.end(), _next.particles.begin(),
                               _next.particles.end());
    }
    if (labels) {
        _next.labels.clear();
        for (uint32_t e = firstLabel; e < entries; ++e) {
            Entry& entry = _entries[e];
            WorldDrawList& from = entry.redone ? _scratch : _list;
            const DrawSpan at = entry.redone ? entry.fresh : entry.span;
            entry.span.label = labelAt + uint32_t(_next.labels.size());
            entry.span.labels = at.labels;
            _next.labels.insert(_next.labels.end(),
                                std::make_move_iterator(At(from.labels, at.label)),
                                std::make_move_iterator(At(from.labels, at.label + at.labels)));
        }
        _list.labels.resize(labelAt);
        _list.labels.insert(_list.labels.end(), std::make_move_iterator(_next.labels.begin()),
                            std::make_move_iterator(_next.labels.end()));
    }

    for (uint32_t index : _redone) _entries[index].redone = false;
    if (order)
        for (Entry& entry : _entries) entry.laid = true;
}

}  // namespace engine
