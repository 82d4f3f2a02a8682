// The debug log's colour tags and the geometric tools.

#include <gtest/gtest.h>

#include "core/debug/dbg.h"
#include "core/debug/game_tools.h"
#include "engine/log/log.h"

namespace {

// Checks two sets of helpers: log wrappers, observed through a hook that records each level and
// text, and geometry functions, called directly with small numbers that can be worked out by hand.
// The log is shared state, so it is reset before the hook goes in and again once the messages are
// collected.
TEST(DbgTest, WrapsEveryMessageInItsColourTag) {
    std::vector<std::pair<engine::LogLevel, std::string>> logged;
    engine::ResetLog();
    engine::AddLogHook([&](engine::LogLevel level, std::string_view text) {
        logged.emplace_back(level, std::string(text));
    });
    Dbg::Log("abc");
    Dbg::LogYellow("Level is cleaned");
    Dbg::LogError("UiRootSchema not found on scene");
    Dbg::LogMagenta("");
    Dbg::LogWarning("w");
    // Drops the hook before the first ASSERT. A failing ASSERT returns at once and would leave the
    // log with a reference to a vector that no longer exists.
    engine::ResetLog();
    ASSERT_EQ(logged.size(), 5u);
    EXPECT_EQ(logged[0].second, "<color=#FFFFFF>abc</color>");
    EXPECT_EQ(logged[1].second, "<color=#FFEB04>Level is cleaned</color>");
    EXPECT_EQ(logged[1].first, engine::LogLevel::Info);
    EXPECT_EQ(logged[2].second, "<color=#FF0000>UiRootSchema not found on scene</color>");
    EXPECT_EQ(logged[2].first, engine::LogLevel::Error);
    EXPECT_EQ(logged[3].second, "<color=#FF00FF></color>");
    EXPECT_EQ(logged[4].first, engine::LogLevel::Warning);
}

TEST(GameToolsTest, RangeCountsAllThreeAxesAndItsBoundary) {
    const glm::vec3 origin(0.0f);
    float squared = -1.0f;
    EXPECT_TRUE(GameTools::IsInRange(origin, glm::vec3(2, 0, 0), 2.0f));
    // The sign of the range does not matter, as squares are compared: 4 against 4, with the
    // boundary counted as inside.
    EXPECT_TRUE(GameTools::IsInRange(origin, glm::vec3(2, 0, 0), -2.0f));
    // This overload also hands back the squared distance, even when the answer is no: 3 squared is
    // 9, more than 4.
    EXPECT_FALSE(GameTools::IsInRange(origin, glm::vec3(0, 3, 0), 2.0f, squared));
    EXPECT_FLOAT_EQ(squared, 9.0f);
}

TEST(GameToolsTest, BezierPointsAndCurve) {
    const glm::vec3 p0(0, 0, 0), p1(1, 2, 0), p2(2, 0, 0);
    // The curve parameter is held to 0..1, so -1 gives the start and 2 gives the end.
    EXPECT_EQ(GameTools::QuadraticBezierCurvePoint(p0, p1, p2, -1.0f), p0);
    EXPECT_EQ(GameTools::QuadraticBezierCurvePoint(p0, p1, p2, 2.0f), p2);
    // At 0.5 the weights are 0.25, 0.5 and 0.25, so x is 0.5 + 0.5 = 1 and y is 0.5 * 2 = 1.
    const glm::vec3 half = GameTools::QuadraticBezierCurvePoint(p0, p1, p2, 0.5f);
    EXPECT_FLOAT_EQ(half.x, 1.0f);
    EXPECT_FLOAT_EQ(half.y, 1.0f);
    std::vector<glm::vec3> points;
    // The argument 2 gives five points, four steps of 0.25, so point 1 lies at 0.25.
    GameTools::QuadraticBezierCurve(p0, p1, p2, 2, points);
    ASSERT_EQ(points.size(), 5u);
    EXPECT_FLOAT_EQ(points[1].x, GameTools::QuadraticBezierCurvePoint(p0, p1, p2, 0.25f).x);
}

TEST(GameToolsTest, OffsetLayerIndexRangeAndEnumBounds) {
    const glm::vec3 a(0, 0, 0), b(0, 0, 10);
    // The offset is measured back from b towards a: 10 - 2 = 8.
    EXPECT_FLOAT_EQ(GameTools::GetOffsetPosition(a, b, 2.0f).z, 8.0f);
    EXPECT_EQ(GameTools::GetOffsetPosition(a, a, 2.0f), a);  // no direction: the source
    // Pairs of mask and expected index. The highest set bit decides: 8 is bit 3, and 12 has bits 2
    // and 3. Zero and negative masks give 0.
    const int masks[][2] = {{0, 0}, {1, 0}, {8, 3}, {12, 3}, {-5, 0}};
    for (const auto& m : masks) EXPECT_EQ(GameTools::GetLayerIndexFromLayerMask(m[0]), m[1]);
    // A maximum below the minimum is raised to it, which leaves an empty range at 5.
    const GameTools::Range range(5, 2);
    EXPECT_EQ(range.max, 5.0f);
    EXPECT_EQ(range.Length(), 0.0f);
    EXPECT_EQ(GameTools::GetMaxIndexOfEnum<Core::Input::SwipeDirection>(), 3);
    EXPECT_EQ(GameTools::GetMinIndexOfEnum<Core::Input::SwipeDirection>(), 0);
    // First argument minus second is (0, 5, 3); with the height dropped it is (0, 0, 3), which
    // points along +z.
    const glm::quat look = GameTools::LookAtTarget(glm::vec3(0, 5, 0), glm::vec3(0, 0, -3));
    const glm::vec3 forward = look * glm::vec3(0, 0, 1);
    EXPECT_NEAR(forward.z, 1.0f, 1e-5f);  // from the target towards the source, flat
}

}  // namespace
