#pragma once
// Small geometric and enum operations of the gameplay.

#include <algorithm>
#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "generated/enums.h"

class GameTools {
public:
    // Authored min and max; max is never below min.
    struct Range {
        float min = 0.0f;
        float max = 0.0f;
        Range() = default;
        Range(float minimum, float maximum) : min(minimum), max(std::max(minimum, maximum)) {}
        float Length() const { return max - min; }
    };

    // Squared distance over all three axes against range squared; the boundary is in range.
    static bool IsInRange(const glm::vec3& source, const glm::vec3& target, const float& range);
    static bool IsInRange(const glm::vec3& source, const glm::vec3& target, const float& range,
                          float& sqrDistance);
    // The point `offset` short of the target on the line from the source through it.
    static glm::vec3 GetOffsetPosition(const glm::vec3& sourcePosition,
                                       const glm::vec3& targetPosition, const float& offset);
    // On the ground plane, facing from the target towards the source.
    static glm::quat LookAtTarget(const glm::vec3& sourcePosition, const glm::vec3& targetPosition);
    static int GetLayerIndexFromLayerMask(int32_t layerMask);
    // t is limited to 0..1; t = 0 gives p0 and t = 1 gives p2.
    static glm::vec3 QuadraticBezierCurvePoint(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, float t);
    // max(4, numPoints) + 1 points from p0 to p2.
    static void QuadraticBezierCurve(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                                     int numPoints, std::vector<glm::vec3>& points);

    template <class TEnum>
    static int GetMaxIndexOfEnum() {
        using Traits = ecs::EnumTraits<TEnum>;
        static_assert(Traits::count > 0, "an enum without values has no extremes");
        int result = int(Traits::values[0]);
        for (TEnum value : Traits::values) result = std::max(result, int(value));
        return result;
    }
    template <class TEnum>
    static int GetMinIndexOfEnum() {
        using Traits = ecs::EnumTraits<TEnum>;
        static_assert(Traits::count > 0, "an enum without values has no extremes");
        int result = int(Traits::values[0]);
        for (TEnum value : Traits::values) result = std::min(result, int(value));
        return result;
    }
};

// A direction of unit length, or zero for a vector too short to have one (instead of NaN).
glm::vec3 SafeNormalize(const glm::vec3& v);
