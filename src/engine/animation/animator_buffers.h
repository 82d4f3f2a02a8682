#pragma once
// What an animator fills when it binds its controller to a model: the model's nodes, the working
// poses, each clip's tracks and the nodes they set. An animator that goes gives these back to its
// library, with their room, and the next animator of the same controller and model binds into
// them, so a new person's first frame allocates nothing once one like it has gone.

#include <cstddef>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/animation/animation_clip.h"
#include "engine/scene/object_id.h"

namespace engine {

struct AnimatorBuffers {
    // A track of a clip as the animator plays it: its model node, where its keys were last
    // sampled (the search starts there), and the last time sampled with what it gave.
    struct TrackPlay {
        int node = 0;
        KeyCursor rotationAt;
        KeyCursor positionAt;
        bool sampled = false;
        float seconds = 0.0f;
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 position{0.0f};
    };
    // A clip of a state (one of a blend's), bound to the model.
    struct ClipPlay {
        const AnimationClip* clip = nullptr;
        std::vector<TrackPlay> tracks;
    };
    struct Pose {
        std::vector<glm::vec3> position;
        std::vector<glm::quat> rotation;
    };
    // A node that some clip animates: whether its rotation, its position; whether a rotation was
    // written since binding, the last one written and what the transform made of it, so that a
    // rotation that has not changed is not written again.
    struct PosedNode {
        std::size_t node = 0;
        bool turned = false;
        bool moved = false;
        bool wrote = false;
        glm::quat wroteRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::quat heldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    std::vector<ObjectId> nodes;  // the renderer's node objects, by model node
    Pose rest;
    // Poses worked out in each Update, kept so that a frame allocates nothing.
    Pose pose, played, leaving, mixed, second;
    std::vector<std::vector<bool>> masks;  // per layer, per model node
    std::vector<ClipPlay> clips;           // every clip of every state, by layer and state
    std::vector<PosedNode> posed;          // in the model's order
    std::vector<bool> turned, moved;       // by some clip, per model node, while binding
};

}  // namespace engine
