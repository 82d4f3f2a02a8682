#pragma once
// The driver's autoplayer: plays as a busy player would, for a given time, with touches only.
// It reads nothing but the state the driver reports: it serves waiting clients with the item
// they ask for from the right box, collects the money piled at the points, buys the cheapest
// thing it can afford, and hires and upgrades at the hiring desks through the staff window.

#include <map>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

namespace Drive {

// What the autoplayer may do: the driver's own touches, and reading its state.
class PlayerHands {
public:
    virtual ~PlayerHands() = default;
    virtual nlohmann::ordered_json State() = 0;
    virtual void Frames(int count) = 0;
    // Walks with the joystick until the player stands within `near` metres of `goal`; false
    // when `giveUp` seconds of game time pass first, or when the player gets nowhere for a
    // while (the goal is out of reach). The finger is lifted either way.
    virtual bool Walk(glm::vec2 goal, float near, double giveUp) = 0;
    virtual bool Visible(const std::string& name) = 0;
    // Taps a visible UI object; false when none of that name is shown.
    virtual bool Tap(const std::string& name) = 0;
};

class Autoplayer {
public:
    explicit Autoplayer(PlayerHands& hands) : _hands(hands) {}

    // Plays for `seconds` of game time, then leaves no window open and no finger down.
    void Play(double seconds);

private:
    // One decision: returns after the chosen errand is done or has failed.
    void Step(double end);
    bool Serve(const nlohmann::ordered_json& state, double end);
    bool Buy(const nlohmann::ordered_json& state, double end);
    bool Collect(const nlohmann::ordered_json& state, double end);
    // The money resting on the piles, with what is in hand, pays for the cheapest thing on sale.
    bool PilesAfford(const nlohmann::ordered_json& state) const;
    // Some point's piles are close to full: once full, the point takes no more clients.
    bool PileNearlyFull(const nlohmann::ordered_json& state) const;
    // Items of that kind the player holds, as far as fetching and serving tell.
    int Held(const nlohmann::ordered_json& item) const;
    // Walks to the desk, buys what its window sells and the money pays for, and walks off.
    bool Hire(const nlohmann::ordered_json& desk, double end);
    // The desks of open rooms with something on sale, bar those resting after a wasted visit.
    std::vector<nlohmann::ordered_json> Sellers(const nlohmann::ordered_json& state) const;
    // A client at this spot could not be served lately.
    bool PassedBy(glm::vec2 client);
    // Walks into the nearest other open room, which empties the player's hands.
    void EmptyHands(const nlohmann::ordered_json& state, double end);
    // Taps every row of an open staff window once, then closes it.
    void UseWindow();
    double Now();

    PlayerHands& _hands;
    std::map<int, double> _deskRest;  // room -> game seconds until its desk is tried again
    struct PassedClient {
        glm::vec2 at;
        double until;  // game seconds
    };
    std::vector<PassedClient> _passedBy;
    std::map<std::string, int> _held;  // items in hand by kind, counted at boxes and clients
};

}  // namespace Drive
