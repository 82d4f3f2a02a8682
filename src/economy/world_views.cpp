/*
 * Connects the views of items, item boxes and the trash can to the scene and to their entities.
 * Describe names the fields a scene can set, and the listener methods then turn entity changes
 * into transform moves, panel updates or animations. An item box also sets up a second entity for
 * its panel when it is bound, so its display is fed from two entities. The money pile slot is only
 * registered here.
 */
#include "economy/world_views.h"

#include <stdexcept>

#include <fmt/format.h>

#include "economy/items_box_views.h"

#include "engine/scene/behaviour_registry.h"
#include "engine/scene/transform.h"

ENGINE_REGISTER_BEHAVIOUR(Game::BucketGolf, "BucketGolf")
ENGINE_REGISTER_BEHAVIOUR(Game::Dumbbell, "Dumbbell")
ENGINE_REGISTER_BEHAVIOUR(Game::GolfClubIron, "GolfClubIron")
ENGINE_REGISTER_BEHAVIOUR(Game::Lifebuoy, "Lifebuoy")
ENGINE_REGISTER_BEHAVIOUR(Game::SportPin, "SportPin")
ENGINE_REGISTER_BEHAVIOUR(Game::TowelRoll, "TowelRoll")
ENGINE_REGISTER_BEHAVIOUR(Game::WaterBottle, "WaterBottle")
ENGINE_REGISTER_BEHAVIOUR(Game::Weight, "Weight")
ENGINE_REGISTER_BEHAVIOUR(Game::ItemsBox, "ItemsBox")
ENGINE_REGISTER_BEHAVIOUR(Game::MoneyPilePoint, "MoneyPilePoint")
ENGINE_REGISTER_BEHAVIOUR(Game::TrashCan, "TrashCan")

namespace Game {
namespace {

// Hashed once at start-up, so the lid's animations are later played by number and not by text.
const int32_t kOpen = AnimatorHash("Open");
const int32_t kClose = AnimatorHash("Close");

}  // namespace

void Item::Describe(engine::Fields& fields) {
    GameEntityView::Describe(fields);
    fields.Number("height", height).Min(0);
}

void Item::OnPosition(GameEntity&, const glm::vec3& value) {
    object().transform().position(value);
}

void Item::OnRotation(GameEntity&, const glm::quat& value) {
    object().transform().rotation(value);
}

void Item::OnLocalPosition(GameEntity&, const glm::vec3& value) {
    object().transform().localPosition(value);
}

void ItemsBox::Describe(engine::Fields& fields) {
    GameEntityView::Describe(fields);
    fields.Template("itemPrefab", itemPrefab);
    fields.Text("itemIcon", itemIcon);
    fields.Reference("assistantPoint", assistantPoint);
    fields.Reference("spawnItemPoint", spawnItemPoint);
    fields.Reference("detectionArea", detectionArea);
    fields.Reference("personalUI", personalUI);
}

// The message carries the object's scene path, so that the faulty box can be found among many.
void ItemsBox::Awake() {
    if (!itemPrefab)
        throw std::invalid_argument(
            fmt::format("{}: ItemsBox.itemPrefab: no item template is set", object().path()));
}

// The panel reference must be set, since it is used here without a check.
void ItemsBox::Init(ecs::Entity& entity) {
    GameEntityView::Init(entity);
    GameEntity& panel = Contexts::sharedInstance().game().CreateEntity();
    personalUI->Init(panel);
    panel.isItemsBoxPersonalUI(true);
    panel.isWantToGetGameRendererCamera(true);
    panel.AddXAxisRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // These listeners sit on the panel's entity, so a stack count or maximum set on the box's own
    // entity doesn't reach the panel through them. The casts choose the right interface among the
    // panel's several bases and need its full class, hence the include of its header.
    panel.AddItemsStackCountListener(static_cast<IItemsStackCountListener*>(&*personalUI));
    panel.AddItemsStackMaxListener(static_cast<IItemsStackMaxListener*>(&*personalUI));
    panel.AddXAxisRotationListener(static_cast<IXAxisRotationListener*>(&*personalUI));
    panel.AddGameRendererCameraListener(static_cast<IGameRendererCameraListener*>(&*personalUI));
}

// Progress takes the other route: it arrives at the box as listener and is handed on to the panel.
void ItemsBox::OnItemsBoxProcessState(GameEntity&, bool value) {
    personalUI->UIPickUpTimerActivation(value);
}

void ItemsBox::OnItemsBoxProcess(GameEntity&, float value) {
    personalUI->timer().FilledTimer(value);
}

// The assistant point has to be set before this or AssistantRotation is called; neither checks it.
glm::vec3 ItemsBox::AssistantPosition() const {
    return assistantPoint.get()->transform().position();
}

glm::quat ItemsBox::AssistantRotation() const {
    return assistantPoint.get()->transform().rotation();
}

void TrashCan::Describe(engine::Fields& fields) {
    GameEntityView::Describe(fields);
    fields.Reference("detectionArea", detectionArea);
    fields.Reference("animator", animator);
    fields.Reference("dropPoint", dropPoint);
}

glm::vec3 TrashCan::DropPoint() const {
    return dropPoint.get()->transform().localPosition();
}

// Entering and leaving each start their animation outright; no open or closed state is kept here.
void TrashCan::OnPlayerEnterDetectionArea(GameEntity&) {
    animator->Play(kOpen);
}

void TrashCan::OnPlayerExitDetectionArea(GameEntity&) {
    animator->Play(kClose);
}

}  // namespace Game
