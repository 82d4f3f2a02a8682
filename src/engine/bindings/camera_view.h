#pragma once
// The camera of the world: its object's world position and rotation (identity looks along +Z
// with +Y up), a vertical field of view and the near and far planes. The world is drawn through
// the first one active in the hierarchy.

#include "engine/scene/behaviour.h"
#include "engine/world_draw_list.h"

namespace engine {

class CameraView final : public Behaviour {
public:
    void Describe(Fields& fields) override;

    // Degrees from the bottom of the frame to the top.
    float fieldOfView() const { return _fieldOfView; }
    void fieldOfView(float degrees) { _fieldOfView = degrees; }
    float nearPlane() const { return _near; }  // metres
    void nearPlane(float metres) { _near = metres; }
    float farPlane() const { return _far; }  // metres
    void farPlane(float metres) { _far = metres; }

    // As the renderer takes it, from the transform now.
    WorldCamera camera() const;

private:
    float _fieldOfView = 50.0f;
    float _near = 0.5f;
    float _far = 120.0f;
};

}  // namespace engine
