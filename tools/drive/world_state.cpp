#include "world_state.h"

#include <cmath>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "generated/contexts.h"
#include "world/scene_parts.h"

namespace Drive {
namespace {

using Lookup = GameComponentsLookup;

std::vector<GameEntity*> With(GameContext& game, int component) {
    std::vector<ecs::Entity*> found;
    game.GetGroup(GameMatcher::AllOf({component})).GetEntities(found);
    std::vector<GameEntity*> entities;
    for (ecs::Entity* entity : found) entities.push_back(static_cast<GameEntity*>(entity));
    return entities;
}

double Rounded(float value) {
    return std::round(double(value) * 100.0) / 100.0;
}

void Place(const GameEntity& entity, nlohmann::ordered_json& out) {
    glm::vec3 at(0.0f);
    if (entity.hasBounds()) {
        at = entity.bounds().value.center;
    } else if (entity.hasTransform() && entity.transform().value.get()) {
        at = entity.transform().value.get()->transform().position();
    } else {
        return;
    }
    out["x"] = Rounded(at.x);
    out["z"] = Rounded(at.z);
}

const char* KindOf(const GameEntity& point) {
    if (!point.hasServicePointType()) return "point";
    switch (point.servicePointType().value) {
        case Game::ServicePointType::Treadmill:
            return "treadmill";
        case Game::ServicePointType::Golf:
            return "golf";
        case Game::ServicePointType::SwimmingPool:
            return "pool";
        case Game::ServicePointType::BarbellPlace:
            return "barbell";
        case Game::ServicePointType::Cycle:
            return "cycle";
    }
    return "point";
}

nlohmann::ordered_json Target(const GameEntity& entity, const char* kind, int state) {
    nlohmann::ordered_json target;
    target["key"] = entity.hasDataKey() ? entity.dataKey().value : "";
    target["kind"] = kind;
    target["state"] = state;
    if (entity.hasPointCost()) target["cost"] = entity.pointCost().value;
    Place(entity, target);
    return target;
}

}  // namespace

nlohmann::ordered_json Targets(Contexts& contexts) {
    GameContext& game = contexts.game();
    nlohmann::ordered_json targets = nlohmann::ordered_json::array();
    for (GameEntity* room : With(game, Lookup::Room))
        if (room->hasRoomState())
            targets.push_back(Target(*room, "room", int(room->roomState().value)));
    for (GameEntity* group : With(game, Lookup::ServicePointsGroup))
        if (group->hasServicePointsGroupState())
            targets.push_back(Target(*group, "group", int(group->servicePointsGroupState().value)));
    for (GameEntity* point : With(game, Lookup::ServicePoint))
        if (point->hasServicePointState())
            targets.push_back(
                Target(*point, KindOf(*point), int(point->servicePointState().value)));
    return targets;
}

nlohmann::ordered_json Desks(Contexts& contexts) {
    nlohmann::ordered_json desks = nlohmann::ordered_json::array();
    for (GameEntity* desk : With(contexts.game(), Lookup::AssistantHiringDesk)) {
        nlohmann::ordered_json entry;
        entry["room"] = desk->hasRoomIndex() ? desk->roomIndex().value : -1;
        Place(*desk, entry);
        desks.push_back(entry);
    }
    return desks;
}

nlohmann::ordered_json Boxes(Contexts& contexts) {
    nlohmann::ordered_json boxes = nlohmann::ordered_json::array();
    for (GameEntity* box : With(contexts.game(), Lookup::ItemsBox)) {
        nlohmann::ordered_json entry;
        entry["room"] = box->hasRoomIndex() ? box->roomIndex().value : -1;
        const int item = box->hasItemType() ? int(box->itemType().value) : 0;
        entry["item"] = ecs::EnumTraits<Game::ItemType>::names[item];
        Place(*box, entry);
        boxes.push_back(entry);
    }
    return boxes;
}

int Assistants(Contexts& contexts) {
    return int(With(contexts.game(), Lookup::Assistant).size());
}

int LeftToBuy(Contexts& contexts) {
    GameContext& game = contexts.game();
    int left = 0;
    for (GameEntity* room : With(game, Lookup::Room))
        if (room->hasRoomState() && room->roomState().value < Game::RoomState::Purchased) ++left;
    for (GameEntity* group : With(game, Lookup::ServicePointsGroup))
        if (group->hasServicePointsGroupState() &&
            group->servicePointsGroupState().value != Game::ServicePointsGroupState::Open)
            ++left;
    for (GameEntity* point : With(game, Lookup::ServicePoint))
        if (point->hasServicePointState() &&
            point->servicePointState().value <= Game::ServicePointState::OnSale)
            ++left;
    for (GameEntity* tier : With(game, Lookup::AssistantPurchased))
        if (!tier->assistantPurchased().value) ++left;
    for (GameEntity* level : With(game, Lookup::AssistantUpgradePurchased))
        if (!level->assistantUpgradePurchased().value) ++left;
    return left;
}

std::vector<std::string> LabelTexts(engine::Scene& scene) {
    std::vector<std::string> texts;
    for (Game::WorldLabel* label : scene.FindObjectsOfType<Game::WorldLabel>())
        if (!label->text().empty()) texts.push_back(label->text());
    return texts;
}

}  // namespace Drive
