#pragma once
// The joystick's arithmetic: where the background goes under a finger, which axes count, the
// dead zone and the clamp, and snapping an axis to -1, 0 or +1.

#include <glm/vec2.hpp>

#include "generated/enums.h"

namespace engine::ui {
class RectTransform;
}

namespace GamePadInput {

class GamePadTools {
public:
    // The anchored position that puts the background's pivot under `screenPosition` (window
    // pixels), for a background that is a child of `baseRect` anchored at one point. Read from
    // the last layout; (0, 0) when the base has not been laid out yet.
    static glm::vec2 ScreenPointToAnchoredPosition(glm::vec2 screenPosition,
                                                   const engine::ui::RectTransform& baseRect,
                                                   const engine::ui::RectTransform& background);

    // Zeroes the component that the axis option leaves out.
    static void FormatInput(AxisOptions axisOptions, glm::vec2& input);

    // Within the dead zone (the boundary included) the input is none; beyond a length of 1 it
    // is the normalised input; in between it stays.
    static void HandleInput(float magnitude, glm::vec2 normalised, float deadZone,
                            glm::vec2& input);

    // The value, or +1 or -1 by its sign, or 0 when the stick points too far off the snapped
    // axis (more than 22.5 degrees from it, judged from the stick's angle to straight up).
    static float SnapFloat(float value, glm::vec2 input, AxisOptions axisOptions,
                           AxisOptions snapAxis);
};

}  // namespace GamePadInput
