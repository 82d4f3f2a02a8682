#pragma once
// An on-screen button: a press creates a one-frame Input entity that carries the Input component
// the button names, which a listener system then answers.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/scene/behaviour.h"
#include "engine/ui/pointer.h"

class InputEntity;

namespace Core::Ui {

class UiButton final : public engine::Behaviour, public engine::ui::PointerHandler {
public:
    enum class ActionType : uint8_t { PointerUp = 0, PointerDown = 1 };

    void Describe(engine::Fields& fields) override;
    void OnPointerDown(const engine::ui::PointerEvent& event) override;
    void OnPointerUp(const engine::ui::PointerEvent& event) override;

    // The position of componentName among the Input registry's names, counted from 1; 0 for none.
    int Index() const;
    void Index(int value);

    std::optional<std::string> componentName;
    ActionType reactOn = ActionType::PointerUp;

private:
    void Reaction();

    InputEntity* _inputEntity = nullptr;
};

}  // namespace Core::Ui
