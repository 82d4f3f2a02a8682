#pragma once
// Where the members of a group stand, told instead of read. A member's world position (what
// WorldPosition gives) is read when it joins and then only after its transform told that it or a
// node above it moved, so a member standing still costs nothing. Members are filed by the square
// of the ground they stand on, so that those near a point are found without reading them all.
//
// A member's transform tells it of its object's destruction too, active or not. A member with no
// object may gain one without a word: those are read at every refresh instead. Members the
// squares can't hold (a position that is no number or infinite) are returned by every search.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "ecs/group.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "generated/contexts.h"
#include "player/told_members.h"

namespace Game {

class GroupPlaces final : private ecs::GroupObserver {
public:
    // A member as the last refresh found it; `order` rises in the order members joined the
    // group, which is the order the group keeps them in.
    struct Place {
        GameEntity* entity;
        glm::vec3 at;
        uint64_t order;
    };

    // `square` is the side of the ground squares, in metres.
    GroupPlaces(ecs::Group& group, float square);
    ~GroupPlaces();
    GroupPlaces(const GroupPlaces&) = delete;
    GroupPlaces& operator=(const GroupPlaces&) = delete;

    // Reads where each member stands that was told it moved, joined since, or is read always.
    void Refresh();

    // Begins a search: a member found by one of the lookups that follow is given once.
    void NewSearch();
    // Appends to `found` every member with a position that may lie within `reach` metres of
    // `centre`, and perhaps others near it; with a centre or reach that is not finite, every
    // member with a position.
    void Near(const glm::vec3& centre, float reach, std::vector<Place>& found);
    // The same for the ground rectangle from `low` to `high` (heights are ignored).
    void Within(const glm::vec3& low, const glm::vec3& high, std::vector<Place>& found);

private:
    struct Member final : engine::MoveFollower {
        void ObjectMoved() override { owner->_members.Tell(*this); }
        void ActivityChanged() override { owner->_members.Tell(*this); }
        void ObjectDestroyed() override { owner->_members.Tell(*this); }

        GroupPlaces* owner = nullptr;
        GameEntity* entity = nullptr;  // null while not a member
        engine::ObjectRef followed;    // the object followed, while `following`
        uint32_t followedScene = 0;    // and its scene's number
        glm::vec3 at{0.0f};
        uint64_t order = 0;
        uint64_t square = 0;
        Member* next = nullptr;      // the next filed under its square
        Member* previous = nullptr;  // the one before, or null for the square's first
        uint32_t slot = 0;           // its place in the everywhere list
        uint32_t search = 0;
        enum : uint8_t { kUnfiled, kSquare, kEverywhere } filing = kUnfiled;
        bool following = false;
        bool told = false;    // on the told list
        bool always = false;  // read at every refresh
        bool listed = false;  // on the list of those read always
    };

    // The first member filed under each square, found by the square's key: open addressing
    // over a table a power of two long, kept at most half full. Squares once filed stay, and
    // their members are linked through themselves, so filing allocates only for a new square.
    class Squares {
    public:
        Member** Find(uint64_t key);
        Member*& Get(uint64_t key);
        std::vector<Member*>& firsts() { return _firsts; }

    private:
        size_t Slot(uint64_t key) const;
        void Grow();

        std::vector<uint64_t> _keys;
        std::vector<uint32_t> _listOf;  // by slot: 1 + the square's index, 0 for an empty slot
        std::vector<Member*> _firsts;
    };

    void OnEntityAdded(ecs::Group& group, ecs::Entity& entity, int, ecs::IComponent*) override;
    void OnEntityRemoved(ecs::Group& group, ecs::Entity& entity, int, ecs::IComponent*) override;

    void Read(Member& member);
    void Unfollow(Member& member);
    void File(Member& member, const glm::vec3& at);
    void Unfile(Member& member);
    void Found(Member& member, std::vector<Place>& found);
    void FoundAll(std::vector<Place>& found);
    void FoundInSquares(int64_t lowColumn, int64_t highColumn, int64_t lowRow, int64_t highRow,
                        std::vector<Place>& found);

    ecs::Group& _group;
    const float _side;
    ToldMembers<Member> _members;
    Squares _squares;
    std::vector<Member*> _everywhere;
    std::vector<Member*> _always;
    uint64_t _joined = 0;
    uint32_t _search = 0;
};

}  // namespace Game
