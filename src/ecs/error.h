#pragma once
// Misuse of the entity-component-system throws this; it is never undefined behaviour.

#include <stdexcept>
#include <string>

namespace ecs {

class EcsError : public std::logic_error {
public:
    explicit EcsError(const std::string& message) : std::logic_error(message) {}
};

}  // namespace ecs
