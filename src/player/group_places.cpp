/*
 * Keeps group members filed by ground square and answers searches from that filing. Group events
 * and transform callbacks only put a member on the told list; Refresh then reads its position and
 * files it, so lookups see the state of the last Refresh. A caller refreshes, begins a search with
 * NewSearch, then makes one or more lookups that share its marks. A member that leaves the group
 * is unfiled and its entity cleared, but its record remains for a later return.
 */
#include "player/group_places.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace Game {
namespace {

// A search that would look at more squares than this, or than are filed, looks at them all.
constexpr int64_t kMostSquares = 4096;

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The square a coordinate lies in, in square widths; far off the gym it is clamped. It never
// falls as the coordinate rises, so a range of coordinates lies in the range of their ends'
// squares.
int32_t SquareIndex(float coordinate, float side) {
    // With a side of 4, 9.5 lies in square 2 and -0.5 in square -1, since floor rounds down on
    // both sides of zero. The clamp keeps the value within what int32_t can hold, and NaN is
    // caught first because converting it would be undefined.
    const float at = coordinate / side;
    if (std::isnan(at)) return 0;
    return static_cast<int32_t>(std::clamp(std::floor(at), -1.0e9f, 1.0e9f));
}

uint64_t SquareKey(int64_t column, int64_t row) {
    // The column fills the high half and the row the low half. Going through uint32_t stops a
    // negative row from spreading its sign into the column: (1, -1) gives 0x00000001FFFFFFFF.
    return (uint64_t(static_cast<uint32_t>(int32_t(column))) << 32) |
           static_cast<uint32_t>(int32_t(row));
}

}  // namespace

size_t GroupPlaces::Squares::Slot(uint64_t key) const {
    // Fibonacci hashing: the high bits of the product, as many as the table needs.
    const uint64_t mixed = key * 0x9E3779B97F4A7C15ull;
    // The mask works as a remainder only while the table's size is a power of two, and the table
    // must not be empty.
    return size_t(mixed >> 32) & (_keys.size() - 1);
}

GroupPlaces::Member** GroupPlaces::Squares::Find(uint64_t key) {
    if (_keys.empty()) return nullptr;
    // Linear probing. Keys are never taken out, so an empty slot proves the key absent, and a
    // table at most half full always has one to end the loop. The pointer returned goes into
    // _firsts and may dangle once Get adds a square.
    for (size_t slot = Slot(key);; slot = (slot + 1) & (_keys.size() - 1)) {
        if (_listOf[slot] == 0) return nullptr;
        if (_keys[slot] == key) return &_firsts[_listOf[slot] - 1];
    }
}

GroupPlaces::Member*& GroupPlaces::Squares::Get(uint64_t key) {
    if (Member** first = Find(key)) return *first;
    // A table of 64 slots takes 32 squares; the 33rd gives 66 > 64 and doubles it to 128. An empty
    // table grows here too, before Slot needs its size.
    if ((_firsts.size() + 1) * 2 > _keys.size()) Grow();
    size_t slot = Slot(key);
    while (_listOf[slot] != 0) slot = (slot + 1) & (_keys.size() - 1);
    _keys[slot] = key;
    _firsts.push_back(nullptr);
    _listOf[slot] = uint32_t(_firsts.size());
    return _firsts.back();
}

void GroupPlaces::Squares::Grow() {
    const std::vector<uint64_t> keys = std::move(_keys);
    const std::vector<uint32_t> listOf = std::move(_listOf);
    const size_t size = std::max<size_t>(64, keys.size() * 2);
    // Both tables get their new size before any key is placed again, because Slot depends on it.
    // The entries keep their indices into _firsts, so the lists themselves aren't touched.
    _keys.assign(size, 0);
    _listOf.assign(size, 0);
    for (size_t old = 0; old < keys.size(); ++old) {
        if (listOf[old] == 0) continue;
        size_t slot = Slot(keys[old]);
        while (_listOf[slot] != 0) slot = (slot + 1) & (_keys.size() - 1);
        _keys[slot] = keys[old];
        _listOf[slot] = listOf[old];
    }
}

GroupPlaces::GroupPlaces(ecs::Group& group, float square) : _group(group), _side(square) {
    // Members already in the group are enrolled through the same path as later ones, before the
    // observer is added.
    for (ecs::Entity* entity : group.Members()) OnEntityAdded(group, *entity, 0, nullptr);
    group.AddObserver(this, ecs::GroupEvent::AddedOrRemoved);
}

GroupPlaces::~GroupPlaces() {
    _group.RemoveObserver(this);
    // Transforms hold references to these records as followers, so they must be let go before the
    // records are freed.
    _members.ForEach([this](Member& member) { Unfollow(member); });
}

void GroupPlaces::OnEntityAdded(ecs::Group&, ecs::Entity& entity, int, ecs::IComponent*) {
    Member& member = _members.At(entity.id(), [this](Member& made) { made.owner = this; });
    // A replacement of one of the group's components is told as an addition too.
    if (member.entity == &entity) return;
    member.entity = static_cast<GameEntity*>(&entity);
    // A member that rejoins gets a new, higher order. It is only told here, so lookups can't
    // return it before the next Refresh.
    member.order = _joined++;
    _members.Tell(member);
}

void GroupPlaces::OnEntityRemoved(ecs::Group& group, ecs::Entity& entity, int, ecs::IComponent*) {
    // A replacement is told as a removal while the entity stays in the group.
    if (group.ContainsEntity(entity)) return;
    Member* const of = _members.Find(entity.id());
    // A record now held by another entity under the same id is left alone.
    if (of == nullptr || of->entity != &entity) return;
    Member& member = *of;
    Unfile(member);
    Unfollow(member);
    member.entity = nullptr;
    // The record may still be on the always list; the next Refresh drops it there and clears
    // `listed`.
    member.always = false;
}

void GroupPlaces::Refresh() {
    // Told members come first, so one found to have no object joins the always list before the
    // loop below. That loop can't grow the list while walking it, since each member it reads is
    // still marked as listed.
    _members.ReadTold([this](Member& member) { Read(member); });
    size_t kept = 0;
    for (Member* member : _always) {
        if (!member->entity || !member->always) {
            member->listed = false;
            continue;
        }
        Read(*member);
        _always[kept++] = member;
    }
    _always.resize(kept);
}

void GroupPlaces::Read(Member& member) {
    const GameEntity& entity = *member.entity;
    engine::SceneObject* object = entity.hasTransform() ? entity.transform().value.get() : nullptr;
    // An object alive is the one followed when its scene and id are: no second look-up.
    if (member.following && (object == nullptr || object->id() != member.followed.id() ||
                             object->scene().serial() != member.followedScene))
        Unfollow(member);
    // Without an object there is no position, so the member is in no search until a later Refresh
    // finds an object.
    if (object == nullptr) {
        Unfile(member);
        member.always = true;
    } else {
        if (!member.following) {
            object->transform().AddFollower(member);
            member.followed = engine::ObjectRef(*object);
            member.followedScene = object->scene().serial();
            member.following = true;
        }
        File(member, object->transform().position());
        member.always = false;
    }
    if (member.always && !member.listed) {
        member.listed = true;
        _always.push_back(&member);
    }
}

void GroupPlaces::Unfollow(Member& member) {
    if (!member.following) return;
    member.following = false;
    // A destroyed object has let its followers go already.
    if (engine::SceneObject* object = member.followed.get())
        object->transform().RemoveFollower(member);
    member.followed = engine::ObjectRef();
}

void GroupPlaces::File(Member& member, const glm::vec3& at) {
    // Stored even when the square stays the same, because searches report this position and not
    // the square.
    member.at = at;
    if (!Finite(at)) {
        if (member.filing == Member::kEverywhere) return;
        Unfile(member);
        member.filing = Member::kEverywhere;
        member.slot = uint32_t(_everywhere.size());
        _everywhere.push_back(&member);
        return;
    }
    const uint64_t square = SquareKey(SquareIndex(at.x, _side), SquareIndex(at.z, _side));
    // Moving within one square needs no relinking.
    if (member.filing == Member::kSquare && member.square == square) return;
    Unfile(member);
    Member*& first = _squares.Get(square);
    member.filing = Member::kSquare;
    member.square = square;
    member.previous = nullptr;
    member.next = first;
    if (first != nullptr) first->previous = &member;
    // New arrivals go to the front, so a square's list isn't in joining order; callers who need
    // that have the order in each Place.
    first = &member;
}

void GroupPlaces::Unfile(Member& member) {
    if (member.filing == Member::kSquare) {
        if (member.next != nullptr) member.next->previous = member.previous;
        // With nobody before it, the member is the head of its list, so the square's entry must be
        // changed instead. Find can't fail here, as a square once filed stays in the table.
        if (member.previous != nullptr)
            member.previous->next = member.next;
        else
            *_squares.Find(member.square) = member.next;
        member.next = member.previous = nullptr;
    } else if (member.filing == Member::kEverywhere) {
        // The last entry fills the gap, so removal takes constant time: taking out slot 0 of three
        // moves entry 2 to slot 0. It also holds when the member is itself the last.
        Member* last = _everywhere.back();
        _everywhere[member.slot] = last;
        last->slot = member.slot;
        _everywhere.pop_back();
    }
    member.filing = Member::kUnfiled;
}

void GroupPlaces::NewSearch() {
    // Zero is the mark of a member not yet found, so the counter must skip it when it wraps.
    if (++_search != 0) return;
    // After four billion searches the marks start again.
    _members.ForEach([](Member& member) { member.search = 0; });
    _search = 1;
}

void GroupPlaces::Found(Member& member, std::vector<Place>& found) {
    // Overlapping lookups of one search append a member only once, by whichever reaches it first.
    if (member.search == _search) return;
    member.search = _search;
    found.push_back({member.entity, member.at, member.order});
}

void GroupPlaces::FoundAll(std::vector<Place>& found) {
    for (Member* member : _everywhere) Found(*member, found);
    for (Member* first : _squares.firsts())
        for (Member* member = first; member != nullptr; member = member->next)
            Found(*member, found);
}

void GroupPlaces::FoundInSquares(int64_t lowColumn, int64_t highColumn, int64_t lowRow,
                                 int64_t highRow, std::vector<Place>& found) {
    // A reversed range covers no square, yet members without a usable position are still given.
    if (lowColumn > highColumn || lowRow > highRow) {
        for (Member* member : _everywhere) Found(*member, found);
        return;
    }
    // Each side spans at most about two billion squares, so the product, about 4e18, still fits in
    // 64 bits.
    const int64_t squares = (highColumn - lowColumn + 1) * (highRow - lowRow + 1);
    if (squares > kMostSquares || size_t(squares) > _squares.firsts().size()) {
        FoundAll(found);
        return;
    }
    for (Member* member : _everywhere) Found(*member, found);
    for (int64_t column = lowColumn; column <= highColumn; ++column)
        for (int64_t row = lowRow; row <= highRow; ++row) {
            Member** first = _squares.Find(SquareKey(column, row));
            if (first == nullptr) continue;
            for (Member* member = *first; member != nullptr; member = member->next)
                Found(*member, found);
        }
}

void GroupPlaces::Near(const glm::vec3& centre, float reach, std::vector<Place>& found) {
    // Whatever lies within `reach` in space lies within it along each axis of the ground, give
    // or take the rounding of the distance, which a thousandth and a centimetre more covers.
    const float margin = std::abs(reach) * 1.001f + 0.01f;
    if (!Finite(centre) || !std::isfinite(margin)) {
        FoundAll(found);
        return;
    }
    // A reach of 10 around 0 gives a margin of 10.02; with a side of 4 that is squares -3 to 2 on
    // each axis, 36 lookups in all.
    FoundInSquares(SquareIndex(centre.x - margin, _side), SquareIndex(centre.x + margin, _side),
                   SquareIndex(centre.z - margin, _side), SquareIndex(centre.z + margin, _side),
                   found);
}

void GroupPlaces::Within(const glm::vec3& low, const glm::vec3& high, std::vector<Place>& found) {
    // Only x and z are tested, since the heights play no part in the search.
    if (!std::isfinite(low.x) || !std::isfinite(low.z) || !std::isfinite(high.x) ||
        !std::isfinite(high.z)) {
        FoundAll(found);
        return;
    }
    FoundInSquares(SquareIndex(low.x, _side), SquareIndex(high.x, _side), SquareIndex(low.z, _side),
                   SquareIndex(high.z, _side), found);
}

}  // namespace Game
