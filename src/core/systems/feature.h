#pragma once
// The base of most system groups; it adds nothing to the framework's system group.

#include <string>

#include "ecs/systems.h"

class Feature : public ecs::Systems {
public:
    Feature() = default;
    explicit Feature(const std::string& /*name, kept by no one*/) {}
};
