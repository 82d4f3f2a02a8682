/*
 * Feeds Dear ImGui one frame of our input at a time and keeps the resulting draw lists for a
 * renderer to fetch. The constructor makes a private context and builds its font atlas in memory.
 * BeginFrame copies pointer, keys and text into that context and leaves it current, so widget
 * calls land there until EndFrame lays out the lists; the two must alternate, which _inFrame
 * enforces with exceptions. ImGui works on one global current context, so construction and
 * drawData put back the one they found.
 */
#include "engine/immediate/immediate_ui.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <stdexcept>

#include <imgui.h>

#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/text/fonts.h"

namespace engine {

namespace {

// The keys that editing a line needs, by our key names, in the interface's key order.
struct KeyBinding {
    ImGuiKey key;
    const char* name;
};
// A row's index serves as the key's number: the constructor writes it to KeyMap and BeginFrame
// fills KeysDown by it, so "left" is key 1 in both. The size must match the rows, since a spare
// row would hold a null name.
constexpr std::array<KeyBinding, 22> kKeys = {{
    {ImGuiKey_Tab, "tab"},
    {ImGuiKey_LeftArrow, "left"},
    {ImGuiKey_RightArrow, "right"},
    {ImGuiKey_UpArrow, "up"},
    {ImGuiKey_DownArrow, "down"},
    {ImGuiKey_PageUp, "pageup"},
    {ImGuiKey_PageDown, "pagedown"},
    {ImGuiKey_Home, "home"},
    {ImGuiKey_End, "end"},
    {ImGuiKey_Insert, "insert"},
    {ImGuiKey_Delete, "delete"},
    {ImGuiKey_Backspace, "backspace"},
    {ImGuiKey_Space, "space"},
    {ImGuiKey_Enter, "return"},
    {ImGuiKey_Escape, "escape"},
    {ImGuiKey_KeyPadEnter, "keypad enter"},
    {ImGuiKey_A, "a"},
    {ImGuiKey_C, "c"},
    {ImGuiKey_V, "v"},
    {ImGuiKey_X, "x"},
    {ImGuiKey_Y, "y"},
    {ImGuiKey_Z, "z"},
}};

// Latin, Latin-1, Cyrillic and the few punctuation marks that log texts use.
const ImWchar kGlyphRanges[] = {0x0020, 0x00FF, 0x0400, 0x052F, 0x2010, 0x205E, 0};

ImFont* LoadBodyFont(ImFontAtlas& atlas, float pixels) {
    for (const std::string& path : FontCandidates(FontId::Body)) {
        std::error_code error;
        // Passed over here because ImGui can assert on a font file it cannot open; the error code
        // keeps the check itself from throwing.
        if (!std::filesystem::is_regular_file(path, error)) continue;
        ImFontConfig config;
        config.OversampleH = 2;
        if (ImFont* font = atlas.AddFontFromFileTTF(path.c_str(), pixels, &config, kGlyphRanges))
            return font;
    }
    LogWarning("the immediate interface found no body font: its texts are Latin only");
    ImFontConfig config;
    config.SizePixels = pixels;
    return atlas.AddFontDefault(&config);
}

}  // namespace

ImmediateUi::ImmediateUi(float bakedPixels) : _bakedPixels(std::clamp(bakedPixels, 8.0f, 96.0f)) {
    // Read before CreateContext, which makes the new context current when there was none.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    _context = ImGui::CreateContext();
    ImGui::SetCurrentContext(_context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing is written beside the program
    io.LogFilename = nullptr;
    // Lists of more than 65536 vertices (a very long line) are drawn in parts, each from its
    // own first vertex.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    for (size_t i = 0; i < kKeys.size(); ++i) io.KeyMap[kKeys[i].key] = int(i);
    _font = LoadBodyFont(*io.Fonts, _bakedPixels);
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    // Asking for the pixels builds the atlas, which the first NewFrame needs; the results are
    // dropped and fontPixels asks again.
    io.Fonts->GetTexDataAsAlpha8(&pixels, &width, &height);
    io.Fonts->SetTexID(nullptr);
    ImGui::SetCurrentContext(previous);
}

ImmediateUi::~ImmediateUi() {
    if (_drawn == this) _drawn = nullptr;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::DestroyContext(_context);
    // Restoring the context just destroyed would leave ImGui with a dangling pointer.
    if (previous != _context) ImGui::SetCurrentContext(previous);
}

void ImmediateUi::BeginFrame(const Input& input, glm::vec2 windowSize, float seconds,
                             std::string_view withheldText,
                             const std::vector<std::string>& withheldKeys) {
    if (_inFrame) throw std::logic_error("an immediate interface frame is already open");
    ImGui::SetCurrentContext(_context);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(std::max(windowSize.x, 1.0f), std::max(windowSize.y, 1.0f));
    // The interface refuses a frame time of zero; a stalled clock counts as a short frame.
    io.DeltaTime = seconds > 0.0f ? std::min(seconds, 1.0f) : 1.0f / 600.0f;

    const glm::vec2 pointer = input.pointerPosition();
    // Input counts y up from the bottom, ImGui down from the top: at height 600, y 100 becomes
    // 500. DisplaySize must be set by now.
    io.MousePos = ImVec2(pointer.x, io.DisplaySize.y - pointer.y);
    io.MouseDown[0] = false;
    for (int i = 0; i < input.touchCount(); ++i) {
        const Touch touch = input.touch(i);
        // The first finger still down acts as the left button, so a second finger takes over in
        // the frame the first one ends.
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) continue;
        io.MouseDown[0] = true;
        io.MousePos = ImVec2(touch.position.x, io.DisplaySize.y - touch.position.y);
        break;
    }
    for (size_t i = 0; i < kKeys.size(); ++i) {
        const bool withheld = std::find(withheldKeys.begin(), withheldKeys.end(), kKeys[i].name) !=
                              withheldKeys.end();
        // A withheld key reads as released even while it is held.
        io.KeysDown[i] = !withheld && input.key(kKeys[i].name);
    }
    io.KeyCtrl = input.key("left ctrl") || input.key("right ctrl");
    io.KeyShift = input.key("left shift") || input.key("right shift");
    io.KeyAlt = input.key("left alt") || input.key("right alt");
    io.KeySuper = false;

    std::string typed;
    // This compares bytes. An ASCII character never occurs inside a longer UTF-8 sequence, so
    // withholding "`" leaves Cyrillic text whole.
    for (char c : input.typedText())
        if (withheldText.find(c) == std::string_view::npos) typed += c;
    if (!typed.empty()) io.AddInputCharactersUTF8(typed.c_str());

    // NewFrame consumes the io fields, so all input has to be in place before it.
    ImGui::NewFrame();
    _inFrame = true;
}

void ImmediateUi::EndFrame() {
    if (!_inFrame) throw std::logic_error("no immediate interface frame is open");
    ImGui::SetCurrentContext(_context);
    ImGui::Render();
    _inFrame = false;
    _ended = true;
    _drawn = this;
}

const ImDrawData* ImmediateUi::drawData() const {
    if (!_ended) return nullptr;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(_context);
    const ImDrawData* data = ImGui::GetDrawData();
    ImGui::SetCurrentContext(previous);
    return data;
}

void ImmediateUi::fontPixels(const unsigned char*& pixels, int& width, int& height) const {
    unsigned char* data = nullptr;
    // The font knows its atlas, so no context switch is needed. The bytes stay the atlas's own and
    // go when this object does.
    _font->ContainerAtlas->GetTexDataAsAlpha8(&data, &width, &height);
    pixels = data;
}

}  // namespace engine
