/*
 * Holds the console window's state: open or closed, how far it has slid, the input text, and how
 * keys, command history and completions change that text. Update is meant to run before drawing in
 * a frame, since it settles the screen size, the toggle and the position that drawing reads.
 * Drawing then calls HandleKeys, which acts on the suggestion recorded while the previous frame
 * was drawn. Output arrives through a backend callback and is kept as lines whose layouts are made
 * later, when they are drawn. The callbacks given to the backend capture this object, so the
 * destructor takes them out again.
 */
#include "devtools/console_gui.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "engine/immediate/immediate_ui.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/prefs/preferences.h"

namespace DeveloperConsole::GUI {

float DrawnFontSize(double size, float fallback) {
    // Tested first because clamp lets NaN through: every comparison with it is false. Infinities
    // need no such test and end at 6 or 200.
    if (std::isnan(size)) return fallback;
    return float(std::clamp(size, 6.0, 200.0));
}

void ConsoleSkin::Describe(engine::Fields& fields) {
    fields.Colour("panel", panel);
    fields.Colour("lineBox", lineBox);
    fields.Colour("label", label);
    fields.Colour("field", field);
    fields.Colour("button", button);
    fields.Colour("suggestion", suggestion);
    fields.Colour("suggestionActive", suggestionActive);
}

void Options::Describe(engine::Fields& fields) {
    fields.Text("ConsoleKey", ConsoleKey);
    fields.Number("TweenTime", TweenTime).Min(0);
    fields.Number("MaxConsoleLines", MaxConsoleLines);
    fields.Number("LinePadding", LinePadding);
    fields.Bool("LogHandler", LogHandler);
    fields.Bool("classicRegim", classicRegim);
    fields.Object("skin", skin);
    // Wraps the colours so that Object gets a Describable. It holds a reference, so values read in
    // land directly in this object's colors; the wrapper itself lives only until Describe returns.
    struct ColorsFields final : engine::Describable {
        explicit ColorsFields(ConsoleColors& target) : colors(target) {}
        void Describe(engine::Fields& nested) override {
            nested.Colour("error", colors.error);
            nested.Colour("warning", colors.warning);
            nested.Colour("log", colors.log);
            nested.Colour("command", colors.command);
            nested.Colour("suggestionGreyed", colors.suggestionGreyed);
        }
        ConsoleColors& colors;
    };
    ColorsFields colorFields(colors);
    fields.Object("colors", colorFields);
}

// The options are copied, so later changes to the caller's object have no effect here. _ownKeys
// and _withheldText are built from that copy, which is why _options has to stay declared before
// them in the class.
ConsoleGui::ConsoleGui(Backend::ConsoleBackend& backend, const Options& options,
                       engine::Preferences& preferences)
    : _backend(backend),
      _options(options),
      _ownKeys{"tab", "return", "keypad enter", "up", "down", _options.ConsoleKey},
      _withheldText(engine::KeyText(_options.ConsoleKey)),
      _preferences(preferences) {
    // A key that types "c" gives "cC", so the letter is withheld with Shift held too. Text that is
    // not a single letter stays as it is.
    if (_withheldText.size() == 1 && std::isalpha(static_cast<unsigned char>(_withheldText[0])))
        _withheldText += char(std::toupper(static_cast<unsigned char>(_withheldText[0])));
    _greyColor = ConsoleUtility::ToHex(_options.colors.suggestionGreyed);
    _backend.OnWriteLine.emplace_back([this](const std::string& line) { OnWriteLine(line); });
    // Must come before ClosedPosition, which depends on the size. With nothing saved the 0 is
    // clamped to size 1. The screen is still 1 by 1 here, so the position is provisional until
    // Update works it out again.
    SetSize(_preferences.GetInt(kSizeKey, 0));
    _targetPosition = _currentPosition = ClosedPosition();
    _lerpTime = _options.TweenTime;  // no slide under way
    SetFontSize(30);
    _backend.RegisterVariable<int>([this](int size) { SetFontSize(size); }, this,
                                   "console.fontSize", "");
    _backend.RegisterVariable<float>([this](float scale) { SetCommandButonScale(scale); }, this,
                                     "console.btnScale", "");
    _backend.RegisterVariable<int>([this](int size) { SetSize(size); }, this, "console.size",
                                   "Only 1,2,3");
    _backend.RegisterCommand(
        "console.clr", this, [this](const std::vector<std::string>&) { Clear(); }, "");
}

ConsoleGui::~ConsoleGui() {
    // The backend may outlive the window: it must not call back into it.
    _backend.OnWriteLine.clear();
    // Names and owner pointer have to match those used in the constructor; a new registration
    // there needs its removal here.
    _backend.UnregisterVariable<int>("console.fontSize", this);
    _backend.UnregisterVariable<float>("console.btnScale", this);
    _backend.UnregisterVariable<int>("console.size", this);
    _backend.RemoveCommandIfExists("console.clr", this);
}

// Three quarters, half or a third of the screen: at 1080 pixels sizes 3, 2 and 1 give 810, 540 and
// 360.
float ConsoleGui::ConsoleHeight() const {
    if (_consoleSize == 3) return _screen.y * 0.25f + _screen.y * 0.5f;
    if (_consoleSize == 2) return _screen.y * 0.5f;
    return _screen.y / 3.0f;
}

// While the window slides open the field moves with the panel; otherwise it is placed as if the
// panel stood at 0. On a 1920 by 1080 screen at size 1 with the default font that is x 5, y 365,
// width 1810, height 50. A 56 pixel font raises the height to 64.
glm::vec4 ConsoleGui::inputFieldRect() const {
    const float top = _drawConsole && _lerpTime < _options.TweenTime ? _currentPosition : 0.0f;
    const float height = std::max(50.0f, DrawnFontSize(_textFieldSize, 42.0f) + 8.0f);
    return glm::vec4(5.0f, top + ConsoleHeight() + 5.0f, _screen.x - 110.0f, height);
}

glm::vec2 ConsoleGui::completionOrigin() const {
    const glm::vec4 field = inputFieldRect();
    return glm::vec2(field.x, field.y + field.w + 5.0f);
}

std::vector<MsgData> ConsoleGui::messages() const {
    std::vector<MsgData> shown;
    for (const Shown& entry : _msgHistory) shown.push_back(entry.data);
    return shown;
}

// The count leaves out the first appearance, so a line written three times in a row ends in "x2".
std::string ConsoleGui::ShownText(const MsgData& data) {
    return data.count > 0 ? data.msg + "   x" + std::to_string(data.count) : data.msg;
}

std::vector<std::string> ConsoleGui::shownTexts() const {
    std::vector<std::string> texts;
    if (!_consoleShown) return texts;
    for (const Shown& entry : _msgHistory) texts.push_back(ShownText(entry.data));
    if (!_input.empty()) texts.push_back(_input);
    for (const SuggestionRow& row : _rows) texts.push_back(row.text);
    return texts;
}

// Setting _input alone would not reach a field being edited, so _replaceInput tells DrawInputField
// to make it let go. The cursor request waits until the field is active again.
void ConsoleGui::input(std::string text) {
    _input = std::move(text);
    _replaceInput = true;
    _moveCursorToEnd = true;
}

void ConsoleGui::SetSize(int size) {
    _consoleSize = std::clamp(size, 1, 3);
    _preferences.SetInt(kSizeKey, size);  // as given: every reader clamps again
}

// The default 30 gives 30 for labels and buttons, 35 for suggestions and 42 for the field.
// Converting to double first keeps the addition from overflowing an int. An earlier suggestion
// scale is overwritten.
void ConsoleGui::SetFontSize(int fontSize) {
    _suggestionSize = _suggestionActiveSize = double(fontSize) + 5.0;
    _labelSize = _buttonSize = double(fontSize);
    _textFieldSize = std::trunc(double(fontSize) * 1.4);
}

// Scales the present size, so calls build on each other: 35 at 1.5 becomes 52, and the same again
// 78. The highlighted row's size is left alone.
void ConsoleGui::SetCommandButonScale(float scale) {
    _suggestionSize = std::trunc(_suggestionSize * double(scale));
}

// Only the newest line is compared, so A, B, A stays three entries while A, A becomes one with a
// count of 1.
void ConsoleGui::OnWriteLine(const std::string& line) {
    if (!_msgHistory.empty() && _msgHistory.back().data.msg == line) {
        ++_msgHistory.back().data.count;
        _msgHistory.back().width = -1.0f;  // its text changed: lay it out again
    } else {
        Shown shown;
        shown.data.msg = line;
        _msgHistory.push_back(std::move(shown));
        while (_msgHistory.size() > kMaxShownLines) _msgHistory.pop_front();
    }
    ScrollToBottom();
}

// A new slide starts from wherever the panel is, so toggling halfway turns it round without a
// jump. In both directions the listener runs while isOpen() is false: closing clears the flag
// before the call and opening sets it after.
void ConsoleGui::Toggle() {
    if (_consoleShown) {
        _lerpTime = 0.0f;
        _consoleShown = false;
        _targetPosition = ClosedPosition();
        if (OnStateChanged) OnStateChanged(false);
    } else {
        _targetPosition = 0.0f;
        if (OnStateChanged) OnStateChanged(true);
        _consoleShown = true;
        _lerpTime = 0.0f;
        input("");
        _consoleWasOpened = true;
        ScrollToBottom();
    }
}

void ConsoleGui::Update(const engine::Input& input, glm::vec2 screenSize, float seconds) {
    _screen = glm::max(screenSize, glm::vec2(1.0f));
    // Cleared before a possible Toggle, so it holds for just the frame that opened the window.
    // Drawing uses it to ignore the keys of that frame.
    _consoleWasOpened = false;
    InputToggleConsole = !_options.ConsoleKey.empty() && input.keyDown(_options.ConsoleKey);
    if (InputToggleConsole || GUIToggleConsole) {
        // Both flags drop together, so a press noted by the update and by the field toggles once.
        InputToggleConsole = GUIToggleConsole = false;
        Toggle();
    }
    const float tween = _options.TweenTime;
    // Written as a negation so that a NaN time also takes this branch instead of reaching the
    // division below.
    if (!(tween > 0.01f)) {
        // No time to slide in: the window stands at its place at once.
        _lerpTime = 0.0f;
        _currentPosition = _consoleShown ? 0.0f : ClosedPosition();
    } else if (_lerpTime < tween - 0.01f) {
        _lerpTime = std::clamp(_lerpTime + std::max(seconds, 0.0f), 0.0f, tween);
        // The fraction applies to the distance left, which eases the motion. With 0.4 seconds and
        // frames of 0.1, a start at -380 goes to -285, -142.5, about -36 and then 0.
        _currentPosition += (_targetPosition - _currentPosition) * (_lerpTime / tween);
    }
    // Repeated each frame, so a closed window stays just outside the screen when the screen or
    // console size changes.
    if (!_consoleShown && _lerpTime >= tween - 0.01f) _currentPosition = ClosedPosition();
    _drawConsole = std::abs(_currentPosition - ClosedPosition()) > 0.5f;
}

void ConsoleGui::Execute(const std::string& line) {
    // A line that fails (a value that won't convert) is reported and the console goes on.
    try {
        _backend.ExecuteLine(line);
    } catch (const std::exception& error) {
        engine::LogError(error.what());
    }
}

// Index 0 is the newest command and -1 means none. With three commands, 0 reads element 2 and 2
// reads element 0, while 3 is held at 2. Coming back to -1 leaves the input as it was.
void ConsoleGui::SetCmdHistoryItem() {
    const int count = int(_backend.commandHistory().size());
    _currentCommandHistoryIndex = std::clamp(_currentCommandHistoryIndex, -1, count - 1);
    if (count > 0 && _currentCommandHistoryIndex != -1)
        input(_backend.commandHistory()[size_t(count - 1 - _currentCommandHistoryIndex)]);
}

// Handles one key a frame, in the order tested. At most one of the suggestion and history indices
// differs from -1, and the arrows rely on that to know which list they move in.
void ConsoleGui::HandleKeys(const engine::Input& keys) {
    if (keys.keyDown("return") || keys.keyDown("keypad enter")) {
        if (_currentSuggestionIndex == -1 && !_input.empty()) {
            const std::string line = _input;
            input("");
            Execute(line);
        } else if (_currentSuggestionIndex != -1 && _currentSuggestion &&
                   !_currentSuggestion->empty()) {
            // Copied out because the reset on the next line destroys the string.
            const std::string line = *_currentSuggestion;
            _currentSuggestion.reset();
            _currentSuggestionIndex = -1;
            input("");
            Execute(line);
        }
        input("");
        ScrollToBottom();
    } else if (keys.keyDown("tab")) {
        if (_currentSuggestionIndex == -1) {
            if (_options.classicRegim)
                AutoComplete();
            else
                AutoComplete2();
        } else if (_options.classicRegim) {
            input(_currentSuggestion.value_or(""));
        } else {
            AutoComplete2();
        }
        _moveCursorToEnd = true;
    } else if (keys.keyDown("down")) {
        // Outside the history Down steps into the suggestions, and drawing wraps an index past the
        // last entry to 0. Inside the history it moves to newer commands.
        if (_currentCommandHistoryIndex == -1) {
            ++_currentSuggestionIndex;
        } else {
            --_currentCommandHistoryIndex;
            SetCmdHistoryItem();
        }
    } else if (keys.keyDown("up")) {
        // Up from suggestion 0 gives -1 and leaves the list; the next Up starts on the history.
        if (_currentSuggestionIndex == -1) {
            ++_currentCommandHistoryIndex;
            SetCmdHistoryItem();
        } else {
            _currentCommandHistoryIndex = -1;
            --_currentSuggestionIndex;
        }
    } else if (keys.anyKeyDown() || !keys.typedText().empty()) {
        // Any other key (a character, Left, End...) leaves the suggestions and the history.
        _currentSuggestionIndex = -1;
        _currentCommandHistoryIndex = -1;
    }
}

// Completes the first word up to the next dot. If the lookup gives "console.clr", "con" becomes
// "console." and "console." becomes the full name, as no dot is left from there on.
void ConsoleGui::AutoComplete() {
    const std::vector<std::string> words = Backend::ConsoleBackend::CComParameterSplit(_input);
    if (words.empty() || _backend.masterDictionary().empty()) return;
    const std::string& word = words[0];
    const std::string& name = _backend.masterDictionary().AutoCompleteLookup(word)->name();
    const size_t dot = name.find('.', std::max<size_t>(word.size(), 1));
    const std::string completion = dot == std::string::npos ? name : name.substr(0, dot + 1);
    // A group prefix shorter than the input would throw away typed text, so the input is kept.
    if (completion.size() < _input.size() && completion.back() == '.') return;
    input(completion);
}

// Replaces what follows the last dot: "console.fo" with the suggestion "fontSize" becomes
// "console.fontSize". Without a dot the suggestion replaces the whole input.
void ConsoleGui::AutoComplete2() {
    const std::string suggestion = _currentSuggestion.value_or("");
    const size_t dot = _input.rfind('.');
    if (dot == std::string::npos) {
        input(suggestion);
    } else {
        std::string kept = _input.substr(0, dot);
        while (!kept.empty() && std::isspace(static_cast<unsigned char>(kept.back())))
            kept.pop_back();
        input(kept + "." + suggestion);
    }
    // The piece has been used; drawing records a new one for the new text.
    _currentSuggestion.reset();
    _moveCursorToEnd = true;
}

}  // namespace DeveloperConsole::GUI
