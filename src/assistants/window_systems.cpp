/*
 * Runs the assistant window through flags and values on UI entities. An open request stores the
 * room, marks the cards for redrawing and asks for the staff tab. Closing takes two steps: a due
 * time is set first, and a frame system later raises the close flag and releases the hiring desks.
 * Switching tabs changes their states, and those changes in turn update the attention signs.
 */
#include "assistants/window_systems.h"

#include "assistants/card_systems.h"
#include "core/debug/dbg.h"
#include "core/platform/services.h"
#include "engine/time/clock.h"

namespace UI {
namespace {

// Seconds from the tap on the close button to the window's closing.
constexpr float kSmoothCloseDelay = 0.5f;

}  // namespace

// Opening writes the same room to all windows, so the first one found is enough. A result of 0 can
// mean that no window has a room yet as well as room 0, and callers can't tell the two apart.
int ShownRoom(UiContext& uiContext) {
    std::vector<ecs::Entity*> windows;
    uiContext
        .GetGroup(UiMatcher::AllOf({UiComponentsLookup::UIAssistantWindow,
                                    UiComponentsLookup::UIAssistantWindowRoomIndex}))
        .GetEntities(windows);
    if (windows.empty()) return 0;
    return static_cast<UiEntity&>(*windows.front()).uIAssistantWindowRoomIndex().value;
}

// The group of tabs holds only staff tabs that have a state. Staff and Stuff in these names refer
// to the same tab.
AssistantWindowOpenReactSystem::AssistantWindowOpenReactSystem(UiContext& uiContext)
    : ReactiveSystem(uiContext, UiMatcher::UIAssistantWindowOpen().Added()),
      _uiContext(uiContext),
      _windows(uiContext.GetGroup(UiMatcher::UIAssistantWindow())),
      _staffCards(uiContext.GetGroup(UiMatcher::UIAssistantWindowStaffElement())),
      _upgradeCards(uiContext.GetGroup(UiMatcher::UIAssistantWindowUpgradeElement())),
      _tabs(uiContext.GetGroup(UiMatcher::AllOf({UiComponentsLookup::UIAssistantWindowTabState,
                                                 UiComponentsLookup::UIAssistantWindowStuffTab}))) {
}

// Each request must carry a room index, which is read without a check. If several arrive together,
// the last one's room stays in the windows.
void AssistantWindowOpenReactSystem::Execute(ecs::Entities<UiEntity> requests) {
    for (UiEntity& request : requests) {
        const int room = request.uIAssistantWindowRoomIndex().value;
        for (ecs::Entity* window : _windows.Members())
            static_cast<UiEntity&>(*window).ReplaceUIAssistantWindowRoomIndex(room);
        // The room is stored before the cards are marked, so a redraw that asks ShownRoom finds
        // the new room.
        for (ecs::Entity* card : _staffCards.Members())
            static_cast<UiEntity&>(*card).isUIAssistantWindowRedrawStaffElements(true);
        for (ecs::Entity* card : _upgradeCards.Members())
            static_cast<UiEntity&>(*card).isUIAssistantWindowRedrawUpgradeElements(true);
        // The tabs are used only for their number: one activation request is created for each. A
        // second request would change nothing, because the tab handler skips a tab that is already
        // active.
        _tabs.GetEntities(_buffer);
        for (size_t i = 0; i < _buffer.size(); ++i)
            _uiContext.CreateEntity().isUIAssistantWindowStaffTabActivate(true);
    }
}

// Windows already waiting to close are left out. A second tap therefore doesn't put off the
// closing, and the delay isn't added to a window that has one.
AssistantWindowSmoothCloseSystem::AssistantWindowSmoothCloseSystem(UiContext& uiContext)
    : ReactiveSystem(uiContext, UiMatcher::UIAssistantWindowSmoothClose().Added()),
      _windows(uiContext.GetGroup(UiMatcher::AllOf({UiComponentsLookup::UIAssistantWindow})
                                      .NoneOf({UiComponentsLookup::UIAssistantWindowDelay}))) {}

void AssistantWindowSmoothCloseSystem::Execute(ecs::Entities<UiEntity>) {
    // The delay is stored as a moment on the clock: a tap at 20.0 gives 20.5.
    const float due = Platform::Time().timeSinceStart() + kSmoothCloseDelay;
    for (ecs::Entity* window : _windows.Members())
        static_cast<UiEntity&>(*window).AddUIAssistantWindowDelay(due);
}

// A desk that still has a Delay is not in the group, so closing a window leaves its purchase
// process running.
AssistantWindowSmoothCloseProcessSystem::AssistantWindowSmoothCloseProcessSystem(
    UiContext& uiContext, GameContext& gameContext)
    : _windows(uiContext.GetGroup(UiMatcher::AllOf(
          {UiComponentsLookup::UIAssistantWindow, UiComponentsLookup::UIAssistantWindowDelay}))),
      _desks(gameContext.GetGroup(GameMatcher::AllOf({GameComponentsLookup::AssistantHiringDesk,
                                                      GameComponentsLookup::RoomIndex,
                                                      GameComponentsLookup::PurchaseProcess})
                                      .NoneOf({GameComponentsLookup::Delay}))) {}

void AssistantWindowSmoothCloseProcessSystem::Execute() {
    const float now = Platform::Time().timeSinceStart();
    for (ecs::Entity* entity : _windows.Members()) {
        auto& window = static_cast<UiEntity&>(*entity);
        // A window closes in the first frame whose time reaches the due time; equality is enough.
        if (window.uIAssistantWindowDelay().value > now) continue;
        // Taking the delay off ends the wait, so the close flag is raised once per tap, and lets
        // the window be picked up by the next smooth close.
        window.RemoveUIAssistantWindowDelay();
        window.isUIAssistantWindowClose(true);
        // Every desk whose window has opened: one whose window another room's opening
        // replaced would otherwise never open again.
        for (ecs::Entity* desk : _desks.Members())
            static_cast<GameEntity&>(*desk).isPurchaseProcess(false);
    }
}

// One class serves both tabs: the trigger says which request to listen for and staffTab which tab
// that request chooses.
AssistantWindowTabActivateReactSystem::AssistantWindowTabActivateReactSystem(UiContext& uiContext,
                                                                             ecs::Trigger trigger,
                                                                             bool staffTab)
    : ReactiveSystem(uiContext, trigger),
      _tabs(uiContext.GetGroup(UiMatcher::UIAssistantWindowTabState())),
      _staffTab(staffTab) {}

void AssistantWindowTabActivateReactSystem::Execute(ecs::Entities<UiEntity>) {
    for (ecs::Entity* entity : _tabs.Members()) {
        auto& tab = static_cast<UiEntity&>(*entity);
        // A tab with neither flag is neither chosen nor other and keeps its state.
        const bool chosen =
            _staffTab ? tab.isUIAssistantWindowStuffTab() : tab.isUIAssistantWindowUpgradeTab();
        const bool other =
            _staffTab ? tab.isUIAssistantWindowUpgradeTab() : tab.isUIAssistantWindowStuffTab();
        const TabState state = tab.uIAssistantWindowTabState().value;
        // A state is replaced only when it really changes, so tapping the open tab again causes no
        // reaction. Choosing staff while upgrades are open turns staff to Activate and upgrades to
        // Deactivate.
        if (chosen && state == TabState::Deactivate)
            tab.ReplaceUIAssistantWindowTabState(TabState::Activate);
        else if (other && state == TabState::Activate)
            tab.ReplaceUIAssistantWindowTabState(TabState::Deactivate);
    }
}

AssistantWindowStuffTabActivateReactSystem::AssistantWindowStuffTabActivateReactSystem(
    UiContext& uiContext)
    : AssistantWindowTabActivateReactSystem(
          uiContext, UiMatcher::UIAssistantWindowStaffTabActivate().Added(), true) {}

AssistantWindowUpgradeTabActivateReactSystem::AssistantWindowUpgradeTabActivateReactSystem(
    UiContext& uiContext)
    : AssistantWindowTabActivateReactSystem(
          uiContext, UiMatcher::UIAssistantWindowUpgradeTabActivate().Added(), false) {}

// Listens to the state itself, not to the taps, so whatever changes a tab's state also updates its
// signs.
AttentionSignInTabOffReactSystem::AttentionSignInTabOffReactSystem(UiContext& uiContext)
    : ReactiveSystem(uiContext, UiMatcher::UIAssistantWindowTabState().Added()),
      _signs(uiContext.GetGroup(UiMatcher::UIAssistantWindowAttentionDetectorSign())) {}

void AttentionSignInTabOffReactSystem::Execute(ecs::Entities<UiEntity> tabs) {
    for (UiEntity& tab : tabs) {
        // The sign's value is true while its tab is not the open one and false once that tab is
        // opened.
        const bool shownNotChosen = tab.uIAssistantWindowTabState().value == TabState::Deactivate;
        for (ecs::Entity* entity : _signs.Members()) {
            auto& sign = static_cast<UiEntity&>(*entity);
            // A sign follows only the tab of its own kind. After a switch both tabs have changed,
            // so the signs of each are set.
            if ((sign.isUIAssistantWindowAttentionSignStuffTab() &&
                 tab.isUIAssistantWindowStuffTab()) ||
                (sign.isUIAssistantWindowAttentionSignUpgradeTab() &&
                 tab.isUIAssistantWindowUpgradeTab()))
                sign.ReplaceUIAssistantWindowAttentionDetectorSign(shownNotChosen);
        }
    }
}

// The list follows the flow of data: opening stands ahead of the redraw and tab systems whose
// flags it sets, and the tab systems ahead of the signs that depend on their states. Keep a new
// system behind those that feed it.
AssistantWindowSystems::AssistantWindowSystems(UiContext& uiContext, GameContext& gameContext) {
    Add<AssistantWindowOpenReactSystem>(uiContext);
    Add<AssistantWindowSmoothCloseSystem>(uiContext);
    Add<AssistantWindowSmoothCloseProcessSystem>(uiContext, gameContext);
    Add<RedrawStuffElementsReactSystem>(uiContext, gameContext);
    Add<RedrawUpgradeElementsReactSystem>(uiContext, gameContext);
    Add<AssistantWindowStuffTabActivateReactSystem>(uiContext);
    Add<AssistantWindowUpgradeTabActivateReactSystem>(uiContext);
    Add<AttentionSignInTabOffReactSystem>(uiContext);
    Add<AssistantWindowStaffElementRequestPurchaseReactSystem>(uiContext, gameContext);
    Add<AssistantWindowUpgradeElementRequestPurchaseReactSystem>(uiContext, gameContext);
    // This constructor takes the game context first, unlike the systems above it.
    Add<AssistantWindowOnSaleElementsReactSystem>(gameContext, uiContext);
}

AssistantWindowCloseReactSystem::AssistantWindowCloseReactSystem(UiContext& uiContext)
    : ReactiveSystem(uiContext, UiMatcher::UIAssistantWindowClose().Added()) {}

// Closing has no work left to do here, as the process system has already released the desks; this
// only leaves one log line per close flag.
void AssistantWindowCloseReactSystem::Execute(ecs::Entities<UiEntity> closes) {
    for (UiEntity& close : closes) {
        (void)close;
        Dbg::Log("<color=#F1FAEE>Assistant window was close</color>");
    }
}

}  // namespace UI
