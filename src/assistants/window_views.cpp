/*
 * Shows the staff window and turns taps into requests, with UI entities as the link between the
 * two. UIAssistantWindow::Init builds those entities and registers the views as listeners, so a
 * component change on an entity comes back as a call on a view. A tap makes a fresh request entity
 * and alters no view directly; tab colours, pages and motion follow when the listeners are called.
 * PanelAnimator stands behind this: the window sends it a trigger or a state, and its Update turns
 * them into scale and opacity frame by frame.
 */
#include "assistants/window_views.h"

#include <algorithm>

#include "engine/scene/behaviour_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "world/scene_ports.h"

ENGINE_REGISTER_BEHAVIOUR(UI::PanelAnimator, "PanelAnimator")
ENGINE_REGISTER_BEHAVIOUR(UI::UIButtonStuffTab, "UIButtonStuffTab")
ENGINE_REGISTER_BEHAVIOUR(UI::UIButtonUpgradeTab, "UIButtonUpgradeTab")
ENGINE_REGISTER_BEHAVIOUR(UI::UIAssistantWindowTab, "UIAssistantWindowTab")
ENGINE_REGISTER_BEHAVIOUR(UI::AttentionSignInStuffWindow, "AttentionSignInStuffWindow")
ENGINE_REGISTER_BEHAVIOUR(UI::AttentionSignInUpgradeWindow, "AttentionSignInUpgradeWindow")
ENGINE_REGISTER_BEHAVIOUR(UI::UIButtonCloseAssistantWindow, "UIButtonCloseAssistantWindow")
ENGINE_REGISTER_BEHAVIOUR(UI::UIAssistantWindow, "UIAssistantWindow")

namespace UI {
namespace {

// Hashed once and used on both sides: UIAssistantWindow sends these numbers and PanelAnimator
// compares against them, so the two agree without passing text.
const int32_t kButtonTrigger = Game::AnimatorHash("ButtonTrigger");
const int32_t kOpenState = Game::AnimatorHash("Open");

UiContext& Ui() {
    return Contexts::sharedInstance().ui();
}

}  // namespace

void PanelAnimator::Describe(engine::Fields& fields) {
    Behaviour::Describe(fields);
    fields.Curve("openScale", openScale);
    fields.Curve("openOpacity", openOpacity);
    fields.Curve("closeScale", closeScale);
    fields.Curve("closeOpacity", closeOpacity);
}

// Fading needs a CanvasGroup, so one is added when the object was authored without it. From here
// on the opacity curves have something to act on.
void PanelAnimator::Awake() {
    _group = object().GetBehaviour<engine::ui::CanvasGroup>();
    if (!_group) _group = &object().AddBehaviour<engine::ui::CanvasGroup>();
}

void PanelAnimator::Update(float seconds) {
    // The trigger is spent only when a closing starts. One that arrives during a closing waits
    // here, and would start a new closing in the first Update after Play has cleared _closing.
    if (_trigger && !_closing) {
        _trigger = false;
        _closing = true;
        _time = 0.0f;
    }
    // Time advances after the reset, so the first closing frame is drawn at one frame's length and
    // not at zero: with a 0.02 s frame the closing curves are first read at 0.02.
    _time += seconds;
    if (_closing)
        Apply(closeScale, closeOpacity);
    else
        Apply(openScale, openOpacity);
}

// An empty curve leaves its property untouched, so a panel may animate scale alone or opacity
// alone. Scale is used as read, which lets a curve overshoot for a pop, while opacity is held to
// 0..1: a curve value of 1.1 gives 1.
void PanelAnimator::Apply(const engine::Curve& scale, const engine::Curve& opacity) {
    if (!scale.empty()) object().AddRect().scale(glm::vec2(scale.Evaluate(_time)));
    if (!opacity.empty() && _group) _group->alpha(std::clamp(opacity.Evaluate(_time), 0.0f, 1.0f));
}

void PanelAnimator::SetTrigger(int32_t parameter) {
    if (parameter == kButtonTrigger) _trigger = true;
}

void PanelAnimator::ResetTrigger(int32_t parameter) {
    if (parameter == kButtonTrigger) _trigger = false;
}

// Restarts the opening from time zero even if it is already running. It leaves a pending trigger
// as it is, so a caller that wants the panel to stay open must reset the trigger before the next
// Update.
void PanelAnimator::Play(int32_t state) {
    if (state != kOpenState) return;
    _closing = false;
    _time = 0.0f;
}

void UIButtonTab::Describe(engine::Fields& fields) {
    UiEntityView::Describe(fields);
    fields.Reference("image", image);
    fields.Colour("activatedColor", activatedColor);
    fields.Colour("deactivatedColor", deactivatedColor);
}

// A canceled press ends in a pointer-up too, and must not count as a click.
void UIButtonTab::OnPointerUp(const engine::ui::PointerEvent& event) {
    if (!event.canceled) OnClick();
}

// Hide switches the whole button off, so both other states switch it on again before tinting;
// without that a tab could not come back from Hide. The image must be bound for those two states.
void UIButtonTab::OnUIAssistantWindowTabState(UiEntity&, const TabState& value) {
    switch (value) {
        case TabState::Hide:
            object().SetActive(false);
            break;
        case TabState::Activate:
            object().SetActive(true);
            image->colour(activatedColor);
            break;
        case TabState::Deactivate:
            object().SetActive(true);
            image->colour(deactivatedColor);
            break;
    }
}

// Asks for the tab and changes nothing here. The button takes its new colour when the tab entity's
// state changes and OnUIAssistantWindowTabState is called.
void UIButtonStuffTab::OnClick() {
    Ui().CreateEntity().isUIAssistantWindowStaffTabActivate(true);
}

void UIButtonUpgradeTab::OnClick() {
    Ui().CreateEntity().isUIAssistantWindowUpgradeTabActivate(true);
}

// Hide and Deactivate look the same for a page: both switch it off.
void UIAssistantWindowTab::OnUIAssistantWindowTabState(UiEntity&, const TabState& value) {
    object().SetActive(value == TabState::Activate);
}

void AttentionSignInStuffWindow::Describe(engine::Fields& fields) {
    UiEntityView::Describe(fields);
    fields.Reference("attentionSign", attentionSign);
}

void AttentionSignInStuffWindow::OnUIAssistantWindowAttentionDetectorSign(UiEntity&, bool value) {
    Game::ShowObject(attentionSign, value);
}

void AttentionSignInUpgradeWindow::Describe(engine::Fields& fields) {
    UiEntityView::Describe(fields);
    fields.Reference("attentionSign", attentionSign);
}

void AttentionSignInUpgradeWindow::OnUIAssistantWindowAttentionDetectorSign(UiEntity&, bool value) {
    Game::ShowObject(attentionSign, value);
}

// Just the request. The window answers it by starting the closing motion, and stays active until
// the real close is announced.
void UIButtonCloseAssistantWindow::OnPointerUp(const engine::ui::PointerEvent& event) {
    if (!event.canceled) Ui().CreateEntity().isUIAssistantWindowSmoothClose(true);
}

void UIAssistantWindow::UIAssistantUpgradeElementConfig::Describe(engine::Fields& fields) {
    fields.Enum("type", type,
                {{"Speed", int(Game::UpgradeType::Speed)},
                 {"Capacity", int(Game::UpgradeType::Capacity)},
                 {"ChargeSpeed", int(Game::UpgradeType::ChargeSpeed)},
                 {"Magnet", int(Game::UpgradeType::Magnet)}});
    fields.Text("icon", icon);
    fields.Text("name", name);
}

void UIAssistantWindow::Describe(engine::Fields& fields) {
    UiEntityView::Describe(fields);
    fields.Reference("buttonStuffTab", buttonStuffTab);
    fields.Reference("buttonUpgradeTab", buttonUpgradeTab);
    fields.Reference("attentionSignStuffTab", attentionSignStuffTab);
    fields.Reference("attentionSignUpgradeTab", attentionSignUpgradeTab);
    fields.Reference("staffWindowTab", staffWindowTab);
    fields.References("uiAssistantWindowStuffElements", uiAssistantWindowStuffElements);
    fields.Reference("upgradeWindowTab", upgradeWindowTab);
    fields.References("uiAssistantWindowUpgradeElements", uiAssistantWindowUpgradeElements);
    fields.Objects("uiAssistantUpgradeElementsConfigs", uiAssistantUpgradeElementsConfigs);
    // Without an animator the window still opens and closes, just with no motion; the code that
    // uses it checks for null.
    fields.Reference("animator", animator).Optional();
}

// The base Init comes first because uiEntity() is read straight after it. The casts matter
// throughout: a view has several bases, and the entity must be given the address of the listener
// part.
void UIAssistantWindow::Init(ecs::Entity& entity) {
    UiEntityView::Init(entity);
    UiEntity& window = *uiEntity();
    window.isUIAssistantWindow(true);
    window.AddAnyUIAssistantWindowOpenListener(
        static_cast<IAnyUIAssistantWindowOpenListener*>(this));
    window.AddAnyUIAssistantWindowCloseListener(
        static_cast<IAnyUIAssistantWindowCloseListener*>(this));
    window.AddAnyUIAssistantWindowSmoothCloseListener(
        static_cast<IAnyUIAssistantWindowSmoothCloseListener*>(this));

    // The staff tab starts selected and the upgrade tab hidden. Tab selection leaves hidden tabs
    // alone, so the upgrade tab stays out of sight until something else changes its state.
    UiEntity& staffTab = Ui().CreateEntity();
    buttonStuffTab->Init(staffTab);
    staffTab.isUIAssistantWindowStuffTab(true);
    staffTab.AddUIAssistantWindowTabState(TabState::Activate);
    staffTab.AddUIAssistantWindowTabStateListener(
        static_cast<IUIAssistantWindowTabStateListener*>(&*buttonStuffTab));

    UiEntity& upgradeTab = Ui().CreateEntity();
    buttonUpgradeTab->Init(upgradeTab);
    upgradeTab.isUIAssistantWindowUpgradeTab(true);
    upgradeTab.AddUIAssistantWindowTabState(TabState::Hide);
    upgradeTab.AddUIAssistantWindowTabStateListener(
        static_cast<IUIAssistantWindowTabStateListener*>(&*buttonUpgradeTab));

    // The signs have entities of their own, apart from the tabs, and start switched off.
    UiEntity& staffSign = Ui().CreateEntity();
    attentionSignStuffTab->Init(staffSign);
    staffSign.isUIAssistantWindowAttentionSignStuffTab(true);
    staffSign.AddUIAssistantWindowAttentionDetectorSign(false);
    staffSign.AddUIAssistantWindowAttentionDetectorSignListener(
        static_cast<IUIAssistantWindowAttentionDetectorSignListener*>(&*attentionSignStuffTab));

    UiEntity& upgradeSign = Ui().CreateEntity();
    attentionSignUpgradeTab->Init(upgradeSign);
    upgradeSign.isUIAssistantWindowAttentionSignUpgradeTab(true);
    upgradeSign.AddUIAssistantWindowAttentionDetectorSign(false);
    upgradeSign.AddUIAssistantWindowAttentionDetectorSignListener(
        static_cast<IUIAssistantWindowAttentionDetectorSignListener*>(&*attentionSignUpgradeTab));

    // The pages are given no entity here. Each listens to its tab's entity beside the button, so
    // button and page follow one state and cannot disagree.
    staffTab.AddUIAssistantWindowTabStateListener(
        static_cast<IUIAssistantWindowTabStateListener*>(&*staffWindowTab));
    upgradeTab.AddUIAssistantWindowTabStateListener(
        static_cast<IUIAssistantWindowTabStateListener*>(&*upgradeWindowTab));

    // A staff card's index is its place in the authored list, from 0, so reordering the list
    // renumbers the cards.
    for (size_t i = 0; i < uiAssistantWindowStuffElements.size(); ++i) {
        UIAssistantWindowStaffElement& view = *uiAssistantWindowStuffElements[i];
        UiEntity& card = Ui().CreateEntity();
        view.Init(card);
        card.isUIAssistantWindowStaffElement(true);
        card.AddUIAssistantWindowElementState(UIAssistantWindowElementState::Disabled);
        card.AddUIAssistantWindowElementIndex(int(i));
        card.AddUIAssistantWindowElementCost(0);
        card.AddUIAssistantWindowElementStateListener(
            static_cast<IUIAssistantWindowElementStateListener*>(&view));
        card.AddUIAssistantWindowElementCostListener(
            static_cast<IUIAssistantWindowElementCostListener*>(&view));
    }
    // One card per kind, numbered 1 up to the largest kind.
    const int kinds = int(Game::UpgradeType::Magnet);
    // Counts the cards made so far, and gives both the index and the kind: the third view gets
    // index 2 and the kind whose value is 3. With fewer views than kinds, the highest kinds get no
    // card.
    int made = 0;
    for (const engine::Ref<UIAssistantWindowUpgradeElement>& ref :
         uiAssistantWindowUpgradeElements) {
        UIAssistantWindowUpgradeElement& view = *ref;
        // A view beyond the number of kinds is hidden and gets no entity, since there is no kind
        // left for it to show.
        if (made >= kinds) {
            view.object().SetActive(false);
            continue;
        }
        UiEntity& card = Ui().CreateEntity();
        view.Init(card);
        card.isUIAssistantWindowUpgradeElement(true);
        card.AddUIAssistantWindowElementState(UIAssistantWindowElementState::Disabled);
        card.AddUIAssistantWindowElementIndex(made);
        card.AddUIAssistantWindowElementCost(0);
        card.AddUIAssistantWindowUpgradeElementType(Game::UpgradeType(made + 1));
        // Must stay after the index and the kind have both been taken from the same count.
        ++made;
        card.AddUIAssistantWindowElementStateListener(
            static_cast<IUIAssistantWindowElementStateListener*>(&view));
        card.AddUIAssistantWindowUpgradeElementTypeListener(
            static_cast<IUIAssistantWindowUpgradeElementTypeListener*>(&view));
        card.AddUIAssistantWindowElementCostListener(
            static_cast<IUIAssistantWindowElementCostListener*>(&view));
        card.AddUIAssistantWindowUpgradeCurrentValueListener(
            static_cast<IUIAssistantWindowUpgradeCurrentValueListener*>(&view));
        card.AddUIAssistantWindowUpgradeNextValueListener(
            static_cast<IUIAssistantWindowUpgradeNextValueListener*>(&view));
        card.AddUIAssistantWindowUpgradeMaxListener(
            static_cast<IUIAssistantWindowUpgradeMaxListener*>(&view));
    }
    // Copied to a static list so that GetStateByConfig can answer without a window at hand. A
    // later window's Init replaces the list whole; it does not add to it.
    _uiAssistantUpgradeElementConfigs = uiAssistantUpgradeElementsConfigs;
}

void UIAssistantWindow::OnDestroy() {
    // A restarted game publishes its own.
    _uiAssistantUpgradeElementConfigs.clear();
    UiEntityView::OnDestroy();
}

// The object is switched on first, then the motion starts from its beginning.
void UIAssistantWindow::OnAnyUIAssistantWindowOpen(UiEntity&) {
    object().SetActive(true);
    if (Game::IAnimator* motion = animator.get()) {
        // A second tap on the close button may have left the trigger set; it must not shut
        // this opening.
        motion->ResetTrigger(kButtonTrigger);
        motion->Play(kOpenState);
    }
}

// Hides at once, with no motion. After a tap on the close button this is the last step, once the
// closing motion has had its time.
void UIAssistantWindow::OnAnyUIAssistantWindowClose(UiEntity&) {
    object().SetActive(false);
}

void UIAssistantWindow::OnAnyUIAssistantWindowSmoothClose(UiEntity&) {
    if (Game::IAnimator* motion = animator.get()) motion->SetTrigger(kButtonTrigger);
}

// The list is searched in order, so if two configs share a kind the first one wins. Both strings
// are overwritten on either path, so a caller never keeps text from an earlier lookup.
bool UIAssistantWindow::GetStateByConfig(Game::UpgradeType type, std::string& icon,
                                         std::string& name) {
    for (const UIAssistantUpgradeElementConfig& config : _uiAssistantUpgradeElementConfigs) {
        if (config.type != type) continue;
        icon = config.icon;
        name = config.name;
        return true;
    }
    icon.clear();
    name.clear();
    return false;
}

}  // namespace UI
