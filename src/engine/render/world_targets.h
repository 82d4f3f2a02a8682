#pragma once
// The framebuffers the world is drawn through: the sun's depth map, and a frame, multisampled or
// not, with the single-sampled picture it ends in. Needs a current GL context for its whole
// life.

#include <glm/vec2.hpp>

#include "engine/render/gl.h"

namespace engine {

class ShadowMap {
public:
    explicit ShadowMap(int size);  // square, texels a side
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    int size() const { return _size; }
    GLuint framebuffer() const { return _framebuffer; }
    GLuint texture() const { return _texture; }  // depth, compared on lookup

private:
    int _size = 0;
    GLuint _framebuffer = 0;
    GLuint _texture = 0;
};

class MultisampleFrame {
public:
    MultisampleFrame() = default;
    ~MultisampleFrame();
    MultisampleFrame(const MultisampleFrame&) = delete;
    MultisampleFrame& operator=(const MultisampleFrame&) = delete;

    // Makes the buffers `size` pixels with up to `samples` samples (what GL allows), keeping
    // them when they already are. With no samples the frame draws straight into the picture.
    // Throws std::runtime_error when GL can't make them.
    void Fit(glm::ivec2 size, int samples);
    // Resolves the multisampled frame into the picture texture; nothing to do without samples.
    void Resolve();

    glm::ivec2 size() const { return _size; }
    int samples() const { return _samples; }
    GLuint framebuffer() const { return _framebuffer; }  // what the world is drawn into
    // Resolved, RGBA8 holding sRGB, filtered linearly.
    GLuint picture() const { return _pictureTexture; }

private:
    void Release();

    glm::ivec2 _size{0};
    int _samples = 0;
    int _askedSamples = 0;
    GLuint _framebuffer = 0;
    GLuint _colour = 0;
    GLuint _depth = 0;
    GLuint _pictureFramebuffer = 0;
    GLuint _pictureTexture = 0;
};

}  // namespace engine
