#pragma once
// Makes the joystick entity when the system tree is built, if the scene holds a joystick view,
// and fills it with the view's settings and starting values at the initialise step.

#include "ecs/systems.h"
#include "engine/scene/ref.h"
#include "generated/contexts.h"

namespace GamePadInput {

class GamePadInput;

class GamePadInitializeSystem final : public ecs::IInitializeSystem {
public:
    // Throws, naming the joystick's object, when the view lies under no canvas or the scene
    // has no UICamera: the joystick could not place itself without them.
    explicit GamePadInitializeSystem(GameContext& gameContext);
    void Initialize() override;

private:
    GameContext& _gameContext;
    engine::Ref<GamePadInput> _gamePadInput;  // found at construction
};

}  // namespace GamePadInput
