/*
 * Reads the game's entities into JSON reports and plain counts, without changing the entities.
 * With lists the entities that hold one component, and the reports pick fields from them, with
 * Place adding ground coordinates where an entity's own spot is wanted. These reports are worked
 * out afresh at each call and keep nothing between calls. ServedWorkouts is the exception: its
 * collector gathers clients as they start to leave, so it has to exist before they do and be
 * counted while they are still there. Label and console texts come from the scene and the console
 * instead.
 */
#include "world_state.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "devtools/console.h"
#include "ecs/collector.h"
#include "engine/bindings/world_text.h"
#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "generated/contexts.h"
#include "world/scene_parts.h"

namespace Drive {
namespace {

using Lookup = GameComponentsLookup;

// Copies the group's members into a list of its own, so callers loop over a snapshot. The pointers
// still belong to the context. The cast holds because the group comes from the game context, whose
// entities are GameEntity.
std::vector<GameEntity*> With(GameContext& game, int component) {
    std::vector<ecs::Entity*> found;
    game.GetGroup(GameMatcher::AllOf({component})).GetEntities(found);
    std::vector<GameEntity*> entities;
    for (ecs::Entity* entity : found) entities.push_back(static_cast<GameEntity*>(entity));
    return entities;
}

// Rounds to two decimals for the report: 3.14159 becomes 314.159, then 314, then 3.14. The result
// stays a double because a float 3.14 widened for JSON would print as 3.140000104904175.
double Rounded(float value) {
    return std::round(double(value) * 100.0) / 100.0;
}

// The bounds win over the scene object when an entity has both. With neither, x and z are left out
// altogether, so a reader of the report must not take them for granted. Height is dropped.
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

// A point without a type, or with a value outside the cases, is reported as plain "point".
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

// An entity without a save key gets an empty one, while one without a price has no cost field at
// all, so a missing cost differs from a cost of 0.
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

// Lists rooms, then groups, then points. An entity that has no state component yet is left out.
nlohmann::ordered_json Targets(Contexts& contexts) {
    GameContext& game = contexts.game();
    nlohmann::ordered_json targets = nlohmann::ordered_json::array();
    for (GameEntity* room : With(game, Lookup::Room))
        if (room->hasRoomState())
            targets.push_back(Target(*room, "room", int(room->roomState().value)));
    for (GameEntity* group : With(game, Lookup::ServicePointsGroup))
        if (group->hasServicePointsGroupState())
            targets.push_back(Target(*group, "group", int(group->servicePointsGroupState().value)));
    // Fetched once, ahead of the loop, because each service point below searches the whole list.
    const std::vector<GameEntity*> piles = With(game, Lookup::MoneyPilePoint);
    for (GameEntity* point : With(game, Lookup::ServicePoint)) {
        if (!point->hasServicePointState()) continue;
        nlohmann::ordered_json target =
            Target(*point, KindOf(*point), int(point->servicePointState().value));
        // The wads waiting on the point's pile, and whether a full pile has switched it off.
        int wads = 0;
        // A wad belongs to the point when room, group and point indexes all agree: one at room 1,
        // group 2, point 0 is not counted for room 1, group 3, point 0.
        for (const GameEntity* pile : piles)
            if (pile->isMoneyPilePointUsed() && pile->hasRoomIndex() && point->hasRoomIndex() &&
                pile->roomIndex().value == point->roomIndex().value &&
                pile->servicePointsGroupIndex().value == point->servicePointsGroupIndex().value &&
                pile->servicePointIndex().value == point->servicePointIndex().value)
                ++wads;
        target["wads"] = wads;
        target["full"] = point->isServicePointStateNotUsable();
        targets.push_back(target);
    }
    return targets;
}

namespace {

// The cheapest thing the room's staff window sells: a tier not yet hired, or, once someone is
// hired (the upgrade tab stays hidden till then), the next level of a ladder; -1 when none is left.
int CheapestStaffOffer(GameContext& game, int room) {
    // A negative value means no offer so far, which lets a price of 0 count as a real offer.
    // Offers of 300, 120 and 200 leave 120.
    int cheapest = -1;
    bool anyHired = false;
    auto offer = [&](int cost) {
        if (cheapest < 0 || cost < cheapest) cheapest = cost;
    };
    for (GameEntity* tier : With(game, Lookup::AssistantPurchased)) {
        if (!tier->hasRoomIndex() || tier->roomIndex().value != room) continue;
        if (tier->assistantPurchased().value)
            anyHired = true;
        else if (tier->hasAssistantParameterCost())
            offer(tier->assistantParameterCost().value);
    }
    // This has to follow the whole loop over the tiers, since any one of them, even the last, can
    // be the hired one that opens the upgrades.
    if (anyHired)
        for (GameEntity* level : With(game, Lookup::AssistantUpgradeOnSale))
            if (level->hasRoomIndex() && level->roomIndex().value == room &&
                level->hasAssistantUpgradeCost() && level->hasAssistantUpgradePurchased() &&
                !level->assistantUpgradePurchased().value)
                offer(level->assistantUpgradeCost().value);
    return cheapest;
}

}  // namespace

nlohmann::ordered_json Desks(Contexts& contexts) {
    nlohmann::ordered_json desks = nlohmann::ordered_json::array();
    for (GameEntity* desk : With(contexts.game(), Lookup::AssistantHiringDesk)) {
        nlohmann::ordered_json entry;
        const int room = desk->hasRoomIndex() ? desk->roomIndex().value : -1;
        entry["room"] = room;
        // With nothing left to sell the cost field is missing, so the -1 never reaches the report.
        if (const int cost = CheapestStaffOffer(contexts.game(), room); cost >= 0)
            entry["cost"] = cost;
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
        // The item's value is its index in the table of names, and a box without an item type
        // takes the name at index 0.
        const int item = box->hasItemType() ? int(box->itemType().value) : 0;
        entry["item"] = ecs::EnumTraits<Game::ItemType>::names[item];
        Place(*box, entry);
        boxes.push_back(entry);
    }
    return boxes;
}

nlohmann::ordered_json Requests(Contexts& contexts) {
    GameContext& game = contexts.game();
    nlohmann::ordered_json requests = nlohmann::ordered_json::array();
    const std::vector<GameEntity*> boxes = With(game, Lookup::ItemsBox);
    // A client already getting its item is passed over, as is one with no box hash, because the
    // hash is what leads to the item's name.
    for (GameEntity* client : With(game, Lookup::ClientStateWaitForItem)) {
        if (!client->isClient() || client->isClientStateGettingItem() || !client->hasItemsBoxHash())
            continue;
        nlohmann::ordered_json entry;
        entry["room"] = client->hasRoomIndex() ? client->roomIndex().value : -1;
        // The client holds just the hash of its box, so the item's kind is looked up on the box
        // with the same hash. If no box matches, the name at index 0 is reported.
        int item = 0;
        for (const GameEntity* box : boxes)
            if (box->hasHashCode() && box->hashCode().value == client->itemsBoxHash().value &&
                box->hasItemType())
                item = int(box->itemType().value);
        entry["item"] = ecs::EnumTraits<Game::ItemType>::names[item];
        Place(*client, entry);
        requests.push_back(entry);
    }
    return requests;
}

// Gathers slots into piles by room, group and point, in the order each pile is first met. Slots
// lacking an index or a position are skipped, so the wads here can be fewer than those Targets
// counts.
nlohmann::ordered_json Piles(Contexts& contexts) {
    struct Pile {
        int room = 0, group = 0, point = 0, wads = 0;
        glm::vec3 sum{0.0f};
    };
    std::vector<Pile> piles;
    for (GameEntity* slot : With(contexts.game(), Lookup::MoneyPilePointUsed)) {
        if (!slot->hasRoomIndex() || !slot->hasServicePointsGroupIndex() ||
            !slot->hasServicePointIndex() || !slot->hasPosition())
            continue;
        const int room = slot->roomIndex().value;
        const int group = slot->servicePointsGroupIndex().value;
        const int point = slot->servicePointIndex().value;
        auto found = std::find_if(piles.begin(), piles.end(), [&](const Pile& pile) {
            return pile.room == room && pile.group == group && pile.point == point;
        });
        // Inserting can move the vector's storage and leave older iterators dangling, so the
        // search result is replaced by the one insert returns.
        if (found == piles.end()) found = piles.insert(piles.end(), Pile{room, group, point});
        ++found->wads;
        found->sum += slot->position().value;
    }
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const Pile& pile : piles) {
        // A pile is created together with its first wad, so the divisor is at least 1. Wads at x
        // 1.0, 2.0 and 2.5 sum to 5.5 and give a middle of 1.83.
        const glm::vec3 middle = pile.sum / float(pile.wads);
        nlohmann::ordered_json entry;
        entry["room"] = pile.room;
        entry["wads"] = pile.wads;
        entry["x"] = Rounded(middle.x);
        entry["z"] = Rounded(middle.z);
        out.push_back(entry);
    }
    return out;
}

int Assistants(Contexts& contexts) {
    return int(With(contexts.game(), Lookup::Assistant).size());
}

// The tests for rooms and points compare enumeration values, so they depend on the order in which
// those states are declared. A group counts until it is open. Upgrade levels count whether or not
// they are on sale yet, unlike in CheapestStaffOffer. One unbought room, two points on sale and
// one unhired tier make 4.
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

int ClientCount(Contexts& contexts) {
    return int(With(contexts.game(), Lookup::Client).size());
}

namespace {

// In the order of the report; a client's kind is the workout value its point gave it.
constexpr std::array<const char*, 5> kServedKinds{"treadmill", "cycle", "barbell", "pool", "golf"};

// The result indexes both kServedKinds and the tallies, so the three must keep the same order. The
// first match wins, and -1 marks a client with no workout value, which Count then ignores.
int ServedKind(const GameEntity& client) {
    if (client.hasClientTreadmillWorkoutTime()) return 0;
    if (client.hasClientCycleWorkoutTime()) return 1;
    if (client.isClientBarbellWorkout()) return 2;
    if (client.hasClientSwimmingPoolWorkoutCount()) return 3;
    if (client.isClientGolfWorkout()) return 4;
    return -1;
}

}  // namespace

// Collecting starts here, so clients that set off earlier are not in the count.
ServedWorkouts::ServedWorkouts(Contexts& contexts)
    : _leaving(std::make_unique<ecs::Collector>(
          contexts.game(),
          std::initializer_list<ecs::Trigger>{GameMatcher::ClientStateLeaving().Added()})) {
    _leaving->Activate();
}

// Defined here because the header only declares Collector, and the unique_ptr needs the complete
// type to delete it.
ServedWorkouts::~ServedWorkouts() = default;

void ServedWorkouts::Count() {
    for (ecs::Entity* entity : _leaving->collected()) {
        const auto& client = static_cast<const GameEntity&>(*entity);
        // A collected client may have been destroyed or have left this state since it was
        // gathered, so both are checked again before its workout is read.
        if (!client.isEnabled() || !client.isClientStateLeaving()) continue;
        if (const int kind = ServedKind(client); kind >= 0) ++_served[size_t(kind)];
    }
    // Without this the same clients would be counted again at the next call.
    _leaving->Clear();
}

// Kinds nobody has finished are listed with 0, so the report has the same five fields every time.
nlohmann::ordered_json ServedWorkouts::Report() const {
    nlohmann::ordered_json report;
    for (size_t i = 0; i < kServedKinds.size(); ++i) report[kServedKinds[i]] = _served[i];
    return report;
}

std::vector<std::string> LabelTexts(engine::Scene& scene) {
    std::vector<std::string> texts;
    // Prices, request bubbles and the money over the assistants' heads all draw as world text.
    for (engine::WorldText* label : scene.FindObjectsOfType<engine::WorldText>())
        if (!label->text().empty()) texts.push_back(label->text());
    return texts;
}

// The result is empty when there is no console or it has no gui. Tags are stripped from copies,
// leaving the console's own texts as they were.
std::vector<std::string> ConsoleTexts() {
    std::vector<std::string> texts;
    const DeveloperConsole::Console* console = DeveloperConsole::Console::instance();
    if (!console || !console->gui()) return texts;
    for (const std::string& text : console->gui()->shownTexts())
        texts.push_back(engine::StripColourTags(text));
    return texts;
}

}  // namespace Drive
