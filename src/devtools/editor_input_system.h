#pragma once
// Cheat keys for a developer at a physical keyboard, read every frame in every application
// state: 1, 2, 3 add 100, 500, 1000 to the player's money and 0 empties it; A opens the staff
// window of the player's room and S closes it; left Shift + D serves every client waiting in the
// player's room; left Shift + C makes every ready, claimed or occupied point pay out once.
// The keys only change components and make requests; their owners do the rest later in the
// frame. They are off while the console has the keyboard, and before the player's record is
// loaded (there is no money or room to act on yet).

#include "ecs/systems.h"
#include "generated/contexts.h"

namespace Core::DeveloperMode {

class EditorInputSystem final : public ecs::IExecuteSystem {
public:
    explicit EditorInputSystem(Contexts& contexts);
    void Execute() override;

private:
    void AddMoney(GameEntity& playerData, int amount);
    void ServeWaitingClients(int room);
    void PayAtWorkingPoints();

    GameContext& _gameContext;
    StateContext& _stateContext;  // held, as the other root systems hold it; never read
    UiContext& _uiContext;
    ecs::Group& _waitingClients;
    ecs::Group& _workingPoints;
};

}  // namespace Core::DeveloperMode
