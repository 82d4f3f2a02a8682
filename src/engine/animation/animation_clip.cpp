#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/assets/asset_error.h"
#include "engine/assets/json_document.h"

namespace engine {
namespace {

// A key that closes a loop lies this close to the clip's end (seconds).
constexpr float kClosingKey = 1e-4f;

struct Reader {
    const std::string& file;

    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw AssetError(fmt::format("{}: {}: {}", file, where, what));
    }

    float Number(const Json& value, const std::string& where) const {
        if (!value.is_number())
            Fail(where, fmt::format("expected a number, found {}", value.dump()));
        const float number = value.get<float>();
        if (!std::isfinite(number)) Fail(where, "expected a finite number");
        return number;
    }

    std::vector<Keyframe> Keys(const Json& list, const std::string& where, float length) const {
        const char* shape = "expected a list of keys [time, x, y, z]";
        if (!list.is_array() || list.empty()) Fail(where, shape);
        std::vector<Keyframe> keys;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string at = fmt::format("{}[{}]", where, i);
            const Json& key = list[i];
            if (!key.is_array() || key.size() != 4)
                Fail(at, fmt::format("{}, found {}", shape, key.dump()));
            Keyframe frame;
            frame.time = Number(key[0], at + "[0]");
            for (int axis = 0; axis < 3; ++axis)
                frame.value[axis] =
                    Number(key[std::size_t(axis) + 1], fmt::format("{}[{}]", at, axis + 1));
            if (frame.time < 0.0f || frame.time > length)
                Fail(at, fmt::format("time {} is outside the clip's 0 to {} seconds", frame.time,
                                     length));
            if (!keys.empty() && frame.time <= keys.back().time)
                Fail(at, "keys must come in order of time, each after the one before");
            keys.push_back(frame);
        }
        return keys;
    }
};

// The key at `index` of an endless run of loops (shifted by whole lengths), or of a clip that
// plays once (held at either end).
Keyframe KeyAt(const std::vector<Keyframe>& keys, int count, int index, float length, bool loop) {
    if (!loop) return keys[std::size_t(std::clamp(index, 0, count - 1))];
    const int wrapped = ((index % count) + count) % count;
    const int turns = (index - wrapped) / count;
    Keyframe key = keys[std::size_t(wrapped)];
    key.time += float(turns) * length;
    return key;
}

}  // namespace

AnimationClip ParseAnimationClip(const JsonDocument& document) {
    const Reader read{document.file};
    const Json& root = document.value;
    if (!root.is_object())
        read.Fail("clip", "expected an object {\"type\": \"AnimationClip\", ...}");
    AnimationClip clip;
    clip.file = document.file;
    for (const auto& member : root.items()) {
        const std::string& key = member.key();
        if (key != "type" && key != "length" && key != "loop" && key != "interpolation" &&
            key != "nodes" && key != "events")
            read.Fail(key,
                      "unknown field; expected type, length, loop, interpolation, nodes or events");
    }
    if (root.contains("length")) clip.length = read.Number(root["length"], "length");
    if (!(clip.length > 0.0f)) read.Fail("length", "expected a number of seconds above 0");
    if (root.contains("loop")) {
        if (!root["loop"].is_boolean()) read.Fail("loop", "expected true or false");
        clip.loop = root["loop"].get<bool>();
    }
    if (root.contains("interpolation")) {
        const Json& mode = root["interpolation"];
        if (mode == "smooth")
            clip.smooth = true;
        else if (mode == "linear")
            clip.smooth = false;
        else
            read.Fail("interpolation",
                      fmt::format("expected \"smooth\" or \"linear\", found {}", mode.dump()));
    }

    const auto nodes = root.find("nodes");
    if (nodes == root.end() || !nodes->is_object())
        read.Fail("nodes", "expected an object of node names to their keys");
    for (const auto& node : nodes->items()) {
        const std::string where = "nodes." + node.key();
        if (!node.value().is_object())
            read.Fail(where, "expected {\"rotation\": [...], \"position\": [...]}");
        NodeTrack track;
        track.node = node.key();
        for (const auto& channel : node.value().items()) {
            if (channel.key() == "rotation")
                track.rotation = read.Keys(channel.value(), where + ".rotation", clip.length);
            else if (channel.key() == "position")
                track.position = read.Keys(channel.value(), where + ".position", clip.length);
            else
                read.Fail(where + "." + channel.key(),
                          "unknown field; expected rotation or position");
        }
        if (track.rotation.empty() && track.position.empty())
            read.Fail(where, "expected rotation or position keys");
        clip.tracks.push_back(std::move(track));
    }

    if (root.contains("events")) {
        const Json& events = root["events"];
        if (!events.is_array())
            read.Fail("events", "expected a list of {\"time\": t, \"name\": n}");
        for (std::size_t i = 0; i < events.size(); ++i) {
            const std::string where = fmt::format("events[{}]", i);
            const Json& event = events[i];
            if (!event.is_object() || !event.contains("time") || !event.contains("name") ||
                !event["name"].is_string() || event.size() != 2)
                read.Fail(where, "expected {\"time\": seconds, \"name\": \"text\"}");
            ClipEvent parsed;
            parsed.time = read.Number(event["time"], where + ".time");
            parsed.name = event["name"].get<std::string>();
            if (parsed.time < 0.0f || parsed.time > clip.length)
                read.Fail(where + ".time", "expected a time within the clip");
            clip.events.push_back(parsed);
        }
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    }
    return clip;
}

glm::vec3 SampleKeys(const std::vector<Keyframe>& keys, float time, float length, bool loop,
                     bool smooth) {
    if (keys.empty()) throw std::invalid_argument("an animation track has no keys to sample");
    int count = int(keys.size());
    if (loop && count > 1 && keys.back().time >= length - kClosingKey) --count;
    if (count == 1) return keys.front().value;

    // The span [i, i + 1] that holds the time.
    int i = 0;
    if (loop) {
        time = std::fmod(time, length);
        if (time < 0.0f) time += length;
        if (time < keys.front().time) {
            i = -1;
        } else {
            while (i + 1 < count && keys[std::size_t(i) + 1].time <= time) ++i;
        }
    } else {
        time = std::clamp(time, keys.front().time, keys[std::size_t(count) - 1].time);
        while (i + 2 < count && keys[std::size_t(i) + 1].time <= time) ++i;
    }
    const Keyframe k1 = KeyAt(keys, count, i, length, loop);
    const Keyframe k2 = KeyAt(keys, count, i + 1, length, loop);
    const float span = k2.time - k1.time;
    const float u = span > 0.0f ? std::clamp((time - k1.time) / span, 0.0f, 1.0f) : 0.0f;
    if (!smooth) return k1.value + (k2.value - k1.value) * u;

    // A curve through the keys whose slope at each key points from the key before to the key
    // after (held ends lean on themselves).
    const Keyframe k0 = KeyAt(keys, count, i - 1, length, loop);
    const Keyframe k3 = KeyAt(keys, count, i + 2, length, loop);
    const auto slope = [](const Keyframe& before, const Keyframe& after) {
        const float across = after.time - before.time;
        return across > 0.0f ? (after.value - before.value) / across : glm::vec3(0.0f);
    };
    const glm::vec3 m1 = slope(k0, k2) * span;
    const glm::vec3 m2 = slope(k1, k3) * span;
    const float u2 = u * u;
    const float u3 = u2 * u;
    return k1.value * (2.0f * u3 - 3.0f * u2 + 1.0f) + m1 * (u3 - 2.0f * u2 + u) +
           k2.value * (-2.0f * u3 + 3.0f * u2) + m2 * (u3 - u2);
}

}  // namespace engine
