/*
 * Turns a stream of platform events into state that can be queried for one frame. BeginFrame drops
 * the marks that last a single frame and replays finger events held over from the previous one;
 * Handle then applies new events, passing those of fingers to HandleFinger. That method lets a
 * finger show only one phase per frame by queueing in _waiting what would hide an earlier phase.
 * Held keys, focus, pause, window size and the quit request outlast the frame. KeyText stands
 * apart and uses none of this state.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace engine {

std::string KeyText(std::string_view name) {
    static constexpr std::pair<std::string_view, char> kWords[] = {
        {"backquote", '`'},    {"minus", '-'},      {"equals", '='},    {"leftbracket", '['},
        {"rightbracket", ']'}, {"backslash", '\\'}, {"semicolon", ';'}, {"quote", '\''},
        {"comma", ','},        {"period", '.'},     {"slash", '/'},     {"space", ' '},
    };
    // Space needs its word in the table, because the single-character test below starts above ' '.
    for (const auto& [word, character] : kWords)
        if (name == word) return std::string(1, character);
    constexpr std::string_view kKeypad = "keypad ";
    // "keypad 7" is 8 long, 7 + 1, and is cut to "7"; "keypad enter" is longer, keeps its prefix
    // and so yields nothing.
    if (name.size() == kKeypad.size() + 1 && name.substr(0, kKeypad.size()) == kKeypad)
        name.remove_prefix(kKeypad.size());
    if (name.size() == 1 && name[0] > ' ' && name[0] < 0x7f) return std::string(name);
    return {};
}

void Input::BeginFrame() {
    // Fingers that reported their end last frame leave; the rest start a fresh frame.
    _fingers.erase(std::remove_if(_fingers.begin(), _fingers.end(),
                                  [](const Finger& finger) { return finger.ending; }),
                   _fingers.end());
    for (Finger& finger : _fingers) {
        finger.began = false;
        finger.moved = false;
        // Deltas are measured from here, so several moves in a frame add up: x from 10 to 15 to 12
        // reports 2.
        finger.frameStart = finger.position;
    }
    _down.clear();
    _up.clear();
    _typed.clear();
    _focusGained = _focusLost = false;
    _pausedNow = _resumedNow = false;
    _resized = false;

    // What had to wait happens now, in its order; some of it may have to wait again.
    std::vector<PlatformEvent> waiting;
    // The queue must be empty before the replay: HandleFinger appends to it, and would queue every
    // event again if it still found the finger waiting there. Down, up, down of one finger in a
    // single frame thus spreads out as Began, Ended, Began over three frames.
    waiting.swap(_waiting);
    for (const PlatformEvent& event : waiting) HandleFinger(event);
}

// The window size also returns to zero until the next Resized event.
void Input::Reset() {
    *this = Input();
}

Touch Input::touch(int index) const {
    if (index < 0 || index >= touchCount()) throw std::out_of_range("Input::touch: no such touch");
    const Finger& finger = _fingers[std::size_t(index)];
    Touch touch;
    touch.finger = finger.id;
    touch.position = finger.position;
    touch.deltaPosition = finger.position - finger.frameStart;
    // Began and ending are never both set, since an end waits while began holds. Ending is tested
    // before moved, so a finger that moves and lifts in one frame reports Ended, with the movement
    // in its delta.
    if (finger.began) {
        touch.phase = TouchPhase::Began;
    } else if (finger.ending) {
        touch.phase = finger.endPhase;
    } else {
        touch.phase = finger.moved ? TouchPhase::Moved : TouchPhase::Stationary;
    }
    return touch;
}

// The pointer goes into _fingers and is good only until that vector grows or shrinks.
Input::Finger* Input::Find(int64_t finger) {
    for (Finger& one : _fingers) {
        if (one.id == finger) return &one;
    }
    return nullptr;
}

bool Input::Waiting(int64_t finger) const {
    for (const PlatformEvent& event : _waiting) {
        if (event.finger == finger) return true;
    }
    return false;
}

void Input::HandleFinger(const PlatformEvent& event) {
    // Keep each finger's events in order: behind one that waits, the rest wait too.
    if (Waiting(event.finger)) {
        _waiting.push_back(event);
        return;
    }
    Finger* finger = Find(event.finger);
    // Decided before the switch, which may add a finger to the list. With no finger down any event
    // qualifies, which lets a mouse with no button held move the pointer.
    const bool primary = _fingers.empty() || (finger && finger == &_fingers.front());

    switch (event.kind) {
        case PlatformEvent::Kind::FingerDown:
            // Adding it now would put two entries with the same id in the list.
            if (finger && finger->ending) {
                _waiting.push_back(event);  // the same finger again: after this one has ended
                return;
            }
            if (finger) {
                finger->position = event.position;  // a second down without an up: a move
                finger->moved = !finger->began;
            } else {
                Finger added;
                added.id = event.finger;
                added.position = added.frameStart = event.position;
                added.began = true;
                _fingers.push_back(added);
            }
            break;
        case PlatformEvent::Kind::FingerMove:
            // A finger that has lifted keeps the position where it did so, though the pointer
            // below still follows if it is the primary one.
            if (finger && !finger->ending) {
                finger->position = event.position;
                finger->moved = !finger->began;
            }
            break;
        case PlatformEvent::Kind::FingerUp:
        case PlatformEvent::Kind::FingerCancel:
            // An end for an unknown finger, or a second end, changes nothing, not even the
            // pointer.
            if (!finger || finger->ending) return;
            if (finger->began) {
                _waiting.push_back(event);  // Began is this frame's phase; the end comes next
                return;
            }
            finger->position = event.position;
            finger->ending = true;
            finger->endPhase = event.kind == PlatformEvent::Kind::FingerUp ? TouchPhase::Ended
                                                                           : TouchPhase::Canceled;
            break;
        default:
            return;
    }
    // Events put off to the next frame have returned by now, so the pointer moves only when they
    // are applied.
    if (primary) _pointer = event.position;
}

void Input::Handle(const PlatformEvent& event) {
    using Kind = PlatformEvent::Kind;
    switch (event.kind) {
        case Kind::FingerDown:
        case Kind::FingerMove:
        case Kind::FingerUp:
        case Kind::FingerCancel:
            HandleFinger(event);
            break;
        case Kind::KeyDown:
            // A key pressed and released within one frame is in both _down and _up but no longer
            // in _held.
            if (_held.insert(event.key).second) _down.insert(event.key);  // repeats ignored
            break;
        case Kind::KeyUp:
            // A release that arrives after lost focus has let the key go is not reported twice.
            if (_held.erase(event.key)) _up.insert(event.key);
            break;
        case Kind::Text:
            _typed += event.text;
            break;
        case Kind::FocusGained:
            _focus = true;
            _focusGained = true;
            break;
        case Kind::FocusLost: {
            _focus = false;
            _focusLost = true;
            // Every finger is cancelled where it is, in its turn, and every key let go.
            std::vector<int64_t> ids;
            // The ids are copied first because HandleFinger may append to _waiting. A finger with
            // waiting events appears in both lists, so duplicates are removed to cancel it once.
            for (const Finger& finger : _fingers) ids.push_back(finger.id);
            for (const PlatformEvent& waiting : _waiting) ids.push_back(waiting.finger);
            std::sort(ids.begin(), ids.end());
            ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
            for (int64_t id : ids) {
                PlatformEvent cancel;
                cancel.kind = Kind::FingerCancel;
                cancel.finger = id;
                const Finger* finger = Find(id);
                cancel.position = finger ? finger->position : _pointer;
                // A finger that began this frame, or has events waiting, gets its cancel queued
                // behind them and ends in a later frame.
                HandleFinger(cancel);
            }
            // Must run before the clear, or keyUp would miss these keys.
            for (const std::string& name : _held) _up.insert(name);
            _held.clear();
            break;
        }
        case Kind::Paused:
            _paused = true;
            // Pausing and resuming within one frame sets both marks, while _paused keeps the
            // latest state.
            _pausedNow = true;
            break;
        case Kind::Resumed:
            _paused = false;
            _resumedNow = true;
            break;
        case Kind::Resized:
            _windowSize = event.size;
            _resized = true;
            break;
        case Kind::Quit:
            // BeginFrame leaves this set; only Reset clears it.
            _quit = true;
            break;
    }
}

bool Input::keyDown(std::string_view name) const {
    // The sets compare with std::less<>, so a string_view is looked up without building a string.
    return _down.find(name) != _down.end();
}
bool Input::key(std::string_view name) const {
    return _held.find(name) != _held.end();
}
bool Input::keyUp(std::string_view name) const {
    return _up.find(name) != _up.end();
}

}  // namespace engine
