#pragma once
// A clip: keyframes of joints over time, looping or not, with named moments (a footstep) that
// the animator reports as it passes them. A joint is a model node, found by name; its keys set
// the node's local rotation (Euler degrees, as models and scenes write turns) and position
// (metres), not offsets from its rest pose. A node the clip gives no keys keeps what lies below.
//
// The file format is in docs/authoring.md. Keys ease smoothly through each other by default
// (a curve through every key), or run in straight lines with "interpolation": "linear".

#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

struct JsonDocument;

struct Keyframe {
    float time = 0.0f;  // seconds from the start of the clip
    glm::vec3 value{0.0f};
};

struct NodeTrack {
    std::string node;
    std::vector<Keyframe> rotation;  // Euler degrees; empty when the clip doesn't turn it
    std::vector<Keyframe> position;  // metres; empty when the clip doesn't move it
};

struct ClipEvent {
    float time = 0.0f;  // seconds
    std::string name;
};

struct AnimationClip {
    std::string file;     // as named in messages
    float length = 1.0f;  // seconds
    bool loop = true;
    bool smooth = true;
    std::vector<NodeTrack> tracks;
    std::vector<ClipEvent> events;  // by time
};

// Reads a clip file. Throws AssetError naming the file, the field and what was expected.
AnimationClip ParseAnimationClip(const JsonDocument& document);

// The keys' value at `time` seconds. A looping clip wraps the time into its length and eases
// from its last key round to its first (a last key at `length` itself is the loop's closing
// copy of the first, and is passed over); a clip that plays once holds its first and last keys
// before and after them. No keys at all throw std::invalid_argument.
glm::vec3 SampleKeys(const std::vector<Keyframe>& keys, float time, float length, bool loop,
                     bool smooth);

}  // namespace engine
