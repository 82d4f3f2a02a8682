#pragma once
// The store's screen: two pages that a horizontal swipe moves between, a view per catalog that
// holds its item views, the simple catalog's price, and a view per item that shows whether it
// is locked, being opened, owned and chosen. A tap on an item asks for it to be chosen.
//
// The item views are bound to their item's Game entity, not to a Ui entity of their own: a tap
// finds its item through the link of its scene object. BindStoreViews builds them.
//
// The pages are seen through the screen's canvas as through a camera: the camera standing x
// to the right is the pages moved x to the left, and the pointer's position on the pages is its
// window position in canvas units plus the camera's.

#include <string>

#include <glm/vec2.hpp>

#include "core/views/entity_view.h"
#include "engine/scene/ref.h"
#include "engine/ui/pointer.h"
#include "flow/screens/screens.h"
#include "generated/listeners.h"

namespace engine {
class Input;
}

namespace engine::ui {
class Canvas;
class Image;
class Text;
}  // namespace engine::ui

namespace Core::Ui {

class UiStoreScreen final : public UIScreen,
                            public IAnyStoreListener,
                            public ITouchSwipeDirectionListener {
public:
    void Describe(engine::Fields& fields) override;
    // Opens on the store state and hears the swipes of the touch-data entity.
    void Init(ecs::Entity& entity) override;
    void Update(float seconds) override;

    void OnAnyStore(StateEntity&) override { Open(); }
    void OnTouchSwipeDirection(InputEntity&, const Core::Input::SwipeDirection& value) override {
        swipeDirection = value;
    }

    // Drag paging: the pages follow the finger while it is held; a release after a drag to
    // the left targets page two, one to the right page one, and the pages then slide to the
    // target. The screen pages by swipes instead.
    void SwipeSystem1(const engine::Input& input, float seconds);
    // Turns the last swipe into a target page and slides the pages a step towards it.
    void SwipeSystem2(float seconds);

    engine::Ref<engine::ui::Canvas> _camera;  // the canvas the pages are seen through
    engine::Ref<engine::Behaviour> pages;     // moved sideways so that the target page shows
    engine::Ref<engine::Behaviour> screenOneTransform;
    engine::Ref<engine::Behaviour> screenTwoTransform;
    engine::Ref<engine::Behaviour> dotObject1;
    engine::Ref<engine::Behaviour> dotObject2;
    Core::Input::SwipeDirection swipeDirection = Core::Input::SwipeDirection::Up;
    float targetPostition = 0.0f;  // canvas units: where the pages stand for the target page
    // Canvas units on the pages: under the finger as it went down, went up, and now.
    glm::vec2 startMousePositon{0.0f};
    glm::vec2 endMousePoisition{0.0f};
    glm::vec2 currentMousePoition{0.0f};

private:
    // Slides the pages towards the target by ten times the frame time of what remains.
    void StepTowardsTarget(float seconds);
    float _pagesAtPress = 0.0f;  // where the pages stood when the finger went down
};

class UiSimpleStoreCatalogView final : public Extension::UiEntityView {
public:
    void Describe(engine::Fields& fields) override;
    engine::Ref<engine::Behaviour> content;  // the item views stand under it
};

class UiPremiumStoreCatalogView final : public Extension::UiEntityView {
public:
    void Describe(engine::Fields& fields) override;
    engine::Ref<engine::Behaviour> content;
};

class UiSimpleStoreCatalogPriceView final : public Extension::UiEntityView,
                                            public IStoreCatalogPriceListener {
public:
    void Describe(engine::Fields& fields) override;
    void OnStoreCatalogPrice(GameEntity& entity, int value) override;

    engine::Ref<engine::ui::Text> priceTextField;
};

// What both item views show, and the tap that chooses an item.
class UiStoreItemView : public Extension::EntityView,
                        public engine::ui::PointerHandler,
                        public IStoreItemSelectedListener,
                        public IStoreItemSoldListener,
                        public IStoreUnlockItemListener,
                        public IStoreTryUnlockItemListener {
public:
    void Describe(engine::Fields& fields) override;
    // Binds the view to an item entity, listens to it and shows its present state.
    void Init(ecs::Entity& entity) override;

    void OnStoreItemSelected(GameEntity& entity, bool value) override;
    // An owned item never looks locked, also after a restart.
    void OnStoreItemSold(GameEntity& entity, bool value) override;
    void OnStoreUnlockItem(GameEntity& entity) override;
    void OnStoreTryUnlockItem(GameEntity& entity, bool value) override;
    void OnPointerDown(const engine::ui::PointerEvent&) override {}
    void OnPointerUp(const engine::ui::PointerEvent& event) override;

    engine::Ref<engine::ui::Text> icon;
    engine::Ref<engine::Behaviour> selectedSubstrate;
    engine::Ref<engine::Behaviour> closeSubstrate;
    engine::Ref<engine::Behaviour> openningSubstrate;

protected:
    virtual void ShowUnlocked();
};

class UiSimpleStoreItemView final : public UiStoreItemView {};

class UiPremiumStoreItemView final : public UiStoreItemView,
                                     public IStorePremiumItemOpenPartsListener,
                                     public IStorePremiumItemTotalPartsListener {
public:
    void Describe(engine::Fields& fields) override;
    void Init(ecs::Entity& entity) override;
    void OnStorePremiumItemOpenParts(GameEntity& entity, int value) override;
    void OnStorePremiumItemTotalParts(GameEntity& entity, int value) override;

    engine::Ref<engine::ui::Text> partsTextField;
    int totalParts = 1;  // follows the item's number of parts once bound

private:
    void ShowUnlocked() override;
    int _openParts = 0;
};

// Spawns an item view from `simpleItem` or `premiumItem` for every store item, under its
// catalog view's content, laid out in rows of `columns`, and registers the price view on the
// simple catalog. Call it once the store's records have loaded.
void BindStoreViews(GameContext& gameContext, UiSimpleStoreCatalogView& simpleCatalog,
                    UiPremiumStoreCatalogView& premiumCatalog, UiSimpleStoreCatalogPriceView& price,
                    const engine::Template& simpleItem, const engine::Template& premiumItem,
                    int columns = 3);

}  // namespace Core::Ui
