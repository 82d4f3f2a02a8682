#include "engine/models/primitive.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/models/mesh_cache.h"

namespace engine {
namespace {

constexpr float kPi = glm::pi<float>();

// The volume a closed mesh encloses, from the signed tetrahedra its triangles make with the
// origin. Holes, missing caps and triangles facing the wrong way all show up as a wrong volume.
// Our front faces turn so that cross(b - a, c - a) points inwards, hence the minus.
float Volume(const MeshData& mesh) {
    double volume = 0.0;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const glm::dvec3 a = mesh.vertices[mesh.indices[i]].position;
        const glm::dvec3 b = mesh.vertices[mesh.indices[i + 1]].position;
        const glm::dvec3 c = mesh.vertices[mesh.indices[i + 2]].position;
        volume -= glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return float(volume);
}

struct ShapeCase {
    const char* name;
    Primitive primitive;
    glm::vec3 size;  // of the bounds
    float volume;
};

Primitive Make(Shape shape) {
    Primitive p;
    p.shape = shape;
    return p;
}

std::vector<ShapeCase> Cases() {
    std::vector<ShapeCase> cases;
    Primitive box = Make(Shape::RoundedBox);
    box.size = {2.0f, 1.0f, 0.6f};
    box.radius = 0.0f;
    cases.push_back({"sharp box", box, box.size, 1.2f});
    box.radius = 0.2f;
    {
        const float r = 0.2f, a = 2.0f - 2 * r, b = 1.0f - 2 * r, c = 0.6f - 2 * r;
        const float volume = a * b * c + 2 * r * (a * b + b * c + a * c) +
                             kPi * r * r * (a + b + c) + 4.0f / 3.0f * kPi * r * r * r;
        cases.push_back({"rounded box", box, box.size, volume});
    }
    Primitive capsule = Make(Shape::Capsule);
    capsule.radius = 0.3f;
    capsule.height = 1.6f;
    cases.push_back(
        {"capsule", capsule, {0.6f, 1.6f, 0.6f}, kPi * 0.09f * 1.0f + 4.0f / 3.0f * kPi * 0.027f});
    Primitive cylinder = Make(Shape::Cylinder);
    cylinder.radius = 0.5f;
    cylinder.height = 0.4f;
    cases.push_back({"cylinder", cylinder, {1.0f, 0.4f, 1.0f}, kPi * 0.25f * 0.4f});
    cylinder.rim = 0.1f;
    {
        // Each rim takes away a ring: the r by r square at the corner less the quarter disc
        // that rounds it, swept round the axis (Pappus: area times the path of its centroid).
        const float R = 0.5f, r = 0.1f;
        const float square = r * r, quarter = kPi * r * r / 4.0f;
        const float centroid =
            (square * (R - r / 2.0f) - quarter * (R - r + 4.0f * r / (3.0f * kPi))) /
            (square - quarter);
        const float rimVolume = 2.0f * kPi * centroid * (square - quarter);
        cases.push_back({"cylinder with rims",
                         cylinder,
                         {1.0f, 0.4f, 1.0f},
                         kPi * R * R * 0.4f - 2.0f * rimVolume});
    }
    Primitive cone = Make(Shape::Cone);
    cone.radius = 0.4f;
    cone.topRadius = 0.2f;
    cone.height = 0.9f;
    cases.push_back(
        {"truncated cone", cone, {0.8f, 0.9f, 0.8f}, kPi * 0.9f / 3.0f * (0.16f + 0.08f + 0.04f)});
    cone.topRadius = 0.0f;
    cases.push_back({"pointed cone", cone, {0.8f, 0.9f, 0.8f}, kPi * 0.9f / 3.0f * 0.16f});
    Primitive sphere = Make(Shape::Sphere);
    sphere.radius = 0.7f;
    cases.push_back({"sphere", sphere, glm::vec3(1.4f), 4.0f / 3.0f * kPi * 0.343f});
    Primitive torus = Make(Shape::Torus);
    torus.radius = 0.5f;
    torus.tube = 0.1f;
    cases.push_back({"torus", torus, {1.2f, 0.2f, 1.2f}, 2.0f * kPi * kPi * 0.5f * 0.01f});
    Primitive panel = Make(Shape::Panel);
    panel.size = {1.5f, 0.1f, 1.0f};
    panel.radius = 0.25f;
    cases.push_back({"panel", panel, panel.size, 0.1f * (1.5f - (4.0f - kPi) * 0.0625f)});
    return cases;
}

// Every shape, at a fine and at a coarse count of segments: closed, outward, unit normals,
// bounded where its parameters say.
TEST(PrimitiveTest, ShapesAreClosedAndFaceOutwards) {
    for (const ShapeCase& shape : Cases()) {
        for (int segments : {24, 8}) {
            SCOPED_TRACE(std::string(shape.name) + " segments " + std::to_string(segments));
            Primitive primitive = shape.primitive;
            primitive.segments = segments;
            const MeshData mesh = BuildMesh(primitive);
            ASSERT_GT(mesh.triangleCount(), 8u);
            for (uint32_t index : mesh.indices) ASSERT_LT(index, mesh.vertices.size());
            for (const MeshVertex& vertex : mesh.vertices)
                ASSERT_NEAR(glm::length(vertex.normal), 1.0f, 1e-4f);
            // Each triangle faces the way its corners' normals do.
            for (size_t i = 0; i < mesh.indices.size(); i += 3) {
                const MeshVertex& a = mesh.vertices[mesh.indices[i]];
                const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
                const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
                const glm::vec3 across =
                    glm::cross(b.position - a.position, c.position - a.position);
                ASSERT_LT(glm::dot(across, a.normal + b.normal + c.normal), 0.0f)
                    << "triangle " << i / 3;
            }
            // Polygons fall short of circles: a little at 24 steps, a lot at eight.
            const float tolerance = segments == 8 ? 0.3f : 0.06f;
            EXPECT_NEAR(Volume(mesh), shape.volume, shape.volume * tolerance);
            EXPECT_LE(Volume(mesh), shape.volume * 1.001f);
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_NEAR(mesh.bounds.size()[axis], shape.size[axis], shape.size[axis] * 0.03f)
                    << "axis " << axis;
                EXPECT_NEAR(mesh.bounds.centre()[axis], 0.0f, 1e-4f) << "axis " << axis;
            }
        }
    }
}

TEST(PrimitiveTest, VertexCountsFollowSegments) {
    Primitive sphere = Make(Shape::Sphere);
    sphere.segments = 24;
    // Thirteen rings from pole to pole, 24 points round each.
    EXPECT_EQ(BuildMesh(sphere).vertices.size(), 13u * 24u);
    Primitive box = Make(Shape::RoundedBox);
    box.segments = 8;  // two steps a quarter turn: one on each face meeting at an edge
    EXPECT_EQ(BuildMesh(box).vertices.size(), 6u * 4u * 4u);
    Primitive cylinder = Make(Shape::Cylinder);
    cylinder.segments = 16;
    cylinder.rim = 0.0f;
    // Axis, rim (twice, for the hard edge), rim again (twice), axis: six rings of 16.
    EXPECT_EQ(BuildMesh(cylinder).vertices.size(), 6u * 16u);
    sphere.segments = 48;
    EXPECT_EQ(BuildMesh(sphere).vertices.size(), 25u * 48u);
    // Left to itself, a shape takes more steps for a bigger curve.
    sphere.segments = 0;
    sphere.radius = 0.04f;
    EXPECT_EQ(Canonical(sphere).segments, 8);
    sphere.radius = 0.3f;
    EXPECT_EQ(Canonical(sphere).segments, 12);
    sphere.radius = 5.0f;
    EXPECT_EQ(Canonical(sphere).segments, 24);
}

TEST(PrimitiveTest, CanonicalNamesTheFieldAtFault) {
    struct Bad {
        Primitive primitive;
        const char* field;
    };
    Primitive negativeRadius = Make(Shape::Sphere);
    negativeRadius.radius = -1.0f;
    Primitive flatBox = Make(Shape::RoundedBox);
    flatBox.size = {1.0f, 0.0f, 1.0f};
    Primitive fatTube = Make(Shape::Torus);
    fatTube.radius = 0.2f;
    fatTube.tube = 0.3f;
    Primitive tooFine = Make(Shape::Capsule);
    tooFine.segments = 1000;
    Primitive noCone = Make(Shape::Cone);
    noCone.radius = 0.0f;
    noCone.topRadius = 0.0f;
    Primitive squarePanel = Make(Shape::Panel);
    squarePanel.radius = 0.0f;
    Primitive notANumber = Make(Shape::Cylinder);
    notANumber.height = std::nanf("");
    const Bad cases[] = {{negativeRadius, "radius"}, {flatBox, "size y"}, {fatTube, "tube"},
                         {tooFine, "segments"},      {noCone, "radius"},  {squarePanel, "radius"},
                         {notANumber, "height"}};
    for (const Bad& bad : cases) {
        try {
            Canonical(bad.primitive);
            ADD_FAILURE() << ShapeName(bad.primitive.shape) << " accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(bad.field), std::string::npos) << error.what();
        }
    }
}

TEST(MeshCacheTest, SharesMeshesBetweenEqualShapes) {
    MeshCache cache;
    Primitive a = Make(Shape::Sphere);
    a.radius = 0.5f;
    Primitive b = a;
    b.size = {9.0f, 9.0f, 9.0f};  // a sphere has no size: still the same mesh
    b.height = 3.0f;
    Primitive c = a;
    c.radius = 0.6f;
    const MeshId first = cache.Get(a);
    EXPECT_EQ(cache.Get(b), first);
    EXPECT_NE(cache.Get(c), first);
    EXPECT_EQ(cache.size(), 2u);
    // A rounding too big for the box is clamped, and the clamped shape is the one cached.
    Primitive box = Make(Shape::RoundedBox);
    box.size = glm::vec3(0.4f);
    box.radius = 0.2f;
    Primitive overRounded = box;
    overRounded.radius = 5.0f;
    EXPECT_EQ(cache.Get(box), cache.Get(overRounded));

    const MeshData& sphere = cache.mesh(first);
    for (int i = 0; i < 20; ++i) {
        Primitive more = Make(Shape::Capsule);
        more.height = 1.0f + float(i);
        cache.Get(more);
    }
    EXPECT_NEAR(sphere.bounds.size().x, 1.0f, 1e-3f);  // still the same mesh after growth
    EXPECT_THROW(cache.mesh(MeshId(cache.size())), std::out_of_range);

    const uint64_t before = cache.generation();
    cache.Clear();
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_NE(cache.generation(), before);
    MeshCache other;
    EXPECT_NE(other.generation(), cache.generation());
}

}  // namespace
}  // namespace engine
