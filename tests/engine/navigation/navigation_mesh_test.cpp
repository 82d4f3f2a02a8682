#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "engine/navigation/navigation_world.h"
#include "walking.h"

namespace engine {
namespace {

using testing::DistanceToBox;

// The default clearance, 0.35 m, rounded up to whole cells of 0.15 m, and a cell's tolerance.
constexpr float kClearance = 0.45f;
constexpr float kCell = 0.15f;

struct ObstacleCase {
    const char* name;
    std::function<void(NavigationWorld&)> add;
    std::function<float(glm::vec2)> distance;  // from a point to the obstacle's edge
};

TEST(NavigationMesh, PathsGoAroundObstaclesKeepingClear) {
    const ObstacleCase cases[] = {
        {"box",
         [](NavigationWorld& w) {
             w.AddBoxObstacle({10.0f, 5.0f}, {1.0f, 3.0f});
         },
         [](glm::vec2 p) {
             return DistanceToBox(p, {10.0f, 5.0f}, {1.0f, 3.0f});
         }},
        {"turned box",
         [](NavigationWorld& w) {
             w.AddBoxObstacle({10.0f, 5.0f}, {3.0f, 1.0f}, 1.5708f);
         },
         [](glm::vec2 p) {
             return DistanceToBox(p, {10.0f, 5.0f}, {1.0f, 3.0f});
         }},
        {"circle",
         [](NavigationWorld& w) {
             w.AddCircleObstacle({10.0f, 5.0f}, 2.5f);
         },
         [](glm::vec2 p) { return glm::length(p - glm::vec2(10.0f, 5.0f)) - 2.5f; }},
    };
    for (const ObstacleCase& c : cases) {
        SCOPED_TRACE(c.name);
        NavigationWorld world;
        world.AddFloor({0.0f, 0.0f}, {20.0f, 10.0f});
        c.add(world);
        EXPECT_EQ(world.BakeTiles(), 0);
        const std::vector<glm::vec2> path = world.FindPath({2.0f, 5.0f}, {18.0f, 5.0f});
        ASSERT_GE(path.size(), 3u) << "a straight line would cross the obstacle";
        EXPECT_LT(glm::length(path.front() - glm::vec2(2.0f, 5.0f)), 0.01f);
        EXPECT_LT(glm::length(path.back() - glm::vec2(18.0f, 5.0f)), 0.01f);
        // Every point along the way keeps the walker's clearance, less a cell of raster.
        for (size_t i = 0; i + 1 < path.size(); ++i) {
            for (float t = 0.0f; t <= 1.0f; t += 0.01f) {
                const glm::vec2 p = path[i] + (path[i + 1] - path[i]) * t;
                ASSERT_GE(c.distance(p), 0.35f - kCell) << "at " << p.x << ", " << p.y;
            }
        }
    }
}

TEST(NavigationMesh, UnreachableGoalsEndAtTheNearestReachablePoint) {
    // Two rooms with no door between them: the walk ends at the wall nearest the goal.
    NavigationWorld world;
    world.AddFloor({0.0f, 0.0f}, {10.0f, 10.0f});
    world.AddFloor({12.0f, 0.0f}, {22.0f, 10.0f});
    world.BakeTiles();
    const std::vector<glm::vec2> path = world.FindPath({2.0f, 5.0f}, {18.0f, 3.0f});
    ASSERT_FALSE(path.empty());
    EXPECT_NEAR(path.back().x, 10.0f - kClearance, kCell);
    EXPECT_NEAR(path.back().y, 3.0f, 0.1f);

    // With a door the same walk gets there.
    world.AddFloor({9.0f, 4.0f}, {13.0f, 6.0f});
    world.BakeTiles();
    const std::vector<glm::vec2> through = world.FindPath({2.0f, 5.0f}, {18.0f, 3.0f});
    ASSERT_FALSE(through.empty());
    EXPECT_LT(glm::length(through.back() - glm::vec2(18.0f, 3.0f)), 0.01f);
}

TEST(NavigationMesh, NearestPointKeepsTheClearance) {
    NavigationWorld world;
    EXPECT_FALSE(world.NearestPoint({5.0f, 5.0f})) << "no floor yet";
    EXPECT_TRUE(world.FindPath({1.0f, 1.0f}, {2.0f, 2.0f}).empty());
    world.AddFloor({0.0f, 0.0f}, {20.0f, 10.0f});
    const ObstacleId counter = world.AddBoxObstacle({10.0f, 5.0f}, {2.0f, 1.0f});
    world.BakeTiles();

    const std::optional<glm::vec2> onFloor = world.NearestPoint({3.0f, 4.0f});
    ASSERT_TRUE(onFloor);
    EXPECT_LT(glm::length(*onFloor - glm::vec2(3.0f, 4.0f)), 1e-3f);
    // Inside the counter, just below its middle: out through the near side, at the clearance.
    const std::optional<glm::vec2> fromCounter = world.NearestPoint({10.0f, 4.5f});
    ASSERT_TRUE(fromCounter);
    EXPECT_NEAR(fromCounter->y, 4.0f - kClearance, kCell);
    // Far off the floor, e.g. in the pool behind the wall: the nearest edge.
    const std::optional<glm::vec2> fromPool = world.NearestPoint({5.0f, 30.0f});
    ASSERT_TRUE(fromPool);
    EXPECT_NEAR(fromPool->y, 10.0f - kClearance, kCell);

    // The counter is sold: the floor under it is walkable again.
    EXPECT_TRUE(world.Remove(counter));
    EXPECT_FALSE(world.Remove(counter));
    world.BakeTiles();
    EXPECT_LT(glm::length(*world.NearestPoint({10.0f, 4.5f}) - glm::vec2(10.0f, 4.5f)), 1e-3f);
}

TEST(NavigationMesh, ChangesMarkOnlyTheTilesTheyTouch) {
    NavigationSettings settings;
    settings.worldMin = {0.0f, 0.0f};
    settings.worldMax = {64.0f, 16.0f};
    settings.tileSize = 8.0f;
    NavigationWorld world(settings);
    world.AddFloor({0.0f, 0.0f}, {64.0f, 16.0f});
    EXPECT_EQ(world.dirtyTileCount(), 16);
    EXPECT_EQ(world.BakeTiles(5), 11);
    EXPECT_EQ(world.BakeTiles(), 0);
    // A machine in the middle of one tile changes that tile alone.
    world.AddCircleObstacle({36.0f, 4.0f}, 1.0f);
    EXPECT_EQ(world.dirtyTileCount(), 1);
}

TEST(NavigationMesh, RejectsWhatItCannotBuild) {
    NavigationWorld world;
    EXPECT_THROW(world.AddFloor({5.0f, 0.0f}, {0.0f, 5.0f}), WorldError);
    EXPECT_THROW(world.AddFloor({0.0f, 0.0f}, {100.0f, 5.0f}), WorldError) << "past the corners";
    EXPECT_THROW(world.AddBoxObstacle({0.0f, 0.0f}, {0.0f, 1.0f}), WorldError);
    EXPECT_THROW(world.AddCircleObstacle({NAN, 0.0f}, 1.0f), WorldError);
    EXPECT_THROW(world.NearestPoint({INFINITY, 0.0f}), WorldError);
    NavigationSettings tooMany;
    tooMany.worldMin = {-10000.0f, -10000.0f};
    tooMany.worldMax = {10000.0f, 10000.0f};
    EXPECT_THROW(NavigationWorld{tooMany}, WorldError);
}

}  // namespace
}  // namespace engine
