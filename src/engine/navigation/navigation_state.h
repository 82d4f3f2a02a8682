// What NavigationWorld holds, shared by its two halves: the walkable area (navigation_world.cpp)
// and the walkers (crowd_agents.cpp). Only those two include it.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <glm/geometric.hpp>
#include "engine/navigation/navigation_world.h"

#include "engine/navigation/tile_baker.h"

namespace engine {

struct AgentRecord {
    enum class Mode {
        Crowd,      // walking or standing in the crowd
        Suspended,  // off the crowd until resumed
        Returning,  // walking straight back onto the walkable area, not yet in the crowd
    };

    AgentSettings settings;
    Mode mode = Mode::Returning;
    int crowdIndex = -1;  // in the crowd while Mode::Crowd
    glm::vec2 position{0.0f};
    glm::vec2 velocity{0.0f};
    std::optional<glm::vec2> returnPoint;  // while returning; none until there is a mesh

    std::optional<glm::vec2> destination;
    bool arrived = true;
    bool driven = false;  // placed by Drive each frame, never moved by the crowd
    // Headway: where the walker stood when the stuck clock last restarted, and for how long.
    glm::vec2 progressMark{0.0f};
    float stuckTime = 0.0f;
};

struct NavigationWorld::State {
    struct FreeMesh {
        void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
    };
    struct FreeQuery {
        void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
    };
    struct FreeCrowd {
        void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
    };

    NavigationSettings settings;
    TileBakeSettings bake{};
    int tilesX = 0, tilesZ = 0;
    SlotPool<FloorId, FloorShape> floors;
    SlotPool<ObstacleId, ObstacleShape> obstacles;
    SlotPool<AgentId, AgentRecord> agents;
    std::set<std::pair<int, int>> dirty;  // (x, z) tiles to bake, in order

    std::unique_ptr<dtNavMesh, FreeMesh> mesh;
    std::unique_ptr<dtNavMeshQuery, FreeQuery> query;
    std::unique_ptr<dtCrowd, FreeCrowd> crowd;
    dtQueryFilter filter;
    // Scratch for Step, kept so that a step allocates nothing: where the crowd's walkers stand,
    // by x, and the crowd indices of those standing at rest.
    struct Standing {
        float x, z;
        int crowdIndex;
    };
    std::vector<Standing> standing;
    std::vector<int> resting;
    // Tiles were replaced since the crowd last moved: it puts walkers back on the new polygons.
    bool bakedSinceUpdate = false;

    void MarkDirty(glm::vec2 min, glm::vec2 max);
    // The walkable point nearest `position`, searching ever wider; none without a mesh nearby.
    bool Nearest(glm::vec2 position, dtPolyRef* ref, glm::vec2* nearest) const;
    // Where a walk from `start` (on polygon `startRef`) to `goal` ends: the walkable point
    // nearest the goal, or, when no path leads there, the reachable point nearest it.
    bool ReachableGoal(dtPolyRef startRef, glm::vec2 start, glm::vec2 goal, dtPolyRef* goalRef,
                       glm::vec2* goalPoint) const;
    // Called after tiles change: walkers whose path crossed them plan again.
    void ReplanAfterBake();
    // Walker moves, in crowd_agents.cpp.
    // Throws WorldError for a radius beyond the clearance or a speed that is not positive.
    void CheckSettings(const AgentSettings& agent) const;
    void Place(AgentRecord& agent, glm::vec2 position);
    void JoinCrowd(AgentRecord& agent);
    void LeaveCrowd(AgentRecord& agent);
    void RequestWalk(AgentRecord& agent);
    void Arrive(AgentRecord& agent);
    // The crowd indices of walkers whose avoidance would sample its way to standing still: at
    // rest, wanting to stay so, with no walker in reach and no edge of the walkable area under
    // them. Into `resting`; in crowd_agents.cpp.
    void FindResting();
};

inline glm::vec2 Ground(const float* p) {
    return glm::vec2(p[0], p[2]);
}

}  // namespace engine
