#pragma once
// For behaviours that show something in the 3D world: models, labels, particles, and anything
// the game draws itself. BuildWorldDrawList asks every one on an object active in the
// hierarchy, in hierarchy order.

#include "engine/world_draw_list.h"

namespace engine {

class WorldGraphic {
public:
    virtual ~WorldGraphic() = default;
    // Appends this frame's instances, particles or labels to `list`.
    virtual void AddToWorld(WorldDrawList& list) const = 0;
};

}  // namespace engine
