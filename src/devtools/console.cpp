/*
 * Ties the backend and the window to the life of a scene object, and offers static calls that
 * reach them from elsewhere. Awake publishes the object through _instance and builds the parts,
 * Update steps and draws the window, and OnDestroy takes the parts down. The static calls look up
 * _instance at each use and, since OnDestroy leaves it set, also test the part they need. The
 * state listeners live outside the object, so they can be added before a console exists and they
 * outlast it.
 */
#include "devtools/console.h"

#include <imgui.h>
#include <imgui_internal.h>

#include "core/platform/services.h"
#include "engine/immediate/immediate_ui.h"
#include "engine/input/input.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"

ENGINE_REGISTER_BEHAVIOUR(DeveloperConsole::Console, "Console")

namespace DeveloperConsole {

namespace {

// Built at first use, so code that runs during static initialisation can already add listeners.
std::vector<std::function<void(bool)>>& StateListeners() {
    static std::vector<std::function<void(bool)>> listeners;
    return listeners;
}

}  // namespace

Console::Console() = default;
Console::~Console() = default;

void Console::Describe(engine::Fields& fields) {
    Behaviour::Describe(fields);
    fields.Object("consoleOptions", consoleOptions);
}

void Console::Awake() {
    _instance = engine::Ref<Console>(object());
    _backend = std::make_unique<Backend::ConsoleBackend>(consoleOptions.LogHandler,
                                                         consoleOptions.colors, &scene());
    _gui = std::make_unique<GUI::ConsoleGui>(*_backend, consoleOptions, Platform::Preferences());
    _gui->OnStateChanged = [](bool open) {
        // The calls run over a copy, so a listener may add or remove listeners without upsetting
        // the loop.
        const auto listeners = StateListeners();
        for (const auto& listener : listeners) listener(open);
    };
    _ui = std::make_unique<engine::ImmediateUi>();
}

void Console::OnDestroy() {
    // The window was built on a reference to the backend, so it goes first.
    _gui.reset();
    _backend.reset();
    _ui.reset();
}

glm::vec2 Console::ScreenSize() const {
    const engine::Input& input = Platform::Input();
    if (input.windowSize().x > 0.0f && input.windowSize().y > 0.0f) return input.windowSize();
    // Before the platform has reported a size: what the interface was last laid out for.
    engine::ui::Canvas* canvas = _canvas.get();
    // An inactive canvas is looked up again. A failed search leaves the reference empty, so the
    // next call searches once more.
    if (!canvas || !canvas->object().activeInHierarchy()) {
        canvas = scene().FindObjectOfType<engine::ui::Canvas>();
        _canvas =
            canvas ? engine::Ref<engine::ui::Canvas>(*canvas) : engine::Ref<engine::ui::Canvas>();
    }
    // A canvas of 360 by 640 with a scale factor of 2 gives 720 by 1280.
    if (canvas && canvas->size().x > 0.0f) return canvas->size() * canvas->scaleFactor();
    return glm::vec2(540.0f, 960.0f);
}

void Console::Update(float seconds) {
    if (!_gui) return;
    const engine::Input& input = Platform::Input();
    const glm::vec2 size = ScreenSize();
    // The window steps first, because BeginFrame takes the withheld text and the own keys as they
    // stand after this step.
    _gui->Update(input, size, seconds);
    _ui->BeginFrame(input, size, seconds, _gui->withheldText(), _gui->ownKeys());
    try {
        _gui->Draw(input, *_ui);
    } catch (...) {
        // Close what the failed pass left open, so that the next frame starts clean.
        ImGui::ErrorCheckEndFrameRecover(nullptr, nullptr);
        _ui->EndFrame();
        throw;
    }
    _ui->EndFrame();
}

Console* Console::instance() {
    return _instance.get();
}

bool Console::TakesKeyboard() {
    const Console* console = instance();
    return console && console->_gui && console->_gui->isOpen();
}

std::vector<std::function<void(bool)>>& Console::OnStateChanged() {
    return StateListeners();
}

// The console object keeps its parts; the static calls just no longer find it until an Awake sets
// the instance again.
void Console::Reset() {
    _instance = engine::Ref<Console>();
    StateListeners().clear();
}

void Console::AddCommand(const std::string& name, const std::string& description,
                         Backend::Owner owner, Backend::CommandCallback callback) {
    if (Console* console = instance(); console && console->_backend)
        console->_backend->RegisterCommand(name, owner, std::move(callback), description);
}

void Console::RemoveCommand(const std::string& name, Backend::Owner owner) {
    if (Console* console = instance(); console && console->_backend)
        console->_backend->RemoveCommandIfExists(name, owner);
}

void Console::ExecuteLine(const std::string& line) {
    if (Console* console = instance(); console && console->_backend)
        console->_backend->ExecuteLine(line);
}

void Console::WriteLine(const std::string& message) {
    if (Console* console = instance(); console && console->_backend)
        console->_backend->WriteLine(message);
}

}  // namespace DeveloperConsole
