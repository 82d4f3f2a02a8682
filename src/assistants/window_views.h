#pragma once
// The staff window as the player sees it: the window with its two tabs, their attention signs
// and pages, the close button, and the panel motion that opens and shuts it.

#include <string>
#include <vector>

#include "assistants/card_views.h"
#include "core/views/entity_view.h"
#include "engine/assets/curve.h"
#include "engine/scene/ref.h"
#include "engine/ui/pointer.h"
#include "generated/listeners.h"
#include "player/character/scene_bindings.h"

namespace engine::ui {
class CanvasGroup;
class Image;
}  // namespace engine::ui

namespace UI {

// The window's motion: "Open" pops it open, and the trigger "ButtonTrigger" plays the closing
// motion. A trigger set while the window is already closing stays set until a later closing
// spends it, as an animation trigger does; taking it back is the opener's business. Scale and
// opacity follow authored curves over seconds.
class PanelAnimator final : public engine::Behaviour, public Game::IAnimator {
public:
    void Describe(engine::Fields& fields) override;
    void Awake() override;
    void Update(float seconds) override;

    void SetFloat(int32_t, float) override {}
    void SetBool(int32_t, bool) override {}
    void SetTrigger(int32_t parameter) override;
    void ResetTrigger(int32_t parameter) override;
    // "Open" plays the opening motion.
    void Play(int32_t state) override;
    bool closing() const { return _closing; }
    bool triggerSet() const { return _trigger; }

    engine::Curve openScale;
    engine::Curve openOpacity;
    engine::Curve closeScale;
    engine::Curve closeOpacity;

private:
    void Apply(const engine::Curve& scale, const engine::Curve& opacity);

    bool _trigger = false;
    bool _closing = false;
    float _time = 0.0f;
    engine::ui::CanvasGroup* _group = nullptr;  // on the same object
};

class UIButtonTab : public Core::Extension::UiEntityView,
                    public engine::ui::PointerHandler,
                    public IUIAssistantWindowTabStateListener {
public:
    void Describe(engine::Fields& fields) override;
    void OnPointerDown(const engine::ui::PointerEvent&) override {}
    void OnPointerUp(const engine::ui::PointerEvent& event) override;
    void OnUIAssistantWindowTabState(UiEntity& entity, const TabState& value) override;
    virtual void OnClick() = 0;

    engine::Ref<engine::ui::Image> image;
    engine::Colour activatedColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Colour deactivatedColor{0.5f, 0.5f, 0.5f, 1.0f};
};

class UIButtonStuffTab final : public UIButtonTab {
public:
    void OnClick() override;
};

class UIButtonUpgradeTab final : public UIButtonTab {
public:
    void OnClick() override;
};

// A tab's page: shown exactly while its tab is selected.
class UIAssistantWindowTab final : public Core::Extension::UiEntityView,
                                   public IUIAssistantWindowTabStateListener {
public:
    void OnUIAssistantWindowTabState(UiEntity& entity, const TabState& value) override;
};

class AttentionSignInStuffWindow final : public Core::Extension::UiEntityView,
                                         public IUIAssistantWindowAttentionDetectorSignListener {
public:
    void Describe(engine::Fields& fields) override;
    void OnUIAssistantWindowAttentionDetectorSign(UiEntity& entity, bool value) override;

    engine::ObjectRef attentionSign;
};

class AttentionSignInUpgradeWindow final : public Core::Extension::UiEntityView,
                                           public IUIAssistantWindowAttentionDetectorSignListener {
public:
    void Describe(engine::Fields& fields) override;
    void OnUIAssistantWindowAttentionDetectorSign(UiEntity& entity, bool value) override;

    engine::ObjectRef attentionSign;
};

// The close button: a tap asks for the smooth close.
class UIButtonCloseAssistantWindow final : public engine::Behaviour,
                                           public engine::ui::PointerHandler {
public:
    void OnPointerDown(const engine::ui::PointerEvent&) override {}
    void OnPointerUp(const engine::ui::PointerEvent& event) override;
};

class UIAssistantWindow final : public Core::Extension::UiEntityView,
                                public IAnyUIAssistantWindowOpenListener,
                                public IAnyUIAssistantWindowCloseListener,
                                public IAnyUIAssistantWindowSmoothCloseListener {
public:
    // The icon (an icon-font glyph) and name of one upgrade kind.
    struct UIAssistantUpgradeElementConfig final : engine::Describable {
        void Describe(engine::Fields& fields) override;
        Game::UpgradeType type = Game::UpgradeType::Speed;
        std::string icon;
        std::string name;
    };

    void Describe(engine::Fields& fields) override;
    // Makes the window's, tabs', signs' and cards' entities and publishes the configs.
    void Init(ecs::Entity& entity) override;
    void OnDestroy() override;
    void OnAnyUIAssistantWindowOpen(UiEntity& entity) override;
    void OnAnyUIAssistantWindowClose(UiEntity& entity) override;
    void OnAnyUIAssistantWindowSmoothClose(UiEntity& entity) override;

    // The icon and name of the kind's config; false, with both empty, when none has that kind.
    static bool GetStateByConfig(Game::UpgradeType type, std::string& icon, std::string& name);

    engine::Ref<UIButtonStuffTab> buttonStuffTab;
    engine::Ref<UIButtonUpgradeTab> buttonUpgradeTab;
    engine::Ref<AttentionSignInStuffWindow> attentionSignStuffTab;
    engine::Ref<AttentionSignInUpgradeWindow> attentionSignUpgradeTab;
    engine::Ref<UIAssistantWindowTab> staffWindowTab;
    std::vector<engine::Ref<UIAssistantWindowStaffElement>> uiAssistantWindowStuffElements;
    engine::Ref<UIAssistantWindowTab> upgradeWindowTab;
    std::vector<engine::Ref<UIAssistantWindowUpgradeElement>> uiAssistantWindowUpgradeElements;
    std::vector<UIAssistantUpgradeElementConfig> uiAssistantUpgradeElementsConfigs;
    engine::Ref<Game::IAnimator> animator;

private:
    static inline std::vector<UIAssistantUpgradeElementConfig> _uiAssistantUpgradeElementConfigs;
};

}  // namespace UI
