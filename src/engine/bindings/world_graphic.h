#pragma once
// For behaviours that show something in the 3D world: models, labels, particles, and anything
// the game draws itself. BuildWorldDrawList asks every one on an object active in the
// hierarchy, in hierarchy order.
//
// The list a frame draws is kept from frame to frame (KeptDrawList): what a graphic added stays
// in it, and is added afresh only after the graphic said that something it draws changed
// (Redraw). A graphic made without `tells` is not told of its changes and is added afresh every
// frame, as particles in flight are.

#include <cstdint>

#include "engine/world_draw_list.h"

namespace engine {

class KeptDrawList;

class WorldGraphic {
public:
    explicit WorldGraphic(bool tells = false) : _tells(tells) {}
    virtual ~WorldGraphic() = default;
    WorldGraphic(const WorldGraphic&) = delete;
    WorldGraphic& operator=(const WorldGraphic&) = delete;

    // Appends this frame's instances, particles or labels to `list`.
    virtual void AddToWorld(WorldDrawList& list) const = 0;

    // Whether the graphic says when what it adds changes.
    bool tells() const { return _tells; }

protected:
    // What AddToWorld adds may have changed: a kept list adds it afresh before it is next drawn.
    // Once however often said; nothing while the graphic is in no kept list (it is added afresh
    // when it joins one).
    void Redraw();

private:
    friend class KeptDrawList;

    KeptDrawList* _keeper = nullptr;  // while it is enabled in a bound scene
    uint32_t _entry = 0;              // its place among the keeper's spans, once laid
    bool _tells;
    bool _stale = false;  // said since the keeper last added it
    bool _laid = false;   // has a span in the list
};

}  // namespace engine
