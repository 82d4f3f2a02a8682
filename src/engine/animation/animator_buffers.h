#pragma once
// What an animator fills when it binds its controller to a model: the model's rest pose, each
// clip's tracks and the nodes they set. An animator that goes gives these back to its
// library, with their room, and the next animator of the same controller and model binds into
// them, so a new person's first frame allocates nothing once one like it has gone.

#include <cstddef>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/animation/animation_clip.h"
#include "engine/scene/transform.h"

namespace engine {

struct AnimatorBuffers {
    // A track of a clip as the animator plays it: its model node, where its keys were last
    // sampled (the search starts there), and the last time sampled with what it gave. A track
    // whose channels hold one key each gives the same at any time, so it is sampled once.
    struct TrackPlay {
        int node = 0;
        bool still = false;
        KeyCursor rotationAt;
        KeyCursor positionAt;
        bool sampled = false;
        float seconds = 0.0f;
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 position{0.0f};
    };
    // A clip of a state (one of a blend's), bound to the model: its tracks, and which of them
    // poses each model node (-1 for none; a clip names each node once).
    struct ClipPlay {
        const AnimationClip* clip = nullptr;
        std::vector<TrackPlay> tracks;
        std::vector<int> trackOf;
    };
    struct Pose {
        std::vector<glm::vec3> position;
        std::vector<glm::quat> rotation;
    };
    // A node that some clip animates: whether its rotation, its position; whether a rotation was
    // written since binding, the last one written and what the transform made of it, so that a
    // rotation that has not changed is not written again. It follows the node's transform, found
    // once as the animator binds, so as to hear when the node is destroyed: the transform is
    // null from then on, as a lookup of the node's id would be, and for a node the renderer did
    // not have.
    struct PosedNode final : MoveFollower {
        PosedNode(std::size_t at, bool turns, bool moves) : node(at), turned(turns), moved(moves) {}
        void ObjectMoved() override {}
        void ObjectDestroyed() override { transform = nullptr; }

        std::size_t node = 0;
        Transform* transform = nullptr;
        bool turned = false;
        bool moved = false;
        bool wrote = false;
        glm::quat wroteRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::quat heldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    Pose rest;  // the model's own pose, which each frame's pose starts from
    std::vector<std::vector<bool>> masks;  // per layer, per model node
    std::vector<ClipPlay> clips;           // every clip of every state, by layer and state
    // In the model's order. Followers are on their nodes only between binding and the next
    // binding or the animator's going, so the list is filled and cleared while none is.
    std::vector<PosedNode> posed;
    std::vector<bool> turned, moved;  // by some clip, per model node, while binding
};

}  // namespace engine
