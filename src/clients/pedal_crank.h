#pragma once
// The crank of an exercise cycle with its two pedals, turned by whoever rides it. The rider
// hands over how far its pedalling has come, so one play of its clip is one turn and the feet
// stay on the pedals; the pedals keep level as the crank turns. Left alone, the crank rests
// where the last rider let go of it.

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace engine {
class ModelRenderer;
}

namespace Game {

class PedalCrank final : public engine::Behaviour {
public:
    void Describe(engine::Fields& fields) override;

    // Turns the crank `turns` of a full turn forward from where it points at rest, plus the
    // authored `offset`. Throws, naming the node, when the model lacks one of the nodes.
    void Turn(float turns);
    // Degrees the crank stands at now, about the cycle's axle; 0 at rest.
    float angle() const { return _angle; }

    engine::Ref<engine::ModelRenderer> model;
    std::string crank = "crank";
    std::string pedalLeft = "pedalLeft";
    std::string pedalRight = "pedalRight";
    // Degrees forward at the start of the rider's clip, where its feet begin their round.
    float offset = 0.0f;

private:
    struct Joint {
        engine::ObjectRef object;
        glm::quat rest{1.0f, 0.0f, 0.0f, 0.0f};
    };
    void Bind();
    Joint Find(const std::string& name) const;

    bool _bound = false;
    Joint _crank;
    Joint _pedalLeft;
    Joint _pedalRight;
    float _angle = 0.0f;
};

}  // namespace Game
