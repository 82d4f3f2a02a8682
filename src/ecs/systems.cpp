/*
 * Sorts each added system into a list for every step it supports, and runs a step by going through
 * its list in the order of adding, which TearDown keeps too rather than reversing it.
 */
#include "ecs/systems.h"

namespace ecs {

void Systems::AddSystem(std::unique_ptr<ISystem> system) {
    ISystem* member = system.get();
    _owned.push_back(std::move(system));
    _members.push_back(member);
    // ISystem is a virtual base, so going down from it takes a dynamic_cast; one system may join
    // several lists.
    if (auto* s = dynamic_cast<IInitializeSystem*>(member)) _initialize.push_back(s);
    if (auto* s = dynamic_cast<IExecuteSystem*>(member)) _execute.push_back(s);
    if (auto* s = dynamic_cast<ICleanupSystem*>(member)) _cleanup.push_back(s);
    if (auto* s = dynamic_cast<ITearDownSystem*>(member)) _tearDown.push_back(s);
}

void Systems::Initialize() {
    for (IInitializeSystem* system : _initialize) system->Initialize();
}

void Systems::Execute() {
    for (IExecuteSystem* system : _execute) system->Execute();
}

void Systems::Cleanup() {
    for (ICleanupSystem* system : _cleanup) system->Cleanup();
}

void Systems::TearDown() {
    for (ITearDownSystem* system : _tearDown) system->TearDown();
}

}  // namespace ecs
