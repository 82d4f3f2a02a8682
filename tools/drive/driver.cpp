/*
 * Turns one-line text commands into touches, keys and walks, and reports the running game as JSON.
 * Run parses a command and passes it to a method that builds platform events; these reach the game
 * through Step, which runs one frame of fixed length. Walk closes the loop by reading the player's
 * position after each frame and moving the finger to suit, and Play lets the Autoplayer do its own
 * deciding through DriverHands, which calls back into the same touches and State. The finger's
 * last position and whether it is down are shared by all of these, so a touch left down by one
 * command is still there for the next. Shot is the one place that needs a graphics context, and
 * makes it on first use.
 */
#include "driver.h"

#include <sstream>
#include <stdexcept>

#include <fmt/format.h>

#include "autoplay.h"
#include "engine/draw_list.h"
#include "engine/immediate/immediate_pass.h"
#include "engine/immediate/immediate_ui.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/platform/offscreen_context.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/time/clock.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw.h"
#include "engine/world_draw_list.h"
#include "generated/contexts.h"
#include "walk_path.h"
#include "world_state.h"

namespace Drive {
namespace {

constexpr double kFrame = 1.0 / 60.0;
using Kind = engine::PlatformEvent::Kind;

engine::PlatformEvent Event(Kind kind) {
    engine::PlatformEvent event;
    event.kind = kind;
    return event;
}

// Reads the next word of the stream and leaves the rest, so calls in a row read the arguments in
// order. A missing word and a malformed one fail alike, with `what` naming the argument in the
// message.
float Number(std::istringstream& words, const char* what) {
    double value = 0.0;
    if (!(words >> value))
        throw std::runtime_error(fmt::format("{} is missing or not a number", what));
    return float(value);
}

// A key as the keyboard names it: "shift+d" is the left shift held with d.
std::vector<std::string> KeyChord(const std::string& name) {
    std::vector<std::string> keys;
    std::string rest = name;
    // Splits at each plus that has something before it, so the plus key itself can still be named:
    // "shift++" gives "left shift", then stops at the remaining "+" and keeps it as the last key.
    for (size_t plus; (plus = rest.find('+')) != std::string::npos && plus > 0;) {
        std::string modifier = rest.substr(0, plus);
        if (modifier == "shift" || modifier == "ctrl" || modifier == "alt")
            modifier = "left " + modifier;
        keys.push_back(modifier);
        rest = rest.substr(plus + 1);
    }
    keys.push_back(rest);
    return keys;
}

// The player, if it exists yet.
GameEntity* Player(Contexts& contexts) {
    std::vector<ecs::Entity*> players;
    contexts.game().GetGroup(GameMatcher::Player()).GetEntities(players);
    return players.empty() ? nullptr : static_cast<GameEntity*>(players.front());
}

// Null while there is no player, while it has no transform, or while that transform holds no
// object. Walk refuses to start on null, and State leaves the player out.
const engine::SceneObject* PlayerObject(Contexts& contexts) {
    const GameEntity* player = Player(contexts);
    return player && player->hasTransform() ? player->transform().value.get() : nullptr;
}

// Keeps three decimals, which is millimetres for positions: 1.23456 becomes 1235 / 1000 = 1.235.
double Rounded(double value) {
    return std::round(value * 1000.0) / 1000.0;
}

}  // namespace

// The served counter is built from the game's contexts, so `_game` has to stay declared before
// `_served` in the class: members are initialised in that order, whatever is written here.
Driver::Driver(const Core::RunOptions& options)
    : _options(options),
      _game(std::make_unique<Core::GameRunner>(options)),
      _served(std::make_unique<ServedWorkouts>(_game->contexts())) {}

// Every frame the driver runs passes through here. The count comes before the watcher, so a
// watcher that reads the state sees this frame's servings included.
void Driver::Step(const std::vector<engine::PlatformEvent>& events) {
    _game->Frame(kFrame, events);
    _served->Count();
    if (_afterFrame) _afterFrame();
}

void Driver::Frames(int count) {
    for (int i = 0; i < count; ++i) Step({});
}

// Each call costs one frame. Position and flag are stored before that frame runs, so the watcher
// already sees them up to date; an up or a cancel clears the flag.
void Driver::Finger(Kind kind, glm::vec2 position) {
    engine::PlatformEvent event = Event(kind);
    event.finger = 0;
    event.position = position;
    _finger = position;
    _fingerDown = kind == Kind::FingerDown || kind == Kind::FingerMove;
    Step({event});
}

// Presses and lifts in two separate frames at the middle of the object's visible rectangle:
// corners (100, 200) and (300, 260) give a touch at (200, 230).
void Driver::Tap(const std::string& name) {
    const auto found = engine::ui::FindVisible(_game->scene(), name);
    if (!found) throw std::runtime_error(fmt::format("no visible UI object is named \"{}\"", name));
    const glm::vec2 centre = (found->rect.min + found->rect.max) * 0.5f;
    Finger(Kind::FingerDown, centre);
    Finger(Kind::FingerUp, centre);
}

void Driver::Key(const std::string& name) {
    const std::vector<std::string> keys = KeyChord(name);
    std::vector<engine::PlatformEvent> down, up;
    for (const std::string& key : keys) {
        engine::PlatformEvent event = Event(Kind::KeyDown);
        event.key = key;
        down.push_back(event);
        event.kind = Kind::KeyUp;
        // Inserting at the front releases the keys in reverse order: "shift+d" presses left shift,
        // then d, and in the next frame lets go of d, then left shift.
        up.insert(up.begin(), event);
    }
    Step(down);
    Step(up);
}

void Driver::Type(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        // One UTF-8 character at a time, as a keyboard sends it.
        size_t length = 1;
        // The first byte tells how many bytes the character takes: "é" is C3 A9, and C3 falls in
        // the two-byte range, so both bytes go out together.
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        if (lead >= 0xF0)
            length = 4;
        else if (lead >= 0xE0)
            length = 3;
        else if (lead >= 0xC0)
            length = 2;
        const std::string character = text.substr(i, length);
        i += length;
        engine::PlatformEvent down = Event(Kind::KeyDown);
        // Only the key's name changes for a space; the text event still carries the character
        // itself.
        down.key = character == " " ? "space" : character;
        engine::PlatformEvent typed = Event(Kind::Text);
        typed.text = character;
        engine::PlatformEvent up = down;
        up.kind = Kind::KeyUp;
        // The key press and its text share a frame and the release takes the next, so each
        // character costs two frames.
        Step({down, typed});
        Step({up});
    }
}

void Driver::Shot(const std::string& file) {
    const glm::ivec2 size = _game->size();
    // The context comes first, then the renderer that draws in it; both are kept for later shots.
    if (!_gl) {
        _gl = engine::OffscreenContext::Create(size);
        _renderer = std::make_unique<engine::Renderer>();
    }
    if (_gl->size() != size) _gl->Resize(size);
    _gl->MakeCurrent();
    engine::DrawList list;
    _game->BuildDrawList(list);
    const engine::WorldDrawList* world = _game->WorldToDraw();
    _renderer->BeginFrame(size, engine::Colour(0.42f, 0.72f, 0.93f, 1.0f));
    // World, then UI, then the immediate tools: each is drawn over the one before.
    if (world) _renderer->DrawWorld(*world);
    _renderer->DrawUi(list);
    if (const engine::ImmediateUi* tools = engine::ImmediateUi::Drawn()) {
        if (!_immediate) _immediate = std::make_unique<engine::ImmediatePass>();
        _immediate->Draw(*tools, size);
    }
    _renderer->EndFrame();
    // Kept for State, which reports the draw calls of the latest shot, or 0 before the first one.
    _draws = _renderer->drawCalls();
    if (!engine::Renderer::SavePng(file, size, _renderer->ReadPixels()))
        throw std::runtime_error(fmt::format("can't write {}", file));
}

// Each pass of the loop measures where the player is, aims at the next corner and runs one frame
// by moving the finger. A player who already stands near enough gets just a touch down and up, and
// the walk succeeds.
bool Driver::Walk(glm::vec2 goal, float near, double giveUp, double stall) {
    constexpr double kReplanEvery = 2.0;  // seconds: a path again, round whatever changed
    constexpr float kProgress = 0.25f;    // metres that count as getting anywhere
    Contexts& contexts = _game->contexts();
    if (!PlayerObject(contexts)) throw std::runtime_error("there is no player to walk");
    auto ground = [&]() {
        const glm::vec3 at = PlayerObject(contexts)->transform().position();
        return glm::vec2(at.x, at.z);
    };
    // Where the finger lands: the middle of the screen, low enough to miss the counters.
    const glm::vec2 landing(float(_game->size().x) * 0.5f, float(_game->size().y) * 0.35f);
    const double start = _game->clock().timeSinceStartPrecise();
    // A finger still down from an earlier command is lifted first, so that the stick starts afresh
    // from the landing point that every later offset is measured from.
    if (_fingerDown) Finger(Kind::FingerUp, _finger);
    Finger(Kind::FingerDown, landing);

    std::vector<glm::vec2> path;
    size_t next = 0;
    // Set one interval back so that the first pass plans a path at once instead of steering for
    // two seconds without one.
    double planned = -kReplanEvery;
    glm::vec2 lastMoved = ground();
    double movedAt = start;
    while (glm::distance(ground(), goal) > near) {
        const double now = _game->clock().timeSinceStartPrecise();
        // Measured from the last noted spot, not from the last frame, so slow progress adds up,
        // while jittering within 0.25 m of that spot counts as standing still.
        if (glm::distance(ground(), lastMoved) > kProgress) {
            lastMoved = ground();
            movedAt = now;
        }
        // A stall of 0 switches the second check off, leaving only the overall time limit.
        if (now - start > giveUp || (stall > 0.0 && now - movedAt > stall)) {
            Finger(Kind::FingerUp, _finger);
            return false;
        }
        if (now - planned >= kReplanEvery) {
            path = WalkPath(_game->scene(), ground(), goal);
            // Steering begins at the path's second point, since the path was asked for from where
            // the player stands. The loop below moves on as corners come within reach but never
            // past the last point.
            next = 1;
            planned = now;
        }
        while (next + 1 < path.size() && glm::distance(ground(), path[next]) < near) ++next;
        const glm::vec2 corner = path[std::min(next, path.size() - 1)];
        const glm::vec3 forward = PlayerObject(contexts)->transform().forward();
        // The stick's radius as the joystick shows it on screen.
        float radius = 80.0f;
        // Half the width of the pad's background, so a 240 pixel wide one gives 120. The default
        // stays when any link in this chain is missing, and the floor of 1 keeps the radius above
        // zero.
        if (GameEntity* pad = contexts.game().gamePadEntity())
            if (const engine::SceneObject* background = pad->gamePadBackground().value.get())
                if (const engine::ui::RectTransform* rect = background->rect())
                    radius = std::max(rect->pixelRect().size().x * 0.5f, 1.0f);
        // The distance passed is the straight line to the final goal, not to the corner being
        // steered for.
        const glm::vec2 offset = StickOffset(ground(), glm::vec2(forward.x, forward.z), corner,
                                             glm::distance(ground(), goal), radius);
        Finger(Kind::FingerMove, landing + offset);
    }
    Finger(Kind::FingerUp, _finger);
    return true;
}

// The autoplayer's hands are the driver's own touches.
class DriverHands final : public PlayerHands {
public:
    explicit DriverHands(Driver& driver) : _driver(driver) {}
    nlohmann::ordered_json State() override { return _driver.State(); }
    void Frames(int count) override { _driver.Frames(count); }
    bool Walk(glm::vec2 goal, float near, double giveUp) override {
        constexpr double kStall = 2.0;  // seconds without getting anywhere: out of reach
        return _driver.Walk(goal, near, giveUp, kStall);
    }
    bool Visible(const std::string& name) override {
        return engine::ui::FindVisible(_driver._game->scene(), name).has_value();
    }
    bool Tap(const std::string& name) override {
        // Driver::Tap throws when the name isn't shown, but the autoplayer expects a plain false:
        // it tries every row of a window in turn and passes over those that are hidden.
        if (!Visible(name)) return false;
        _driver.Tap(name);
        return true;
    }

private:
    Driver& _driver;
};

// Defined here because the header only declares the types its unique pointers hold, and deleting
// them needs the full definitions; DriverHands has its own only in this file.
Driver::~Driver() = default;

void Driver::Play(double seconds) {
    // The autoplayer starts with no finger on the glass, even if the script left one down.
    if (_fingerDown) Finger(Kind::FingerUp, _finger);
    if (!_autoplayer) {
        // The hands are made first because the autoplayer keeps a reference to them. Being
        // declared first in the class too, they are destroyed after it.
        _hands = std::make_unique<DriverHands>(*this);
        _autoplayer = std::make_unique<Autoplayer>(*_hands);
    }
    _autoplayer->Play(seconds);
}

void Driver::Run(const std::string& line) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command == "frames") {
        const float count = Number(words, "the number of frames");
        // Converting to int and back exposes a fraction: 2.5 becomes 2 and no longer matches.
        if (count < 0 || count != float(int(count)))
            throw std::runtime_error("frames takes a whole number");
        Frames(int(count));
    } else if (command == "down" || command == "move") {
        const float x = Number(words, "x");
        const float y = Number(words, "y");
        if (command == "move" && !_fingerDown) throw std::runtime_error("no finger is down");
        Finger(command == "down" ? Kind::FingerDown : Kind::FingerMove, {x, y});
    } else if (command == "up" || command == "cancel") {
        if (!_fingerDown) throw std::runtime_error("no finger is down");
        // The touch ends where the finger last was, so these commands take no position.
        Finger(command == "up" ? Kind::FingerUp : Kind::FingerCancel, _finger);
    } else if (command == "tap") {
        std::string name;
        std::getline(words >> std::ws, name);
        Tap(name);
    } else if (command == "key") {
        std::string name;
        words >> name;
        if (name.empty()) throw std::runtime_error("key needs a name");
        Key(name);
    } else if (command == "type") {
        std::string text;
        // Drops only the one separator after the command, so further leading spaces are typed: two
        // spaces before "a" type a space and then "a".
        std::getline(words.ignore(1), text);
        Type(text);
    } else if (command == "pause") {
        Step({Event(Kind::FocusLost), Event(Kind::Paused)});
    } else if (command == "resume") {
        // The mirror image of pause, with the two events in the opposite order, again in a single
        // frame.
        Step({Event(Kind::Resumed), Event(Kind::FocusGained)});
    } else if (command == "walk") {
        const float x = Number(words, "x");
        const float z = Number(words, "z");
        constexpr float kNear = 0.3f;     // metres from the goal that count as there
        constexpr double kGiveUp = 60.0;  // seconds of game time
        // No stall limit here: a scripted walk may stand blocked for a while and still arrive
        // within the time allowed.
        if (!Walk({x, z}, kNear, kGiveUp, 0.0))
            throw std::runtime_error(fmt::format(
                "the player is not within {} m of ({}, {}) after {} s", kNear, x, z, kGiveUp));
    } else if (command == "play") {
        const float seconds = Number(words, "the number of seconds");
        if (seconds < 0) throw std::runtime_error("play takes a time of 0 or more seconds");
        Play(seconds);
    } else if (command == "shot") {
        std::string file;
        std::getline(words >> std::ws, file);
        if (file.empty()) throw std::runtime_error("shot needs a file name");
        Shot(file);
    } else {
        throw std::runtime_error(fmt::format("unknown command \"{}\"", command));
    }
}

// Fields are left out, not set to null, while what they describe doesn't exist; the autoplayer
// tests for "player" and "targets" before relying on them.
nlohmann::ordered_json Driver::State() {
    nlohmann::ordered_json state;
    Contexts& contexts = _game->contexts();
    state["frame"] = _game->clock().frame();
    state["time"] = std::round(_game->clock().timeSinceStartPrecise() * 1000.0) / 1000.0;
    state["screen"] = _game->screen();
    if (GameEntity* playerData = contexts.game().currentPlayerDataEntity();
        playerData && playerData->hasPlayerMoney())
        state["money"] = playerData->playerMoney().value;
    if (const GameEntity* player = Player(contexts); player && PlayerObject(contexts)) {
        const glm::vec3 at = PlayerObject(contexts)->transform().position();
        nlohmann::ordered_json fields;
        fields["x"] = Rounded(at.x);
        fields["z"] = Rounded(at.z);
        fields["room"] = player->hasRoomIndex() ? player->roomIndex().value : -1;
        fields["items"] = player->hasItemsStackCount() ? player->itemsStackCount().value : 0;
        state["player"] = fields;
    }
    // The world's fields, once it has been built.
    if (nlohmann::ordered_json targets = Targets(contexts); !targets.empty()) {
        // The presence of targets decides for the whole group, so a reader that finds "targets"
        // can count on the boxes, desks, requests and piles being there too, though perhaps empty.
        state["targets"] = targets;
        state["boxes"] = Boxes(contexts);
        state["desks"] = Desks(contexts);
        state["served"] = _served->Report();
        state["clients"] = ClientCount(contexts);
        state["requests"] = Requests(contexts);
        state["piles"] = Piles(contexts);
        state["assistants"] = Assistants(contexts);
        state["left"] = LeftToBuy(contexts);
    }
    std::vector<std::string> texts;
    // Colour tags are stripped so that a script can compare the words as a player reads them.
    // Labels in the scene and console lines follow the UI texts in the same list.
    for (const engine::ui::VisibleText& text : engine::ui::VisibleTexts(_game->scene()))
        if (!text.text.empty()) texts.push_back(engine::StripColourTags(text.text));
    for (const std::string& text : LabelTexts(_game->scene())) texts.push_back(text);
    for (const std::string& text : ConsoleTexts()) texts.push_back(text);
    state["texts"] = texts;
    size_t entities = 0;
    for (ecs::ContextBase* context : contexts.allContexts()) entities += context->count();
    state["entities"] = entities;
    state["objects"] = _game->scene().liveObjectCount();
    state["draws"] = _draws;
    state["errors"] = engine::ErrorCount();
    return state;
}

}  // namespace Drive
