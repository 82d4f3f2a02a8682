/*
 * Drives the real game headlessly for the benchmarks, acting as a player would: it moves the
 * player object and taps named interface elements. The constructor opens or seeds a save and runs
 * frames until the game screen is up, so the other methods can count on a started game. Game time
 * advances only through Step, which times each frame and hands the figure to a callback while
 * BuyEverything has one set. Buying works by standing on a target and running frames until its
 * state moves, then by tapping through the hiring desks.
 */
#include "gym_run.h"

#include <cstdio>
#include <set>
#include <stdexcept>

#include <fmt/format.h>

#include "core/platform/services.h"
#include "engine/navigation/navigation_world.h"
#include "engine/prefs/sqlite_preferences.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/ui_draw.h"
#include "generated/contexts.h"
#include "world_state.h"

namespace bench {
namespace {

// Game time per frame is fixed however long the frame really takes, so frame counts here are game
// time: 600 frames are 10 seconds, 120 are 2.
constexpr double kFrame = 1.0 / 60.0;
using Clock = std::chrono::steady_clock;
using Kind = engine::PlatformEvent::Kind;

engine::PlatformEvent Finger(Kind kind, glm::vec2 at) {
    engine::PlatformEvent event;
    event.kind = kind;
    event.finger = 0;
    event.position = at;
    return event;
}

// Null when there is no player entity or it has no transform yet; StandAt turns that into an
// exception.
engine::SceneObject* PlayerObject(Contexts& contexts) {
    std::vector<ecs::Entity*> players;
    contexts.game().GetGroup(GameMatcher::Player()).GetEntities(players);
    if (players.empty()) return nullptr;
    auto& player = static_cast<GameEntity&>(*players.front());
    return player.hasTransform() ? player.transform().value.get() : nullptr;
}

// Whether a room, group or point saved under `key` is in a state other than `before`, as
// Drive::Targets would report it, without the rest of that report: Targets counts every point's
// money against every pile, which on a gym of many rooms costs more than the frame it waits on.
bool StateChanged(Contexts& contexts, const std::string& key, int before) {
    using Lookup = GameComponentsLookup;
    std::vector<ecs::Entity*> found;
    for (int kind : {Lookup::Room, Lookup::ServicePointsGroup, Lookup::ServicePoint}) {
        contexts.game().GetGroup(GameMatcher::AllOf({kind})).GetEntities(found);
        for (ecs::Entity* entity : found) {
            auto& target = static_cast<GameEntity&>(*entity);
            if ((target.hasDataKey() ? target.dataKey().value : "") != key) continue;
            // Starting from the old state makes an entity without its state component count as
            // unchanged.
            int state = before;
            if (kind == Lookup::Room && target.hasRoomState())
                state = int(target.roomState().value);
            else if (kind == Lookup::ServicePointsGroup && target.hasServicePointsGroupState())
                state = int(target.servicePointsGroupState().value);
            else if (kind == Lookup::ServicePoint && target.hasServicePointState())
                state = int(target.servicePointState().value);
            if (state != before) return true;
        }
    }
    return false;
}

}  // namespace

GymRun::GymRun(const std::filesystem::path& assets, const std::filesystem::path& save,
               const std::string& scene, int money) {
    // Only a folder without a database is seeded. An existing save is played as it stands, and
    // `money` is then ignored.
    if (!std::filesystem::exists(save / "preferences.db")) {
        std::filesystem::create_directories(save);
        auto store = engine::SqlitePreferences::Open(save);
        // The doubled braces are fmt escapes: money 500 is stored as
        // {"Core.PlayerData.PlayerMoneyComponent":500}.
        store->SetString("playerData",
                         fmt::format("{{\"Core.PlayerData.PlayerMoneyComponent\":{}}}", money));
        if (!store->Commit()) throw std::runtime_error("can't write the benchmark's save");
    }
    Core::RunOptions options;
    options.assets = assets;
    options.save = save;
    options.scene = scene;
    _game = std::make_unique<Core::GameRunner>(options);
    // Gives up after 600 frames without an error of its own; if the menu never came up, the Tap
    // that follows throws when it finds no visible "Start".
    for (int i = 0; i < 600 && _game->screen() != "menu"; ++i) Frame();
    Tap("Start");
    for (int i = 0; i < 600 && _game->screen() != "game"; ++i) Frame();
    if (_game->screen() != "game") throw std::runtime_error("the game screen never opened");
}

// The clock covers the game's frame alone; the callback runs after the time is taken, so its cost
// is not in the figure.
double GymRun::Step(const std::vector<engine::PlatformEvent>& events) {
    const auto start = Clock::now();
    _game->Frame(kFrame, events);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (_timed) _timed(ms);
    return ms;
}

double GymRun::Frame() {
    return Step({});
}

void GymRun::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

size_t GymRun::entityCount() {
    size_t count = 0;
    for (ecs::ContextBase* context : _game->contexts().allContexts()) count += context->count();
    return count;
}

int GymRun::walkerCount() {
    return Platform::Navigation().agentCount();
}

// Press and release go in separate frames, so a successful tap advances the game by two frames,
// while a miss returns false and advances none.
bool GymRun::TryTap(const std::string& name) {
    const auto found = engine::ui::FindVisible(_game->scene(), name);
    if (!found) return false;
    const glm::vec2 centre = (found->rect.min + found->rect.max) * 0.5f;
    Step({Finger(Kind::FingerDown, centre)});
    Step({Finger(Kind::FingerUp, centre)});
    return true;
}

void GymRun::Tap(const std::string& name) {
    if (!TryTap(name)) throw std::runtime_error(fmt::format("no visible \"{}\" to tap", name));
}

// Height is kept from the current position; only x and z change. No frame is run here, so the
// caller must run some for the game to react.
void GymRun::StandAt(float x, float z) {
    engine::SceneObject* player = PlayerObject(_game->contexts());
    if (!player) throw std::runtime_error("there is no player");
    const glm::vec3 at = player->transform().position();
    player->transform().position(glm::vec3(x, at.y, z));
}

int GymRun::LeftToBuy() {
    return Drive::LeftToBuy(_game->contexts());
}

int GymRun::playerRoom() {
    const GameEntity* data = _game->contexts().game().currentPlayerDataEntity();
    return data && data->hasPlayerGameRoom() ? data->playerGameRoom().value : -1;
}

// Uses the first desk of the room that has a position. "Close" is only tried, since a panel need
// not be showing.
void GymRun::VisitDesk(int room) {
    for (const auto& desk : Drive::Desks(_game->contexts())) {
        if (desk["room"] != room || !desk.contains("x")) continue;
        StandAt(desk["x"], desk["z"]);
        Frames(120);
        TryTap("Close");
        Frames(30);
        return;
    }
    throw std::runtime_error(fmt::format("room {} has no hiring desk", room));
}

int GymRun::BuyEverything(const std::function<void(double)>& timed) {
    _timed = timed;
    int bought = 0;
    std::set<std::string> stuck;  // on sale, but standing there bought nothing
    // Whatever is on sale: room 2, group 1 and point 1 are the "on sale" states.
    auto onSale = [](const nlohmann::ordered_json& target) {
        const int state = target["state"];
        return target["kind"] == "room" ? state == 2 : state == 1;
    };
    // Every round buys something or sets a target aside, so the rounds end with the gym bought
    // or with nothing on sale that standing buys.
    while (LeftToBuy() > 0) {
        const nlohmann::ordered_json targets = Drive::Targets(_game->contexts());
        const nlohmann::ordered_json* next = nullptr;
        for (const auto& target : targets)
            if (onSale(target) && target.contains("x") && !stuck.count(target["key"])) {
                // Points into `targets`, which therefore has to outlive every use of `next` in
                // this round.
                next = &target;
                break;
            }
        if (!next) break;
        const std::string key = (*next)["key"];
        const int before = (*next)["state"];
        StandAt((*next)["x"], (*next)["z"]);
        bool changed = false;
        // At most 20 seconds of game time per target, ending on the first frame that changes its
        // state.
        for (int i = 0; i < 1200 && !changed; ++i) {
            Frame();
            changed = StateChanged(_game->contexts(), key, before);
        }
        if (!changed) {
            std::fprintf(stderr, "%s could not be bought by standing on it\n", key.c_str());
            // Without this the same target would be chosen again next round and the loop would not
            // end.
            stuck.insert(key);
            continue;
        }
        ++bought;
        Frames(30);
    }
    // Staff and their upgrades, where the gym has hiring desks.
    for (const auto& desk : Drive::Desks(_game->contexts())) {
        if (!desk.contains("x")) continue;
        StandAt(desk["x"], desk["z"]);
        Frames(120);
        for (int i = 0; i < 10; ++i)
            if (TryTap(fmt::format("Staff{}", i))) {
                ++bought;
                Frames(30);
            }
        if (TryTap("UpgradeTab")) {
            Frames(10);
            // Each ladder is tapped until its button is no longer found, ten times at most; the
            // level test comes first, so no eleventh tap is sent.
            for (const char* ladder :
                 {"UpgradeSpeed", "UpgradeCapacity", "UpgradeChargeSpeed", "UpgradeMagnet"})
                for (int level = 0; level < 10 && TryTap(ladder); ++level) {
                    ++bought;
                    Frames(10);
                }
        }
        TryTap("Close");
        Frames(30);
    }
    // Later frames, such as a caller's warm-up, must not reach a callback that was meant for
    // buying and may refer to the caller's locals.
    _timed = nullptr;
    return bought;
}

}  // namespace bench
