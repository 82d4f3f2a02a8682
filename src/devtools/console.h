#pragma once
// The developer console as a scene behaviour: it exists only where an authored object carries
// it. It owns the backend and the window, steps the window every frame and draws it through an
// immediate interface of its own. While it is open, keys belong to it: whatever else reads the
// keyboard asks TakesKeyboard() first.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "devtools/console_backend.h"
#include "devtools/console_gui.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace engine {
class ImmediateUi;
}

namespace engine::ui {
class Canvas;
}

namespace DeveloperConsole {

class Console final : public engine::Behaviour {
public:
    Console();
    ~Console() override;

    void Describe(engine::Fields& fields) override;
    void Awake() override;
    void Update(float seconds) override;
    void OnDestroy() override;

    // The scene's console, or none.
    static Console* instance();
    // The scene's console is open: keys typed now are its own.
    static bool TakesKeyboard();
    // Each is told with true when the window opens and false when it closes.
    static std::vector<std::function<void(bool)>>& OnStateChanged();
    // Forgets the instance and the state listeners, for a fresh run in the same process.
    static void Reset();

    // Each does nothing without a console.
    static void AddCommand(const std::string& name, const std::string& description,
                           Backend::Owner owner, Backend::CommandCallback callback);
    static void RemoveCommand(const std::string& name, Backend::Owner owner);
    static void ExecuteLine(const std::string& line);
    static void WriteLine(const std::string& message);
    template <class T>
    static void AddVariable(const std::string& name, const std::string& description,
                            typename Backend::Variable<T>::Setter setter, Backend::Owner owner) {
        if (Console* console = instance(); console && console->_backend)
            console->_backend->RegisterVariable<T>(std::move(setter), owner, name, description);
    }
    template <class T>
    static void RemoveVariable(const std::string& name, Backend::Owner owner) {
        if (Console* console = instance(); console && console->_backend)
            console->_backend->UnregisterVariable<T>(name, owner);
    }

    Backend::ConsoleBackend* backend() const { return _backend.get(); }
    GUI::ConsoleGui* gui() const { return _gui.get(); }
    engine::ImmediateUi* ui() const { return _ui.get(); }

    GUI::Options consoleOptions;

private:
    glm::vec2 ScreenSize() const;

    std::unique_ptr<Backend::ConsoleBackend> _backend;
    std::unique_ptr<GUI::ConsoleGui> _gui;
    std::unique_ptr<engine::ImmediateUi> _ui;
    // The canvas whose size stands in for the window's until the platform reports one; found
    // once rather than every frame, since finding it walks the whole scene.
    mutable engine::Ref<engine::ui::Canvas> _canvas;
    // Finds the console on its object once, not at every ask.
    static inline engine::Ref<Console> _instance;
};

}  // namespace DeveloperConsole
