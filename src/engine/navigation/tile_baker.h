// Bakes one tile of the walkable area from the floors and obstacles around it. Used only by
// NavigationWorld; keeps the raster and mesh building steps in one place.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

namespace engine {

struct FloorShape {
    glm::vec2 min, max;
};

struct ObstacleShape {
    bool circle = false;
    glm::vec2 centre{0.0f};
    glm::vec2 halfSize{0.0f};  // a box's
    float yaw = 0.0f;          // a box's
    float radius = 0.0f;       // a circle's

    // Corners of the box, or of the square around the circle.
    glm::vec2 boundsMin() const;
    glm::vec2 boundsMax() const;
};

struct TileBakeSettings {
    glm::vec2 origin;  // the corner of tile (0, 0), metres
    float tileLength;  // metres along a tile's side
    int tileCells;     // cells along a tile's side
    float cellSize;    // metres: tileLength / tileCells
    float agentRadius;
    float agentHeight;
};

// Baked tile data for the navigation mesh, in the mesh library's allocator: the mesh takes it
// over, or FreeTile releases it. Empty (null) when nothing in the tile is walkable.
struct TileData {
    unsigned char* bytes = nullptr;
    int size = 0;
};

// How far past its edges a tile looks at the world, metres: far enough for obstacles and floor
// edges just outside to keep their clearance inside.
float TileMargin(const TileBakeSettings& settings);

// Floors and obstacles are those that reach the tile, with its margin.
TileData BakeTile(const TileBakeSettings& settings, int tileX, int tileZ,
                  const std::vector<FloorShape>& floors,
                  const std::vector<ObstacleShape>& obstacles);
void FreeTile(TileData& data);

}  // namespace engine
