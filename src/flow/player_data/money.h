#pragma once
// Money arithmetic shared by everything that pays or spends.

#include <cstdint>
#include <limits>

namespace Core::PlayerData {

// `money` plus `amount`, held at the int range instead of wrapping round.
inline int AddMoney(int money, int amount) {
    const int64_t sum = int64_t(money) + int64_t(amount);
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return int(sum);
}

}  // namespace Core::PlayerData
