/*
 * Holds the joystick's arithmetic: placing a touch in the layout, and limiting the input by axis,
 * dead zone and snapping. The functions keep no state and work only on what they are given.
 */
#include "player/game_pad/game_pad_tools.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/ui/rect_transform.h"

namespace GamePadInput {

// With 2 pixels per unit, a base of 800 by 600 pixels at (0, 0), its pivot at the centre and the
// background anchored at (0, 0), a touch at (500, 300) is (50, 0) from the pivot and gives (250,
// 150).
glm::vec2 GamePadTools::ScreenPointToAnchoredPosition(glm::vec2 screenPosition,
                                                      const engine::ui::RectTransform& baseRect,
                                                      const engine::ui::RectTransform& background) {
    // Window pixels per unit of the base's own layout, scale included.
    const float pixelsPerUnit = baseRect.pixelsPerUnit();
    // Written as a negation so that NaN is caught too, before the divisions below.
    if (!(pixelsPerUnit > 0.0f) || !std::isfinite(pixelsPerUnit)) return glm::vec2(0.0f);
    const engine::PixelRect pixels = baseRect.pixelRect();
    const glm::vec2 baseSize = pixels.size() / pixelsPerUnit;
    const glm::vec2 basePivot = pixels.min + baseRect.pivot() * pixels.size();
    // The finger in the base's units, from the base's pivot.
    const glm::vec2 local = (screenPosition - basePivot) / pixelsPerUnit;
    return local - background.anchorMax() * baseSize + baseRect.pivot() * baseSize;
}

void GamePadTools::FormatInput(AxisOptions axisOptions, glm::vec2& input) {
    if (axisOptions == AxisOptions::Horizontal) input.y = 0.0f;
    if (axisOptions == AxisOptions::Vertical) input.x = 0.0f;
}

void GamePadTools::HandleInput(float magnitude, glm::vec2 normalised, float deadZone,
                               glm::vec2& input) {
    if (magnitude <= deadZone)
        input = glm::vec2(0.0f);
    else if (magnitude > 1.0f)
        input = normalised;
}

// Snaps by the input's angle from straight up. For (1, 0.2), about 79 degrees, the vertical value
// becomes 0 and the horizontal one 1.
float GamePadTools::SnapFloat(float value, glm::vec2 input, AxisOptions axisOptions,
                              AxisOptions snapAxis) {
    if (value == 0.0f) return 0.0f;
    const float sign = value > 0.0f ? 1.0f : -1.0f;
    if (axisOptions != AxisOptions::Both) return sign;
    const glm::vec2 up(0.0f, 1.0f);
    const double lengths = std::sqrt(double(glm::dot(up, up)) * double(glm::dot(input, input)));
    double angle = 0.0;
    // An input of almost no length has no direction, so the angle stays 0 and nothing is divided
    // by zero.
    if (lengths >= 1e-15) {
        // Rounding can push the cosine just past 1, where acos would give NaN.
        const double cosine = std::clamp(double(glm::dot(up, input)) / lengths, -1.0, 1.0);
        angle = std::acos(cosine) * 57.29578;
    }
    if (snapAxis == AxisOptions::Horizontal) return angle < 22.5 || angle > 157.5 ? 0.0f : sign;
    if (snapAxis == AxisOptions::Vertical) return angle > 67.5 && angle < 112.5 ? 0.0f : sign;
    return value;
}

}  // namespace GamePadInput
