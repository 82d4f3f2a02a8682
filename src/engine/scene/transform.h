#pragma once
// Where a scene object is: position, rotation and scale relative to its parent.
// World values are worked out from the parent chain when asked, so they are never stale.
// Axes: +X right, +Y up, +Z forward (left-handed). Distances in metres.

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& object) : _object(object) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const { return _object; }
    Transform* parent() const;
    // Moves the object under `parent` (null for a root). With keepWorld the object stays where
    // it is in the world; without, its local values are kept and it moves with the new parent.
    void SetParent(Transform* parent, bool keepWorld = true);

    glm::vec3 localPosition() const { return _localPosition; }
    void localPosition(glm::vec3 position) { _localPosition = position; }
    glm::quat localRotation() const { return _localRotation; }
    void localRotation(glm::quat rotation);  // normalised; a zero quaternion becomes identity
    glm::vec3 localScale() const { return _localScale; }
    void localScale(glm::vec3 scale) { _localScale = scale; }

    glm::vec3 position() const;
    void position(glm::vec3 world);
    glm::quat rotation() const;
    void rotation(glm::quat world);
    // The world scale, ignoring the skew that a rotated parent with uneven scale would add.
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const;  // world +Z of the object
    glm::vec3 right() const;    // world +X
    glm::vec3 up() const;       // world +Y

    // Turns by Euler angles in degrees about the object's own axes (see EulerDegrees).
    void Rotate(glm::vec3 eulerDegrees);

    glm::mat4 localMatrix() const;
    glm::mat4 worldMatrix() const;
    glm::vec3 TransformPoint(glm::vec3 local) const;
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;

private:
    SceneObject& _object;
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
};

}  // namespace engine
