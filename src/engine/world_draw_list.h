#pragma once
// What the game asks the renderer to draw of the 3D world in one frame: the camera, the light,
// and flat lists of mesh instances, particles and labels. Metres and radians throughout; +X
// right, +Y up, +Z forward. Knows no GL: the game fills a WorldDrawList, the renderer culls,
// groups and draws it.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/draw_list.h"

namespace engine {

class MeshCache;
using MeshId = uint32_t;

struct WorldCamera {
    glm::vec3 position{0.0f, 10.0f, -10.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // identity looks along +Z with +Y up
    float verticalFov = 0.8f;                    // radians, top to bottom of the frame
    float nearPlane = 0.3f;
    float farPlane = 120.0f;
};

// Colours here are sRGB like the interface's; the renderer lights in linear light and turns the
// result back to sRGB, so a white part in full sun and fill shows as the colour it was given.
struct WorldLight {
    glm::vec3 sunDirection{-0.35f, -0.85f, 0.4f};  // the way sunlight travels; need not be unit
    Colour sunColour{1.0f, 0.93f, 0.8f, 1.0f};     // warm
    float sunIntensity = 1.15f;
    Colour skyColour{0.72f, 0.84f, 1.0f, 1.0f};      // fill from above: cool
    Colour groundColour{0.95f, 0.82f, 0.62f, 1.0f};  // bounce from below: warm
    float fillIntensity = 0.5f;
    float rimIntensity = 0.25f;   // a bright edge where surfaces turn away
    float shadowStrength = 0.7f;  // 0 for none, 1 for no sunlight at all
    float shadowSoftness = 2.0f;  // filter radius, in shadow-map texels
    // The shadow map covers what the camera sees between these heights (metres), where things
    // stand and cast, out to shadowDistance metres from the camera.
    float shadowBottom = -2.0f;
    float shadowTop = 4.0f;
    float shadowDistance = 60.0f;
    // Far things fade into the horizon colour from fogStart to fogEnd metres from the camera;
    // the horizon colour is also what shows where nothing is drawn.
    Colour horizonColour{0.78f, 0.9f, 0.98f, 1.0f};
    float fogStart = 60.0f;
    float fogEnd = 140.0f;
};

// How many colours one instance can paint its mesh's paintable parts in (a client's shirt).
constexpr int kWorldPaints = 2;

// One mesh placed in the world: a primitive, or a whole model baked with its parts' colours.
// A mesh of one node is placed by `world`. A mesh of several nodes (a model's joints) names
// `nodeCount` matrices in the list's `nodes` from `firstNode` on, one per node of the mesh,
// each placing that node's vertices in the world; `world` is then unused. A node matrix of all
// zeros hides the node. No matrix may mirror (a negative determinant throws).
struct WorldInstance {
    MeshId mesh = 0;
    glm::mat4 world{1.0f};  // mesh space to world
    uint32_t firstNode = 0;
    uint32_t nodeCount = 0;  // 0 for a mesh placed by `world`
    Colour colour{1.0f};     // sRGB tint that multiplies the mesh's colours; alpha is ignored
    // sRGB colours for the parts baked as paint 1, 2...; alpha 1 paints them, alpha 0 leaves
    // them in their own colour.
    Colour paints[kWorldPaints] = {Colour(0.0f), Colour(0.0f)};
    float glow = 0.0f;        // added to the mesh's own glow: a purchase pad pulses with this
    bool castsShadow = true;  // floors and lawns, which shade nothing, save the shadow pass
    // Nonzero: drawn merged with the other instances of this batch that look alike (same tint,
    // paints, glow and shadow casting), one call for them all. For scenery that is shown and
    // hidden together; members may move, but a change of members merges them again.
    uint32_t batch = 0;
};

// A flat quad: confetti, a drop of a splash. No simulation: the game moves them.
struct WorldParticle {
    glm::vec3 position{0.0f};                    // the quad's centre
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // turns the quad from facing the camera
    glm::vec2 size{0.1f};                        // metres, width by height
    Colour colour{1.0f};                         // sRGB; alpha is ignored
    bool round = false;                          // a disc instead of a rectangle
};

// Text anchored to a point of the world, drawn over it as interface text, always facing the
// screen and never hidden by the world (a price over a pad, a request over a client).
// The text's rect is ignored: the label is centred over the anchor's place on screen, lifted by
// `lift` pixels. With a positive `worldSize`, the label is scaled so that its em is that many
// metres at the anchor (outline, weight, shadow and panel scale with it); otherwise it keeps the
// text's pixel size, times the list's labelScale, at any distance.
struct WorldLabel {
    glm::vec3 anchor{0.0f};
    DrawText text;
    float worldSize = 0.0f;
    float lift = 0.0f;
    bool panel = false;                   // a rounded panel behind the text
    DrawShape panelShape;                 // its look; the rect is worked out from the text
    glm::vec2 panelPadding{12.0f, 6.0f};  // pixels each side of the text, at the text's size
    // A label that gives way is moved the shortest way clear of the labels that don't (a
    // request bubble off a price) and of those that gave way before it.
    bool givesWay = false;
    // What the text measures at one pixel to the em, when whoever filled the list measured it
    // as the label was added (a kept list does, as it is told the label changed); negative when
    // not, and the label is measured as it is drawn.
    glm::vec2 measured{-1.0f};
};

// What a list kept from frame to frame (one brought up to date rather than filled afresh) says
// of the instances and node matrices its last update changed, so that its reader redoes only
// what depends on them. A list filled afresh leaves `keeper` at 0, and its reader takes every
// instance as new.
struct WorldListChanges {
    // Instances that are not what the same places of the list held before the update (written
    // over, moved there, or new), with the node matrices they name.
    struct Span {
        uint32_t instance = 0, instances = 0;
    };
    uint64_t keeper = 0;   // which kept list, never reused; 0 for a list filled afresh
    uint64_t update = 0;   // its updates, counted: a reader that missed one starts afresh
    bool laid = false;     // the instances and nodes were laid again: their counts may differ
    bool batches = false;  // an instance of a batch changed, moved, came or went
    std::vector<Span> rewritten;  // every instance not in one holds what its place held
};

struct WorldDrawList {
    const MeshCache* meshes = nullptr;  // every instance's mesh comes from here
    WorldCamera camera;
    WorldLight light;
    std::vector<WorldInstance> instances;
    std::vector<glm::mat4> nodes;  // the node matrices of instances of several nodes
    std::vector<WorldParticle> particles;
    std::vector<WorldLabel> labels;
    // Window pixels per pixel of a label kept at its pixel size, so that labels grow with the
    // window as the interface does (and stay readable on a dense screen).
    float labelScale = 1.0f;
    WorldListChanges changes;  // filled by whoever keeps the list

    void clear() {
        instances.clear();
        nodes.clear();
        particles.clear();
        labels.clear();
        changes.keeper = 0;
        changes.rewritten.clear();
    }
};

}  // namespace engine

namespace engine {

// What the renderer made of the last world it drew, for tests and the developer overlay.
struct WorldStats {
    int instances = 0;        // in the list
    int drawn = 0;            // inside the camera's view
    int shadowCasters = 0;    // inside the sun's shadow box
    int drawCalls = 0;        // every call, shadow map, particles and copy included
    int shadowDrawCalls = 0;  // of drawCalls
    int particles = 0;
    int labels = 0;     // placed on screen
    int samples = 0;    // of the multisampled frame
    int batches = 0;    // merged instances in view, each counted in `drawn` by its members
    bool told = false;  // drawn from what a kept list said changed, not from the whole list
};

}  // namespace engine
