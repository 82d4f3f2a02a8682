// The walkable area: floors and obstacles, the tiles baked from them, and path queries.
#include "engine/navigation/navigation_world.h"

#include <algorithm>
#include <cmath>

#include "engine/navigation/navigation_state.h"

namespace engine {
namespace {

// Polygon references are 32 bits: tile, polygon and a reuse counter that needs at least 10.
constexpr int kReferenceBits = 22;
constexpr int kMaxPolygonBits = 12;  // 4096 polygons to a tile, far more than a room makes
// A world that would leave a tile fewer than 256 polygons is refused. With 22 bits to share, tiles
// can take at most 14 of them, or 16384 tiles.
constexpr int kMinPolygonBits = 8;
constexpr int kQueryNodes = 2048;  // search nodes for a path: ample for a gym of rooms
constexpr int kMaxPath = 512;      // polygons along a path

bool Finite(glm::vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// The fewest bits that can number `count` things: 320 tiles need 9, since 256 is too few and 512
// is enough. A count of 1 needs 0.
int BitsFor(int count) {
    int bits = 0;
    while ((1 << bits) < count) ++bits;
    return bits;
}

void Check(bool ok, const char* message) {
    if (!ok) throw WorldError(message);
}

// Edges that only touch count as overlapping, so a shape that ends exactly on a tile's baking area
// is still passed to the bake.
bool Overlaps(glm::vec2 aMin, glm::vec2 aMax, glm::vec2 bMin, glm::vec2 bMax) {
    return aMin.x <= bMax.x && bMin.x <= aMax.x && aMin.y <= bMax.y && bMin.y <= aMax.y;
}

}  // namespace

// Tries boxes around the position that reach 1, 4, 16... metres each way (with the default radius)
// until one finds a polygon. On failure `*ref` is 0 and `*nearest` is left as it was, so callers
// must test the result first.
bool NavigationWorld::State::Nearest(glm::vec2 position, dtPolyRef* ref, glm::vec2* nearest) const {
    const float centre[3] = {position.x, 0.0f, position.y};
    const glm::vec2 world = settings.worldMax - settings.worldMin;
    // The world's longer side plus the distance to its corner: a box reaching this far covers the
    // whole world, even from a position outside it.
    const float widest = std::max(world.x, world.y) + glm::length(position - settings.worldMin);
    // Near first: a wide search looks at many polygons, and most points are on or by the mesh.
    for (float reach = std::max(1.0f, 2.0f * settings.agentRadius);; reach *= 4.0f) {
        const float extents[3] = {reach, 2.0f, reach};
        float point[3];
        *ref = 0;
        // The status is not enough here: Detour reports success for a box with no polygon in it,
        // and only a zero reference tells the two apart.
        query->findNearestPoly(centre, extents, &filter, ref, point);
        if (*ref) {
            *nearest = Ground(point);
            return true;
        }
        // Tested after the search, so the last box tried is always wider than `widest`. From the
        // default world's corner `widest` is 160, and the search gives up after 256.
        if (reach > widest) return false;
    }
}

bool NavigationWorld::State::ReachableGoal(dtPolyRef startRef, glm::vec2 start, glm::vec2 goal,
                                           dtPolyRef* goalRef, glm::vec2* goalPoint) const {
    if (!Nearest(goal, goalRef, goalPoint)) return false;
    const float startPos[3] = {start.x, 0.0f, start.y};
    const float endPos[3] = {goalPoint->x, 0.0f, goalPoint->y};
    dtPolyRef path[kMaxPath];
    int count = 0;
    query->findPath(startRef, *goalRef, startPos, endPos, &filter, path, &count, kMaxPath);
    // A path that falls short, because the goal is cut off or the search ran out of nodes or room,
    // ends on some other polygon. Only one that ends on the goal's own polygon proves the goal
    // reachable.
    if (count > 0 && path[count - 1] == *goalRef) return true;

    // Out of reach. The search's own fallback picks polygons by their entrances, which can be
    // far from the goal, so look at every polygon reachable from the start for the nearest point.
    const glm::vec2 world = settings.worldMax - settings.worldMin;
    std::vector<dtPolyRef> reachable(kQueryNodes);
    int reached = 0;
    // The radius is the world's diagonal, so distance shuts nothing out, and the search spreads
    // only through connected polygons. It collects at most `kQueryNodes` of them.
    query->findPolysAroundCircle(startRef, startPos, glm::length(world), &filter, reachable.data(),
                                 nullptr, nullptr, &reached, kQueryNodes);
    // Distances are taken from the goal asked for, not from the point `Nearest` found, which may
    // lie on an island that cannot be reached. The best polygon and point then replace that first
    // answer.
    const float target[3] = {goal.x, 0.0f, goal.y};
    float best = INFINITY;
    for (int i = 0; i < reached; ++i) {
        float point[3];
        if (dtStatusFailed(query->closestPointOnPoly(reachable[i], target, point, nullptr))) {
            continue;
        }
        const float distance = glm::length(Ground(point) - goal);
        if (distance < best) {
            best = distance;
            *goalRef = reachable[i];
            *goalPoint = Ground(point);
        }
    }
    return reached > 0;
}

NavigationWorld::NavigationWorld(const NavigationSettings& settings)
    : _state(std::make_unique<State>()) {
    State& s = *_state;
    s.settings = settings;
    Check(Finite(settings.worldMin) && Finite(settings.worldMax) &&
              settings.worldMin.x < settings.worldMax.x &&
              settings.worldMin.y < settings.worldMax.y,
          "the navigation world's corners must be finite, the first below the second");
    // The conditions state what must hold, so a NaN fails them too. They come before the divisions
    // below, which need a positive cell size and tile length.
    Check(settings.cellSize > 0.0f && settings.tileSize >= 4.0f * settings.cellSize,
          "a navigation tile must be positive and at least four cells wide");
    Check(settings.agentRadius > 0.0f && settings.agentHeight > 0.0f,
          "walkers must have a positive radius and height");
    Check(settings.maxAgents > 0 && settings.tilesPerStep > 0,
          "the crowd needs room and steps must bake tiles");
    Check(settings.arrivalDistance > 0.0f && settings.stuckDistance > 0.0f &&
              settings.stuckSeconds > 0.0f,
          "arrival and stuck limits must be positive");

    // Cells fit a tile exactly, so tiles are `tileSize` apart whatever the cell size asked for.
    s.bake.origin = settings.worldMin;
    // With the defaults, 8 / 0.15 = 53.3 rounds to 53 cells, and the cell size becomes 8 / 53,
    // about 0.151 m.
    s.bake.tileCells = static_cast<int>(std::round(settings.tileSize / settings.cellSize));
    s.bake.cellSize = settings.tileSize / static_cast<float>(s.bake.tileCells);
    s.bake.tileLength = settings.tileSize;
    s.bake.agentRadius = settings.agentRadius;
    s.bake.agentHeight = settings.agentHeight;
    const float tileLength = s.bake.tileLength;
    const glm::vec2 size = settings.worldMax - settings.worldMin;
    // Rounded up, so a world that is not a whole number of tiles long is still covered; its last
    // tiles reach past the far corner. The defaults give 16 by 20 tiles.
    s.tilesX = static_cast<int>(std::ceil(size.x / tileLength));
    s.tilesZ = static_cast<int>(std::ceil(size.y / tileLength));
    const int tileBits = BitsFor(s.tilesX * s.tilesZ);
    Check(tileBits <= kReferenceBits - kMinPolygonBits,
          "the navigation world has too many tiles: make the tiles larger or the world smaller");

    dtNavMeshParams params{};
    params.orig[0] = settings.worldMin.x;
    params.orig[1] = 0.0f;
    params.orig[2] = settings.worldMin.y;
    params.tileWidth = params.tileHeight = tileLength;
    params.maxTiles = s.tilesX * s.tilesZ;
    // The default 320 tiles take 9 bits and leave 13, capped at 12 for 4096 polygons. At the limit
    // of 14 tile bits, 8 are left for 256.
    params.maxPolys = 1 << std::min(kMaxPolygonBits, kReferenceBits - tileBits);
    s.mesh.reset(dtAllocNavMesh());
    s.query.reset(dtAllocNavMeshQuery());
    s.crowd.reset(dtAllocCrowd());
    Check(s.mesh && s.query && s.crowd, "out of memory for the navigation world");
    // The query and the crowd both keep a pointer to the mesh, so it has to be set up before
    // either of them.
    Check(dtStatusSucceed(s.mesh->init(&params)), "the navigation mesh could not start");
    Check(dtStatusSucceed(s.query->init(s.mesh.get(), kQueryNodes)),
          "the path search could not start");
    Check(s.crowd->init(settings.maxAgents, settings.agentRadius, s.mesh.get()),
          "the crowd could not start");
    // Avoidance samples 11 velocities a round over 4 rounds (the crowd's default is 15 over 5):
    // the gym's walkers are slow and its aisles wide, so the coarser search steers them as well
    // and costs a third less, the largest part of a busy frame.
    dtObstacleAvoidanceParams avoidance = *s.crowd->getObstacleAvoidanceParams(0);
    // Five directions on two rings, plus the centre, make the 11 samples of a round; the depth is
    // the number of rounds.
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 4;
    s.crowd->setObstacleAvoidanceParams(0, &avoidance);
}

// Defined here because `State` must be a complete type to be deleted. Its members go in reverse
// order, so the crowd and the query are freed before the mesh they point to.
NavigationWorld::~NavigationWorld() = default;

// Marks every tile whose baking area (the tile and its margin) reaches the rectangle.
void NavigationWorld::State::MarkDirty(glm::vec2 min, glm::vec2 max) {
    const float tileLength = bake.tileLength;
    const float margin = TileMargin(bake);
    const auto tile = [&](float v, float origin, int count) {
        // Clamping puts anything beyond the world's edge on the border tiles, so the indices
        // always name a real tile.
        return std::clamp(static_cast<int>(std::floor((v - origin) / tileLength)), 0, count - 1);
    };
    const int x0 = tile(min.x - margin, bake.origin.x, tilesX);
    const int x1 = tile(max.x + margin, bake.origin.x, tilesX);
    const int z0 = tile(min.y - margin, bake.origin.y, tilesZ);
    const int z1 = tile(max.y + margin, bake.origin.y, tilesZ);
    for (int z = z0; z <= z1; ++z) {
        // The set drops repeats, so a tile changed many times between bakes is baked once.
        for (int x = x0; x <= x1; ++x) dirty.insert({x, z});
    }
}

FloorId NavigationWorld::AddFloor(glm::vec2 min, glm::vec2 max) {
    const NavigationSettings& settings = _state->settings;
    Check(Finite(min) && Finite(max) && min.x < max.x && min.y < max.y,
          "a floor's corners must be finite, the first below the second");
    Check(min.x >= settings.worldMin.x && min.y >= settings.worldMin.y &&
              max.x <= settings.worldMax.x && max.y <= settings.worldMax.y,
          "a floor must lie inside the navigation world's corners");
    // This only records the change: the floor becomes walkable when `BakeTiles` reaches its tiles.
    _state->MarkDirty(min, max);
    return _state->floors.Add(FloorShape{min, max});
}

bool NavigationWorld::Remove(FloorId floor) {
    const FloorShape* shape = _state->floors.Find(floor);
    if (!shape) return false;
    // Marked before the removal, while `shape` still points at a live entry.
    _state->MarkDirty(shape->min, shape->max);
    return _state->floors.Remove(floor);
}

// Unlike a floor, an obstacle may lie partly or wholly outside the world's corners.
ObstacleId NavigationWorld::AddBoxObstacle(glm::vec2 centre, glm::vec2 halfSize, float yaw) {
    Check(Finite(centre) && std::isfinite(yaw), "an obstacle's place must be finite");
    Check(halfSize.x > 0.0f && halfSize.y > 0.0f && Finite(halfSize),
          "an obstacle's half size must be positive");
    ObstacleShape shape;
    shape.centre = centre;
    shape.halfSize = halfSize;
    shape.yaw = yaw;
    _state->MarkDirty(shape.boundsMin(), shape.boundsMax());
    return _state->obstacles.Add(shape);
}

ObstacleId NavigationWorld::AddCircleObstacle(glm::vec2 centre, float radius) {
    Check(Finite(centre), "an obstacle's place must be finite");
    Check(radius > 0.0f && std::isfinite(radius), "an obstacle's radius must be positive");
    ObstacleShape shape;
    shape.circle = true;
    shape.centre = centre;
    shape.radius = radius;
    _state->MarkDirty(shape.boundsMin(), shape.boundsMax());
    return _state->obstacles.Add(shape);
}

bool NavigationWorld::Remove(ObstacleId obstacle) {
    const ObstacleShape* shape = _state->obstacles.Find(obstacle);
    if (!shape) return false;
    _state->MarkDirty(shape->boundsMin(), shape->boundsMax());
    return _state->obstacles.Remove(obstacle);
}

int NavigationWorld::dirtyTileCount() const {
    return static_cast<int>(_state->dirty.size());
}

// Each round takes one dirty tile, gathers the shapes that reach it, bakes them and swaps the
// result into the mesh. A limit of zero bakes nothing and just returns the count.
int NavigationWorld::BakeTiles(int maxTiles) {
    State& s = *_state;
    const float tileLength = s.bake.tileLength;
    const float margin = TileMargin(s.bake);
    int baked = 0;
    while (!s.dirty.empty() && (maxTiles < 0 || baked < maxTiles)) {
        // Copied out of the set, since the next line erases the entry.
        const auto [x, z] = *s.dirty.begin();
        s.dirty.erase(s.dirty.begin());
        // The same margin as in `MarkDirty`, and the two must agree: a shape gathered here but not
        // marked there would leave this tile stale when it changed. Before the margin, tile (9, 4)
        // of the default world starts at (8, 0).
        const glm::vec2 tileMin = s.bake.origin + glm::vec2(x, z) * tileLength - margin;
        const glm::vec2 tileMax = tileMin + glm::vec2(tileLength + 2.0f * margin);

        std::vector<FloorShape> floors;
        s.floors.ForEach([&](FloorId, const FloorShape& floor) {
            if (Overlaps(floor.min, floor.max, tileMin, tileMax)) floors.push_back(floor);
        });
        std::vector<ObstacleShape> obstacles;
        s.obstacles.ForEach([&](ObstacleId, const ObstacleShape& obstacle) {
            if (Overlaps(obstacle.boundsMin(), obstacle.boundsMax(), tileMin, tileMax)) {
                obstacles.push_back(obstacle);
            }
        });

        TileData data = BakeTile(s.bake, x, z, floors, obstacles);
        // Detour refuses a tile where one already stands, so the old one goes first. The mesh owns
        // its bytes and frees them, hence no pointers to get them back.
        if (const dtTileRef old = s.mesh->getTileRefAt(x, z, 0)) s.mesh->removeTile(old, 0, 0);
        // Without bytes nothing is added and the place stays empty. `DT_TILE_FREE_DATA` hands the
        // bytes to the mesh only when the add succeeds; after a failure they are still ours to
        // free.
        if (data.bytes &&
            dtStatusFailed(s.mesh->addTile(data.bytes, data.size, DT_TILE_FREE_DATA, 0, 0))) {
            FreeTile(data);
            throw WorldError("a baked tile did not fit the navigation mesh");
        }
        ++baked;
    }
    // Once for the whole batch, so walkers plan against the finished tiles and not after each one.
    if (baked > 0) {
        s.bakedSinceUpdate = true;
        s.ReplanAfterBake();
    }
    return static_cast<int>(s.dirty.size());
}

std::vector<glm::vec2> NavigationWorld::FindPath(glm::vec2 from, glm::vec2 to) const {
    Check(Finite(from) && Finite(to), "a path's ends must be finite");
    const State& s = *_state;
    dtPolyRef startRef = 0, endRef = 0;
    glm::vec2 start, end;
    if (!s.Nearest(from, &startRef, &start) ||
        !s.ReachableGoal(startRef, start, to, &endRef, &end)) {
        return {};
    }
    const float startPos[3] = {start.x, 0.0f, start.y};
    const float endPos[3] = {end.x, 0.0f, end.y};
    dtPolyRef path[kMaxPath];
    int count = 0;
    // Searched again because `ReachableGoal` keeps no path and may have moved the end to another
    // polygon. This gives the polygons to cross; `findStraightPath` then pulls the walk tight
    // through them into corners.
    s.query->findPath(startRef, endRef, startPos, endPos, &s.filter, path, &count, kMaxPath);
    if (count == 0) return {};
    float corners[kMaxPath * 3];
    int cornerCount = 0;
    s.query->findStraightPath(startPos, endPos, path, count, corners, nullptr, nullptr,
                              &cornerCount, kMaxPath);
    std::vector<glm::vec2> points;
    for (int i = 0; i < cornerCount; ++i) points.push_back(Ground(&corners[i * 3]));
    return points;
}

std::optional<glm::vec2> NavigationWorld::NearestPoint(glm::vec2 position) const {
    Check(Finite(position), "a position must be finite");
    dtPolyRef ref = 0;
    glm::vec2 nearest;
    if (!_state->Nearest(position, &ref, &nearest)) return std::nullopt;
    return nearest;
}

}  // namespace engine
