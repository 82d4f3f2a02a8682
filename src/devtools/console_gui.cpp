#include "devtools/console_gui.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include "engine/immediate/immediate_ui.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/prefs/preferences.h"

namespace DeveloperConsole::GUI {

namespace {

ImU32 Packed(const Colour& colour) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(colour.r, colour.g, colour.b, colour.a));
}

ImVec4 Vec(const Colour& colour) {
    return ImVec4(colour.r, colour.g, colour.b, colour.a);
}

std::vector<std::string> SplitAtDots(const std::string& text) {
    std::vector<std::string> segments(1);
    for (char c : text) {
        if (c == '.')
            segments.emplace_back();
        else
            segments.back() += c;
    }
    return segments;
}

// Pixels of `text` in the interface's font at `pixels`.
ImVec2 Measure(engine::ImmediateUi& ui, float pixels, const std::string& text) {
    return ui.font()->CalcTextSizeA(pixels, 1e9f, 0.0f, text.c_str(), text.c_str() + text.size());
}

int InputCallback(ImGuiInputTextCallbackData* data);

}  // namespace

float DrawnFontSize(double size, float fallback) {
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

ConsoleGui::ConsoleGui(Backend::ConsoleBackend& backend, const Options& options,
                       engine::Preferences& preferences)
    : _backend(backend),
      _options(options),
      _ownKeys{"tab", "return", "keypad enter", "up", "down", _options.ConsoleKey},
      _preferences(preferences) {
    _greyColor = ConsoleUtility::ToHex(_options.colors.suggestionGreyed);
    _backend.OnWriteLine.emplace_back([this](const std::string& line) { OnWriteLine(line); });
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
    _backend.UnregisterVariable<int>("console.fontSize", this);
    _backend.UnregisterVariable<float>("console.btnScale", this);
    _backend.UnregisterVariable<int>("console.size", this);
    _backend.RemoveCommandIfExists("console.clr", this);
}

float ConsoleGui::ConsoleHeight() const {
    if (_consoleSize == 3) return _screen.y * 0.25f + _screen.y * 0.5f;
    if (_consoleSize == 2) return _screen.y * 0.5f;
    return _screen.y / 3.0f;
}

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

void ConsoleGui::input(std::string text) {
    _input = std::move(text);
    _replaceInput = true;
    _moveCursorToEnd = true;
}

void ConsoleGui::SetSize(int size) {
    _consoleSize = std::clamp(size, 1, 3);
    _preferences.SetInt(kSizeKey, size);  // as given: every reader clamps again
}

void ConsoleGui::SetFontSize(int fontSize) {
    _suggestionSize = _suggestionActiveSize = double(fontSize) + 5.0;
    _labelSize = _buttonSize = double(fontSize);
    _textFieldSize = std::trunc(double(fontSize) * 1.4);
}

void ConsoleGui::SetCommandButonScale(float scale) {
    _suggestionSize = std::trunc(_suggestionSize * double(scale));
}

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
    _consoleWasOpened = false;
    if (!_options.ConsoleKey.empty() && input.keyDown(_options.ConsoleKey)) Toggle();
    const float tween = _options.TweenTime;
    if (!(tween > 0.01f)) {
        // No time to slide in: the window stands at its place at once.
        _lerpTime = 0.0f;
        _currentPosition = _consoleShown ? 0.0f : ClosedPosition();
    } else if (_lerpTime < tween - 0.01f) {
        _lerpTime = std::clamp(_lerpTime + std::max(seconds, 0.0f), 0.0f, tween);
        _currentPosition += (_targetPosition - _currentPosition) * (_lerpTime / tween);
    }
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

void ConsoleGui::SetCmdHistoryItem() {
    const int count = int(_backend.commandHistory().size());
    _currentCommandHistoryIndex = std::clamp(_currentCommandHistoryIndex, -1, count - 1);
    if (count > 0 && _currentCommandHistoryIndex != -1)
        input(_backend.commandHistory()[size_t(count - 1 - _currentCommandHistoryIndex)]);
}

void ConsoleGui::HandleKeys(const engine::Input& keys) {
    if (keys.keyDown("return") || keys.keyDown("keypad enter")) {
        if (_currentSuggestionIndex == -1 && !_input.empty()) {
            const std::string line = _input;
            input("");
            Execute(line);
        } else if (_currentSuggestionIndex != -1 && _currentSuggestion &&
                   !_currentSuggestion->empty()) {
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
        if (_currentCommandHistoryIndex == -1) {
            ++_currentSuggestionIndex;
        } else {
            --_currentCommandHistoryIndex;
            SetCmdHistoryItem();
        }
    } else if (keys.keyDown("up")) {
        if (_currentSuggestionIndex == -1) {
            ++_currentCommandHistoryIndex;
            SetCmdHistoryItem();
        } else {
            _currentCommandHistoryIndex = -1;
            --_currentSuggestionIndex;
        }
    } else if (!keys.typedText().empty() || keys.keyDown("backspace") || keys.keyDown("delete")) {
        _currentSuggestionIndex = -1;
        _currentCommandHistoryIndex = -1;
    }
}

void ConsoleGui::AutoComplete() {
    const std::vector<std::string> words = Backend::ConsoleBackend::CComParameterSplit(_input);
    if (words.empty() || _backend.masterDictionary().empty()) return;
    const std::string& word = words[0];
    const std::string& name = _backend.masterDictionary().AutoCompleteLookup(word)->name();
    const size_t dot = name.find('.', std::max<size_t>(word.size(), 1));
    const std::string completion = dot == std::string::npos ? name : name.substr(0, dot + 1);
    if (completion.size() < _input.size() && completion.back() == '.') return;
    input(completion);
}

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
    _currentSuggestion.reset();
    _moveCursorToEnd = true;
}

void ConsoleGui::Draw(const engine::Input& keys, engine::ImmediateUi& ui) {
    _rows.clear();
    _deleteButton = _enterButton = glm::vec4(0.0f);
    if (!_drawConsole) return;
    ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
    ImGui::SetNextWindowSize(ImVec2(_screen.x, _screen.y));
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                   ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoNav;
    ImGui::PushStyleColor(ImGuiCol_Text, Vec(_options.skin.label));
    ImGui::PushStyleColor(ImGuiCol_FrameBg, Vec(_options.skin.field));
    ImGui::PushStyleColor(ImGuiCol_Button, Vec(_options.skin.button));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.0f, 0.0f));
    ImGui::Begin("##console", nullptr, flags);
    if (_consoleShown) {
        DrawOutput(ui);
        if (!_consoleWasOpened) HandleKeys(keys);
        DrawInputField(ui);
        if (_options.classicRegim)
            DrawKeyboardSuggestions(ui);
        else
            DrawTouchControls(ui);
    }
    ImGui::End();
    ImGui::PopStyleVar();
    ImGui::PopStyleColor(3);
}

void ConsoleGui::DrawOutput(engine::ImmediateUi& ui) {
    const float top = _lerpTime < _options.TweenTime - 0.01f ? _currentPosition : 0.0f;
    const float height = ConsoleHeight();
    ImDrawList& background = *ImGui::GetWindowDrawList();
    background.AddRectFilled(ImVec2(0.0f, top), ImVec2(_screen.x, top + height),
                             Packed(_options.skin.panel));

    const float pixels = DrawnFontSize(_labelSize, 30.0f);
    const float width = std::max(_screen.x - 10.0f, 1.0f);
    const ImU32 colour = Packed(_options.skin.label);
    // Only lines that changed, or a new width or size, are laid out again.
    float content = 0.0f;
    for (Shown& shown : _msgHistory) {
        if (shown.width != width || shown.pixels != pixels) {
            const std::string text =
                shown.data.count > 0 ? shown.data.msg + "   x" + std::to_string(shown.data.count)
                                     : shown.data.msg;
            shown.layout = LayoutColouredText(text, *ui.font(), pixels, width, colour);
            shown.width = width;
            shown.pixels = pixels;
        }
        content += shown.layout.height;
    }

    ImGui::SetCursorScreenPos(ImVec2(0.0f, top));
    ImGui::BeginChild("##output", ImVec2(_screen.x, height), false,
                      ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoNav);
    const float total = std::max(height, content);
    ImGui::Dummy(ImVec2(width, total));
    if (_scrollToBottom) {
        ImGui::SetScrollY(total);
        _scrollToBottom = false;
    }
    const float scroll = ImGui::GetScrollY();
    ImDrawList& list = *ImGui::GetWindowDrawList();
    // From the newest line up; only the lines inside the view are drawn.
    float cursor = total;
    for (auto shown = _msgHistory.rbegin(); shown != _msgHistory.rend(); ++shown) {
        const float lineHeight = shown->layout.height;
        cursor -= lineHeight;
        if (cursor > scroll + height) continue;
        if (cursor + lineHeight < scroll) break;
        const float y = top + cursor - scroll;
        list.AddRectFilled(ImVec2(0.0f, y), ImVec2(_screen.x, y + lineHeight),
                           Packed(_options.skin.lineBox));
        DrawColouredText(list, *ui.font(), pixels, 0.0f, y, shown->layout, top, top + height);
    }
    ImGui::EndChild();
}

void ConsoleGui::DrawInputField(engine::ImmediateUi& ui) {
    const glm::vec4 field = inputFieldRect();
    const float pixels = DrawnFontSize(_textFieldSize, 42.0f);
    ImGui::SetWindowFontScale(pixels / ui.bakedPixels());
    const float textWidth = Measure(ui, pixels, _input).x + 10.0f;
    ImGui::SetCursorScreenPos(ImVec2(field.x, field.y));
    // Wider for a long text, but never past the screen's edge.
    ImGui::SetNextItemWidth(std::min(std::max(field.z, textWidth), _screen.x - field.x));
    const ImGuiIO& io = ImGui::GetIO();
    // A field being edited keeps its own copy of the text: to take a text set from outside it
    // lets go, shows the new text, and takes the keyboard again in the next frame.
    if (_replaceInput && ImGui::GetActiveID() == ImGui::GetID("##ifield")) ImGui::ClearActiveID();
    _replaceInput = false;
    if (_consoleWasOpened || (!ImGui::IsAnyItemActive() && !io.MouseDown[0]))
        ImGui::SetKeyboardFocusHere();
    ImGui::InputText("##ifield", &_input, ImGuiInputTextFlags_CallbackAlways, InputCallback, this);
    ImGui::SetWindowFontScale(1.0f);
}

void ConsoleGui::ApplyToField(ImGuiInputTextCallbackData& data) {
    if (!_moveCursorToEnd) return;
    data.CursorPos = data.SelectionStart = data.SelectionEnd = data.BufTextLen;
    _moveCursorToEnd = false;
}

void ConsoleGui::DrawKeyboardSuggestions(engine::ImmediateUi& ui) {
    if (_input.empty()) return;
    const auto entries = _backend.commandsTrie().GetByPrefix(_input);
    if (_currentSuggestionIndex > int(entries.size()) - 1) _currentSuggestionIndex = 0;
    const float pixels = DrawnFontSize(_suggestionSize, 35.0f);
    const float activePixels = DrawnFontSize(_suggestionActiveSize, 35.0f);
    const glm::vec2 origin = completionOrigin();
    ImDrawList& list = *ImGui::GetWindowDrawList();
    float y = origin.y;
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string& name = entries[i].Value;
        const bool highlighted = int(i) == _currentSuggestionIndex;
        SuggestionRow row;
        row.highlighted = highlighted;
        row.text = name;
        const float rowPixels = highlighted ? activePixels : pixels;
        const ImVec2 size = Measure(ui, rowPixels, name);
        row.rect = glm::vec4(origin.x, y, size.x, size.y);
        if (highlighted) {
            _currentSuggestion = name;
            list.AddText(ui.font(), rowPixels, ImVec2(origin.x, y),
                         Packed(_options.skin.suggestionActive), name.c_str());
        } else {
            // The typed part greyed, the rest as a suggestion.
            const std::string text = ConsoleUtility::WrapInColor(_greyColor, _input) +
                                     name.substr(std::min(_input.size(), name.size()));
            DrawColouredText(list, *ui.font(), rowPixels, origin.x, y,
                             LayoutColouredText(text, *ui.font(), rowPixels, 1e9f,
                                                Packed(_options.skin.suggestion)));
        }
        if (std::shared_ptr<Backend::Command>* entry = _backend.masterDictionary().Find(name)) {
            const std::string& description = (*entry)->description();
            if (!description.empty()) {
                Colour tint = _options.skin.suggestion;
                if (!highlighted) tint.a *= 0.5f;
                list.AddText(ui.font(), pixels, ImVec2(origin.x + size.x + 5.0f, y), Packed(tint),
                             description.c_str());
            }
        }
        _rows.push_back(row);
        y += size.y;
    }
}

void ConsoleGui::DrawTouchControls(engine::ImmediateUi& ui) {
    const glm::vec4 field = inputFieldRect();
    ImGui::SetWindowFontScale(DrawnFontSize(_buttonSize, 30.0f) / ui.bakedPixels());
    _deleteButton = glm::vec4(_screen.x - 100.0f, field.y, 90.0f, 50.0f);
    ImGui::SetCursorScreenPos(ImVec2(_deleteButton.x, _deleteButton.y));
    if (ImGui::Button("DEL", ImVec2(90.0f, 50.0f))) input("");

    const std::vector<std::string> segments = SplitAtDots(_input);
    const auto entries = _backend.commandsTrie().GetByPrefix(_input);
    if (_currentSuggestionIndex > int(entries.size()) - 1) _currentSuggestionIndex = 0;
    const float pixels = DrawnFontSize(_suggestionSize, 35.0f);
    const glm::vec2 origin = completionOrigin();
    std::vector<std::string> seen;
    int row = 0;
    for (const auto& entry : entries) {
        const std::string& name = entry.Value;
        if (name == _input) {
            const float side = Measure(ui, pixels, "ENTER").x;
            _enterButton = glm::vec4(origin.x, origin.y + 20.0f, side, side);
            ImGui::SetCursorScreenPos(ImVec2(_enterButton.x, _enterButton.y));
            ImGui::SetWindowFontScale(pixels / ui.bakedPixels());
            if (ImGui::Button("ENTER", ImVec2(side, side)) && !_input.empty()) {
                const std::string line = _input;
                input("");
                Execute(line);
                ScrollToBottom();
            }
            break;
        }
        const std::vector<std::string> nameSegments = SplitAtDots(name);
        const size_t at = segments.size() - 1;
        if (at >= nameSegments.size()) continue;
        const std::string shown =
            nameSegments[at] + (nameSegments.size() > segments.size() ? "." : "");
        if (std::find(seen.begin(), seen.end(), shown) != seen.end()) continue;
        seen.push_back(shown);
        const ImVec2 size = Measure(ui, pixels, shown);
        SuggestionRow suggestion;
        suggestion.text = shown;
        suggestion.rect =
            glm::vec4(origin.x, origin.y + float(row) * size.y * 1.3f, size.x, size.y * 1.3f);
        if (row == 0) _currentSuggestion = shown;
        ImGui::SetCursorScreenPos(ImVec2(suggestion.rect.x, suggestion.rect.y));
        ImGui::SetWindowFontScale(pixels / ui.bakedPixels());
        if (row == _currentSuggestionIndex) {
            suggestion.highlighted = true;
            _currentSuggestion = shown;
            ImGui::PushStyleColor(ImGuiCol_Text, Vec(_options.skin.suggestionActive));
            ImGui::TextUnformatted(shown.c_str());
            ImGui::PopStyleColor();
        } else {
            ImGui::PushID(row);
            // The button is as wide as its text: the interface's padding would widen it.
            ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(0.0f, 0.0f));
            if (ImGui::Button(shown.c_str(), ImVec2(suggestion.rect.z, suggestion.rect.w))) {
                _currentSuggestion = shown;
                AutoComplete2();
            }
            ImGui::PopStyleVar();
            ImGui::PopID();
        }
        _rows.push_back(suggestion);
        ++row;
    }
    ImGui::SetWindowFontScale(1.0f);
}

namespace {

// While the field is edited it keeps its own copy of the text: a new text goes in here.
int InputCallback(ImGuiInputTextCallbackData* data) {
    auto& gui = *static_cast<ConsoleGui*>(data->UserData);
    gui.ApplyToField(*data);
    return 0;
}

}  // namespace

}  // namespace DeveloperConsole::GUI
