#pragma once
// What the workout rules ask of a client's animations: the walking blend, a named state played
// at once, and the lengths of the workout clips in seconds.

#include <memory>
#include <string>

namespace Game {

class ClientAnimations {
public:
    virtual ~ClientAnimations() = default;

    virtual void move(float relativeSpeed) = 0;
    virtual void Play(const std::string& state) = 0;
};

using ClientAnimationsHandle = std::shared_ptr<ClientAnimations>;

}  // namespace Game
