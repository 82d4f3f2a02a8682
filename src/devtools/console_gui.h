#pragma once
// The console window: a panel that slides down from the top edge on the toggle key, the output
// with the newest line at the bottom, a one-line input under the panel and completions under
// that. Keyboard mode completes with Tab and picks with the arrows; touch mode offers a "DEL"
// button, a button per next name segment and "ENTER" once the input names an entry exactly.
//
// Geometry is in screen pixels from the top left, y down. The window keeps its size under
// "tarnwickconsole.size".

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "devtools/console_backend.h"
#include "devtools/console_text.h"
#include "engine/assets/fields.h"

struct ImGuiInputTextCallbackData;

namespace engine {
class ImmediateUi;
class Input;
class Preferences;
}  // namespace engine

namespace DeveloperConsole::GUI {

// The colours of the window's parts (the skin); fonts come from the immediate interface.
struct ConsoleSkin final : engine::Describable {
    Colour panel{0.05f, 0.04f, 0.1f, 0.85f};
    Colour lineBox{1.0f, 1.0f, 1.0f, 0.04f};  // behind every output line
    Colour label{1.0f};
    Colour field{0.12f, 0.1f, 0.2f, 1.0f};
    Colour button{0.25f, 0.22f, 0.45f, 1.0f};
    Colour suggestion{0.85f, 0.85f, 0.9f, 1.0f};
    Colour suggestionActive{1.0f, 0.84f, 0.29f, 1.0f};
    void Describe(engine::Fields& fields) override;
};

struct Options final : engine::Describable {
    std::string ConsoleKey = "backquote";  // the toggle key, by its key name
    float TweenTime = 0.4f;                // seconds of the slide
    int MaxConsoleLines = 120;             // no effect
    float LinePadding = 10.0f;             // no effect
    bool LogHandler = true;                // every log message goes to the output
    bool classicRegim = false;             // keyboard mode; touch mode when false
    ConsoleSkin skin;
    ConsoleColors colors;
    void Describe(engine::Fields& fields) override;
};

// One shown output line and how often it came again right after itself.
struct MsgData {
    std::string msg;
    int count = 0;
};

// A completion row as last drawn: its text and rectangle (x, y, width, height).
struct SuggestionRow {
    std::string text;
    glm::vec4 rect{0.0f};
    bool highlighted = false;
};

class ConsoleGui {
public:
    // The output keeps this many shown lines; older ones go.
    static constexpr size_t kMaxShownLines = 4000;
    static constexpr const char* kSizeKey = "tarnwickconsole.size";

    ConsoleGui(Backend::ConsoleBackend& backend, const Options& options,
               engine::Preferences& preferences);
    ~ConsoleGui();
    ConsoleGui(const ConsoleGui&) = delete;
    ConsoleGui& operator=(const ConsoleGui&) = delete;

    // Every frame: the toggle key and the slide.
    void Update(const engine::Input& input, glm::vec2 screenSize, float seconds);
    // Every frame, inside the interface's frame: output, input field, completions and their keys.
    void Draw(const engine::Input& keys, engine::ImmediateUi& ui);
    // The keys the window answers itself, kept from the interface's text field. Made once, since
    // the interface asks for them every frame.
    const std::vector<std::string>& ownKeys() const { return _ownKeys; }
    // What the toggle key types, kept from the field as well: a letter in either case.
    const std::string& withheldText() const { return _withheldText; }

    float ConsoleHeight() const;
    float ClosedPosition() const { return -(ConsoleHeight() + 20.0f); }
    glm::vec4 inputFieldRect() const;

    void SetSize(int size);
    void SetFontSize(int fontSize);
    void SetCommandButonScale(float scale);
    void Clear() { _msgHistory.clear(); }
    void ScrollToBottom() { _scrollToBottom = true; }

    // Told with true when the window opens and false when it closes.
    std::function<void(bool)> OnStateChanged;
    // The toggle key went down in this frame, as the update saw it.
    bool InputToggleConsole = false;
    // The input field saw the toggle key go down: the next update toggles.
    bool GUIToggleConsole = false;

    bool isOpen() const { return _consoleShown; }
    bool drawConsole() const { return _drawConsole; }
    int consoleSize() const { return _consoleSize; }
    float currentPosition() const { return _currentPosition; }
    const std::string& input() const { return _input; }
    void input(std::string text);
    std::vector<MsgData> messages() const;
    const std::vector<SuggestionRow>& suggestionRows() const { return _rows; }
    // What the open window shows, colour tags and all: the output lines, oldest first, each with
    // its repeat count as drawn; then the input and the completion rows. None while closed.
    std::vector<std::string> shownTexts() const;
    // The touch buttons as last drawn; zero size when not shown.
    glm::vec4 deleteButton() const { return _deleteButton; }
    glm::vec4 enterButton() const { return _enterButton; }
    double suggestionFontSize() const { return _suggestionSize; }
    double suggestionActiveFontSize() const { return _suggestionActiveSize; }
    double labelFontSize() const { return _labelSize; }
    double buttonFontSize() const { return _buttonSize; }
    double textFieldFontSize() const { return _textFieldSize; }
    int currentSuggestionIndex() const { return _currentSuggestionIndex; }

    // Called by the text field while it is edited: puts the cursor at the end when asked.
    void ApplyToField(ImGuiInputTextCallbackData& data);

private:
    struct Shown {
        MsgData data;
        TextLayout layout;
        float width = -1.0f;  // what the layout was made for
        float pixels = -1.0f;
    };

    void OnWriteLine(const std::string& line);
    void Toggle();
    void Execute(const std::string& line);
    void HandleKeys(const engine::Input& keys);
    static std::string ShownText(const MsgData& data);
    void DrawOutput(engine::ImmediateUi& ui);
    void DrawInputField(engine::ImmediateUi& ui);
    void DrawKeyboardSuggestions(engine::ImmediateUi& ui);
    void DrawTouchControls(engine::ImmediateUi& ui);
    void SetCmdHistoryItem();
    void AutoComplete();
    void AutoComplete2();
    glm::vec2 completionOrigin() const;

    Backend::ConsoleBackend& _backend;
    Options _options;
    std::vector<std::string> _ownKeys;
    std::string _withheldText;
    engine::Preferences& _preferences;
    glm::vec2 _screen{1.0f};

    bool _consoleShown = false;
    bool _drawConsole = false;
    bool _consoleWasOpened = false;
    bool _moveCursorToEnd = false;
    bool _scrollToBottom = false;
    int _consoleSize = 1;
    float _lerpTime = 0.0f;
    float _targetPosition = 0.0f;
    float _currentPosition = 0.0f;
    int _currentSuggestionIndex = -1;
    std::optional<std::string> _currentSuggestion;
    int _currentCommandHistoryIndex = -1;
    std::string _input;
    bool _replaceInput = false;  // `_input` was set from outside the field

    // Style sizes as set, unclamped; drawing clamps them.
    double _suggestionSize = 35.0;
    double _suggestionActiveSize = 35.0;
    double _labelSize = 30.0;
    double _buttonSize = 30.0;
    double _textFieldSize = 42.0;

    std::deque<Shown> _msgHistory;  // the shown output, oldest first, with its layouts
    std::vector<SuggestionRow> _rows;
    glm::vec4 _deleteButton{0.0f};
    glm::vec4 _enterButton{0.0f};
    std::string _greyColor;
};

// A style size fit to draw: not a number gives the default, and the rest is held to 6..200.
float DrawnFontSize(double size, float fallback);

}  // namespace DeveloperConsole::GUI
