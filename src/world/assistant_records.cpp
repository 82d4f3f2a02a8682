#include "world/assistant_records.h"

namespace Game {
namespace {

// Metres per second: the least walking speed an assistant may be given.
constexpr double kLeastSpeed = 0.01;

}  // namespace

void AssistantParameters::Describe(engine::Fields& fields) {
    fields.Number("cost", cost).Min(0);
    // A walker without speed never arrives, and hands that hold nothing never deliver.
    fields.Number("speed", speed).Min(kLeastSpeed);
    fields.Number("capacity", capacity).Min(1);
    fields.Number("chargeSpeed", chargeSpeed).Min(0);
    fields.Bool("magnet", magnet);
}

void UpgradeAssistantParameters::Describe(engine::Fields& fields) {
    fields.Enum("type", type,
                {{"Speed", int(UpgradeType::Speed)},
                 {"Capacity", int(UpgradeType::Capacity)},
                 {"ChargeSpeed", int(UpgradeType::ChargeSpeed)},
                 {"Magnet", int(UpgradeType::Magnet)}});
    // The type is read first, so the value's bound follows it.
    engine::NumberField number = fields.Number("value", value);
    if (type == UpgradeType::Speed) number.Min(kLeastSpeed);
    if (type == UpgradeType::Capacity) number.Min(1);
    fields.Number("cost", cost).Min(0);
}

}  // namespace Game
