#pragma once
// How finely the world is drawn: the knobs that trade looks for time on slow renderers.

namespace engine {

struct WorldPassSettings {
    int shadowMapSize = 1024;  // texels a side, 16 or more
    int samples = 4;  // per pixel of the multisampled frame, 0 for none; GL may allow fewer
};

}  // namespace engine
