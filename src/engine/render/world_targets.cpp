/*
 * Creates, sizes and frees the framebuffers the world is drawn through. A shadow map is a depth
 * texture of fixed size, built once in its constructor. A multisample frame starts without GL
 * objects: Fit must run before drawing, and Resolve must follow the drawing before the picture
 * texture holds the result. Without samples both framebuffer members hold the same name, which
 * Release and Resolve test for. Building either kind leaves framebuffer 0 bound.
 */
#include "engine/render/world_targets.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/core.h>

namespace engine {

ShadowMap::ShadowMap(int size) : _size(size) {
    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // Linear filtering of a compared texture blends four comparisons: a free 2x2 filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, a shadow lookup returns the outcome of the test, not the depth: 1 where
    // the reference is at most the stored depth, 0 where it lies behind.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _texture, 0);
    // There is no colour attachment, so colour output and reading are switched off; some GL
    // versions call the framebuffer incomplete otherwise.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // No destructor runs for an object whose constructor throws, so both names are deleted here
    // first.
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        glDeleteFramebuffers(1, &_framebuffer);
        glDeleteTextures(1, &_texture);
        throw std::runtime_error(fmt::format("shadow map framebuffer incomplete (0x{:x})", status));
    }
}

ShadowMap::~ShadowMap() {
    glDeleteFramebuffers(1, &_framebuffer);
    glDeleteTextures(1, &_texture);
}

MultisampleFrame::~MultisampleFrame() {
    Release();
}

// GL ignores the name 0 when deleting, so this also works on a frame never fitted or only partly
// built.
void MultisampleFrame::Release() {
    if (_framebuffer != _pictureFramebuffer) glDeleteFramebuffers(1, &_framebuffer);
    glDeleteFramebuffers(1, &_pictureFramebuffer);
    glDeleteRenderbuffers(1, &_colour);
    glDeleteRenderbuffers(1, &_depth);
    glDeleteTextures(1, &_pictureTexture);
    _framebuffer = _pictureFramebuffer = _colour = _depth = _pictureTexture = 0;
    _size = glm::ivec2(0);
}

void MultisampleFrame::Fit(glm::ivec2 size, int samples) {
    // Compares the count asked for, not the one granted: with 16 asked and 8 allowed, a test
    // against _samples would rebuild the buffers on every call.
    if (size == _size && samples == _askedSamples) return;
    Release();
    GLint most = 0;
    // GL lists the supported counts from the largest down, so one value is enough to get the
    // maximum.
    glGetInternalformativ(GL_RENDERBUFFER, GL_RGBA8, GL_SAMPLES, 1, &most);
    _askedSamples = samples;
    _samples = std::clamp(samples, 0, int(most));
    _size = size;

    glGenTextures(1, &_pictureTexture);
    glBindTexture(GL_TEXTURE_2D, _pictureTexture);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, size.x, size.y);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &_pictureFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _pictureFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _pictureTexture, 0);

    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    // Colour and depth in one framebuffer need equal sample counts. A count of 0 makes ordinary
    // single-sampled storage.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_DEPTH_COMPONENT24, size.x,
                                     size.y);
    if (_samples == 0) {
        // Drawn straight into the picture: no second frame, no resolve.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
        _framebuffer = _pictureFramebuffer;
    } else {
        glGenRenderbuffers(1, &_colour);
        glBindRenderbuffer(GL_RENDERBUFFER, _colour);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_RGBA8, size.x, size.y);
        glGenFramebuffers(1, &_framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colour);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    }
    // Checks whichever framebuffer the branch above left bound; without samples that is the
    // picture's.
    const GLenum frameStatus = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, _pictureFramebuffer);
    const GLenum pictureStatus = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (frameStatus != GL_FRAMEBUFFER_COMPLETE || pictureStatus != GL_FRAMEBUFFER_COMPLETE) {
        // Also sets _size back to zero, so a later Fit of the same size tries again instead of
        // returning early.
        Release();
        throw std::runtime_error(fmt::format("world framebuffers incomplete (0x{:x}, 0x{:x})",
                                             frameStatus, pictureStatus));
    }
}

// Copies colour only, and leaves these two framebuffers bound for reading and drawing, so the
// caller must bind its own target next.
void MultisampleFrame::Resolve() {
    if (_framebuffer == _pictureFramebuffer) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _pictureFramebuffer);
    // GL requires source and destination rectangles of the same size when the source is
    // multisampled.
    glBlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, _size.x, _size.y, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
}

}  // namespace engine
