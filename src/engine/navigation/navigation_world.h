// Where people can walk, and a crowd of people walking there.
//
// The floor is y = 0, so every point here is glm::vec2(x, z) in metres, and a yaw is radians
// about +Y, turning as glm::rotate(yaw, {0, 1, 0}) does (a positive yaw turns +X toward -Z).
//
// The walkable area is the floor rectangles minus the obstacles, kept `agentRadius` clear of both.
// It is baked in square tiles: a change re-bakes only the tiles it touches, and Step bakes a few
// of them at a time, so a room that grows or gets new equipment never stalls a frame, and people
// walking elsewhere walk on. People whose path crossed a changed tile plan again.
//
// Every walk ends. A destination off the walkable area (inside equipment, past a wall, on an
// island no path reaches) counts as reached at the nearest spot the walker can get to; a walker
// that makes no headway for `stuckSeconds` (stuck in a crowd) has arrived where it stands.
//
// Same calls, same results: no clock, no threads, no unordered containers.
//
// Handles are weak. Removing a stale handle does nothing and returns false; reading or writing
// through one throws WorldError.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/physics/slot_pool.h"

namespace engine {

using FloorId = Handle<struct FloorTag>;
using ObstacleId = Handle<struct ObstacleTag>;
using AgentId = Handle<struct AgentTag>;

struct NavigationSettings {
    // Corners of the area that floors may cover, metres: room for a long building along +Z.
    glm::vec2 worldMin{-64.0f, -32.0f};
    glm::vec2 worldMax{64.0f, 128.0f};
    float tileSize = 8.0f;   // metres; a tile of floor bakes in about a millisecond
    float cellSize = 0.15f;  // metres; the finest detail the walkable area follows
    // Metres kept clear of walls and obstacles, rounded up to whole cells: the widest walker.
    float agentRadius = 0.35f;
    float agentHeight = 1.8f;  // metres
    // Walkers at once: clients, staff and the player. The bought gym holds up to 75, and a gym
    // of ten times its rooms and people up to 675; this leaves room over that. The crowd keeps
    // about 2 KB a walker (1.5 MB for these).
    int maxAgents = 768;
    int tilesPerStep = 1;  // tiles Step bakes at most, so re-baking spreads over frames
    // A walk ends this close to its goal, in metres...
    float arrivalDistance = 0.15f;
    // ...or when the walker has not got `stuckDistance` metres from where it stood
    // `stuckSeconds` ago.
    float stuckDistance = 0.5f;
    float stuckSeconds = 3.0f;
};

enum class AgentPriority {
    Normal,  // steps aside for others
    Vip,     // holds its line; others step aside for it
};

struct AgentSettings {
    float radius = 0.3f;           // metres, not more than NavigationSettings::agentRadius
    float maxSpeed = 1.4f;         // metres per second
    float maxAcceleration = 8.0f;  // metres per second squared
    AgentPriority priority = AgentPriority::Normal;
};

class NavigationWorld {
public:
    explicit NavigationWorld(const NavigationSettings& settings = {});
    ~NavigationWorld();
    NavigationWorld(const NavigationWorld&) = delete;
    NavigationWorld& operator=(const NavigationWorld&) = delete;

    // Walkable floor: a rectangle from `min` to `max`, inside the world's corners. Rectangles
    // that touch or overlap join into one area, so a door is a rectangle between two rooms.
    FloorId AddFloor(glm::vec2 min, glm::vec2 max);
    bool Remove(FloorId floor);
    // Places nobody walks: equipment, counters, pillars.
    ObstacleId AddBoxObstacle(glm::vec2 centre, glm::vec2 halfSize, float yaw = 0.0f);
    ObstacleId AddCircleObstacle(glm::vec2 centre, float radius);
    bool Remove(ObstacleId obstacle);

    // Tiles changed since they were last baked.
    int dirtyTileCount() const;
    // Bakes up to `maxTiles` changed tiles now (a negative number bakes them all) and returns
    // how many remain. Step calls it with `tilesPerStep`; loading calls it with -1.
    int BakeTiles(int maxTiles = -1);

    // The corners of the shortest walk from the point nearest `from` to the point nearest `to`
    // that can be reached from there; the first is the start, the last the end. Empty when
    // there is no walkable area.
    std::vector<glm::vec2> FindPath(glm::vec2 from, glm::vec2 to) const;
    // The walkable point nearest `position`, if there is any walkable area.
    std::optional<glm::vec2> NearestPoint(glm::vec2 position) const;

    // A walker, standing at `position` or, if that is off the walkable area, walking straight to
    // the nearest point of it first. Throws WorldError when the crowd is full.
    AgentId AddAgent(const AgentSettings& settings, glm::vec2 position);
    // New speed, acceleration or priority for a walker, at once, even in mid-walk.
    void Update(AgentId agent, const AgentSettings& settings);
    bool Remove(AgentId agent);
    // Walkers there are now, suspended ones included: what counts against `maxAgents`.
    int agentCount() const;

    // Starts a walk to `destination`, replacing any other.
    void SetDestination(AgentId agent, glm::vec2 destination);
    // Stops where it is.
    void ClearDestination(AgentId agent);
    // True once the walk has ended (or when there is none).
    bool arrived(AgentId agent) const;
    std::optional<glm::vec2> destination(AgentId agent) const;

    // As of the last Step. The velocity is the way the walker went in that step over its time,
    // shoves from others included.
    glm::vec2 position(AgentId agent) const;
    glm::vec2 velocity(AgentId agent) const;

    // Takes a walker off the crowd, so others neither bump into it nor shove it: one working out
    // on a treadmill. Its walk, if any, waits.
    void Suspend(AgentId agent);
    // Puts it back at `position`. From off the walkable area it walks straight to the nearest
    // point of it, then goes on with its walk.
    void Resume(AgentId agent, glm::vec2 position);
    bool suspended(AgentId agent) const;

    // Puts a walker that something else moves (the player, pushed by the joystick) where it
    // stands now, going at `velocity` metres per second. From then on the crowd never moves it
    // and it walks no walk of its own; the others steer around it, and those it walks into are
    // pushed aside as by any walker, so it passes through a crowd and nobody stands inside it.
    // Off the walkable area, it stands in the crowd at the nearest point of it. Does nothing to
    // a suspended walker.
    void Drive(AgentId agent, glm::vec2 position, glm::vec2 velocity);

    // Bakes a few changed tiles, then moves every walker by `seconds` (positive, finite).
    void Step(float seconds);

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace engine
