/*
 * Builds the navigation data of one square tile by passing flat floor rectangles and obstacle
 * outlines through Recast's stages, then packing the result for Detour. Each stage reads what the
 * one before it produced, so their order is fixed. The raster is larger than the tile by a border,
 * which lets geometry outside the edge shape the result inside it; the border's own cells do not
 * come out as polygons. Lengths are metres in the settings and mostly cells in the Recast
 * configuration, so the conversions and their rounding decide how much room an agent gets.
 */
#include "engine/navigation/tile_baker.h"

#include <cmath>
#include <memory>

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include "engine/physics/slot_pool.h"

namespace engine {
namespace {

// Heights the raster covers, metres: the floor at 0 with room around it.
constexpr float kRasterBottom = -1.0f;
constexpr float kRasterTop = 3.0f;
constexpr float kCellHeight = 0.1f;
constexpr float kClimb = 0.2f;  // metres; nothing to climb on a flat floor
constexpr int kVertsPerPolygon = 6;
constexpr float kMaxEdgeLength = 12.0f;     // metres
constexpr float kMaxSimplification = 1.3f;  // cells
constexpr int kMinRegionCells = 8 * 8;      // smaller islands are dropped
constexpr int kMergeRegionCells = 20 * 20;  // smaller regions join a neighbour
constexpr unsigned short kWalkableFlag = 1;

// Recast objects must go back through their own free functions. Held this way, they are also
// released when Fail throws halfway through a bake.
struct FreeHeightfield {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct FreeCompact {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct FreeContours {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct FreePolyMesh {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};

// Rounds up so the clearance is not less than the agent's radius: 0.35 m over 0.1 m cells is 3.5,
// which becomes 4 cells.
int WalkableRadiusCells(const TileBakeSettings& s) {
    return static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
}
// Erosion treats the raster's outer edge as a wall and eats the radius inwards from it. The border
// must be wider than the radius so that this false clearance stays outside the tile; a radius of 4
// cells gives a border of 7.
int BorderCells(const TileBakeSettings& s) {
    return WalkableRadiusCells(s) + 3;
}

void Fail(const char* step) {
    throw WorldError(std::string("baking a tile failed at ") + step);
}

// The four corners of a box turned by `yaw` about +Y (+X toward -Z), as raster vertices.
void BoxCorners(const ObstacleShape& box, float* verts) {
    const float c = std::cos(box.yaw), s = std::sin(box.yaw);
    // The corners run round the perimeter in order, as the point-in-polygon test of
    // rcMarkConvexPolyArea expects. With halfSize (2, 1) and a quarter turn, the corner (1, 1)
    // lands at centre + (1, -2).
    const float signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; ++i) {
        const float x = signs[i][0] * box.halfSize.x, z = signs[i][1] * box.halfSize.y;
        verts[i * 3 + 0] = box.centre.x + c * x + s * z;
        verts[i * 3 + 1] = 0.0f;
        verts[i * 3 + 2] = box.centre.y - s * x + c * z;
    }
}

}  // namespace

glm::vec2 ObstacleShape::boundsMin() const {
    if (circle) return centre - glm::vec2(radius);
    // The absolute values make the extents independent of the direction of the turn: halfSize (2,
    // 1) turned a quarter either way reaches 1 in x and 2 in z.
    const float c = std::abs(std::cos(yaw)), s = std::abs(std::sin(yaw));
    return centre - glm::vec2(c * halfSize.x + s * halfSize.y, s * halfSize.x + c * halfSize.y);
}

glm::vec2 ObstacleShape::boundsMax() const {
    // Both shapes are symmetric about the centre, so the minimum is mirrored through it: centre 5
    // and minimum 3 give 7.
    return centre + (centre - boundsMin());
}

float TileMargin(const TileBakeSettings& settings) {
    return static_cast<float>(BorderCells(settings)) * settings.cellSize;
}

// Two cases return empty data instead of an error: no floor rectangles, and floor that leaves no
// polygons after cutting and erosion. A failing library call throws WorldError naming the stage.
TileData BakeTile(const TileBakeSettings& settings, int tileX, int tileZ,
                  const std::vector<FloorShape>& floors,
                  const std::vector<ObstacleShape>& obstacles) {
    const float tileLength = settings.tileLength;
    const float margin = TileMargin(settings);

    rcConfig cfg{};
    cfg.cs = settings.cellSize;
    cfg.ch = kCellHeight;
    cfg.walkableSlopeAngle = 45.0f;
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
    // Rounded down, while the height above is rounded up, so both err on the strict side: a climb
    // of 0.2 m is 2 cells, a height of 1.75 m is 18.
    cfg.walkableClimb = static_cast<int>(std::floor(kClimb / cfg.ch));
    cfg.walkableRadius = WalkableRadiusCells(settings);
    cfg.maxEdgeLen = static_cast<int>(kMaxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = kMaxSimplification;
    cfg.minRegionArea = kMinRegionCells;
    cfg.mergeRegionArea = kMergeRegionCells;
    cfg.maxVertsPerPoly = kVertsPerPolygon;
    cfg.tileSize = settings.tileCells;
    cfg.borderSize = BorderCells(settings);
    cfg.width = cfg.height = cfg.tileSize + 2 * cfg.borderSize;
    // The raster starts one margin before the tile's corner. With origin 0, tile 2, a 16 m tile
    // and a 0.7 m margin, it starts at 31.3.
    cfg.bmin[0] = settings.origin.x + static_cast<float>(tileX) * tileLength - margin;
    cfg.bmin[1] = kRasterBottom;
    cfg.bmin[2] = settings.origin.y + static_cast<float>(tileZ) * tileLength - margin;
    cfg.bmax[0] = cfg.bmin[0] + static_cast<float>(cfg.width) * cfg.cs;
    cfg.bmax[1] = kRasterTop;
    cfg.bmax[2] = cfg.bmin[2] + static_cast<float>(cfg.height) * cfg.cs;

    rcContext context(false);
    std::unique_ptr<rcHeightfield, FreeHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&context, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch)) {
        Fail("the height field");
    }

    // Each floor rectangle is two flat triangles at y = 0.
    std::vector<float> verts;
    std::vector<int> tris;
    for (const FloorShape& floor : floors) {
        // Indices continue from the vertices already stored, four to a floor, so the second
        // floor's triangles start at vertex 4.
        const int first = static_cast<int>(verts.size() / 3);
        const float corners[4][2] = {{floor.min.x, floor.min.y},
                                     {floor.min.x, floor.max.y},
                                     {floor.max.x, floor.max.y},
                                     {floor.max.x, floor.min.y}};
        for (const auto& corner : corners) verts.insert(verts.end(), {corner[0], 0.0f, corner[1]});
        tris.insert(tris.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    if (tris.empty()) return TileData{};
    // The triangles are marked walkable directly; flat floor needs no slope test.
    std::vector<unsigned char> areas(tris.size() / 3, RC_WALKABLE_AREA);
    if (!rcRasterizeTriangles(&context, verts.data(), static_cast<int>(verts.size() / 3),
                              tris.data(), areas.data(), static_cast<int>(areas.size()), *solid,
                              cfg.walkableClimb)) {
        Fail("rasterising the floor");
    }

    std::unique_ptr<rcCompactHeightfield, FreeCompact> open(rcAllocCompactHeightfield());
    if (!open || !rcBuildCompactHeightfield(&context, cfg.walkableHeight, cfg.walkableClimb, *solid,
                                            *open)) {
        Fail("the open spaces");
    }
    // Obstacles are cut out before the clearance is eroded, so they get the clearance too.
    for (const ObstacleShape& obstacle : obstacles) {
        if (obstacle.circle) {
            // The cylinder starts at the raster's bottom and spans its full height, so the floor
            // at y = 0 lies inside it.
            const float base[3] = {obstacle.centre.x, kRasterBottom, obstacle.centre.y};
            rcMarkCylinderArea(&context, base, obstacle.radius, kRasterTop - kRasterBottom,
                               RC_NULL_AREA, *open);
        } else {
            float corners[12];
            BoxCorners(obstacle, corners);
            rcMarkConvexPolyArea(&context, corners, 4, kRasterBottom, kRasterTop, RC_NULL_AREA,
                                 *open);
        }
    }
    if (!rcErodeWalkableArea(&context, cfg.walkableRadius, *open)) Fail("the clearance");
    // rcBuildRegions grows its regions from this distance field, so it must be built after the
    // erosion and before the regions.
    if (!rcBuildDistanceField(&context, *open)) Fail("the distance field");
    if (!rcBuildRegions(&context, *open, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
        Fail("the regions");
    }

    std::unique_ptr<rcContourSet, FreeContours> contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&context, *open, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        Fail("the contours");
    }
    std::unique_ptr<rcPolyMesh, FreePolyMesh> mesh(rcAllocPolyMesh());
    if (!mesh || !rcBuildPolyMesh(&context, *contours, cfg.maxVertsPerPoly, *mesh)) {
        Fail("the polygons");
    }
    if (mesh->npolys == 0) return TileData{};
    // rcBuildPolyMesh leaves the flags at zero, and a Detour query filter passes over polygons
    // that share no flag with it.
    for (int i = 0; i < mesh->npolys; ++i) mesh->flags[i] = kWalkableFlag;

    // The detail mesh fields stay zero, so Detour triangulates the polygons itself, which is
    // enough for a flat floor.
    dtNavMeshCreateParams params{};
    params.verts = mesh->verts;
    params.vertCount = mesh->nverts;
    params.polys = mesh->polys;
    params.polyAreas = mesh->areas;
    params.polyFlags = mesh->flags;
    params.polyCount = mesh->npolys;
    params.nvp = mesh->nvp;
    // These three are in metres, unlike their namesakes in cfg, which are in cells.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = kClimb;
    params.tileX = tileX;
    params.tileY = tileZ;
    params.tileLayer = 0;
    // rcBuildContours has already taken the border off these bounds, so they are the tile's own
    // and not the raster's.
    rcVcopy(params.bmin, mesh->bmin);
    rcVcopy(params.bmax, mesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    TileData data;
    if (!dtCreateNavMeshData(&params, &data.bytes, &data.size)) Fail("the tile data");
    return data;
}

void FreeTile(TileData& data) {
    // The bytes come from Detour's allocator, so they must return through dtFree. Resetting the
    // struct means a second call passes null, which dtFree ignores.
    dtFree(data.bytes);
    data = TileData{};
}

}  // namespace engine
