/*
 * Turns a description of a shape into a mesh in two stages. Canonical checks the fields the shape
 * uses, clamps its roundings and settles the segment count; BuildMesh runs it first, so the
 * building code relies on those limits without checking again. The box has its own builder, while
 * the other shapes become a profile swept along an outline. Comparison works on the raw fields, so
 * two descriptions of one mesh are sure to match only once both are canonical. A new shape needs
 * an entry in kShapes and a case in both switches.
 */
#include "engine/models/primitive.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <tuple>
#include <vector>

#include <fmt/core.h>
#include <glm/gtc/constants.hpp>

#include "engine/models/rounded_box.h"
#include "engine/models/sweep.h"

namespace engine {

namespace {

struct ShapeInfo {
    Shape shape;
    const char* name;
};

// Both directions of the name lookup read this table, and its order is the order in which
// ShapeNames lists them.
const ShapeInfo kShapes[] = {
    {Shape::RoundedBox, "roundedBox"}, {Shape::Capsule, "capsule"},
    {Shape::Cylinder, "cylinder"},     {Shape::Cone, "cone"},
    {Shape::Sphere, "sphere"},         {Shape::Torus, "torus"},
    {Shape::Panel, "panel"},
};

// Steps round a full turn for a curve of this radius (metres). Seen from the game's camera a
// metre is some 70 pixels, and with smooth normals a step every 10 pixels or so of edge still
// reads round: eight for an eye, twelve for a head, twenty for a tree's crown. Always a multiple
// of four, so that quarter turns come out whole; software rendering pays for every triangle.
int SegmentsFor(float radius) {
    const float steps = 4.0f + 20.0f * radius;
    // Rounding happens in units of four steps: a radius of 0.5 gives 14 steps, or 3.5 units, which
    // rounds to 4 and so 16 segments. A radius of 0 still gets 8, and a radius of 1 reaches the
    // upper limit of 24.
    return std::clamp(4 * int(std::lround(steps / 4.0f)), 8, 24);
}

// The radius whose curve the default segments follow.
float CurveRadius(const Primitive& p) {
    switch (p.shape) {
        case Shape::Cone:
            // Either end of a cone may be 0, so the wider one decides.
            return std::max(p.radius, p.topRadius);
        default:
            return p.radius;
    }
}

const ShapeInfo& Info(Shape shape) {
    for (const ShapeInfo& info : kShapes)
        if (info.shape == shape) return info;
    throw std::invalid_argument(fmt::format("unknown shape {}", int(shape)));
}

// The tuple holds references into p and compares field by field in this order. A field added to
// Primitive must be added here too, or shapes that differ only in it would count as equal.
auto Tied(const Primitive& p) {
    return std::tie(p.shape, p.size.x, p.size.y, p.size.z, p.radius, p.topRadius, p.height, p.rim,
                    p.tube, p.segments);
}

void Positive(const char* field, float value) {
    // Written as a negated comparison so that NaN, which fails every comparison, is refused as
    // well.
    if (!(value > 0.0f))
        throw std::invalid_argument(fmt::format("{} must be more than 0, not {}", field, value));
}

void NotNegative(const char* field, float value) {
    if (!(value >= 0.0f))
        throw std::invalid_argument(fmt::format("{} must be 0 or more, not {}", field, value));
}

int QuarterSteps(const Primitive& p) {
    // Segment counts down to 3 are allowed, and 3 / 4 is 0 in whole numbers; later code divides by
    // this count, so it is kept at 1 or more.
    return std::max(1, p.segments / 4);
}

// Runs from the bottom pole to the top one, giving steps + 1 points. Both ends lie on the axis, so
// the swept sphere needs no caps.
std::vector<ProfilePoint> HalfCircle(float radius, int steps) {
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= steps; ++i) {
        const float angle = glm::pi<float>() * (float(i) / float(steps) - 0.5f);
        const glm::vec2 normal(std::cos(angle), std::sin(angle));
        profile.push_back({normal * radius, normal});
    }
    return profile;
}

// Starts at the underside of the tube and goes the whole way round. The last point repeats the
// first, because Sweep joins neighbouring profile points but doesn't link the last back to the
// first.
std::vector<ProfilePoint> TubeCircle(float radius, float tube, int steps) {
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= steps; ++i) {
        const float angle = glm::two_pi<float>() * float(i) / float(steps) - glm::half_pi<float>();
        const glm::vec2 normal(std::cos(angle), std::sin(angle));
        profile.push_back({glm::vec2(radius, 0.0f) + normal * tube, normal});
    }
    return profile;
}

}  // namespace

bool Primitive::operator==(const Primitive& other) const {
    return Tied(*this) == Tied(other);
}

bool Primitive::operator<(const Primitive& other) const {
    return Tied(*this) < Tied(other);
}

const char* ShapeName(Shape shape) {
    return Info(shape).name;
}

std::optional<Shape> ShapeFromName(std::string_view name) {
    for (const ShapeInfo& info : kShapes)
        if (name == info.name) return info.shape;
    return std::nullopt;
}

std::string ShapeNames() {
    std::string names;
    for (const ShapeInfo& info : kShapes) {
        if (!names.empty()) names += ", ";
        names += info.name;
    }
    return names;
}

Primitive Canonical(const Primitive& in) {
    Primitive out;
    out.shape = in.shape;
    Info(in.shape);  // throws for a shape that isn't one
    if (in.segments != 0 && (in.segments < 3 || in.segments > 128))
        throw std::invalid_argument(
            fmt::format("segments must be from 3 to 128, not {}", in.segments));
    // Everything is zeroed before the switch copies back what the shape uses, so leftover values
    // in other fields can't make equal shapes differ.
    out.size = glm::vec3(0.0f);
    out.radius = out.topRadius = out.height = out.rim = out.tube = 0.0f;
    switch (in.shape) {
        case Shape::RoundedBox:
            Positive("size x", in.size.x);
            Positive("size y", in.size.y);
            Positive("size z", in.size.z);
            NotNegative("radius", in.radius);
            out.size = in.size;
            // Half the smallest side is the most that two opposite roundings can share: a box of 1
            // by 0.2 by 1 with radius 0.3 gets 0.1.
            out.radius = std::min(in.radius, std::min({in.size.x, in.size.y, in.size.z}) * 0.5f);
            break;
        case Shape::Capsule:
            Positive("radius", in.radius);
            Positive("height", in.height);
            out.radius = in.radius;
            // The two round ends need a full diameter between them. A radius of 0.5 with height
            // 0.6 is raised to height 1, which is a sphere.
            out.height = std::max(in.height, in.radius * 2.0f);
            break;
        case Shape::Cylinder:
            Positive("radius", in.radius);
            Positive("height", in.height);
            NotNegative("rim", in.rim);
            out.radius = in.radius;
            out.height = in.height;
            // The rim can't pass the axis, nor can the top and bottom rims meet beyond mid-height:
            // radius 0.5, height 0.2 and rim 0.3 give 0.1.
            out.rim = std::min({in.rim, in.radius, in.height * 0.5f});
            break;
        case Shape::Cone: {
            NotNegative("radius", in.radius);
            NotNegative("topRadius", in.topRadius);
            Positive("height", in.height);
            if (in.radius == 0.0f && in.topRadius == 0.0f)
                throw std::invalid_argument("radius or topRadius must be more than 0");
            NotNegative("rim", in.rim);
            out.radius = in.radius;
            out.topRadius = in.topRadius;
            out.height = in.height;
            // Slanted sides meet the caps at wide angles, whose rounding reaches further along
            // the edges, so rims stay within a little under half of every edge.
            float room = in.height;
            // An end of radius 0 has no rim, so it is left out; counting it would bring the room,
            // and the other end's rim, down to 0. With height 1, radius 0.5 and a pointed top, the
            // rim may reach 0.2.
            if (in.radius > 0.0f) room = std::min(room, in.radius);
            if (in.topRadius > 0.0f) room = std::min(room, in.topRadius);
            out.rim = std::min(in.rim, room * 0.4f);
            break;
        }
        case Shape::Sphere:
            Positive("radius", in.radius);
            out.radius = in.radius;
            break;
        case Shape::Torus:
            Positive("radius", in.radius);
            Positive("tube", in.tube);
            if (in.tube >= in.radius)
                throw std::invalid_argument(
                    fmt::format("tube ({}) must be less than radius ({})", in.tube, in.radius));
            out.radius = in.radius;
            out.tube = in.tube;
            break;
        case Shape::Panel:
            Positive("size x", in.size.x);
            Positive("size y", in.size.y);
            Positive("size z", in.size.z);
            Positive("radius", in.radius);  // a panel with square corners is a roundedBox
            NotNegative("rim", in.rim);
            out.size = in.size;
            out.radius = std::min(in.radius, std::min(in.size.x, in.size.z) * 0.5f);
            // Uses the radius already clamped above, so the two assignments must stay in this
            // order. A rim wider than the corner radius would carry the profile inside the
            // outline's inset.
            out.rim = std::min({in.rim, out.radius, in.size.y * 0.5f});
            break;
    }
    // Chosen from the clamped radius, so equal meshes share one set of segments.
    out.segments = in.segments != 0 ? in.segments : SegmentsFor(CurveRadius(out));
    return out;
}

MeshData BuildMesh(const Primitive& primitive) {
    const Primitive p = Canonical(primitive);
    const int quarter = QuarterSteps(p);
    switch (p.shape) {
        case Shape::RoundedBox:
            return RoundedBoxMesh(p.size, p.radius, quarter);
        case Shape::Capsule: {
            const float half = p.height * 0.5f;
            // The profile starts and ends on the axis, so no caps are asked for. When the height
            // is exactly two radii, the arcs meet halfway up and the straight side vanishes.
            return Sweep(
                RoundedProfile({{0, -half}, {p.radius, -half}, {p.radius, half}, {0, half}},
                               {0, p.radius, p.radius, 0}, quarter),
                CircleOutline(p.segments), false);
        }
        case Shape::Cylinder: {
            const float half = p.height * 0.5f;
            return Sweep(
                RoundedProfile({{0, -half}, {p.radius, -half}, {p.radius, half}, {0, half}},
                               {0, p.rim, p.rim, 0}, quarter),
                CircleOutline(p.segments), false);
        }
        case Shape::Cone: {
            const float half = p.height * 0.5f;
            std::vector<glm::vec2> corners = {{0, -half}};
            // An end of radius 0 adds no corner of its own, since it would coincide with the point
            // on the axis and leave an edge of no length to normalize. The tip is then an end of
            // the profile, which stays sharp whatever the rim.
            if (p.radius > 0.0f) corners.push_back({p.radius, -half});
            if (p.topRadius > 0.0f) corners.push_back({p.topRadius, half});
            corners.push_back({0, half});
            const std::vector<float> radii(corners.size(), p.rim);
            return Sweep(RoundedProfile(corners, radii, quarter), CircleOutline(p.segments), false);
        }
        case Shape::Sphere:
            // A half turn takes half the segments, so steps from pole to pole match those around:
            // 16 segments give 8.
            return Sweep(HalfCircle(p.radius, p.segments / 2), CircleOutline(p.segments), false);
        // The floor of six keeps the tube of an 8-segment ring from having only four sides.
        case Shape::Torus:
            // The tube is thin beside the ring, so it goes round in half the steps.
            return Sweep(TubeCircle(p.radius, p.tube, std::max(6, p.segments / 2)),
                         CircleOutline(p.segments), false);
        case Shape::Panel: {
            const float half = p.size.y * 0.5f;
            const glm::vec2 halfSize(p.size.x * 0.5f, p.size.z * 0.5f);
            // Here the profile's x = 0 lies on the outline's inset, not at the centre, so the flat
            // middle of the top and bottom has to be filled by caps.
            return Sweep(
                RoundedProfile({{0, -half}, {p.radius, -half}, {p.radius, half}, {0, half}},
                               {0, p.rim, p.rim, 0}, quarter),
                RoundedRectOutline(halfSize, p.radius, quarter), true);
        }
    }
    // Canonical has already refused values outside the enum, so this is reached only by a shape
    // that has a table entry but no case above.
    throw std::invalid_argument(fmt::format("unknown shape {}", int(p.shape)));
}

}  // namespace engine
