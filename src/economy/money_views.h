#pragma once
// The view of one wad of money: it follows its entity's pose and shows one of its two models.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/views/entity_view.h"
#include "engine/scene/ref.h"
#include "generated/listeners.h"

namespace Game {

class WadOfMoney final : public Core::Extension::GameEntityView,
                         public IPositionListener,
                         public IRotationListener,
                         public ILocalPositionListener,
                         public IWadOfMoneyStateListener {
public:
    void Describe(engine::Fields& fields) override;
    float Height() const { return height; }

    void OnPosition(GameEntity& entity, const glm::vec3& value) override;
    void OnRotation(GameEntity& entity, const glm::quat& value) override;
    void OnLocalPosition(GameEntity& entity, const glm::vec3& value) override;
    // True shows the regular model, false the alternative one.
    void OnWadOfMoneyState(GameEntity& entity, bool value) override;

    engine::ObjectRef regular;
    engine::ObjectRef alternative;
    float height = 0.5f;  // metres a wad adds to a carried stack
};

}  // namespace Game
