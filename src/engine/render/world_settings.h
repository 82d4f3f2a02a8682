#pragma once
// How finely the world is drawn: the knobs that trade looks for time on slow renderers.

namespace engine {

struct WorldPassSettings {
    int shadowMapSize = 1024;  // texels a side, 16 or more
    // Per pixel of a multisampled frame, 0 for none; GL may allow fewer. Multisampling costs a
    // software renderer (and a phone) as much again as the rest of the frame, which the edge
    // smoothing of the copy onto the frame does for a small share of that.
    int samples = 0;
    bool smoothEdges = true;  // blends stepped edges as the world is copied onto the frame
};

}  // namespace engine
