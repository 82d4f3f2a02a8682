// Drawing the console window: the panel with its output, the input field and the completions,
// as keyboard rows or touch buttons. The rest of the window is console_gui.cpp.

#include "devtools/console_gui.h"

#include <algorithm>
#include <cmath>

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include "engine/immediate/immediate_ui.h"
#include "engine/input/input.h"

namespace DeveloperConsole::GUI {

namespace {

// Draw lists take colours packed into 32 bits, while the style stack gets the float form from Vec.
// Components outside 0..1 are cut to that range in packing.
ImU32 Packed(const Colour& colour) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(colour.r, colour.g, colour.b, colour.a));
}

ImVec4 Vec(const Colour& colour) {
    return ImVec4(colour.r, colour.g, colour.b, colour.a);
}

// Gives one segment more than there are dots, so the result is never empty: "" gives one empty
// segment and "console." gives "console" and "". DrawTouchControls counts on this when it takes
// size() - 1.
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
    // The huge maximum width and the wrap width of 0 keep the text from being cut or wrapped.
    return ui.font()->CalcTextSizeA(pixels, 1e9f, 0.0f, text.c_str(), text.c_str() + text.size());
}

int InputCallback(ImGuiInputTextCallbackData* data);

}  // namespace

void ConsoleGui::Draw(const engine::Input& keys, engine::ImmediateUi& ui) {
    // Cleared before the early return, so a hidden window reports no rows or buttons from an older
    // frame.
    _rows.clear();
    _deleteButton = _enterButton = glm::vec4(0.0f);
    if (!_drawConsole) return;
    // The window covers the whole screen, so the parts inside can be placed in screen pixels and
    // still be drawn and clicked anywhere. The panel is painted by DrawOutput, hence no window
    // background.
    ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
    ImGui::SetNextWindowSize(ImVec2(_screen.x, _screen.y));
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                   ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoNav;
    // Three colours and one style variable are pushed, and the counts popped at the end must
    // match. Begin needs its End on every path, so nothing may return in between.
    ImGui::PushStyleColor(ImGuiCol_Text, Vec(_options.skin.label));
    ImGui::PushStyleColor(ImGuiCol_FrameBg, Vec(_options.skin.field));
    ImGui::PushStyleColor(ImGuiCol_Button, Vec(_options.skin.button));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.0f, 0.0f));
    ImGui::Begin("##console", nullptr, flags);
    if (_consoleShown) {
        DrawOutput(ui);
        const bool toggleKey = !_options.ConsoleKey.empty() && keys.keyDown(_options.ConsoleKey);
        // In the opening frame the press that opened the window still reads as down; without the
        // first test it would close the window again at the next update.
        if (!_consoleWasOpened && toggleKey) {
            // The field saw the toggle key: it lets go, and the next update closes the window.
            ImGui::ClearActiveID();
            GUIToggleConsole = true;
        } else {
            // Keys go before the field so that text they set is handed over in this same frame,
            // and before the completions so that a moved index is brought into range before it is
            // used.
            if (!_consoleWasOpened) HandleKeys(keys);
            DrawInputField(ui);
            if (_options.classicRegim)
                DrawKeyboardSuggestions(ui);
            else
                DrawTouchControls(ui);
        }
    }
    ImGui::End();
    ImGui::PopStyleVar();
    ImGui::PopStyleColor(3);
}

void ConsoleGui::DrawOutput(engine::ImmediateUi& ui) {
    // In the last 0.01 seconds of the slide the panel goes straight to 0, because Update stops
    // moving it there and may leave a small remainder.
    const float top = _lerpTime < _options.TweenTime - 0.01f ? _currentPosition : 0.0f;
    const float height = ConsoleHeight();
    ImDrawList& background = *ImGui::GetWindowDrawList();
    background.AddRectFilled(ImVec2(0.0f, top), ImVec2(_screen.x, top + height),
                             Packed(_options.skin.panel));

    const float pixels = DrawnFontSize(_labelSize, 30.0f);
    // Never below 1, so a real width cannot equal the -1 that marks a line for a new layout.
    const float width = std::max(_screen.x - 10.0f, 1.0f);
    const ImU32 colour = Packed(_options.skin.label);
    // Only lines that changed, or a new width or size, are laid out again.
    float content = 0.0f;
    for (Shown& shown : _msgHistory) {
        // The label colour is not part of this test, since _options keeps its values after
        // construction. Code that changes that colour at run time would have to invalidate the
        // widths as well.
        if (shown.width != width || shown.pixels != pixels) {
            shown.layout =
                LayoutColouredText(ShownText(shown.data), *ui.font(), pixels, width, colour);
            shown.width = width;
            shown.pixels = pixels;
        }
        content += shown.layout.height;
    }

    ImGui::SetCursorScreenPos(ImVec2(0.0f, top));
    ImGui::BeginChild("##output", ImVec2(_screen.x, height), false,
                      ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoNav);
    // At least the height of the view, so short output sits at the bottom: 90 pixels of lines in a
    // view of 360 fill 270 to 360.
    const float total = std::max(height, content);
    // Lines painted through the draw list take no room in the layout; this empty item is what
    // gives the child its scroll range.
    ImGui::Dummy(ImVec2(width, total));
    if (_scrollToBottom) {
        // The interface limits the value to the real scroll range and applies it when the child
        // next begins, so the jump shows one frame later.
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
        // A line below the view is skipped because older ones may still be visible. Once a line
        // lies above the view, so do all older ones, and the loop ends. With a total of 1000, a
        // view of 360 scrolled to 640 and lines of 30, drawing starts at 970 and stops at 580.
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
    // Fonts scale relative to their baked size: for 42 pixels from a font baked at 20 the factor
    // is 2.1. It is set back to 1 below so that later items in the window are not scaled too.
    ImGui::SetWindowFontScale(pixels / ui.bakedPixels());
    // On a screen 1920 wide the field is normally 1810 across and can grow with its text to 1915.
    const float textWidth = Measure(ui, pixels, _input).x + 10.0f;
    ImGui::SetCursorScreenPos(ImVec2(field.x, field.y));
    // Wider for a long text, but never past the screen's edge.
    ImGui::SetNextItemWidth(std::min(std::max(field.z, textWidth), _screen.x - field.x));
    const ImGuiIO& io = ImGui::GetIO();
    // A field being edited keeps its own copy of the text: to take a text set from outside it
    // lets go, shows the new text, and takes the keyboard again in the next frame.
    if (_replaceInput && ImGui::GetActiveID() == ImGui::GetID("##ifield")) ImGui::ClearActiveID();
    _replaceInput = false;
    // Typing should reach the field without a click, so it takes the focus when nothing else is
    // active. A held mouse button prevents that, or the field would take over a press meant for a
    // button or the scroll bar. The opening frame takes the focus regardless.
    if (_consoleWasOpened || (!ImGui::IsAnyItemActive() && !io.MouseDown[0]))
        ImGui::SetKeyboardFocusHere();
    // Typing changes _input in place and does not raise _replaceInput, which would make the field
    // let go after each character. The callback runs every frame while the field is active, which
    // is how a cursor request gets through.
    ImGui::InputText("##ifield", &_input, ImGuiInputTextFlags_CallbackAlways, InputCallback, this);
    ImGui::SetWindowFontScale(1.0f);
}

// The request is kept until the field is active and calls back. Both selection ends move with the
// cursor because gaining keyboard focus can select the whole text, and the next character would
// then replace it.
void ConsoleGui::ApplyToField(ImGuiInputTextCallbackData& data) {
    if (!_moveCursorToEnd) return;
    data.CursorPos = data.SelectionStart = data.SelectionEnd = data.BufTextLen;
    _moveCursorToEnd = false;
}

void ConsoleGui::DrawKeyboardSuggestions(engine::ImmediateUi& ui) {
    if (_input.empty()) return;
    const auto entries = _backend.commandsTrie().GetByPrefix(_input);
    // Down past the last row returns to the first: with three entries, 3 becomes 0. Sizes are cast
    // to int so that -1, nothing highlighted, compares as negative and stays.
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
        // Measured at the row's own size, as the highlighted row may be taller and the rows below
        // must move down with it.
        const ImVec2 size = Measure(ui, rowPixels, name);
        row.rect = glm::vec4(origin.x, y, size.x, size.y);
        if (highlighted) {
            // Kept for HandleKeys in the next frame, where Return runs this name and Tab copies it
            // to the input.
            _currentSuggestion = name;
            list.AddText(ui.font(), rowPixels, ImVec2(origin.x, y),
                         Packed(_options.skin.suggestionActive), name.c_str());
        } else {
            // The typed part greyed, the rest as a suggestion.
            const std::string text = ConsoleUtility::WrapInColor(_greyColor, _input) +
                                     name.substr(std::min(_input.size(), name.size()));
            // The practically endless width keeps each name on one line.
            DrawColouredText(list, *ui.font(), rowPixels, origin.x, y,
                             LayoutColouredText(text, *ui.font(), rowPixels, 1e9f,
                                                Packed(_options.skin.suggestion)));
        }
        // The names come from the trie but the descriptions from the dictionary; a name not found
        // there is shown without one.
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
    // Ten pixels from the right edge and five from the field's usual end: at a width of 1920 the
    // field stops at 1815 and the button covers 1820 to 1910.
    _deleteButton = glm::vec4(_screen.x - 100.0f, field.y, 90.0f, 50.0f);
    ImGui::SetCursorScreenPos(ImVec2(_deleteButton.x, _deleteButton.y));
    // Pressed before the input is split below, so the completions of this frame already belong to
    // the emptied text.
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
        // An exact match puts ENTER in place of a completion and ends the loop, so entries after
        // it get no buttons.
        if (name == _input) {
            const float side = Measure(ui, pixels, "ENTER").x;
            _enterButton = glm::vec4(origin.x, origin.y + 20.0f, side, side);
            ImGui::SetCursorScreenPos(ImVec2(_enterButton.x, _enterButton.y));
            ImGui::SetWindowFontScale(pixels / ui.bakedPixels());
            if (ImGui::Button("ENTER", ImVec2(side, side)) && !_input.empty()) {
                // Copied first, because clearing the input would leave Execute with nothing to
                // run.
                const std::string line = _input;
                input("");
                Execute(line);
                ScrollToBottom();
            }
            break;
        }
        const std::vector<std::string> nameSegments = SplitAtDots(name);
        // The depth being typed: "console.fo" has two segments, so index 1 of each name is
        // offered, such as "fontSize".
        const size_t at = segments.size() - 1;
        if (at >= nameSegments.size()) continue;
        // A closing dot tells that the name goes on. AutoComplete2 inserts it too, so the next
        // frame offers the following level.
        const std::string shown =
            nameSegments[at] + (nameSegments.size() > segments.size() ? "." : "");
        // Names in the same group share a segment: for "con", both "console.clr" and
        // "console.size" give "console.", which is shown once.
        if (std::find(seen.begin(), seen.end(), shown) != seen.end()) continue;
        seen.push_back(shown);
        const ImVec2 size = Measure(ui, pixels, shown);
        SuggestionRow suggestion;
        suggestion.text = shown;
        // Rows are 1.3 text heights apart; at 35 pixels they start 0, 45.5 and 91 below the
        // origin.
        suggestion.rect =
            glm::vec4(origin.x, origin.y + float(row) * size.y * 1.3f, size.x, size.y * 1.3f);
        // The first row is the default, which Tab takes when nothing is highlighted.
        if (row == 0) _currentSuggestion = shown;
        ImGui::SetCursorScreenPos(ImVec2(suggestion.rect.x, suggestion.rect.y));
        ImGui::SetWindowFontScale(pixels / ui.bakedPixels());
        // The highlighted row is drawn as plain text and not as a button, so it answers to keys
        // but not to a click.
        if (row == _currentSuggestionIndex) {
            suggestion.highlighted = true;
            _currentSuggestion = shown;
            ImGui::PushStyleColor(ImGuiCol_Text, Vec(_options.skin.suggestionActive));
            ImGui::TextUnformatted(shown.c_str());
            ImGui::PopStyleColor();
        } else {
            // The row number keeps the button's identity apart from DEL and ENTER, even if a
            // segment has the same label.
            ImGui::PushID(row);
            // The button is as wide as its text: the interface's padding would widen it.
            ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(0.0f, 0.0f));
            if (ImGui::Button(shown.c_str(), ImVec2(suggestion.rect.z, suggestion.rect.w))) {
                // AutoComplete2 takes its text from here, so the pressed row has to replace the
                // default first.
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
    // UserData is the pointer DrawInputField passed to InputText. ApplyToField is public because
    // this free function cannot reach private members.
    auto& gui = *static_cast<ConsoleGui*>(data->UserData);
    gui.ApplyToField(*data);
    return 0;
}

}  // namespace

}  // namespace DeveloperConsole::GUI
