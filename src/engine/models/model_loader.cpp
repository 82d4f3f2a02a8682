/*
 * Turns hand-written JSON into models and palettes, giving up at the first problem it finds.
 * ParseModel reads the nodes with their parts and sets the parent names aside, then resolves those
 * names to indices and reorders the nodes, so a file may list a child before its parent. A Place
 * travels down alongside the values and grows by one step per key or index, which lets each small
 * reader report exactly where it failed.
 */
#include "engine/models/model_loader.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/math/rotation.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// Where in the file a value sits, for messages.
struct Place {
    // A view of the caller's text, so a Place must not outlive the call that was given it; the
    // error message holds its own copy.
    std::string_view source;
    std::string path;

    // Returns a longer copy and leaves the original alone, so one place serves all its children:
    // the root, then "nodes", then 2 gives /nodes/2.
    Place operator/(std::string_view key) const { return {source, path + "/" + std::string(key)}; }
    Place operator/(size_t index) const { return {source, path + "/" + std::to_string(index)}; }

    // Marked noreturn because callers go straight on to use the value they have just checked, with
    // no else or return after a failure.
    [[noreturn]] void Fail(const std::string& what) const {
        throw ModelError(fmt::format("{}: {}: {}", source, path.empty() ? "/" : path, what));
    }
};

std::string Kind(const Json& value) {
    return value.type_name();
}

// Refuses a misspelt field, which would otherwise go unread and quietly leave its default in
// force. The value must already be known to be an object.
void OnlyFields(const Json& object, const Place& place, std::initializer_list<const char*> known) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        const bool found = std::any_of(known.begin(), known.end(),
                                       [&](const char* name) { return it.key() == name; });
        if (found) continue;
        std::string names;
        for (const char* name : known) names += names.empty() ? name : fmt::format(", {}", name);
        (place / it.key()).Fail(fmt::format("unknown field; expected one of {}", names));
    }
}

// Hands the value back so that the check can wrap an expression, as it does for each node in
// ParseModel.
const Json& Object(const Json& value, const Place& place) {
    if (!value.is_object()) place.Fail(fmt::format("expected an object, found {}", Kind(value)));
    return value;
}

// Only a missing field gets the fallback; one of the wrong type, null included, is an error.
float Number(const Json& object, const char* key, const Place& place, float fallback) {
    const auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_number()) (place / key).Fail(fmt::format("expected a number, found {}", Kind(*it)));
    return it->get<float>();
}

// A wrong count is reported for the whole field and a wrong element at its index: a size of [1, 2]
// fails at .../size, and [1, "a", 3] at .../size/1.
glm::vec3 Vector(const Json& object, const char* key, const Place& place, glm::vec3 fallback) {
    const auto it = object.find(key);
    if (it == object.end()) return fallback;
    const Place at = place / key;
    if (!it->is_array() || it->size() != 3)
        at.Fail(fmt::format("expected three numbers [x, y, z], found {}", it->dump()));
    glm::vec3 v;
    for (size_t i = 0; i < 3; ++i) {
        if (!(*it)[i].is_number()) (at / i).Fail("expected a number");
        v[int(i)] = (*it)[i].get<float>();
    }
    return v;
}

// A missing field and an empty string both come back empty, so callers treat the two alike.
std::string Text(const Json& object, const char* key, const Place& place) {
    const auto it = object.find(key);
    if (it == object.end()) return {};
    if (!it->is_string()) (place / key).Fail(fmt::format("expected a string, found {}", Kind(*it)));
    return it->get<std::string>();
}

LocalTransform ReadTransform(const Json& object, const Place& place) {
    LocalTransform transform;
    transform.position = Vector(object, "at", place, glm::vec3(0.0f));
    transform.rotation = EulerDegrees(Vector(object, "turn", place, glm::vec3(0.0f)));
    // Zero has to be refused as well as negatives: BakeModelMesh inverts each part's matrix, and a
    // flattened axis leaves it without an inverse.
    transform.scale = Vector(object, "scale", place, glm::vec3(1.0f));
    // Mirroring turns triangles inside out; a turn does what a mirror would for these shapes.
    if (!(transform.scale.x > 0.0f && transform.scale.y > 0.0f && transform.scale.z > 0.0f))
        (place / "scale").Fail("expected three numbers above 0 (mirror with a turn instead)");
    return transform;
}

// The accepted names cover all shapes together, so a field that this shape has no use for passes
// here and is left to Canonical. Fields the file omits keep the primitive's own defaults.
ModelPart ReadPart(const Json& json, const Place& place, const Palette& palette) {
    Object(json, place);
    OnlyFields(json, place,
               {"shape", "size", "radius", "topRadius", "height", "rim", "tube", "segments",
                "colour", "glow", "at", "turn", "scale"});
    ModelPart part;
    const std::string shapeName = Text(json, "shape", place);
    if (shapeName.empty())
        (place / "shape").Fail(fmt::format("missing; expected one of {}", ShapeNames()));
    const std::optional<Shape> shape = ShapeFromName(shapeName);
    if (!shape)
        (place / "shape")
            .Fail(fmt::format("unknown shape \"{}\"; expected one of {}", shapeName, ShapeNames()));
    Primitive primitive;
    primitive.shape = *shape;
    primitive.size = Vector(json, "size", place, primitive.size);
    primitive.radius = Number(json, "radius", place, primitive.radius);
    primitive.topRadius = Number(json, "topRadius", place, primitive.topRadius);
    primitive.height = Number(json, "height", place, primitive.height);
    primitive.rim = Number(json, "rim", place, primitive.rim);
    primitive.tube = Number(json, "tube", place, primitive.tube);
    // Read as a float so that 12.5 can be refused instead of being cut to 12. A missing field
    // gives 0, which passes the test and goes on to Canonical; the range test also comes before
    // the cast to int.
    const float segments = Number(json, "segments", place, 0.0f);
    if (!(segments >= 0.0f && segments <= 1000.0f) || segments != std::floor(segments))
        (place / "segments").Fail("expected a whole number from 3 to 128");
    primitive.segments = int(segments);
    try {
        // Canonical knows nothing of the file, so its complaint is caught and thrown again with
        // the part's place and shape name in front.
        part.primitive = Canonical(primitive);
    } catch (const std::invalid_argument& error) {
        place.Fail(fmt::format("{} {}", shapeName, error.what()));
    }
    part.transform = ReadTransform(json, place);
    part.glow = Number(json, "glow", place, 0.0f);

    const std::string colour = Text(json, "colour", place);
    // A part without a colour counts as palette white. It keeps that name, so repainting "white"
    // reaches it too, and plain white stands in when the palette has no such entry.
    if (colour.empty()) {
        part.colourName = "white";
        part.colour = palette.find("white").value_or(Colour(1.0f));
    } else if (colour[0] == '#') {
        // This branch leaves colourName empty, so PartColour and PaintOf pass over the part and
        // its colour stays fixed.
        const std::optional<Colour> parsed = ParseHexColour(colour);
        if (!parsed) (place / "colour").Fail(fmt::format("\"{}\" is not #RRGGBB", colour));
        part.colour = *parsed;
    } else {
        const std::optional<Colour> named = palette.find(colour);
        if (!named)
            (place / "colour")
                .Fail(fmt::format("no palette colour \"{}\"; expected a palette name or #RRGGBB",
                                  colour));
        part.colour = *named;
        part.colourName = colour;
    }
    return part;
}

Json Parse(std::string_view jsonText, std::string_view source) {
    try {
        // A syntax error is rethrown as a ModelError so that it names the source as the other
        // failures do.
        return Json::parse(jsonText.begin(), jsonText.end());
    } catch (const Json::parse_error& error) {
        throw ModelError(fmt::format("{}: not valid JSON: {}", source, error.what()));
    }
}

// Puts every parent before its children, keeping the file's order otherwise.
std::vector<ModelNode> ParentsFirst(std::vector<ModelNode> nodes, const std::vector<int>& parents,
                                    const Place& place) {
    // Maps a node's position in the file to its new one, -1 until it is placed. For hand (under
    // arm), arm (under body), body: the first pass places body at 0, the second arm at 1, the
    // third hand at 2.
    std::vector<int> newIndex(nodes.size(), -1);
    std::vector<ModelNode> ordered;
    while (ordered.size() < nodes.size()) {
        const size_t before = ordered.size();
        for (size_t i = 0; i < nodes.size(); ++i) {
            if (newIndex[i] >= 0) continue;
            const int parent = parents[i];
            if (parent >= 0 && newIndex[size_t(parent)] < 0) continue;
            newIndex[i] = int(ordered.size());
            // The move empties nodes[i]; the newIndex test above keeps later passes from taking it
            // again.
            ordered.push_back(std::move(nodes[i]));
            ordered.back().parent = parent < 0 ? -1 : newIndex[size_t(parent)];
        }
        // A full pass that places nothing means the remaining nodes form a loop or hang from one.
        // Fail throws for the first of them, which is also what keeps the outer loop from running
        // forever.
        if (ordered.size() == before) {
            for (size_t i = 0; i < nodes.size(); ++i)
                if (newIndex[i] < 0)
                    (place / "nodes" / i / "parent").Fail("nodes are each other's parents");
        }
    }
    return ordered;
}

}  // namespace

Model ParseModel(std::string_view jsonText, std::string_view source, const Palette& palette) {
    const Json json = Parse(jsonText, source);
    const Place root{source, ""};
    Object(json, root);
    OnlyFields(json, root, {"name", "nodes"});
    Model model;
    model.name = Text(json, "name", root);
    const auto nodesJson = json.find("nodes");
    if (nodesJson == json.end() || !nodesJson->is_array() || nodesJson->empty())
        (root / "nodes").Fail("expected a list of at least one node");

    std::vector<ModelNode> nodes;
    // Kept in step with nodes: entry i is the parent name of node i, empty for a top node.
    std::vector<std::string> parentNames;
    for (size_t i = 0; i < nodesJson->size(); ++i) {
        const Place place = root / "nodes" / i;
        const Json& nodeJson = Object((*nodesJson)[i], place);
        OnlyFields(nodeJson, place, {"name", "parent", "at", "turn", "scale", "parts"});
        ModelNode node;
        node.name = Text(nodeJson, "name", place);
        if (node.name.empty()) (place / "name").Fail("missing; every node needs a name");
        // Names must be unique because parents are given by name, and Model::find would only ever
        // reach the first of two.
        for (const ModelNode& other : nodes)
            if (other.name == node.name)
                (place / "name").Fail(fmt::format("a second node named \"{}\"", node.name));
        node.transform = ReadTransform(nodeJson, place);
        const auto partsJson = nodeJson.find("parts");
        if (partsJson != nodeJson.end()) {
            if (!partsJson->is_array()) (place / "parts").Fail("expected a list of parts");
            for (size_t p = 0; p < partsJson->size(); ++p)
                node.parts.push_back(ReadPart((*partsJson)[p], place / "parts" / p, palette));
        }
        parentNames.push_back(Text(nodeJson, "parent", place));
        nodes.push_back(std::move(node));
    }

    std::vector<int> parents(nodes.size(), -1);
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (parentNames[i].empty()) continue;
        for (size_t j = 0; j < nodes.size(); ++j)
            if (nodes[j].name == parentNames[i]) parents[i] = int(j);
        if (parents[i] < 0)
            (root / "nodes" / i / "parent")
                .Fail(
                    fmt::format("unknown parent \"{}\"; expected the name of a node in this model",
                                parentNames[i]));
        // ParentsFirst would stop on this too, but with a message about several nodes.
        if (parents[i] == int(i))
            (root / "nodes" / i / "parent").Fail("a node can't be its own parent");
    }
    model.nodes = ParentsFirst(std::move(nodes), parents, root);
    return model;
}

Palette ParsePalette(std::string_view jsonText, std::string_view source, const Palette& base) {
    const Json json = Parse(jsonText, source);
    const Place root{source, ""};
    Object(json, root);
    Palette palette = base;
    for (auto it = json.begin(); it != json.end(); ++it) {
        // A value that isn't a string becomes nullopt, so wrong types and malformed codes share
        // the one error below.
        const std::optional<Colour> colour =
            it->is_string() ? ParseHexColour(it->get<std::string>()) : std::nullopt;
        if (!colour)
            (root / it.key()).Fail(fmt::format("expected \"#RRGGBB\", found {}", it->dump()));
        palette.set(it.key(), *colour);
    }
    return palette;
}

}  // namespace engine
