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

// A channel's keys made ready to sample once, when the clip is read: each span between two keys
// keeps what the curve through it needs (its ends, its slopes), worked out from the keys as
// sampling them afresh works it out, so that a frame finds the span and eases across it.
struct KeySpan {
    float start = 0.0f;    // seconds at the first key (shifted by whole lengths round a loop)
    float seconds = 0.0f;  // to the second key
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    glm::vec3 change{0.0f};    // to - from
    glm::vec3 leaving{0.0f};   // the curve's slope at `from` times `seconds`
    glm::vec3 arriving{0.0f};  // and at `to`
};

struct KeyCurve {
    std::vector<float> times;  // of the keys sampled: a loop's closing key is passed over
    // Round a loop, the span from the last key to the first comes first, as the one before the
    // first key, then each key to the next, the last back round to the first; played once, each
    // key to the next. A single key is one span that holds it.
    std::vector<KeySpan> spans;
    float length = 1.0f;
    bool loop = true;
    bool smooth = true;
};

struct NodeTrack {
    std::string node;
    std::vector<Keyframe> rotation;         // Euler degrees; empty when the clip doesn't turn it
    std::vector<Keyframe> position;         // metres; empty when the clip doesn't move it
    KeyCurve rotationCurve, positionCurve;  // the same keys, ready to sample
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

// The keys made ready to sample (see KeyCurve). No keys at all throw std::invalid_argument.
KeyCurve PrepareKeys(const std::vector<Keyframe>& keys, float length, bool loop, bool smooth);

// Where a curve was last sampled, kept by whoever samples it: the span that held the time, and
// round a loop the whole loops before it.
struct KeyCursor {
    int span = 0;
    double turns = 0.0;
};

// The curve's value at `time` seconds: SampleKeys of its keys, to the bit. Time mostly moves on
// a little between samples, so the search for the span and the loop starts where `at` was left
// (a new cursor, or one left at any other time or on another curve, will do; whole turns only)
// and moves it to where this time was found.
glm::vec3 SampleCurve(const KeyCurve& curve, float time, KeyCursor& at);

}  // namespace engine
