/*
 * Walks agents through small floor plans in a NavigationWorld and checks where they end up, how
 * close they come to each other and to obstacles, and how they move on the way. A typical test
 * adds floors and obstacles, bakes the tiles, adds walkers with destinations, then lets StepUntil
 * advance the world until a condition holds or the time limit passes; a result above zero counts
 * as success. Where the walk itself matters, a callback gathers extremes such as the closest
 * approach, which the final positions could not show. Each test builds its own world, so no walker
 * or obstacle carries over. Distances are in metres and speeds in metres per second.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/navigation/navigation_world.h"
#include "walking.h"

namespace engine {
namespace {

using testing::kStep;
using testing::StepUntil;

// The default clearance, 0.35 m, rounded up to whole cells of 0.15 m.
constexpr float kClearance = 0.45f;

// True only when all the listed walkers count as arrived at the same moment; an empty list gives
// true. Asking about a removed walker throws WorldError, so the handles must still be live.
bool AllArrived(const NavigationWorld& world, const std::vector<AgentId>& agents) {
    return std::all_of(agents.begin(), agents.end(), [&](AgentId a) { return world.arrived(a); });
}

// One walk from the same start: expected differs from goal where the goal itself cannot be stood
// on.
struct GoalCase {
    const char* name;
    glm::vec2 goal;
    glm::vec2 expected;  // the nearest spot the walker can reach
};

TEST(Crowd, EveryWalkEndsAtTheNearestSpotItCanReach) {
    // A room with a counter, and a second room with no door to it.
    const GoalCase cases[] = {
        {"open floor", {16.0f, 7.0f}, {16.0f, 7.0f}},
        {"inside the counter", {10.0f, 4.5f}, {10.0f, 4.0f - kClearance}},
        {"past the wall", {5.0f, 14.0f}, {5.0f, 10.0f - kClearance}},
        {"the other room", {30.0f, 2.0f}, {20.0f - kClearance, 2.0f}},
    };
    for (const GoalCase& c : cases) {
        SCOPED_TRACE(c.name);
        NavigationWorld world;
        world.AddFloor({0.0f, 0.0f}, {20.0f, 10.0f});
        world.AddFloor({24.0f, 0.0f}, {40.0f, 10.0f});
        // A box is given by its centre and half its extents, so this one covers x 8 to 12 and y 4
        // to 6.
        world.AddBoxObstacle({10.0f, 5.0f}, {2.0f, 1.0f});
        world.BakeTiles();
        const AgentId walker = world.AddAgent(AgentSettings{}, {2.0f, 2.0f});
        world.SetDestination(walker, c.goal);
        // Setting a destination must clear the arrived state at once, before any step. Otherwise
        // the wait below could end before the walk had begun.
        EXPECT_FALSE(world.arrived(walker));
        EXPECT_GT(StepUntil(
                      world, [&] { return world.arrived(walker); }, 30.0f),
                  0.0f);
        // Within the arrival distance, 0.15 m, and a cell of raster.
        EXPECT_LT(glm::length(world.position(walker) - c.expected), 0.3f)
            << world.position(walker).x << ", " << world.position(walker).y;
        // Once arrived it stands still.
        StepUntil(
            world, [] { return false; }, 1.0f);
        EXPECT_LT(glm::length(world.velocity(walker)), 0.05f);
    }
}

// Both start 8 m from the crossing point at (10, 10) with the same settings, so without avoidance
// they would meet there at the same time.
TEST(Crowd, WalkersCrossingEachOtherBothArrive) {
    NavigationWorld world;
    world.AddFloor({0.0f, 0.0f}, {20.0f, 20.0f});
    world.BakeTiles();
    const AgentId east = world.AddAgent(AgentSettings{}, {2.0f, 10.0f});
    const AgentId north = world.AddAgent(AgentSettings{}, {10.0f, 2.0f});
    world.SetDestination(east, {18.0f, 10.0f});
    world.SetDestination(north, {10.0f, 18.0f});
    // Starts above any distance possible in a 20 m room, so that the first sample replaces it.
    float closest = 100.0f;
    const float taken = StepUntil(
        world,
        [&] {
            return AllArrived(world, {east, north});
        },
        30.0f,
        [&] {
            closest = std::min(closest, glm::length(world.position(east) - world.position(north)));
        });
    EXPECT_GT(taken, 0.0f);
    EXPECT_LT(glm::length(world.position(east) - glm::vec2(18.0f, 10.0f)), 0.2f);
    EXPECT_LT(glm::length(world.position(north) - glm::vec2(10.0f, 18.0f)), 0.2f);
    // Two default walkers of radius 0.3 m touch at 0.6 m between centres; 5 cm of overlap is
    // allowed.
    EXPECT_GE(closest, 0.6f - 0.05f) << "they walked through each other";
}

// The two walk head-on along y = 5, so one has to leave the line. If the vip stays within 0.2 m of
// it, nearly all of the 0.6 m needed to pass must come from the client, hence the uneven limits on
// the two swerves.
TEST(Crowd, AVipHoldsItsLineAndTheOtherMakesWay) {
    NavigationWorld world;
    world.AddFloor({0.0f, 0.0f}, {20.0f, 10.0f});
    world.BakeTiles();
    const AgentId vip = world.AddAgent(AgentSettings{.priority = AgentPriority::Vip}, {2.0f, 5.0f});
    const AgentId client = world.AddAgent(AgentSettings{}, {18.0f, 5.0f});
    world.SetDestination(vip, {18.0f, 5.0f});
    world.SetDestination(client, {2.0f, 5.0f});
    float vipSwerve = 0.0f, clientSwerve = 0.0f, closest = 100.0f;
    const float taken = StepUntil(
        world,
        [&] {
            return AllArrived(world, {vip, client});
        },
        30.0f,
        [&] {
            vipSwerve = std::max(vipSwerve, std::abs(world.position(vip).y - 5.0f));
            clientSwerve = std::max(clientSwerve, std::abs(world.position(client).y - 5.0f));
            closest = std::min(closest, glm::length(world.position(vip) - world.position(client)));
        });
    EXPECT_GT(taken, 0.0f);
    EXPECT_LT(glm::length(world.position(vip) - glm::vec2(18.0f, 5.0f)), 0.2f);
    EXPECT_LT(glm::length(world.position(client) - glm::vec2(2.0f, 5.0f)), 0.2f);
    EXPECT_LT(vipSwerve, 0.2f);
    EXPECT_GT(clientSwerve, 0.5f);
    EXPECT_GE(closest, 0.6f - 0.1f);
}

// Here arrived() means that the walk is over, not that the goal was reached: walkers that are
// blocked must give up within the time limit rather than push on for ever.
TEST(Crowd, WalkersThatCannotGetThereStopTrying) {
    // Two clients meet in a corridor one person wide and block each other.
    {
        NavigationWorld world;
        // The clearance takes 0.45 m from each side of the 1.2 m corridor, which leaves centres a
        // strip from y 0.45 to 0.75. Passing needs 0.6 m between centres, so the two cannot get
        // by.
        world.AddFloor({0.0f, 0.0f}, {20.0f, 1.2f});
        world.BakeTiles();
        const AgentId a = world.AddAgent(AgentSettings{}, {2.0f, 0.6f});
        const AgentId b = world.AddAgent(AgentSettings{}, {18.0f, 0.6f});
        world.SetDestination(a, {18.0f, 0.6f});
        world.SetDestination(b, {2.0f, 0.6f});
        EXPECT_GT(StepUntil(
                      world,
                      [&] {
                          return AllArrived(world, {a, b});
                      },
                      30.0f),
                  0.0f);
        // They started with a to the west of b, so the same order at the end shows that they did
        // not pass through each other.
        EXPECT_LT(world.position(a).x, world.position(b).x) << "neither got past";
    }
    // Eight clients head for the same spot; there is room for one.
    {
        NavigationWorld world;
        world.AddFloor({0.0f, 0.0f}, {20.0f, 20.0f});
        world.BakeTiles();
        std::vector<AgentId> clients;
        for (int i = 0; i < 8; ++i) {
            // Steps of an eighth of a turn put the clients evenly on a circle of 6 m, all equally
            // far from the goal; i = 2, for example, starts at (10, 16). They therefore reach the
            // middle together.
            const float angle = static_cast<float>(i) * 0.785398f;
            clients.push_back(world.AddAgent(
                AgentSettings{}, {10.0f + 6.0f * std::cos(angle), 10.0f + 6.0f * std::sin(angle)}));
            world.SetDestination(clients.back(), {10.0f, 10.0f});
        }
        EXPECT_GT(StepUntil(
                      world, [&] { return AllArrived(world, clients); }, 30.0f),
                  0.0f);
        int atTheSpot = 0;
        for (AgentId c : clients) {
            if (glm::length(world.position(c) - glm::vec2(10.0f, 10.0f)) < 0.3f) ++atTheSpot;
        }
        // Two touching walkers can both be about 0.3 m from the spot, one on either side. Three
        // within that circle would have some pair closer than 0.52 m, well inside the 0.6 m at
        // which they touch.
        EXPECT_LE(atTheSpot, 2);
    }
}

TEST(Crowd, RebakingOneRoomLeavesWalkersElsewhereWalkingOn) {
    // Two rooms joined wall to wall, in 8 m tiles from x = 0.
    NavigationSettings settings;
    // Fixing the world's corner at the origin puts the tile borders at multiples of 8 m, which the
    // count of dirty tiles below relies on.
    settings.worldMin = {0.0f, 0.0f};
    settings.worldMax = {48.0f, 16.0f};
    NavigationWorld world(settings);
    world.AddFloor({0.0f, 0.0f}, {20.0f, 10.0f});
    world.AddFloor({20.0f, 0.0f}, {40.0f, 10.0f});
    world.BakeTiles();
    const AgentId here = world.AddAgent(AgentSettings{}, {1.0f, 5.0f});
    const AgentId there = world.AddAgent(AgentSettings{}, {25.0f, 5.0f});
    world.SetDestination(here, {15.0f, 5.0f});
    world.SetDestination(there, {37.0f, 5.0f});
    // Lets both get up to speed first. At 1.4 m/s the second walker is at most near x 27.8 by
    // then, still short of where the machine will stand.
    StepUntil(
        world, [] { return false; }, 2.0f);

    // A machine is set down across the second walker's way; Step bakes it.
    const glm::vec2 machine(31.0f, 5.0f);
    world.AddBoxObstacle(machine, {1.0f, 2.0f});
    // The machine covers x 30 to 32 and y 3 to 7. With the clearance round it, it reaches over the
    // tile border at x = 32 but stays below the one at y = 8, so it touches two tiles side by
    // side.
    EXPECT_EQ(world.dirtyTileCount(), 2) << "the second room's tiles only";
    glm::vec2 last = world.position(here);
    float slowest = 100.0f, fastest = 0.0f;
    float nearestMachine = 100.0f;
    const float taken = StepUntil(
        world,
        [&] {
            return AllArrived(world, {here, there});
        },
        30.0f,
        [&] {
            const glm::vec2 p = world.position(here);
            // Only the stretch before x = 13 is measured, because slowing down for the goal at x =
            // 15 would look like faltering. The speed comes from the change in position, so a
            // pause or a jump shows whatever velocity() reports.
            if (!world.arrived(here) && p.x < 13.0f) {
                slowest = std::min(slowest, glm::length(p - last) / kStep);
                fastest = std::max(fastest, glm::length(p - last) / kStep);
            }
            // Must be updated on each sample, measured or not, since the next speed is taken over
            // a single step.
            last = p;
            nearestMachine =
                std::min(nearestMachine,
                         testing::DistanceToBox(world.position(there), machine, {1.0f, 2.0f}));
        });
    EXPECT_GT(taken, 0.0f);
    EXPECT_GT(slowest, 1.4f * 0.95f) << "the first walker faltered";
    EXPECT_LT(fastest, 1.4f * 1.01f);
    EXPECT_LT(glm::length(world.position(here) - glm::vec2(15.0f, 5.0f)), 0.2f);
    EXPECT_LT(glm::length(world.position(there) - glm::vec2(37.0f, 5.0f)), 0.2f);
    EXPECT_GE(nearestMachine, 0.3f - 0.05f) << "walked through the new machine";
}

// Covers three ways of being off the walkable area: resumed inside an obstacle, added beyond the
// floor's edge, and covered by an obstacle placed later. Each must walk out at normal speed
// instead of being moved to the nearest valid point.
TEST(Crowd, AWalkerOffTheWalkableAreaWalksBackOntoIt) {
    const glm::vec2 treadmill(10.0f, 5.0f), half(0.5f, 1.0f);
    NavigationWorld world;
    world.AddFloor({0.0f, 0.0f}, {20.0f, 10.0f});
    world.AddBoxObstacle(treadmill, half);
    world.BakeTiles();

    // One climbs off the treadmill after a workout; one was added standing in the pool.
    const AgentId runner = world.AddAgent(AgentSettings{}, {5.0f, 5.0f});
    world.Suspend(runner);
    EXPECT_TRUE(world.suspended(runner));
    // Given while the walker is suspended, this destination has to outlast the suspension: Resume
    // only supplies a position, and the runner is later expected at (18, 5).
    world.SetDestination(runner, {18.0f, 5.0f});
    StepUntil(
        world, [] { return false; }, 1.0f);
    EXPECT_EQ(world.position(runner), glm::vec2(5.0f, 5.0f)) << "a suspended walker waits";
    world.Resume(runner, treadmill);
    EXPECT_FALSE(world.suspended(runner));
    const AgentId swimmer = world.AddAgent(AgentSettings{}, {5.0f, 13.0f});
    world.SetDestination(swimmer, {5.0f, 2.0f});
    // And a rack is set down right on top of one standing by.
    const glm::vec2 rack(15.0f, 5.0f), rackHalf(1.5f, 1.5f);
    // The bystander has no destination, so it already counts as arrived and is left out of the
    // wait below. Its final position is checked instead.
    const AgentId bystander = world.AddAgent(AgentSettings{}, rack);
    world.AddBoxObstacle(rack, rackHalf);

    // They start from where they were put, however far that is from the walkable area.
    const AgentId walkers[] = {runner, swimmer, bystander};
    // Seeded with the places they were put, so that the very first step is measured too. Moving
    // the swimmer straight from y 13 to the walkable edge at 9.55 would show as a jump of 3.45 m.
    glm::vec2 last[] = {treadmill, {5.0f, 13.0f}, rack};
    float jump = 0.0f;
    const float taken = StepUntil(
        world,
        [&] {
            return AllArrived(world, {runner, swimmer});
        },
        30.0f,
        [&] {
            for (int i = 0; i < 3; ++i) {
                jump = std::max(jump, glm::length(world.position(walkers[i]) - last[i]));
                last[i] = world.position(walkers[i]);
            }
        });
    EXPECT_GT(taken, 0.0f);
    EXPECT_LE(jump, 1.4f * kStep * 1.01f) << "came back by a jump, not a walk";
    EXPECT_LT(glm::length(world.position(runner) - glm::vec2(18.0f, 5.0f)), 0.2f);
    EXPECT_LT(glm::length(world.position(swimmer) - glm::vec2(5.0f, 2.0f)), 0.2f);
    const glm::vec2 stood = world.position(bystander);
    // The full clearance of 0.35 m is asked for, not just the walker's radius of 0.3 m.
    EXPECT_GE(testing::DistanceToBox(stood, rack, rackHalf), 0.35f);
    EXPECT_LT(glm::length(*world.NearestPoint(stood) - stood), 0.01f) << "back on the floor";
}

// Runs the same scene in two separate worlds and compares the positions without any tolerance, so
// even a rounding difference in one step fails. The round obstacle and the crossing paths bring
// path finding and avoidance into the comparison.
TEST(Crowd, SameCallsGiveTheSameWalk) {
    const auto run = [] {
        NavigationWorld world;
        world.AddFloor({0.0f, 0.0f}, {20.0f, 20.0f});
        world.AddCircleObstacle({10.0f, 10.0f}, 1.5f);
        world.BakeTiles();
        std::vector<AgentId> clients;
        for (int i = 0; i < 6; ++i) {
            const float t = static_cast<float>(i);
            clients.push_back(world.AddAgent(AgentSettings{}, {2.0f + t, 2.0f + 2.0f * t}));
            world.SetDestination(clients.back(), {18.0f - 2.0f * t, 18.0f - t});
        }
        std::vector<glm::vec2> trace;
        StepUntil(
            world, [] { return false; }, 10.0f,
            [&] {
                // Walkers are recorded in a fixed order, so equal indices in two traces mean the
                // same walker at the same step.
                for (AgentId c : clients) trace.push_back(world.position(c));
            });
        return trace;
    };
    const std::vector<glm::vec2> first = run();
    EXPECT_EQ(first, run());
}

// A gym of ten times the rooms brings about 570 walkers; the default crowd takes them all, and
// they walk.
TEST(Crowd, TheDefaultCrowdHoldsTheWalkersOfTenGyms) {
    NavigationWorld world;
    world.AddFloor({0.0f, 0.0f}, {60.0f, 44.0f});
    world.BakeTiles();
    std::vector<AgentId> walkers;
    for (int i = 0; i < 600; ++i) {
        // Thirty to a row, 2 m apart: the first stands at (1, 1) and the last, i = 599, at (59,
        // 39). That leaves the last one a clear walk of 4 m to its goal, about three seconds at
        // 1.4 m/s.
        const glm::vec2 at(1.0f + float(i % 30) * 2.0f, 1.0f + float(i / 30) * 2.0f);
        // AddAgent throws when the crowd is full, so getting through this loop is itself part of
        // the check.
        walkers.push_back(world.AddAgent(AgentSettings{}, at));
    }
    world.SetDestination(walkers.back(), {59.0f, 43.0f});
    EXPECT_GT(StepUntil(
                  world, [&] { return world.arrived(walkers.back()); }, 10.0f),
              0.0f);
    EXPECT_LT(glm::length(world.position(walkers.back()) - glm::vec2(59.0f, 43.0f)), 0.2f);
}

TEST(Crowd, StaleWalkersThrowAndRemovingTwiceIsIgnored) {
    NavigationSettings settings;
    settings.maxAgents = 2;
    NavigationWorld world(settings);
    world.AddFloor({0.0f, 0.0f}, {10.0f, 10.0f});
    world.BakeTiles();
    const AgentId a = world.AddAgent(AgentSettings{}, {2.0f, 2.0f});
    world.AddAgent(AgentSettings{}, {4.0f, 4.0f});
    EXPECT_THROW(world.AddAgent(AgentSettings{}, {6.0f, 6.0f}), WorldError) << "the crowd is full";
    EXPECT_THROW(world.AddAgent(AgentSettings{.radius = 1.0f}, {6.0f, 6.0f}), WorldError);
    EXPECT_THROW(world.Resume(a, {2.0f, 2.0f}), WorldError) << "not suspended";
    EXPECT_TRUE(world.Remove(a));
    EXPECT_FALSE(world.Remove(a));
    EXPECT_THROW(world.position(a), WorldError);
    EXPECT_THROW(world.SetDestination(a, {1.0f, 1.0f}), WorldError);
    // With a limit of two, this succeeds only because removing a freed a place. The old handle
    // must still be refused afterwards and not lead to b.
    const AgentId b = world.AddAgent(AgentSettings{}, {6.0f, 6.0f});
    EXPECT_THROW(world.arrived(a), WorldError) << "the new walker is not reached by the old handle";
    EXPECT_TRUE(world.arrived(b)) << "no walk yet";
    EXPECT_THROW(world.Step(0.0f), WorldError);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The 36 m walk is long enough that neither measurement falls near the goal: about 2 m are covered
// at the first speed and some 3 m more at the second. Update must take effect without the
// destination being set again.
TEST(Crowd, ANewSpeedReachesAWalkerInMidWalkAndABadOneIsRefused) {
    NavigationWorld world;
    world.AddFloor({0.0f, 0.0f}, {40.0f, 10.0f});
    world.BakeTiles();
    AgentSettings slow;
    slow.maxSpeed = 1.0f;
    const AgentId walker = world.AddAgent(slow, {2.0f, 5.0f});
    world.SetDestination(walker, {38.0f, 5.0f});
    testing::StepUntil(
        world, [] { return false; }, 2.0f);
    EXPECT_NEAR(glm::length(world.velocity(walker)), 1.0f, 0.05f);
    AgentSettings fast = slow;
    fast.maxSpeed = 3.0f;
    world.Update(walker, fast);
    testing::StepUntil(
        world, [] { return false; }, 1.0f);
    EXPECT_NEAR(glm::length(world.velocity(walker)), 3.0f, 0.1f);
    AgentSettings stopped = slow;
    stopped.maxSpeed = 0.0f;
    EXPECT_THROW(world.Update(walker, stopped), WorldError);
}

// A driven walker's position and velocity come from the caller on each step; the crowd may move
// the others round it but never the driven one.
TEST(Crowd, ADrivenWalkerIsSteeredRoundAndPushesStandingOnesAside) {
    NavigationWorld world;
    world.AddFloor({0.0f, 0.0f}, {20.0f, 20.0f});
    world.BakeTiles();
    // The player crosses the room westward at 3 m/s, through one standing a hand's width off
    // its line, while another walks the same line eastward into it.
    AgentSettings player;
    player.radius = 0.32f;
    player.maxSpeed = 5.0f;
    player.priority = AgentPriority::Vip;
    const AgentId driven = world.AddAgent(player, {16.0f, 10.0f});
    const AgentId standing = world.AddAgent(AgentSettings{}, {10.0f, 10.1f});
    const AgentId walking = world.AddAgent(AgentSettings{}, {4.0f, 10.0f});
    world.SetDestination(walking, {18.0f, 10.0f});
    glm::vec2 going(-3.0f, 0.0f);
    glm::vec2 at(16.0f, 10.0f);
    float closest = 100.0f;
    float shoved = 0.0f;
    for (int step = 0; step < 12 * 60; ++step) {
        if (at.x < 1.0f) going = glm::vec2(0.0f);  // then stands by the west wall
        // Drive comes before Step so that the step works with the current position. The test moves
        // the point itself, and only after the checks, because the world must report exactly what
        // it was given and not add the velocity on top.
        world.Drive(driven, at, going);
        world.Step(kStep);
        // Where it was put, not where the crowd would have it.
        ASSERT_EQ(world.position(driven), at);
        ASSERT_EQ(world.velocity(driven), going);
        for (AgentId other : {standing, walking})
            closest = std::min(closest, glm::length(world.position(other) - at));
        // Keeps the largest shift, so the push still counts if the walker moves back afterwards.
        shoved = std::max(shoved, glm::length(world.position(standing) - glm::vec2(10.0f, 10.1f)));
        at += going * kStep;
    }
    // Touching is 0.62 m centre to centre; the crowd lets a walker sink in a few centimetres
    // before it is pushed out.
    EXPECT_GT(closest, 0.5f);
    // It stands 0.1 m off the line and needs 0.62 m to be clear, so a sideways push is about half
    // a metre; the limit leaves room for some overlap.
    EXPECT_GT(shoved, 0.3f);
    EXPECT_TRUE(world.arrived(walking));
    EXPECT_LT(glm::length(world.position(walking) - glm::vec2(18.0f, 10.0f)), 0.2f);
    // A driven walker has no walk of its own, so it never counts as on one.
    EXPECT_TRUE(world.arrived(driven));
    EXPECT_FALSE(world.destination(driven));
}

// The walkable area ends at y 9.55, so the driven walker at 9.8 is beyond it, yet its reported
// position must stay where it was put.
TEST(Crowd, ADrivenWalkerOffTheFloorStandsAtTheNearestPointOfIt) {
    NavigationWorld world;
    world.AddFloor({0.0f, 0.0f}, {10.0f, 10.0f});
    world.BakeTiles();
    const AgentId driven = world.AddAgent(AgentSettings{}, {5.0f, 5.0f});
    // Pressed against the wall, inside the clearance the walkers keep from it.
    const glm::vec2 wall(5.0f, 9.8f);
    world.Drive(driven, wall, {0.0f, 0.0f});
    world.Step(kStep);
    EXPECT_EQ(world.position(driven), wall);
    // One walking along the wall meets it there and gets by.
    const AgentId walker = world.AddAgent(AgentSettings{}, {1.0f, 9.4f});
    world.SetDestination(walker, {9.0f, 9.4f});
    EXPECT_GT(StepUntil(
                  world,
                  [&] {
                      // Driving from within the condition renews the position each time the
                      // condition is checked, as a caller would during play.
                      world.Drive(driven, wall, {0.0f, 0.0f});
                      return world.arrived(walker);
                  },
                  20.0f),
              0.0f);
    EXPECT_LT(glm::length(world.position(walker) - glm::vec2(9.0f, 9.4f)), 0.2f);
    EXPECT_THROW(world.Drive(driven, {NAN, 0.0f}, {0.0f, 0.0f}), WorldError);
}

}  // namespace
}  // namespace engine
