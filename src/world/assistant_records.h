#pragma once
// The authored records of a room's assistants: the tiers that can be hired and the levels of
// the four upgrade ladders.

#include <vector>

#include "engine/assets/fields.h"

namespace Game {

// What an upgrade level improves. The numbers are stored; there is no 0.
enum class UpgradeType : int { Speed = 1, Capacity = 2, ChargeSpeed = 3, Magnet = 4 };

struct AssistantParameters final : engine::Describable {
    void Describe(engine::Fields& fields) override;

    int cost = 0;
    float speed = 0.0f;        // metres per second
    int capacity = 0;          // items carried
    float chargeSpeed = 0.0f;  // seconds per item at a box
    bool magnet = false;       // collects money
};

struct UpgradeAssistantParameters final : engine::Describable {
    void Describe(engine::Fields& fields) override;

    UpgradeType type = UpgradeType::Speed;
    float value = 0.0f;
    int cost = 0;
};

}  // namespace Game
