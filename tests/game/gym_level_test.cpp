// The gym as authored keeps the numbers its rules rest on: pay in whole wads with room on the
// piles for a VIP's double pay, unlock numbers that can be reached, rooms of the right shape,
// assistant ladders whose first level beats every tier, and doorways no furniture stands in.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

// The path is relative to the assets folder. EXPECT_TRUE only records a file that won't open;
// parsing the empty stream then throws, so the calling test ends there and never works on an empty
// document.
Json Read(const std::string& path) {
    std::ifstream in(std::filesystem::path(SPOTTER_ASSETS_DIR) / path);
    EXPECT_TRUE(in) << path;
    return Json::parse(in);
}

// The first behaviour of a type on an object, as placed (its template's, overridden).
Json Behaviour(const Json& object, const std::string& type) {
    // Null means that neither the object nor its templates have the type; ReadPoint relies on this
    // to tell one kind of point from another.
    Json found = nullptr;
    if (object.contains("template")) {
        // The template is resolved first and recursively, so the values nearest to the placed
        // object are laid on last and win.
        found = Behaviour(Read(object["template"])["object"], type);
    }
    for (const Json& behaviour : object.value("behaviours", Json::array()))
        if (behaviour["type"] == type) {
            if (found.is_null()) found = Json::object();
            // The merge is shallow: a member given here replaces the template's member whole. An
            // overriding array such as moneyPilePoints takes the place of the old one and is not
            // appended to it.
            found.update(behaviour);
        }
    return found;
}

// The view is the matching name from kPointViews, or empty when none matches; piles is the length
// of that view's moneyPilePoints.
struct Point {
    std::string name, view;
    int piles = 0;
};

// Pay is what one client pays at a point of the group. Unlock is held below against the number of
// points in the group before it.
struct Group {
    int pay = 0, unlock = 0;
    std::vector<Point> points;
};

struct Room {
    std::string name, state;
    int unlock = 0;
    // The whole merged Room behaviour, kept so that the ladder test can read the assistant tiers
    // and upgrades from it.
    Json staff;
    std::vector<Group> groups;
};

// The order matters only for which view is tried first; the shape test keeps its own list, where
// the position is the room's number.
const char* const kPointViews[] = {"TreadmillPointView", "CyclePointView", "BarbellPlacePointView",
                                   "SwimmingPoolPointView", "GolfPointView"};

Point ReadPoint(const Json& object) {
    for (const char* view : kPointViews) {
        const Json found = Behaviour(object, view);
        if (!found.is_null())
            return {object.value("name", ""), view, int(found["moneyPilePoints"].size())};
    }
    // An object with no known view still counts as a point. Its empty view then fails the shape
    // test, and its zero piles fail the pay test, so it can't slip by unnoticed.
    return {object.value("name", ""), "", 0};
}

// Follows the world's own lists of paths, so rooms and groups come back in the order the WorldView
// and each Room name them, and the tests may speak of "the one before". A listed name with no
// matching child makes at() throw.
std::vector<Room> ReadGym() {
    const Json world = Read("templates/world/gym_world.json")["object"];
    std::map<std::string, Json> children;
    for (const Json& child : world["children"]) children[child.value("name", "")] = child;
    std::vector<Room> rooms;
    const Json worldView = Behaviour(world, "WorldView");
    for (const Json& path : worldView["rooms"]) {
        const std::string roomPath = path.get<std::string>();
        // Cuts the prefix by length alone: "World/Room0" leaves "Room0". Every path in the list
        // must therefore begin with "World/".
        const std::string name = roomPath.substr(std::string("World/").size());
        const Json& object = children.at(name);
        const Json view = Behaviour(object, "Room");
        Room room{name, view.value("state", "Hide"), view.value("unlockNumber", 2), view, {}};
        std::map<std::string, Json> inside;
        // Only children written in the world file under the room are indexed, so a listed group
        // has to be placed there and not just in the room's template.
        for (const Json& child : object["children"]) inside[child.value("name", "")] = child;
        for (const Json& groupPath : view["servicePointsGroups"]) {
            // The extra one skips the slash after the room's path, leaving the group's name
            // relative to the room.
            const std::string groupName = groupPath.get<std::string>().substr(roomPath.size() + 1);
            const Json& groupObject = inside.at(groupName);
            const Json groupView = Behaviour(groupObject, "ServicePointsGroup");
            // The fallbacks, 5 for pay and 2 for the unlock number, apply when neither the group
            // nor its template gives a value.
            Group group{
                groupView.value("clientPayAmount", 5), groupView.value("unlockNumber", 2), {}};
            // Every child of a group is read as a point, so anything else placed there shows up as
            // a point without a view.
            for (const Json& point : groupObject["children"])
                group.points.push_back(ReadPoint(point));
            room.groups.push_back(group);
        }
        rooms.push_back(room);
    }
    return rooms;
}

TEST(GymLevel, RoomsHaveTheirShapeAndEnoughPointsInAll) {
    const std::vector<Room> rooms = ReadGym();
    // Must stop the test, since kinds is indexed by room number below and has five entries.
    ASSERT_EQ(rooms.size(), 5u);
    const char* const kinds[] = {"TreadmillPointView", "CyclePointView", "BarbellPlacePointView",
                                 "SwimmingPoolPointView", "GolfPointView"};
    int points = 0;
    for (size_t r = 0; r < rooms.size(); ++r) {
        const Room& room = rooms[r];
        EXPECT_EQ(room.state, r == 0 ? "Open" : "Hide") << room.name;
        const bool pool = std::string(kinds[r]) == "SwimmingPoolPointView";
        // The pool room may do with a single group; the other rooms need at least two.
        EXPECT_GE(room.groups.size(), pool ? 1u : 2u) << room.name;
        EXPECT_LE(room.groups.size(), 3u) << room.name;
        for (const Group& group : room.groups)
            for (const Point& point : group.points) {
                EXPECT_EQ(point.view, kinds[r]) << room.name << "/" << point.name;
                ++points;
            }
    }
    EXPECT_GE(points, 30);
}

TEST(GymLevel, PayIsWholeWadsAndEveryPointHasPilesForADoublePay) {
    // The wad's value comes from the game's config, so changing it there rechecks every group's
    // pay.
    const int wad = Read("configs/game_config.json").value("wadOfMoneyValue", 5);
    for (const Room& room : ReadGym())
        for (const Group& group : room.groups) {
            EXPECT_GT(group.pay, 0) << room.name;
            EXPECT_EQ(group.pay % wad, 0) << room.name << " pays " << group.pay;
            // The product is taken before the division: a pay of 10 with wads of 5 needs 2 * 10 /
            // 5 = 4 piles at each point. The remainder check above is what makes this division
            // exact.
            for (const Point& point : group.points)
                EXPECT_GE(point.piles, 2 * group.pay / wad) << room.name << "/" << point.name;
        }
}

TEST(GymLevel, EveryUnlockNumberCanBeReached) {
    const std::vector<Room> rooms = ReadGym();
    for (size_t r = 0; r < rooms.size(); ++r) {
        const Room& room = rooms[r];
        // A group's number may be at most the count of points in the group just before it: after a
        // group of 3 points, 3 passes and 4 fails. Group 0 has none before it, so its number isn't
        // checked.
        for (size_t g = 1; g < room.groups.size(); ++g)
            EXPECT_LE(room.groups[g].unlock, int(room.groups[g - 1].points.size()))
                << room.name << " group " << g;
        // The first room starts open, so its number has nothing to be measured against.
        if (r == 0) continue;
        int before = 0;
        // A room is measured against all groups of the room before it together: two groups of 3
        // points allow a number up to 6.
        for (const Group& group : rooms[r - 1].groups) before += int(group.points.size());
        EXPECT_LE(room.unlock, before) << room.name;
        // The room gives away point 0 of group 0.
        ASSERT_FALSE(room.groups.empty());
        EXPECT_FALSE(room.groups[0].points.empty()) << room.name;
    }
}

TEST(GymLevel, UpgradeLaddersBeatEveryTierAndStayWithinBounds) {
    for (const Room& room : ReadGym()) {
        const Json& tiers = room.staff["assistantParameters"];
        ASSERT_EQ(tiers.size(), 3u) << room.name;
        // Despite its name, slowestCharge ends as the smallest chargeSpeed among the tiers. Lower
        // is better here, as the falling chargeSpeedUpgrades ladder shows, so the smallest is the
        // one to beat. It starts huge so that the first tier replaces it.
        float fastest = 0, slowestCharge = 1e9f;
        int largest = 0;
        for (const Json& tier : tiers) {
            fastest = std::max(fastest, tier["speed"].get<float>());
            largest = std::max(largest, tier["capacity"].get<int>());
            slowestCharge = std::min(slowestCharge, tier["chargeSpeed"].get<float>());
            EXPECT_GE(tier["cost"].get<int>(), 0) << room.name;
        }
        struct Ladder {
            const char* field;
            // Whether a better level has a higher value; only the charge ladder falls.
            bool rising;
        };
        for (const Ladder ladder :
             {Ladder{"speedUpgrades", true}, Ladder{"capacityUpgrades", true},
              Ladder{"chargeSpeedUpgrades", false}, Ladder{"magnetUpgrades", true}}) {
            const Json& levels = room.staff[ladder.field];
            // Stops the test on a wrong length because levels 0 and 2 are read by index below.
            ASSERT_EQ(levels.size(), 3u) << room.name << " " << ladder.field;
            for (size_t i = 1; i < levels.size(); ++i) {
                const float before = levels[i - 1]["value"], now = levels[i]["value"];
                // The comparison is strict, so a level that repeats the value before it fails in
                // either direction.
                EXPECT_TRUE(ladder.rising ? now > before : now < before)
                    << room.name << " " << ladder.field << " level " << i;
            }
        }
        EXPECT_GT(room.staff["speedUpgrades"][0]["value"].get<float>(), fastest) << room.name;
        EXPECT_GT(room.staff["capacityUpgrades"][0]["value"].get<int>(), largest) << room.name;
        // Checking the last level bounds the whole ladder, as the loop above has each level above
        // the one before.
        EXPECT_LE(room.staff["capacityUpgrades"][2]["value"].get<int>(), 16) << room.name;
        EXPECT_LT(room.staff["chargeSpeedUpgrades"][0]["value"].get<float>(), slowestCharge)
            << room.name;
        // From 1.76 m up a radius of 2 reaches floor money within 0.95 m: the first magnet level
        // must do better than that.
        EXPECT_GT(room.staff["magnetUpgrades"][0]["value"].get<float>(), 2.0f) << room.name;
    }
}

// Where something solid stands on the floor, in world metres.
struct Footprint {
    std::string name;
    float minX, maxX, minZ, maxZ;
    // Edges that only touch don't overlap: a solid ending at x = 2 passes beside a doorway that
    // begins at x = 2.
    bool Overlaps(const Footprint& other) const {
        return minX < other.maxX && other.minX < maxX && minZ < other.maxZ && other.minZ < maxZ;
    }
};

// An object's place on the floor: where it stands and how far it is turned about Y (degrees).
struct Place {
    float x = 0, z = 0, yaw = 0;
    float scaleX = 1, scaleZ = 1;
    // Turns the offset by the parent's yaw and then adds the parent's position. A child at x 0, z
    // 1 under a parent at the origin turned 90 degrees lands at x 1, z 0. The scale stays the
    // child's own; the parent's is not passed on.
    Place Within(const Place& parent) const {
        const float turn = parent.yaw * 3.14159265f / 180.0f;
        // Positive yaw turns +Z towards +X.
        return {parent.x + x * std::cos(turn) + z * std::sin(turn),
                parent.z - x * std::sin(turn) + z * std::cos(turn), parent.yaw + yaw, scaleX,
                scaleZ};
    }
};

// Height and tilt are dropped: only x, z and the turn about Y are read. A missing member keeps its
// default, so an empty transform means the parent's own place at scale 1.
Place LocalPlace(const Json& transform) {
    Place place;
    if (transform.contains("position")) {
        place.x = transform["position"][0];
        place.z = transform["position"][2];
    }
    if (transform.contains("rotation")) place.yaw = transform["rotation"][1];
    if (transform.contains("scale")) {
        place.scaleX = transform["scale"][0];
        place.scaleZ = transform["scale"][2];
    }
    return place;
}

// The floor its collider takes, if it has one.
void AddFootprint(const std::string& name, const Json& behaviours, const Place& at,
                  std::vector<Footprint>& out) {
    // Each box or circle adds a footprint of its own, so an object with two colliders appears
    // twice.
    for (const Json& behaviour : behaviours) {
        float halfX = 0, halfZ = 0;
        if (behaviour["type"] == "BoxCollider") {
            halfX = behaviour["size"][0].get<float>() * at.scaleX / 2;
            halfZ = behaviour["size"][1].get<float>() * at.scaleZ / 2;
            const float turn = at.yaw * 3.14159265f / 180.0f;
            const float c = std::fabs(std::cos(turn)), sn = std::fabs(std::sin(turn));
            // The upright rectangle that encloses the turned box. Halves of 1 and 0.5 turned 90
            // degrees become 0.5 and 1; at 45 degrees both are about 1.06, more than the box
            // covers, so the check errs towards reporting an overlap.
            const float x = halfX * c + halfZ * sn, z = halfX * sn + halfZ * c;
            halfX = x;
            halfZ = z;
        } else if (behaviour["type"] == "CircleCollider") {
            halfX = halfZ = behaviour["radius"].get<float>() * std::max(at.scaleX, at.scaleZ);
        } else {
            continue;
        }
        out.push_back({name, at.x - halfX, at.x + halfX, at.z - halfZ, at.z + halfZ});
    }
}

// Everything solid that the world file places itself (scenery, props, walls at the back), not
// what its templates bring.
void AuthoredFootprints(const Json& object, const Place& parent, const std::string& path,
                        std::vector<Footprint>& out) {
    const Place at = LocalPlace(object.value("transform", Json::object())).Within(parent);
    const std::string name = path + "/" + object.value("name", "");
    // A templated object is skipped itself, but children the world file writes under it are still
    // walked below.
    if (!object.contains("template"))
        AddFootprint(name, object.value("behaviours", Json::array()), at, out);
    for (const Json& child : object.value("children", Json::array()))
        AuthoredFootprints(child, at, name, out);
}

// A part of the room template as a room places it: the template's, with the room's overrides.
Json RoomPart(const Json& room, const std::string& path) {
    Json part = Read("templates/world/room.json")["object"];
    size_t from = 0;
    // Takes one name per turn. For "Walls/FrontLeft", 15 characters long, the cuts fall at 5 and
    // 15, and from becomes 6 and then 16, which ends the loop. The min turns "no more slashes"
    // into the end of the path.
    while (from <= path.size()) {
        const size_t to = std::min(path.find('/', from), path.size());
        const std::string name = path.substr(from, to - from);
        // The child is copied out first, because assigning to part inside the loop would destroy
        // the array being walked.
        Json found = nullptr;
        for (const Json& child : part["children"])
            if (child.value("name", "") == name) found = child;
        if (found.is_null()) return nullptr;
        part = found;
        from = to + 1;
    }
    // Overrides are looked up by the full path, so one set on a parent such as "Built" doesn't
    // reach the parts under it.
    const Json overrides = room["overrides"].value(path, Json::object());
    if (overrides.contains("active")) part["active"] = overrides["active"];
    // Merged member by member: an override that gives only a position keeps the template's
    // rotation and scale.
    if (overrides.contains("transform"))
        for (const auto& [member, value] : overrides["transform"].items())
            part["transform"][member] = value;
    // An override changes only a behaviour the template already has; one of another type is left
    // out.
    for (const Json& behaviour : overrides.value("behaviours", Json::array()))
        for (Json& own : part["behaviours"])
            if (own["type"] == behaviour["type"]) own.update(behaviour);
    return part;
}

TEST(GymLevel, NothingSolidStandsInADoorway) {
    const Json world = Read("templates/world/gym_world.json")["object"];
    std::vector<Footprint> solids;
    AuthoredFootprints(world, Place{}, "", solids);
    std::vector<Footprint> doorways;
    for (const Json& room : world["children"]) {
        // Children of other kinds have no doorway; what they place is already among the solids.
        if (!room.contains("template") || room["template"] != "templates/world/room.json") continue;
        const Place at = LocalPlace(room.value("transform", Json::object()));
        // The furniture every bought room gets.
        const Json builtPart = RoomPart(room, "Built");  // kept: the loop walks inside it
        for (const Json& built : builtPart["children"]) {
            // Fetched again by its full path, since the child inside builtPart lacks the overrides
            // made for it by name.
            const Json part = RoomPart(room, "Built/" + built.value("name", ""));
            // A part the room switches off takes up no floor.
            if (!part.value("active", true)) continue;
            AddFootprint(room.value("name", "") + "/Built/" + part.value("name", ""),
                         part.value("behaviours", Json::array()),
                         LocalPlace(part.value("transform", Json::object())).Within(at), solids);
        }
        // The gap between the two halves of its front wall, and a stride either side of it.
        float edge[2] = {0, 0};
        const char* const halves[] = {"Walls/FrontLeft", "Walls/FrontRight"};
        for (int side = 0; side < 2; ++side) {
            const Json wall = RoomPart(room, halves[side]);
            ASSERT_FALSE(wall.is_null()) << room["name"];
            float halfWidth = 0;
            for (const Json& behaviour : wall["behaviours"])
                if (behaviour["type"] == "BoxCollider")
                    halfWidth = behaviour["size"][0].get<float>() / 2;
            const float x = wall["transform"]["position"][0];
            // The inner edge of each half. A left half 4 m wide centred at -3 ends at -1, and a
            // right half of the same width centred at 3 starts at 1, which leaves a gap of 2 m.
            edge[side] = side == 0 ? x + halfWidth : x - halfWidth;
        }
        // Also guards the overlap check: with the edges crossed, the doorway would be an
        // inside-out rectangle.
        ASSERT_GT(edge[1] - edge[0], 1.0f) << room["name"];
        // The edges are added to the room's x without turning them, so this counts on rooms that
        // stand unturned with their front at their own z.
        doorways.push_back({room.value("name", "") + " doorway", at.x + edge[0], at.x + edge[1],
                            at.z - 1.2f, at.z + 1.2f});
    }
    // Without this count, a renamed room template would leave the list empty and the loop below
    // would pass without checking anything.
    ASSERT_EQ(doorways.size(), 5u);
    for (const Footprint& doorway : doorways)
        for (const Footprint& solid : solids)
            EXPECT_FALSE(solid.Overlaps(doorway)) << solid.name << " stands in " << doorway.name;
}

}  // namespace
