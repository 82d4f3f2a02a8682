/*
 * Shows the store: a screen that slides between two pages, and views that mirror the state of
 * catalog and item entities. State flows one way, from an entity's components through listeners
 * into texts and visible objects. A released pointer only puts a selection request on the entity,
 * and the view changes when the selected value does. BindStoreViews ties it together by spawning a
 * view for each item present at the time of the call, so the item entities have to exist first.
 */
#include "store/store_views.h"

#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "core/configs/catalogs.h"
#include "engine/input/input.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

ENGINE_REGISTER_BEHAVIOUR(Core::Ui::UiStoreScreen, "UiStoreScreen")
ENGINE_REGISTER_BEHAVIOUR(Core::Ui::UiSimpleStoreCatalogView, "UiSimpleStoreCatalogView")
ENGINE_REGISTER_BEHAVIOUR(Core::Ui::UiPremiumStoreCatalogView, "UiPremiumStoreCatalogView")
ENGINE_REGISTER_BEHAVIOUR(Core::Ui::UiSimpleStoreCatalogPriceView, "UiSimpleStoreCatalogPriceView")
ENGINE_REGISTER_BEHAVIOUR(Core::Ui::UiSimpleStoreItemView, "UiSimpleStoreItemView")
ENGINE_REGISTER_BEHAVIOUR(Core::Ui::UiPremiumStoreItemView, "UiPremiumStoreItemView")

namespace Core::Ui {

namespace {

// A shorter drag than this, in canvas units (about a hundredth of the screen's height), leaves
// the page as it is.
constexpr float kMinPageDrag = 20.0f;

// Does nothing when the referenced object is gone, so callers need no check of their own.
void SetActive(const engine::Ref<engine::Behaviour>& ref, bool active) {
    if (engine::SceneObject* object = ref.target().get()) object->SetActive(active);
}

// Null when the object is gone or has no rect; callers test for it and then keep their previous
// target or position.
engine::ui::RectTransform* RectOf(const engine::Ref<engine::Behaviour>& ref) {
    engine::SceneObject* object = ref.target().get();
    return object ? object->rect() : nullptr;
}

}  // namespace

void UiStoreScreen::Describe(engine::Fields& fields) {
    UIScreen::Describe(fields);
    fields.Reference("_camera", _camera).Optional();
    fields.Reference("pages", pages);
    fields.Reference("screenOneTransform", screenOneTransform);
    fields.Reference("screenTwoTransform", screenTwoTransform);
    fields.Reference("dotObject1", dotObject1);
    fields.Reference("dotObject2", dotObject2);
}

void UiStoreScreen::Init(ecs::Entity& entity) {
    UIScreen::Init(entity);
    CreateListenerEntity().AddAnyStoreListener(static_cast<IAnyStoreListener*>(this));
    // Without a touch entity at this moment the screen gets no swipe listener, while Update still
    // eases the pages towards their target.
    if (InputEntity* touch = Contexts::sharedInstance().input().touchDataEntity())
        touch->AddTouchSwipeDirectionListener(static_cast<ITouchSwipeDirectionListener*>(this));
}

void UiStoreScreen::Update(float seconds) {
    SwipeSystem2(seconds);
}

// Drags the pages with the finger and picks a page on release. Say the pages are at 0 and the
// press is at 500: moving to 350 carries them to -150. On release there the point under the finger
// is again 350 + 150 = 500, so the drag is 500 - 500 - (-150 - 0) = 150, which is over the minimum
// and leads to the second page.
void UiStoreScreen::SwipeSystem1(const engine::Input& input, float seconds) {
    engine::ui::RectTransform* rect = RectOf(pages);
    const engine::ui::Canvas* canvas = _camera.get();
    // The scale factor divides the touch position below, so zero, a negative value and NaN are all
    // turned away here.
    if (!rect || !canvas || !(canvas->scaleFactor() > 0.0f)) return;
    const bool touching = input.touchCount() > 0;
    const engine::Touch touch = touching ? input.touch(0) : engine::Touch{};
    // Touch position in canvas units, measured from the pages' own x. It must be called again
    // after the pages move, since the same finger position then gives another value.
    const auto OnPages = [&] {
        return touch.position / canvas->scaleFactor() - glm::vec2(rect->anchoredPosition().x, 0.0f);
    };
    const bool began = touching && touch.phase == engine::TouchPhase::Began;
    const bool held = began || (touching && (touch.phase == engine::TouchPhase::Moved ||
                                             touch.phase == engine::TouchPhase::Stationary));
    const bool released = touching && (touch.phase == engine::TouchPhase::Ended ||
                                       touch.phase == engine::TouchPhase::Canceled);
    if (began) {
        startMousePositon = OnPages();
        // Kept because the pages move during the drag, which makes the pressed and released points
        // alone compare as nearly equal.
        _pagesAtPress = rect->anchoredPosition().x;
    }
    if (held) {
        // The pages keep the point that was pressed under the finger.
        currentMousePoition = OnPages();
        glm::vec2 position = rect->anchoredPosition();
        position.x -= startMousePositon.x - currentMousePoition.x;
        rect->anchoredPosition(position);
        // Leaves before the easing step, which would otherwise pull the pages away from the
        // finger.
        return;
    }
    if (released) {
        endMousePoisition = OnPages();
        // The pages carried the pressed point along under the finger, so the drag is how far
        // they went plus what still lies between the two points. A cancelled touch drags nothing.
        const float drag = touch.phase == engine::TouchPhase::Canceled
                               ? 0.0f
                               : startMousePositon.x - endMousePoisition.x -
                                     (rect->anchoredPosition().x - _pagesAtPress);
        // A drag within the minimum either way changes neither target nor dots, so the easing
        // below brings the pages back to the page they were on.
        if (drag > kMinPageDrag) {
            if (engine::ui::RectTransform* page = RectOf(screenTwoTransform))
                targetPostition = -page->anchoredPosition().x;
            SetActive(dotObject1, false);
            SetActive(dotObject2, true);
        } else if (drag < -kMinPageDrag) {
            if (engine::ui::RectTransform* page = RectOf(screenOneTransform))
                targetPostition = -page->anchoredPosition().x;
            SetActive(dotObject1, true);
            SetActive(dotObject2, false);
        }
    }
    StepTowardsTarget(seconds);
}

// The direction is not cleared here, so the same branch may run frame after frame; that is
// harmless to the result, as it sets the same target and dots again. A page lying at x = 1080
// inside the pages gives a target of -1080.
void UiStoreScreen::SwipeSystem2(float seconds) {
    // A page is shown by moving the pages the opposite way by its offset inside them.
    using Core::Input::SwipeDirection;
    if (swipeDirection == SwipeDirection::Left) {
        if (engine::ui::RectTransform* page = RectOf(screenOneTransform))
            targetPostition = -page->anchoredPosition().x;
        SetActive(dotObject1, true);
        SetActive(dotObject2, false);
    } else if (swipeDirection == SwipeDirection::Right) {
        if (engine::ui::RectTransform* page = RectOf(screenTwoTransform))
            targetPostition = -page->anchoredPosition().x;
        SetActive(dotObject1, false);
        SetActive(dotObject2, true);
    }
    StepTowardsTarget(seconds);
}

// Moves quickly at first and slows near the target. From 0 towards -1080 with a frame of 0.016 s,
// the step is 0.016 * 1080 * 10 = 172.8, so the pages go to -172.8. A frame of 0.1 s or longer
// covers the whole remainder at once.
void UiStoreScreen::StepTowardsTarget(float seconds) {
    engine::ui::RectTransform* rect = RectOf(pages);
    if (!rect) return;
    glm::vec2 position = rect->anchoredPosition();
    const float remaining = targetPostition - position.x;
    if (remaining == 0.0f) return;
    // A step of ten times the frame time of what remains, never past the target.
    const float step = std::min(std::abs(remaining), seconds * std::abs(remaining) * 10.0f);
    position.x += remaining > 0.0f ? step : -step;
    rect->anchoredPosition(position);
}

void UiSimpleStoreCatalogView::Describe(engine::Fields& fields) {
    UiEntityView::Describe(fields);
    fields.Reference("content", content);
}

void UiPremiumStoreCatalogView::Describe(engine::Fields& fields) {
    UiEntityView::Describe(fields);
    fields.Reference("content", content);
}

void UiSimpleStoreCatalogPriceView::Describe(engine::Fields& fields) {
    UiEntityView::Describe(fields);
    fields.Reference("priceTextField", priceTextField);
}

// A price of 100 is shown on three lines: Unlock, Random, 100.
void UiSimpleStoreCatalogPriceView::OnStoreCatalogPrice(GameEntity&, int value) {
    priceTextField->text(fmt::format("Unlock\nRandom\n{}", value));
}

void UiStoreItemView::Describe(engine::Fields& fields) {
    EntityView::Describe(fields);
    fields.Reference("icon", icon).Optional();
    fields.Reference("selectedSubstrate", selectedSubstrate);
    fields.Reference("closeSubstrate", closeSubstrate);
    fields.Reference("openningSubstrate", openningSubstrate);
}

void UiStoreItemView::Init(ecs::Entity& entity) {
    EntityView::Init(entity);
    auto& item = static_cast<GameEntity&>(entity);
    // Listeners report later changes only, so the rest of this method shows the state the entity
    // already has. An item whose record is still loading starts as closed and unselected and is
    // corrected through these listeners.
    item.AddStoreItemSelectedListener(static_cast<IStoreItemSelectedListener*>(this));
    item.AddStoreItemSoldListener(static_cast<IStoreItemSoldListener*>(this));
    item.AddStoreUnlockItemListener(static_cast<IStoreUnlockItemListener*>(this));
    item.AddStoreTryUnlockItemListener(static_cast<IStoreTryUnlockItemListener*>(this));
    const std::string* iconGlyph = nullptr;
    if (item.hasStoreSimpleItem()) iconGlyph = &item.storeSimpleItem().value->IconImage;
    if (item.hasStorePremiumItem()) iconGlyph = &item.storePremiumItem().value->IconImage;
    if (iconGlyph && icon) icon->text(*iconGlyph);
    SetActive(openningSubstrate, item.hasStoreTryUnlockItem() && item.storeTryUnlockItem().value);
    OnStoreItemSelected(item, item.hasStoreItemSelected() && item.storeItemSelected().value);
    const bool sold = item.hasStoreItemSold() && item.storeItemSold().value;
    // The cover is put on first because ShowUnlocked can only take it off.
    SetActive(closeSubstrate, true);
    if (sold || item.isStoreUnlockItem()) ShowUnlocked();
}

void UiStoreItemView::OnStoreItemSelected(GameEntity&, bool value) {
    SetActive(selectedSubstrate, value);
}

// A false value is ignored: an item shown as unlocked is not covered again by this listener.
void UiStoreItemView::OnStoreItemSold(GameEntity&, bool value) {
    if (value) ShowUnlocked();
}

void UiStoreItemView::OnStoreUnlockItem(GameEntity&) {
    ShowUnlocked();
}

void UiStoreItemView::OnStoreTryUnlockItem(GameEntity&, bool value) {
    SetActive(openningSubstrate, value);
}

// Requests the selection without looking at ownership. SelectStoreItemSystem's filter decides, so
// releasing the pointer on an unowned or already selected item changes nothing.
void UiStoreItemView::OnPointerUp(const engine::ui::PointerEvent& event) {
    if (event.canceled) return;
    const Extension::EntityLink* link = object().GetBehaviour<Extension::EntityLink>();
    // The view can outlast its entity, so the link, the entity and its enabled state are checked
    // in that order before the entity is used.
    if (!link || !link->entity() || !link->entity()->isEnabled()) return;
    auto& item = static_cast<GameEntity&>(*link->entity());
    if (item.hasStoreSimpleItem() || item.hasStorePremiumItem())
        item.requestStoreTrySelectStoreItem(true);
}

void UiStoreItemView::ShowUnlocked() {
    SetActive(closeSubstrate, false);
}

void UiPremiumStoreItemView::Describe(engine::Fields& fields) {
    UiStoreItemView::Describe(fields);
    fields.Reference("partsTextField", partsTextField);
    // This number serves until the entity supplies its own total in Init or through the listener.
    fields.Number("totalParts", totalParts).Min(1);
}

void UiPremiumStoreItemView::Init(ecs::Entity& entity) {
    auto& item = static_cast<GameEntity&>(entity);
    item.AddStorePremiumItemOpenPartsListener(
        static_cast<IStorePremiumItemOpenPartsListener*>(this));
    item.AddStorePremiumItemTotalPartsListener(
        static_cast<IStorePremiumItemTotalPartsListener*>(this));
    // The total is taken before the first text is made; otherwise the text would show the number
    // from the template.
    if (item.hasStorePremiumItemTotalParts()) totalParts = item.storePremiumItemTotalParts().value;
    OnStorePremiumItemOpenParts(
        item, item.hasStorePremiumItemOpenParts() ? item.storePremiumItemOpenParts().value : 0);
    UiStoreItemView::Init(entity);
}

void UiPremiumStoreItemView::OnStorePremiumItemOpenParts(GameEntity&, int value) {
    // Remembered so that a change of the total can redraw the text: with 2 open, a total going
    // from 5 to 4 turns "2/5 " into "2/4 ".
    _openParts = value;
    partsTextField->text(fmt::format("{}/{} ", value, totalParts));
}

void UiPremiumStoreItemView::OnStorePremiumItemTotalParts(GameEntity& entity, int value) {
    totalParts = value;
    OnStorePremiumItemOpenParts(entity, _openParts);
}

// Hides the counter as well. The purchase that unlocks an item does not raise its open parts, so
// with a total of 3 the text would otherwise stay at "2/3 " on an owned item.
void UiPremiumStoreItemView::ShowUnlocked() {
    UiStoreItemView::ShowUnlocked();
    partsTextField->object().SetActive(false);
}

namespace {

// Spawns and binds one item view per item of `group`, in rows of `columns` under `content`.
template <class View>
void SpawnItemViews(ecs::Group& group, engine::SceneObject& content, const engine::Template& source,
                    int columns) {
    // Works on a copy of the group's entities, since Init below adds listener components to them
    // while the loop runs.
    std::vector<ecs::Entity*> items;
    group.GetEntities(items);
    engine::Scene& scene = content.scene();
    for (size_t i = 0; i < items.size(); ++i) {
        engine::SceneObject& object = scene.Instantiate(source, &content);
        View* view = object.GetBehaviour<View>();
        // The fresh instance is destroyed before throwing so that it does not stay under
        // `content`. As one template serves the whole group, a wrong one shows at the first item,
        // and goes unnoticed when the group is empty.
        if (!view) {
            scene.Destroy(&object);
            throw std::invalid_argument("a store item view template lacks its view");
        }
        if (engine::ui::RectTransform* rect = object.rect()) {
            const glm::vec2 size = rect->sizeDelta();
            // A column count of zero or less is treated as one, which also avoids dividing by
            // zero. With 3 columns and items of 200 by 100, index 4 falls in column 1, row 1 and
            // is placed at (220, -110).
            const int column = int(i) % std::max(columns, 1);
            const int row = int(i) / std::max(columns, 1);
            // Rows go down from the content's top left, with a tenth of an item between them.
            rect->anchoredPosition(
                glm::vec2(float(column) * size.x * 1.1f, -float(row) * size.y * 1.1f));
        }
        view->Init(*items[i]);
    }
}

// Throws instead of returning null, so SpawnItemViews always has a parent to work under.
engine::SceneObject& ContentOf(const engine::Ref<engine::Behaviour>& content) {
    engine::SceneObject* object = content.target().get();
    if (!object) throw std::logic_error("a store catalog view's content is gone");
    return *object;
}

}  // namespace

// Call it once, after InitializeGameStoreSystem has created the items: items added later get no
// view, and a second call would spawn a second set, as nothing here empties the contents.
void BindStoreViews(GameContext& gameContext, UiSimpleStoreCatalogView& simpleCatalog,
                    UiPremiumStoreCatalogView& premiumCatalog, UiSimpleStoreCatalogPriceView& price,
                    const engine::Template& simpleItem, const engine::Template& premiumItem,
                    int columns) {
    SpawnItemViews<UiSimpleStoreItemView>(gameContext.GetGroup(GameMatcher::StoreSimpleItem()),
                                          ContentOf(simpleCatalog.content), simpleItem, columns);
    SpawnItemViews<UiPremiumStoreItemView>(gameContext.GetGroup(GameMatcher::StorePremiumItem()),
                                           ContentOf(premiumCatalog.content), premiumItem, columns);
    if (GameEntity* catalog = gameContext.storeSimpleCatalogEntity()) {
        catalog->AddStoreCatalogPriceListener(static_cast<IStoreCatalogPriceListener*>(&price));
        // The price may have been set before the listener was added, in which case it is shown
        // now; if it has not arrived yet, the listener shows it later.
        if (catalog->hasStoreCatalogPrice())
            price.OnStoreCatalogPrice(*catalog, catalog->storeCatalogPrice().value);
    }
}

}  // namespace Core::Ui
