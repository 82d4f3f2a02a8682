#pragma once
// The staff window's opening, smooth close, tabs and attention signs, and the group that runs
// every system of the window in the order the frame needs.

#include <vector>

#include "core/systems/feature.h"
#include "ecs/systems.h"
#include "generated/contexts.h"

namespace UI {

// The room the window shows: that of the first window that has one, else 0.
int ShownRoom(UiContext& uiContext);

// Shows the window for the request's room: every card is drawn again and the staff tab chosen.
class AssistantWindowOpenReactSystem final : public ecs::ReactiveSystem<UiEntity> {
public:
    explicit AssistantWindowOpenReactSystem(UiContext& uiContext);

private:
    bool Filter(const UiEntity& request) const override {
        return request.isEnabled() && request.hasUIAssistantWindowRoomIndex();
    }
    void Execute(ecs::Entities<UiEntity> requests) override;

    UiContext& _uiContext;
    ecs::Group& _windows;
    ecs::Group& _staffCards;
    ecs::Group& _upgradeCards;
    ecs::Group& _tabs;
    std::vector<ecs::Entity*> _buffer;
};

// A tap on the close button: the window closes half a second later, unless already closing.
class AssistantWindowSmoothCloseSystem final : public ecs::ReactiveSystem<UiEntity> {
public:
    explicit AssistantWindowSmoothCloseSystem(UiContext& uiContext);

private:
    bool Filter(const UiEntity&) const override { return true; }
    void Execute(ecs::Entities<UiEntity> requests) override;

    ecs::Group& _windows;
};

// When the close is due the window closes and every desk whose window is open is free again;
// a desk still waiting for its window to open keeps waiting.
class AssistantWindowSmoothCloseProcessSystem final : public ecs::IExecuteSystem {
public:
    AssistantWindowSmoothCloseProcessSystem(UiContext& uiContext, GameContext& gameContext);
    void Execute() override;

private:
    ecs::Group& _windows;
    ecs::Group& _desks;
};

// Selecting a tab: it goes from shown to selected and the other from selected to shown; a
// hidden tab never changes.
class AssistantWindowTabActivateReactSystem : public ecs::ReactiveSystem<UiEntity> {
protected:
    AssistantWindowTabActivateReactSystem(UiContext& uiContext, ecs::Trigger trigger,
                                          bool staffTab);

private:
    bool Filter(const UiEntity&) const override { return true; }
    void Execute(ecs::Entities<UiEntity> requests) override;

    ecs::Group& _tabs;
    const bool _staffTab;
};

class AssistantWindowStuffTabActivateReactSystem final
    : public AssistantWindowTabActivateReactSystem {
public:
    explicit AssistantWindowStuffTabActivateReactSystem(UiContext& uiContext);
};

class AssistantWindowUpgradeTabActivateReactSystem final
    : public AssistantWindowTabActivateReactSystem {
public:
    explicit AssistantWindowUpgradeTabActivateReactSystem(UiContext& uiContext);
};

// A tab's sign shows exactly while the tab is shown and not selected.
class AttentionSignInTabOffReactSystem final : public ecs::ReactiveSystem<UiEntity> {
public:
    explicit AttentionSignInTabOffReactSystem(UiContext& uiContext);

private:
    bool Filter(const UiEntity& tab) const override {
        return tab.isEnabled() && tab.hasUIAssistantWindowTabState();
    }
    void Execute(ecs::Entities<UiEntity> tabs) override;

    ecs::Group& _signs;
};

class AssistantWindowSystems final : public Feature {
public:
    AssistantWindowSystems(UiContext& uiContext, GameContext& gameContext);
};

// Built but run by no group: would log each close of the staff window.
class AssistantWindowCloseReactSystem final : public ecs::ReactiveSystem<UiEntity> {
public:
    explicit AssistantWindowCloseReactSystem(UiContext& uiContext);

protected:
    bool Filter(const UiEntity&) const override { return true; }
    void Execute(ecs::Entities<UiEntity> closes) override;
};

}  // namespace UI
