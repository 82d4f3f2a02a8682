/*
 * Fills a Describable from one JSON object and throws an AssetError that names the file and field
 * at the first mismatch. Read lets the target's Describe call the hooks; each looks its member up
 * through Member, checks the JSON type before converting, and leaves the value alone when the
 * member is absent. Member also notes the name, so Read can afterwards reject whatever was never
 * asked for. Nested records get a reader of their own with a longer prefix, while reference paths
 * go to the sink to be resolved later.
 */
#include "engine/assets/json_fields.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/assets/asset_error.h"
#include "engine/assets/assets.h"
#include "engine/assets/curve.h"
#include "engine/math/rotation.h"
#include "engine/scene/ref.h"

namespace engine {
namespace {

// The exact count matters as much as the types: callers index the array straight after this check.
// Integers count as numbers, so [1, 0.5] passes for a count of 2.
bool AllNumbers(const Json& array, std::size_t count) {
    if (!array.is_array() || array.size() != count) return false;
    for (const Json& item : array) {
        if (!item.is_number()) return false;
    }
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA"; false when it is neither.
bool ParseHexColour(const std::string& text, Colour& colour) {
    // The length check comes first, so text[0] and both digits of each pair are within the string.
    // Alpha starts at 1 and stays there for the short form: "#FF8000" gives 1, 128 / 255 (about
    // 0.502), 0 and 1.
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const int high = HexDigit(text[1 + i * 2]);
        const int low = HexDigit(text[2 + i * 2]);
        if (high < 0 || low < 0) return false;
        channels[i] = float(high * 16 + low) / 255.0f;
    }
    colour = Colour(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

}  // namespace

// Only a reference to the object is kept, so the JSON tree must outlive the reader.
JsonFields::JsonFields(const Json& object, std::string file, std::string location, Assets* assets,
                       ReferenceSink* references, std::string prefix)
    : _object(object),
      _file(std::move(file)),
      _location(std::move(location)),
      _assets(assets),
      _references(references),
      _prefix(std::move(prefix)) {}

// Describe has to run before the sweep, since it is what fills _named. A derived class that
// forgets its base's Describe therefore has the base's authored fields rejected as unknown. By the
// time the sweep throws, the target already holds the values read.
void JsonFields::Read(Describable& target, bool skipType) {
    target.Describe(*this);
    for (const auto& member : _object.items()) {
        if (skipType && member.key() == "type") continue;
        if (_named.find(member.key()) == _named.end()) Fail(member.key(), "unknown field");
    }
}

// With location "objects[2] (Screens) Text", prefix "items[1]." and name "speed", the line ends in
// "objects[2] (Screens) Text.items[1].speed". The prefix brings its own trailing dot, and an empty
// location drops the one before it.
std::string JsonFields::Where(std::string_view name) const {
    const char* dot = _location.empty() ? "" : ".";
    return fmt::format("{}: {}{}{}{}", _file, _location, dot, _prefix, name);
}

void JsonFields::Fail(std::string_view name, std::string_view what) const {
    throw AssetError(fmt::format("{}: {}", Where(name), what));
}

const Json* JsonFields::Member(std::string_view name) {
    _named.emplace(name);
    const auto found = _object.find(name);
    return found == _object.end() ? nullptr : &*found;
}

bool JsonFields::OnNumbers(std::string_view name, double* values, int count, bool whole) {
    const Json* member = Member(name);
    if (!member) return false;
    if (count == 1) {
        if (!member->is_number())
            Fail(name, whole ? "expected a whole number" : "expected a number");
        const double number = member->get<double>();
        // 3.0 passes as whole and 3.5 does not. The magnitude limit keeps the later cast to int in
        // range; being symmetric, it accepts -2147483647 but not -2147483648.
        if (whole && (number != std::floor(number) ||
                      std::fabs(number) > double(std::numeric_limits<int>::max()))) {
            Fail(name, "expected a whole number");
        }
        values[0] = number;
        return true;
    }
    // Vectors arrive with a count of 2 or 3, which is why the message needs just two forms.
    if (!AllNumbers(*member, std::size_t(count))) {
        Fail(name, count == 2 ? "expected [x, y]" : "expected [x, y, z]");
    }
    for (int i = 0; i < count; ++i) values[i] = (*member)[std::size_t(i)].get<double>();
    return true;
}

void JsonFields::OnOutOfBounds(std::string_view name, double value, double bound, bool below) {
    Fail(name, fmt::format("{} is {} the {} {}", value, below ? "below" : "above",
                           below ? "minimum" : "maximum", bound));
}

void JsonFields::OnBool(std::string_view name, bool& value) {
    const Json* member = Member(name);
    if (!member) return;
    if (!member->is_boolean()) Fail(name, "expected true or false");
    value = member->get<bool>();
}

void JsonFields::OnText(std::string_view name, std::string& value) {
    const Json* member = Member(name);
    if (!member) return;
    if (!member->is_string()) Fail(name, "expected text");
    value = member->get<std::string>();
}

void JsonFields::OnRotation(std::string_view name, glm::quat& value) {
    const Json* member = Member(name);
    if (!member) return;
    if (!AllNumbers(*member, 3)) Fail(name, "expected Euler angles [x, y, z] in degrees");
    value = EulerDegrees(
        glm::vec3((*member)[0].get<float>(), (*member)[1].get<float>(), (*member)[2].get<float>()));
}

void JsonFields::OnColour(std::string_view name, engine::Colour& value) {
    const Json* member = Member(name);
    if (!member) return;
    const char* expected = R"(expected a colour "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] in 0..1)";
    if (member->is_string()) {
        // ParseHexColour assigns only after every digit has parsed, so a bad string leaves the
        // default colour untouched.
        if (!ParseHexColour(member->get<std::string>(), value)) Fail(name, expected);
        return;
    }
    // The array form has no default alpha: all four channels must be given, each from 0 to 1
    // inclusive.
    if (!AllNumbers(*member, 4)) Fail(name, expected);
    float channels[4];
    for (std::size_t i = 0; i < 4; ++i) {
        channels[i] = (*member)[i].get<float>();
        if (channels[i] < 0.0f || channels[i] > 1.0f) Fail(name, expected);
    }
    value = engine::Colour(channels[0], channels[1], channels[2], channels[3]);
}

void JsonFields::OnCurve(std::string_view name, engine::Curve& value) {
    const Json* member = Member(name);
    if (!member) return;
    const char* expected =
        R"(expected a number, [[time, value], ...] or {"smooth": true, "keys": [...]})";
    if (member->is_number()) {
        value = engine::Curve::Constant(member->get<float>());
        return;
    }
    // A bare array is taken as the key list of a linear curve; the object form replaces this
    // pointer with its "keys" member.
    const Json* keys = member;
    bool smooth = false;
    if (member->is_object()) {
        for (const auto& part : member->items()) {
            // A "smooth" that is not a boolean falls through to the next branch and fails there
            // like an unknown part.
            if (part.key() == "smooth" && part.value().is_boolean()) {
                smooth = part.value().get<bool>();
            } else if (part.key() != "keys") {
                Fail(name, expected);
            }
        }
        const auto found = member->find("keys");
        if (found == member->end()) Fail(name, expected);
        keys = &*found;
    }
    if (!keys->is_array() || keys->empty()) Fail(name, expected);
    std::vector<CurveKey> parsed;
    for (const Json& item : *keys) {
        CurveKey key;
        if (AllNumbers(item, 4)) {
            // Linear curves have no use for tangents, so a four-number key is refused rather than
            // having its last two numbers ignored.
            if (!smooth) Fail(name, "tangents need a smooth curve");
            key.inTangent = item[2].get<float>();
            key.outTangent = item[3].get<float>();
            key.tangentsGiven = true;
        } else if (!AllNumbers(item, 2)) {
            Fail(name, "expected keys [time, value] or [time, value, inTangent, outTangent]");
        }
        key.time = item[0].get<float>();
        key.value = item[1].get<float>();
        // Equal times are refused too: keys at 0, 1, 1 fail on the third.
        if (!parsed.empty() && !(key.time > parsed.back().time)) {
            Fail(name, "key times must increase");
        }
        parsed.push_back(key);
    }
    value = engine::Curve(std::move(parsed), smooth ? engine::Curve::Interpolation::Smooth
                                                    : engine::Curve::Interpolation::Linear);
}

void JsonFields::OnEnum(std::string_view name, int& value, const EnumName* names,
                        std::size_t count) {
    const Json* member = Member(name);
    if (!member) return;
    if (member->is_string()) {
        const std::string text = member->get<std::string>();
        for (std::size_t i = 0; i < count; ++i) {
            if (text == names[i].name) {
                value = names[i].value;
                return;
            }
        }
    }
    // Reached both by a value that is not a string and by a name that matches nothing. Matching is
    // exact, so case counts.
    std::string choices;
    for (std::size_t i = 0; i < count; ++i) {
        choices += fmt::format("{}\"{}\"", i == 0 ? "" : ", ", names[i].name);
    }
    Fail(name, fmt::format("expected one of {}", choices));
}

// The path is only stored, since the object it names may not be built yet. Where is worked out now
// because a nested reader and its prefix are gone by the time the path is resolved. The target's
// ref pointer must stay valid until then, so the field's owner must not move.
void JsonFields::RecordReference(std::string_view name, const Json& value,
                                 const ReferenceTarget& target) {
    if (!value.is_string() || value.get<std::string>().empty()) {
        Fail(name, "expected a path to an object, \"Screens/Loading\"");
    }
    if (!_references) Fail(name, "references work only in scenes and templates");
    _references->Record(PendingReference{target, value.get<std::string>(), Where(name)});
}

void JsonFields::OnReference(std::string_view name, const ReferenceTarget& target) {
    const Json* member = Member(name);
    if (!member) return;
    // An explicit null clears the reference, whereas an absent member keeps it. Lists have no such
    // case: a null entry fails in RecordReference.
    if (member->is_null()) {
        *target.ref = ObjectRef();
        return;
    }
    RecordReference(name, *member, target);
}

void JsonFields::OnReferences(std::string_view name, ReferenceList& list) {
    const Json* member = Member(name);
    if (!member) return;
    if (!member->is_array()) Fail(name, "expected a list of paths to objects");
    // Sized once before any at call, because each recorded target points into the list's storage.
    list.resize(member->size());
    for (std::size_t i = 0; i < member->size(); ++i) {
        RecordReference(fmt::format("{}[{}]", name, i), (*member)[i], list.at(i));
    }
}

void JsonFields::OnTemplate(std::string_view name, TemplateRef& value) {
    const Json* member = Member(name);
    if (!member) return;
    if (member->is_null()) {
        value.reset();
        return;
    }
    if (!member->is_string()) Fail(name, "expected a path to a template");
    if (!_assets) Fail(name, "templates cannot be named here");
    const std::string path = member->get<std::string>();
    // CheckPath knows nothing of the field, so its error is caught and thrown again with the
    // field's location. LoadTemplate stays outside the try, so errors from loading reach the
    // caller as they were thrown.
    try {
        Assets::CheckPath(path);
    } catch (const AssetError& error) {
        Fail(name, error.what());
    }
    value = _assets->LoadTemplate(path);
}

void JsonFields::OnObject(std::string_view name, Describable& nested) {
    const Json* member = Member(name);
    if (!member) return;
    if (!member->is_object()) Fail(name, "expected an object {...}");
    // The new reader starts with its own empty set of known names, so a name used by the parent is
    // not accepted here by accident. Prefixes add up: "b" inside "a." gives "a.b.".
    JsonFields reader(*member, _file, _location, _assets, _references,
                      fmt::format("{}{}.", _prefix, name));
    reader.Read(nested);
}

void JsonFields::OnObjects(std::string_view name, ObjectList& list) {
    const Json* member = Member(name);
    if (!member) return;
    if (!member->is_array()) Fail(name, "expected a list of objects [{...}, ...]");
    // An authored list replaces the default one whole: [] empties it, and each record starts from
    // its member initialisers, not from an earlier entry.
    list.resize(member->size());
    for (std::size_t i = 0; i < member->size(); ++i) {
        const std::string item = fmt::format("{}[{}]", name, i);
        if (!(*member)[i].is_object()) Fail(item, "expected an object {...}");
        JsonFields reader((*member)[i], _file, _location, _assets, _references,
                          fmt::format("{}{}.", _prefix, item));
        reader.Read(list.at(i));
    }
}

}  // namespace engine
