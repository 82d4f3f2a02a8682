#include "autoplay.h"

#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>

namespace Drive {
namespace {

using Json = nlohmann::ordered_json;

constexpr double kLongestErrand = 30.0;  // game seconds one walk may take before giving up
constexpr double kDeskEvery = 45.0;      // game seconds between visits to a hiring desk
constexpr int kOpen = 4;                 // a room's saved state once it is bought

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
    if (Serve(state, end) || Buy(state, end) || Hire(state, end) || Collect(state, end)) return;
    _hands.Frames(30);
}

bool Autoplayer::Serve(const Json& state, double end) {
    if (!state.contains("requests") || state["requests"].empty()) return false;
    // The longest-waiting client of the player's own room first: a change of room empties the
    // player's hands.
    const Json* chosen = nullptr;
    for (const Json& request : state["requests"])
        if (!chosen ||
            (request["room"] == PlayerRoom(state) && (*chosen)["room"] != request["room"]))
            chosen = &request;
    const Json request = *chosen;
    const Json* box = Find(state, "boxes", request["room"], request["item"]);
    if (!box || !request.contains("x")) return false;
    const double giveUp = std::min(kLongestErrand, end - Now());
    if (giveUp <= 0.0) return false;
    if (_carrying != request["item"].get<std::string>() || Carried(state) == 0) {
        if (!_hands.Walk(Ground(*box), 0.4f, giveUp)) return true;
        const int before = Carried(_hands.State());
        // An item a second or so; a couple serve this client and the next.
        for (int i = 0; i < 8 && Carried(_hands.State()) < before + 2; ++i) _hands.Frames(20);
        _carrying = request["item"].get<std::string>();
    }
    // The client may have moved on in the meantime: walk to where it waits now.
    const Json now = _hands.State();
    glm::vec2 client = Ground(request);
    if (now.contains("requests"))
        for (const Json& waiting : now["requests"])
            if (waiting["room"] == request["room"] && waiting["item"] == request["item"] &&
                glm::distance(Ground(waiting), client) < 1.0f)
                client = Ground(waiting);
    _hands.Walk(client, 1.2f, std::min(kLongestErrand, std::max(1.0, end - Now())));
    _hands.Frames(30);
    if (Carried(_hands.State()) == 0) _carrying.clear();
    return true;
}

bool Autoplayer::Buy(const Json& state, double end) {
    const int money = state.value("money", 0);
    const Json* cheapest = nullptr;
    for (const Json& target : state["targets"])
        if (OnSale(target) && target["cost"].get<int>() <= money &&
            (!cheapest || target["cost"].get<int>() < (*cheapest)["cost"].get<int>()))
            cheapest = &target;
    if (!cheapest) return false;
    const Json target = *cheapest;
    const double giveUp = std::min(kLongestErrand, end - Now());
    if (giveUp <= 0.0 || !_hands.Walk(Ground(target), 0.3f, giveUp)) return true;
    // Stand on the pad while the price drains into it.
    for (int i = 0; i < 20; ++i) {
        _hands.Frames(15);
        for (const Json& now : _hands.State()["targets"])
            if (now["key"] == target["key"] && now["state"] != target["state"]) return true;
    }
    return true;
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

bool Autoplayer::Hire(const Json& state, double end) {
    if (!state.contains("desks") || state["desks"].empty()) return false;
    if (Now() - _lastDeskVisit < kDeskEvery) return false;
    _lastDeskVisit = Now();
    // The desks of bought rooms, in turn.
    std::vector<Json> open;
    for (const Json& desk : state["desks"])
        if (RoomOpen(state, desk["room"].get<int>())) open.push_back(desk);
    if (open.empty()) return false;
    const Json desk = open[size_t(_nextDesk++) % open.size()];
    const double giveUp = std::min(kLongestErrand, end - Now());
    if (giveUp <= 0.0 || !_hands.Walk(Ground(desk), 0.4f, giveUp)) return true;
    for (int i = 0; i < 6 && !_hands.Visible("Close"); ++i) _hands.Frames(20);
    if (_hands.Visible("Close")) UseWindow();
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
