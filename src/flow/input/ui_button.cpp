/*
 * Turns a pointer press or release on a button into a new Input entity carrying the component that
 * the button names. The name is kept as text and looked up in the Input registry at each reaction,
 * so a wrong name shows up as a logged error when the button is used, not when it is loaded.
 */
#include "flow/input/ui_button.h"

#include <fmt/format.h>

#include "core/debug/dbg.h"
#include "engine/log/log.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/scene_object.h"
#include "generated/contexts.h"

ENGINE_REGISTER_BEHAVIOUR(Core::Ui::UiButton, "UiButton")

namespace Core::Ui {
namespace {

// The button flags, whose entities the input clean-up destroys at the end of the frame. A
// button that named another Input component would leave an entity behind at every press, or
// overwrite the touch data.
bool IsButtonFlag(int index) {
    // A match searched backwards from position 0 can only be at the start, so this is a prefix
    // test. The index counts from 0 and must be valid, since it is not checked here.
    return InputComponentsLookup::componentNames()[size_t(index)].rfind("Button", 0) == 0;
}

}  // namespace

void UiButton::Describe(engine::Fields& fields) {
    Behaviour::Describe(fields);
    // The optional passes through a plain string because the field is described as text.
    // Afterwards componentName holds a value even if that is empty, so Reaction() tests for both
    // cases.
    std::string name = componentName.value_or("");
    fields.Text("componentName", name);
    componentName = name;
    fields.Enum("reactOn", reactOn, {{"PointerUp", 0}, {"PointerDown", 1}});
}

void UiButton::OnPointerDown(const engine::ui::PointerEvent&) {
    if (reactOn == ActionType::PointerDown) Reaction();
}

void UiButton::OnPointerUp(const engine::ui::PointerEvent&) {
    if (reactOn == ActionType::PointerUp) Reaction();
}

int UiButton::Index() const {
    if (!componentName) return 0;
    const auto& names = InputComponentsLookup::componentNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == *componentName) return int(i) + 1;
    return 0;
}

// The inverse of Index(): 1 selects the first name, and a value outside the list clears the name.
// The lower bound matters for 0, which would otherwise wrap around in the subtraction.
void UiButton::Index(int value) {
    const auto& names = InputComponentsLookup::componentNames();
    if (value >= 1 && size_t(value) <= names.size())
        componentName = names[size_t(value) - 1];
    else
        componentName.reset();
}

void UiButton::Reaction() {
    if (!componentName || componentName->empty()) {
        engine::LogError("Отсутсвует компонент для кнопки");
        return;
    }
    // Back to the registry's count from 0. An unknown name gives 0 - 1 = -1, which must be caught
    // before IsButtonFlag() uses it as a subscript.
    const int index = Index() - 1;
    if (index < 0 || !IsButtonFlag(index)) {
        Dbg::LogError(fmt::format("The button {} names \"{}\", which is no button of the game",
                                  object().path(), *componentName));
        return;
    }
    // Created only after the name has passed both checks, so a refused press leaves no empty
    // entity. The entity lives for one frame, so the pointer must not be used in a later one.
    _inputEntity = &Contexts::sharedInstance().input().CreateEntity();
    ecs::IComponent* made = _inputEntity->CreateComponent(index);
    _inputEntity->AddComponent(index, made);
}

}  // namespace Core::Ui
