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

// How many keys a channel samples: a loop's closing key is the first one again.
int SampledCount(const std::vector<Keyframe>& keys, float length, bool loop) {
    int count = int(keys.size());
    if (loop && count > 1 && keys.back().time >= length - kClosingKey) --count;
    return count;
}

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

// Loops kept from one sample to the next stay below this, so that a number of loops times a
// length is exact in a double.
constexpr double kMostTurns = double(1 << 28);

// std::fmod(time, length) moved into [0, length), as SampleKeys wraps a loop's time. fmod is
// exact: it is time less a whole number of lengths. With that number kept from the last sample
// (or one more), the same difference is worked out exactly in doubles, which is the same value
// to the bit; any other time falls back on fmod, and keeps its number of lengths.
float Wrap(float time, float length, double& turns) {
    if (time >= 0.0f && turns >= 0.0 && turns < kMostTurns) {
        for (const double n : {turns, turns + 1.0}) {
            const double rest = double(time) - n * double(length);
            if (rest >= 0.0 && rest < double(length)) {
                turns = n;
                return float(rest);
            }
        }
    }
    float wrapped = std::fmod(time, length);
    if (time >= 0.0f && std::isfinite(time))
        turns = std::floor((double(time) - double(wrapped)) / double(length));
    if (wrapped < 0.0f) wrapped += length;
    return wrapped;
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
        if (!track.rotation.empty())
            track.rotationCurve = PrepareKeys(track.rotation, clip.length, clip.loop, clip.smooth);
        if (!track.position.empty())
            track.positionCurve = PrepareKeys(track.position, clip.length, clip.loop, clip.smooth);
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
    const int count = SampledCount(keys, length, loop);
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

KeyCurve PrepareKeys(const std::vector<Keyframe>& keys, float length, bool loop, bool smooth) {
    if (keys.empty()) throw std::invalid_argument("an animation track has no keys to sample");
    KeyCurve curve;
    curve.length = length;
    curve.loop = loop;
    curve.smooth = smooth;
    const int count = SampledCount(keys, length, loop);
    for (int i = 0; i < count; ++i) curve.times.push_back(keys[std::size_t(i)].time);
    if (count == 1) {
        KeySpan held;
        held.start = keys.front().time;
        held.from = held.to = keys.front().value;
        curve.spans.push_back(held);
        return curve;
    }
    // The same sums as SampleKeys does for the span [i, i + 1], done here once.
    const auto slope = [](const Keyframe& before, const Keyframe& after) {
        const float across = after.time - before.time;
        return across > 0.0f ? (after.value - before.value) / across : glm::vec3(0.0f);
    };
    for (int i = loop ? -1 : 0; i < (loop ? count : count - 1); ++i) {
        const Keyframe k0 = KeyAt(keys, count, i - 1, length, loop);
        const Keyframe k1 = KeyAt(keys, count, i, length, loop);
        const Keyframe k2 = KeyAt(keys, count, i + 1, length, loop);
        const Keyframe k3 = KeyAt(keys, count, i + 2, length, loop);
        KeySpan span;
        span.start = k1.time;
        span.seconds = k2.time - k1.time;
        span.from = k1.value;
        span.to = k2.value;
        span.change = k2.value - k1.value;
        span.leaving = slope(k0, k2) * span.seconds;
        span.arriving = slope(k1, k3) * span.seconds;
        curve.spans.push_back(span);
    }
    return curve;
}

glm::vec3 SampleCurve(const KeyCurve& curve, float time, KeyCursor& at) {
    const std::vector<float>& times = curve.times;
    const int count = int(times.size());
    if (count == 0) throw std::invalid_argument("an animation track has no keys to sample");
    if (count == 1) return curve.spans.front().from;

    // Whether the span [i, i + 1] holds the time, as SampleKeys finds it: round a loop, -1 is
    // the span before the first key and count - 1 the one after the last; played once, the last
    // span also holds the last key. A time that is not a number is held by none.
    const auto holds = [&](int i) {
        if (curve.loop) {
            if (i < -1 || i >= count) return false;
            return (i < 0 || times[std::size_t(i)] <= time) &&
                   (i + 1 >= count || time < times[std::size_t(i) + 1]);
        }
        if (i < 0 || i + 1 >= count) return false;
        return times[std::size_t(i)] <= time &&
               (i + 2 >= count || time < times[std::size_t(i) + 1]);
    };
    int i = 0;
    if (curve.loop) {
        time = Wrap(time, curve.length, at.turns);
    } else {
        time = std::clamp(time, times.front(), times[std::size_t(count) - 1]);
    }
    if (holds(at.span)) {
        i = at.span;
    } else if (holds(at.span + 1)) {
        i = at.span + 1;
    } else if (curve.loop) {
        // Jumped, or round the loop: searched from the first key.
        if (time < times.front()) {
            i = -1;
        } else {
            while (i + 1 < count && times[std::size_t(i) + 1] <= time) ++i;
        }
    } else {
        while (i + 2 < count && times[std::size_t(i) + 1] <= time) ++i;
    }
    at.span = i;

    const KeySpan& span = curve.spans[std::size_t(curve.loop ? i + 1 : i)];
    const float u =
        span.seconds > 0.0f ? std::clamp((time - span.start) / span.seconds, 0.0f, 1.0f) : 0.0f;
    if (!curve.smooth) return span.from + span.change * u;
    const float u2 = u * u;
    const float u3 = u2 * u;
    return span.from * (2.0f * u3 - 3.0f * u2 + 1.0f) + span.leaving * (u3 - 2.0f * u2 + u) +
           span.to * (-2.0f * u3 + 3.0f * u2) + span.arriving * (u3 - u2);
}

}  // namespace engine
