#pragma once
// The members that a watcher of a group keeps, one for each entity id, and the list of those
// told to be read again. Members are made in blocks of ids as ids first reach them, so that an
// entity joining for the first time allocates nothing unless its id is the highest yet, and a
// member stays where it is for as long as the watcher lives (its transform holds it as a
// follower).
//
// `Member` has `told` (on the list) and `entity` (null while not a group member).

#include <cstdint>
#include <memory>
#include <vector>

namespace Game {

template <typename Member>
class ToldMembers {
public:
    // The member for `id`, made with its block if none is yet; `make` is given each new one.
    template <typename Make>
    Member& At(uint32_t id, Make make) {
        while (id / kBlock >= _blocks.size()) {
            _blocks.push_back(std::make_unique<Member[]>(kBlock));
            for (uint32_t i = 0; i < kBlock; ++i) make(_blocks.back()[i]);
        }
        return *Find(id);
    }
    // The member for `id`, or null if its block was never made.
    Member* Find(uint32_t id) {
        return id / kBlock < _blocks.size() ? &_blocks[id / kBlock][id % kBlock] : nullptr;
    }
    template <typename Visit>
    void ForEach(Visit visit) {
        for (const std::unique_ptr<Member[]>& block : _blocks)
            for (uint32_t i = 0; i < kBlock; ++i) visit(block[i]);
    }

    void Tell(Member& member) {
        if (member.told) return;
        member.told = true;
        _told.push_back(&member);
    }
    // Reads each member told since the last call that is still a group member, in the order
    // told. What is read may be told again only by a later change, never while it is read.
    template <typename Read>
    void ReadTold(Read read) {
        _telling.swap(_told);
        for (Member* member : _telling) {
            member->told = false;
            if (member->entity) read(*member);
        }
        _telling.clear();
    }

private:
    static constexpr uint32_t kBlock = 256;
    std::vector<std::unique_ptr<Member[]>> _blocks;
    std::vector<Member*> _told;
    std::vector<Member*> _telling;
};

}  // namespace Game
