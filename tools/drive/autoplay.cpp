#include "autoplay.h"

#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>

namespace Drive {
namespace {

using Json = nlohmann::ordered_json;

constexpr double kLongestErrand = 30.0;  // game seconds one walk may take before giving up
constexpr double kDeskRest = 30.0;       // game seconds a desk that sold nothing is left alone
constexpr int kOpen = 4;                 // a room's saved state once it is bought
constexpr float kBeside = 1.2f;          // metres from a client to hand an item over from
constexpr double kPassBy = 60.0;         // game seconds an unservable client is left alone
constexpr double kMoment = 0.5;          // game seconds too short to finish any errand in
constexpr int kWadGuess = 5;             // money a wad is worth, as far as the player can tell
constexpr int kNearlyFull = 10;          // wads on one point's piles: fetch before it stops

// A target can be bought: a room on sale is state 2, a group or a point on sale state 1.
bool OnSale(const Json& target) {
    const int onSale = target["kind"] == "room" ? 2 : 1;
    return target["state"] == onSale && target.contains("x") && target.contains("cost");
}

glm::vec2 Ground(const Json& place) {
    return {place["x"].get<float>(), place["z"].get<float>()};
}

int PlayerRoom(const Json& state) {
    return state.contains("player") ? state["player"]["room"].get<int>() : -1;
}

int Carried(const Json& state) {
    return state.contains("player") ? state["player"]["items"].get<int>() : 0;
}

bool RoomOpen(const Json& state, int room) {
    for (const Json& target : state["targets"])
        if (target["kind"] == "room" && target["key"] == "room.0." + std::to_string(room))
            return target["state"] == kOpen;
    return false;
}

const Json* Find(const Json& state, const char* field, const Json& room, const Json& item) {
    if (!state.contains(field)) return nullptr;
    for (const Json& entry : state[field])
        if (entry["room"] == room && entry["item"] == item) return &entry;
    return nullptr;
}

}  // namespace

double Autoplayer::Now() {
    return _hands.State()["time"].get<double>();
}

void Autoplayer::Play(double seconds) {
    const double end = Now() + seconds;
    while (Now() < end) Step(end);
    // Leave as a player puts the phone down: no window open, no finger on the glass.
    if (_hands.Visible("Close")) _hands.Tap("Close");
    for (int i = 0; i < 120 && _hands.Visible("Close"); ++i) _hands.Frames(1);
}

void Autoplayer::Step(double end) {
    const Json state = _hands.State();
    if (state["screen"] != "game") {
        if (!_hands.Tap("Start")) _hands.Frames(10);
        return;
    }
    if (_hands.Visible("Close")) {
        UseWindow();
        return;
    }
    if (!state.contains("targets")) {
        _hands.Frames(10);
        return;
    }
    // Spend first; fetch the money when it buys the next thing, else serve, else fetch it anyway.
    if (Buy(state, end)) return;
    if ((PilesAfford(state) || PileNearlyFull(state)) && Collect(state, end)) return;
    if (Serve(state, end) || Collect(state, end)) return;
    _hands.Frames(30);
}

bool Autoplayer::Serve(const Json& state, double end) {
    if (!state.contains("player") || !state.contains("requests") || state["requests"].empty())
        return false;
    if (Carried(state) == 0) _held.clear();
    // The nearest client whose item is in hand, else the nearest: a busy player serves every
    // room it has opened, not only the one it stands in.
    const glm::vec2 at = Ground(state["player"]);
    const Json* chosen = nullptr;
    auto better = [&](const Json& request) {
        if (!chosen) return true;
        const bool held = Held(request["item"]) > 0 && request["room"] == PlayerRoom(state);
        const bool chosenHeld =
            Held((*chosen)["item"]) > 0 && (*chosen)["room"] == PlayerRoom(state);
        if (held != chosenHeld) return held;
        return glm::distance(Ground(request), at) < glm::distance(Ground(*chosen), at);
    };
    for (const Json& request : state["requests"])
        if (!PassedBy(Ground(request)) && better(request)) chosen = &request;
    if (!chosen) return false;
    const Json request = *chosen;
    const std::string item = request["item"];
    const Json* box = Find(state, "boxes", request["room"], request["item"]);
    if (!box || !request.contains("x")) return false;
    const double giveUp = std::min(kLongestErrand, end - Now());
    if (giveUp <= 0.0) return false;
    if (Held(item) == 0) {
        // As many as this room's waiting clients ask for, a few at most.
        int wanted = 0;
        for (const Json& other : state["requests"])
            if (other["room"] == request["room"] && other["item"] == request["item"]) ++wanted;
        wanted = std::min(wanted, 3);
        // Counted from before the walk: the box starts giving as soon as the player is near it,
        // and a walk that play ended keeps what it was given.
        const int before = Carried(state);
        const bool there = _hands.Walk(Ground(*box), 0.4f, giveUp);
        if (there)
            for (int i = 0; i < 6 * wanted && Carried(_hands.State()) < before + wanted; ++i)
                _hands.Frames(15);
        const int gained = std::max(0, Carried(_hands.State()) - before);
        _held[item] += gained;
        if (!there) return true;
        // Hands too full to take more: stepping into another room empties them.
        if (gained == 0 && before > 0) EmptyHands(_hands.State(), end);
        if (Held(item) == 0) return true;
    }
    // Hand over from beside the client, on the side farthest from the other waiting clients:
    // the player serves the first client in reach, whether or not it holds that one's item.
    const Json now = _hands.State();
    const glm::vec2 client = Ground(request);
    std::vector<glm::vec2> others;
    if (now.contains("requests"))
        for (const Json& waiting : now["requests"])
            if (waiting["room"] == request["room"] && glm::distance(Ground(waiting), client) > 0.5f)
                others.push_back(Ground(waiting));
    std::vector<glm::vec2> sides = {
        {0.0f, -kBeside}, {-kBeside, 0.0f}, {kBeside, 0.0f}, {0.0f, kBeside}};
    std::stable_sort(sides.begin(), sides.end(), [&](glm::vec2 a, glm::vec2 b) {
        auto clearance = [&](glm::vec2 side) {
            float nearest = 100.0f;
            for (glm::vec2 other : others)
                nearest = std::min(nearest, glm::distance(client + side, other));
            return nearest;
        };
        return clearance(a) > clearance(b);
    });
    const int before = Carried(now);
    for (glm::vec2 side : sides) {
        const double left = end - Now();
        if (left <= 0.0 || _hands.Walk(client + side, 0.35f, std::min(kLongestErrand, left))) break;
    }
    // Play ended on the way: the errand goes on when play does, with the client not judged.
    if (end - Now() < kMoment && Carried(_hands.State()) == before) return true;
    _hands.Frames(30);
    const int handed = std::max(0, before - Carried(_hands.State()));
    // A client that can't be reached, or served from where the player can stand, is passed by
    // for a while.
    if (handed == 0) _passedBy.push_back({client, Now() + kPassBy});
    _held[item] = std::max(0, Held(item) - handed);
    if (Carried(_hands.State()) == 0) _held.clear();
    return true;
}

void Autoplayer::EmptyHands(const Json& state, double end) {
    const glm::vec2 at = Ground(state["player"]);
    const Json* nearest = nullptr;
    for (const Json& box : state["boxes"])
        if (box["room"] != PlayerRoom(state) && RoomOpen(state, box["room"].get<int>()) &&
            (!nearest || glm::distance(Ground(box), at) < glm::distance(Ground(*nearest), at)))
            nearest = &box;
    if (!nearest) return;
    _hands.Walk(Ground(*nearest), 0.6f, std::min(kLongestErrand, std::max(1.0, end - Now())));
    if (Carried(_hands.State()) == 0) _held.clear();
}

bool Autoplayer::PassedBy(glm::vec2 client) {
    const double now = Now();
    _passedBy.erase(std::remove_if(_passedBy.begin(), _passedBy.end(),
                                   [&](const PassedClient& passed) { return passed.until < now; }),
                    _passedBy.end());
    for (const PassedClient& passed : _passedBy)
        if (glm::distance(passed.at, client) < 0.5f) return true;
    return false;
}

int Autoplayer::Held(const Json& item) const {
    const auto found = _held.find(item.get<std::string>());
    return found == _held.end() ? 0 : found->second;
}

bool Autoplayer::Buy(const Json& state, double end) {
    const int money = state.value("money", 0);
    const Json* cheapest = nullptr;
    for (const Json& target : state["targets"])
        if (OnSale(target) && target["cost"].get<int>() <= money &&
            (!cheapest || target["cost"].get<int>() < (*cheapest)["cost"].get<int>()))
            cheapest = &target;
    // Staff and upgrades are bought at the desks, the cheapest first like everything else.
    const std::vector<Json> sellers = Sellers(state);
    const Json* desk = nullptr;
    for (const Json& candidate : sellers)
        if (candidate["cost"].get<int>() <= money &&
            (!desk || candidate["cost"].get<int>() < (*desk)["cost"].get<int>()))
            desk = &candidate;
    if (desk && (!cheapest || (*desk)["cost"].get<int>() <= (*cheapest)["cost"].get<int>()))
        return Hire(*desk, end);
    if (!cheapest) return false;
    const Json target = *cheapest;
    const double giveUp = std::min(kLongestErrand, end - Now());
    if (giveUp <= 0.0 || !_hands.Walk(Ground(target), 0.3f, giveUp)) return true;
    // Stand on the pad while the price drains into it.
    for (int i = 0; i < 20; ++i) {
        _hands.Frames(15);
        // Held by name: a loop over a member of the temporary would outlive it.
        const Json after = _hands.State();
        for (const Json& now : after["targets"])
            if (now["key"] == target["key"] && now["state"] != target["state"]) return true;
    }
    return true;
}

bool Autoplayer::PilesAfford(const Json& state) const {
    if (!state.contains("piles")) return false;
    int cheapest = -1;
    for (const Json& target : state["targets"])
        if (OnSale(target) && (cheapest < 0 || target["cost"].get<int>() < cheapest))
            cheapest = target["cost"];
    for (const Json& desk : Sellers(state))
        if (cheapest < 0 || desk["cost"].get<int>() < cheapest) cheapest = desk["cost"];
    int wads = 0;
    for (const Json& pile : state["piles"]) wads += pile["wads"].get<int>();
    return cheapest >= 0 && wads > 0 && state.value("money", 0) + kWadGuess * wads >= cheapest;
}

bool Autoplayer::PileNearlyFull(const Json& state) const {
    if (!state.contains("piles")) return false;
    for (const Json& pile : state["piles"])
        if (pile["wads"].get<int>() >= kNearlyFull) return true;
    return false;
}

bool Autoplayer::Collect(const Json& state, double end) {
    if (!state.contains("piles")) return false;
    const Json* richest = nullptr;
    for (const Json& pile : state["piles"])
        if (!richest || pile["wads"].get<int>() > (*richest)["wads"].get<int>()) richest = &pile;
    if (!richest) return false;
    const double giveUp = std::min(kLongestErrand, end - Now());
    if (giveUp <= 0.0) return false;
    _hands.Walk(Ground(*richest), 0.6f, giveUp);
    _hands.Frames(20);
    return true;
}

std::vector<Json> Autoplayer::Sellers(const Json& state) const {
    std::vector<Json> sellers;
    if (!state.contains("desks")) return sellers;
    for (const Json& desk : state["desks"]) {
        if (!desk.contains("cost") || !desk.contains("x") ||
            !RoomOpen(state, desk["room"].get<int>()))
            continue;
        const auto rest = _deskRest.find(desk["room"].get<int>());
        if (rest != _deskRest.end() && rest->second > state["time"].get<double>()) continue;
        sellers.push_back(desk);
    }
    return sellers;
}

bool Autoplayer::Hire(const Json& desk, double end) {
    const int room = desk["room"];
    const int leftBefore = _hands.State().value("left", 0);
    const double giveUp = std::min(kLongestErrand, end - Now());
    if (giveUp > 0.0 && _hands.Walk(Ground(desk), 0.4f, giveUp)) {
        // The window slides open a moment after the player steps up to the desk.
        for (int i = 0; i < 6 && !_hands.Visible("Close"); ++i) _hands.Frames(20);
        if (_hands.Visible("Close")) UseWindow();
        // Stepping off the desk lets it open again next time.
        _hands.Walk(Ground(desk) + glm::vec2(0.0f, -1.5f), 0.4f, 5.0);
    }
    // A desk that sold nothing this time (out of reach, or the window never came) rests a while;
    // one that play ended on the way to is tried again when play goes on.
    if (_hands.State().value("left", 0) == leftBefore && end - Now() >= kMoment)
        _deskRest[room] = Now() + kDeskRest;
    return true;
}

void Autoplayer::UseWindow() {
    static const char* const kRows[] = {
        "StaffTab",     "Staff0",       "Staff1",          "Staff2",
        "UpgradeTab",   "UpgradeSpeed", "UpgradeCapacity", "UpgradeChargeSpeed",
        "UpgradeMagnet"};
    for (const char* row : kRows) {
        if (!_hands.Visible("Close")) return;
        if (_hands.Tap(row)) _hands.Frames(10);
    }
    if (_hands.Tap("Close"))
        for (int i = 0; i < 120 && _hands.Visible("Close"); ++i) _hands.Frames(1);
}

}  // namespace Drive
