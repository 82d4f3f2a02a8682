/*
 * Creates the single entities while the systems are constructed and uses them once they are
 * initialized. The constructors set up the state and look up the screens root; Initialize then
 * enters loading, or binds each listed view to an entity of its own in the Ui context.
 */
#include "flow/startup/startup_systems.h"

#include "core/debug/dbg.h"
#include "core/platform/services.h"
#include "engine/scene/scene.h"
#include "flow/screens/screens.h"

namespace Core::ApplicationStart {

InitializeGameSystem::InitializeGameSystem(GameContext& gameContext, StateContext& stateContext)
    : _stateContext(stateContext) {
    _stateContext.isStaticAppState(true);
    gameContext.isStaticCurrentGame(true);
}

void InitializeGameSystem::Initialize() {
    _stateContext.appStateEntity()->transitionLoading(true);
}

InitializeUiElementSystem::InitializeUiElementSystem(Contexts& contexts)
    : _uiContext(contexts.ui()) {
    engine::Ref<Ui::UiRootSchema> root;
    if (Ui::UiRootSchema* found = Platform::Scene().FindObjectOfType<Ui::UiRootSchema>())
        root = engine::Ref<Ui::UiRootSchema>(*found);
    // An empty reference is stored too, so that Initialize can tell that the scene has no root,
    // log it and bind nothing.
    _uiContext.SetUiRootSchema(root);
}

void InitializeUiElementSystem::Initialize() {
    if (!_uiContext.uiRootSchema().value) {
        Dbg::LogError("UiRootSchema not found on scene");
        return;
    }
    InitScreens();
    InitElements();
}

void InitializeUiElementSystem::InitScreens() {
    for (const auto& screen : _uiContext.uiRootSchema().value->UIScreens())
        screen->Init(_uiContext.CreateEntity());
}

void InitializeUiElementSystem::InitElements() {
    for (const auto& element : _uiContext.uiRootSchema().value->UIElements())
        element->Init(_uiContext.CreateEntity());
}

}  // namespace Core::ApplicationStart
