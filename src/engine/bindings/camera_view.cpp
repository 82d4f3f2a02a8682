/*
 * Exposes a camera's lens settings as fields and, on request, combines them with the object's
 * current transform into a WorldCamera.
 */
#include "engine/bindings/camera_view.h"

#include <glm/trigonometric.hpp>

#include "engine/scene/scene_object.h"

namespace engine {

void CameraView::Describe(Fields& fields) {
    Behaviour::Describe(fields);
    fields.Number("fieldOfView", _fieldOfView).Min(1).Max(179);
    fields.Number("near", _near).Min(0.001);
    fields.Number("far", _far).Min(0.002);
}

WorldCamera CameraView::camera() const {
    WorldCamera camera;
    camera.position = transform().position();
    camera.rotation = transform().rotation();
    // The field is kept in degrees, while the renderer's camera takes radians.
    camera.verticalFov = glm::radians(_fieldOfView);
    camera.nearPlane = _near;
    camera.farPlane = _far;
    return camera;
}

}  // namespace engine
