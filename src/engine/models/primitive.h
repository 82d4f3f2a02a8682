#pragma once
// The rounded shapes that models are built from, described by their parameters. Every shape is
// centred on the origin with its main axis along +Y: a cylinder stands upright, a torus lies
// flat like a ring on a table, a panel lies flat like a floor tile. Knows no GL.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/models/mesh_data.h"

namespace engine {

enum class Shape : uint8_t {
    RoundedBox,  // size, radius (of every edge and corner)
    Capsule,     // radius, height (end to end, caps included)
    Cylinder,    // radius, height, rim (rounding of both rims)
    Cone,        // radius (bottom), topRadius (0 for a point), height, rim (rounding of the rims)
    Sphere,      // radius
    Torus,       // radius (from the centre to the middle of the tube), tube (the tube's radius)
    Panel,       // size (x by z, thickness y), radius (of the four corners), rim (of the edges)
};

// Lengths are metres. Fields a shape doesn't use are ignored, and don't split the mesh cache.
struct Primitive {
    Shape shape = Shape::RoundedBox;
    glm::vec3 size{1.0f};
    float radius = 0.1f;
    float topRadius = 0.0f;
    float height = 1.0f;
    float rim = 0.0f;
    float tube = 0.1f;
    // Steps around a full turn; a quarter turn of a rounded edge gets a quarter of them.
    // 0 picks a count that suits the size of the shape's curve (8 to 32).
    int segments = 0;

    bool operator==(const Primitive& other) const;
    bool operator<(const Primitive& other) const;  // an order for the cache's map
};

const char* ShapeName(Shape shape);  // as written in model files: "roundedBox"
std::optional<Shape> ShapeFromName(std::string_view name);
std::string ShapeNames();  // every name, for error messages

// The same shape with unused fields zeroed and the default segments filled in, so that equal
// shapes compare equal. Rounding radii are clamped to what the shape has room for.
// Throws std::invalid_argument, naming the field, for a length that isn't positive where it
// must be (or is negative anywhere), or for segments outside 3..128.
Primitive Canonical(const Primitive& in);

// Builds the mesh of a shape (canonicalising it first, so it throws as Canonical does).
MeshData BuildMesh(const Primitive& primitive);

}  // namespace engine
