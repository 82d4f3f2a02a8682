#include "engine/platform/event_translator.h"

#include <algorithm>
#include <cctype>

#include <glm/common.hpp>

namespace engine {

namespace {

// SDL names punctuation keys by their character; the game names them by word.
const char* PunctuationName(SDL_Keycode key) {
    switch (key) {
        case SDLK_BACKQUOTE:
            return "backquote";
        case SDLK_MINUS:
            return "minus";
        case SDLK_EQUALS:
            return "equals";
        case SDLK_LEFTBRACKET:
            return "leftbracket";
        case SDLK_RIGHTBRACKET:
            return "rightbracket";
        case SDLK_BACKSLASH:
            return "backslash";
        case SDLK_SEMICOLON:
            return "semicolon";
        case SDLK_QUOTE:
            return "quote";
        case SDLK_COMMA:
            return "comma";
        case SDLK_PERIOD:
            return "period";
        case SDLK_SLASH:
            return "slash";
        case SDLK_SPACE:
            return "space";
        default:
            return nullptr;
    }
}

std::string LowerAscii(std::string name) {
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

PlatformEvent Event(PlatformEvent::Kind kind) {
    PlatformEvent event;
    event.kind = kind;
    return event;
}

// SDL's finger ids may start at 0, which is the mouse's; touches count from 1.
int64_t TouchFinger(SDL_FingerID id) {
    return int64_t(id) + 1;
}

}  // namespace

std::string KeyName(const SDL_Keysym& key) {
    if (const char* name = PunctuationName(key.sym)) return name;
    // A layout whose key gives a letter outside ASCII: name the key by its place instead.
    if (key.sym >= 0x80 && !(key.sym & SDLK_SCANCODE_MASK))
        return LowerAscii(SDL_GetScancodeName(key.scancode));
    return LowerAscii(SDL_GetKeyName(key.sym));
}

void EventTranslator::Sizes(glm::ivec2 windowPoints, glm::ivec2 drawablePixels) {
    _windowPoints = glm::max(windowPoints, glm::ivec2(1));
    _drawablePixels = glm::max(drawablePixels, glm::ivec2(1));
    if (_reportedSize == glm::ivec2(0)) _reportedSize = drawablePixels;
}

glm::vec2 EventTranslator::FromWindowPoints(int x, int y) const {
    // SDL counts points from the top left; the game counts pixels from the bottom left.
    const glm::vec2 scale = glm::vec2(_drawablePixels) / glm::vec2(_windowPoints);
    return glm::vec2(float(x), float(_windowPoints.y - y)) * scale;
}

glm::vec2 EventTranslator::FromNormalised(float x, float y) const {
    return glm::vec2(x, 1.0f - y) * glm::vec2(_drawablePixels);
}

void EventTranslator::CancelFingers(std::vector<PlatformEvent>& out) {
    for (int64_t finger : _fingersDown) {
        PlatformEvent cancel = Event(PlatformEvent::Kind::FingerCancel);
        cancel.finger = finger;
        out.push_back(cancel);
    }
    _fingersDown.clear();
}

void EventTranslator::Pause(std::vector<PlatformEvent>& out) {
    if (_paused) return;
    _paused = true;
    CancelFingers(out);
    out.push_back(Event(PlatformEvent::Kind::Paused));
}

void EventTranslator::Resume(std::vector<PlatformEvent>& out) {
    if (!_paused) return;
    _paused = false;
    out.push_back(Event(PlatformEvent::Kind::Resumed));
}

void EventTranslator::Resized(std::vector<PlatformEvent>& out) {
    if (_drawablePixels == _reportedSize) return;
    _reportedSize = _drawablePixels;
    PlatformEvent resized = Event(PlatformEvent::Kind::Resized);
    resized.size = glm::vec2(_drawablePixels);
    out.push_back(resized);
}

void EventTranslator::Translate(const SDL_Event& event, std::vector<PlatformEvent>& out) {
    switch (event.type) {
        case SDL_QUIT:
            out.push_back(Event(PlatformEvent::Kind::Quit));
            break;

        // The mouse's left button is finger 0. SDL also makes mouse events out of touches; those
        // arrive again as touches, so they are skipped here.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                break;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            const bool held = _fingersDown.count(0) > 0;
            if (down == held) break;  // a second press, or a release we never saw pressed
            if (down)
                _fingersDown.insert(0);
            else
                _fingersDown.erase(0);
            PlatformEvent finger =
                Event(down ? PlatformEvent::Kind::FingerDown : PlatformEvent::Kind::FingerUp);
            finger.finger = 0;
            finger.position = FromWindowPoints(event.button.x, event.button.y);
            out.push_back(finger);
            break;
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID || !_fingersDown.count(0)) break;
            PlatformEvent move = Event(PlatformEvent::Kind::FingerMove);
            move.finger = 0;
            move.position = FromWindowPoints(event.motion.x, event.motion.y);
            out.push_back(move);
            break;
        }

        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const int64_t id = TouchFinger(event.tfinger.fingerId);
            PlatformEvent finger;
            if (event.type == SDL_FINGERDOWN) {
                finger.kind = PlatformEvent::Kind::FingerDown;
                _fingersDown.insert(id);
            } else if (!_fingersDown.count(id)) {
                break;  // a finger cancelled earlier, or one that went down before we looked
            } else if (event.type == SDL_FINGERMOTION) {
                finger.kind = PlatformEvent::Kind::FingerMove;
            } else {
                finger.kind = PlatformEvent::Kind::FingerUp;
                _fingersDown.erase(id);
            }
            finger.finger = id;
            finger.position = FromNormalised(event.tfinger.x, event.tfinger.y);
            out.push_back(finger);
            break;
        }

        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key reports its first press only.
            if (event.key.repeat) break;
            PlatformEvent key = Event(event.type == SDL_KEYDOWN ? PlatformEvent::Kind::KeyDown
                                                                : PlatformEvent::Kind::KeyUp);
            key.key = KeyName(event.key.keysym);
            if (!key.key.empty()) out.push_back(key);
            break;
        }
        case SDL_TEXTINPUT: {
            PlatformEvent text = Event(PlatformEvent::Kind::Text);
            text.text = event.text.text;
            out.push_back(text);
            break;
        }

        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    out.push_back(Event(PlatformEvent::Kind::FocusGained));
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // A finger held while the window lost focus will never be lifted here.
                    CancelFingers(out);
                    out.push_back(Event(PlatformEvent::Kind::FocusLost));
                    break;
                // A hidden window (a browser page behind another tab or the phone's home screen) is
                // in the background.
                case SDL_WINDOWEVENT_HIDDEN:
                case SDL_WINDOWEVENT_MINIMIZED:
                    _minimised = true;
                    Pause(out);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    if (_minimised) {
                        _minimised = false;
                        Resume(out);
                    }
                    Resized(out);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                    Resized(out);
                    break;
                default:
                    break;
            }
            break;

        // Phones and browsers send the app to the background and back.
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            Pause(out);
            break;
        case SDL_APP_WILLENTERFOREGROUND:
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            Resume(out);
            break;

        default:
            break;
    }
}

}  // namespace engine
