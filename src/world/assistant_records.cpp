#include "world/assistant_records.h"

namespace Game {

void AssistantParameters::Describe(engine::Fields& fields) {
    fields.Number("cost", cost).Min(0);
    fields.Number("speed", speed).Min(0);
    fields.Number("capacity", capacity).Min(0);
    fields.Number("chargeSpeed", chargeSpeed).Min(0);
    fields.Bool("magnet", magnet);
}

void UpgradeAssistantParameters::Describe(engine::Fields& fields) {
    fields.Enum("type", type,
                {{"Speed", int(UpgradeType::Speed)},
                 {"Capacity", int(UpgradeType::Capacity)},
                 {"ChargeSpeed", int(UpgradeType::ChargeSpeed)},
                 {"Magnet", int(UpgradeType::Magnet)}});
    fields.Number("value", value);
    fields.Number("cost", cost).Min(0);
}

}  // namespace Game
