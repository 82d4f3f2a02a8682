#pragma once
// The GL state that the passes set in a frame, kept so that a call setting what is set already
// goes unsent (a call costs, most of all in a browser, where each one leaves the page's code).
// It knows only what went through it, so it is forgotten when others (the developer tools'
// pass, another renderer) set GL state behind its back; otherwise it holds from frame to frame.

#include <array>
#include <cstdint>

#include "engine/render/gl.h"

namespace engine {

class GlState {
public:
    GlState() { Forget(); }

    // Takes nothing as known: the next call of each kind is sent.
    void Forget();

    // GL_DEPTH_TEST, GL_CULL_FACE, GL_BLEND, GL_SCISSOR_TEST, GL_POLYGON_OFFSET_FILL or
    // GL_SAMPLE_ALPHA_TO_COVERAGE; any other is sent every time.
    void Enable(GLenum capability, bool on);
    void DepthMask(bool on);
    void ColorMask(bool on);  // all four channels
    void DepthFunc(GLenum function);
    void CullFace(GLenum face);
    void BlendFunc(GLenum source, GLenum destination);
    void PolygonOffset(float factor, float units);
    void ClearDepth(float depth);
    void UseProgram(GLuint program);
    void ActiveTexture(GLenum unit);

    // Calls asked for and calls sent, since this object was made.
    uint64_t asked() const { return _asked; }
    uint64_t sent() const { return _sent; }

private:
    // Whether a call that sets `value` is needed, keeping it when it is.
    template <class T>
    bool Differs(T& kept, bool& known, T value) {
        ++_asked;
        if (known && kept == value) return false;
        kept = value;
        known = true;
        ++_sent;
        return true;
    }

    static constexpr int kCapabilities = 6;
    std::array<int8_t, kCapabilities> _enabled{};  // -1 not known, 0 off, 1 on
    bool _depthMask = false, _colorMask = false;
    GLenum _depthFunc = 0, _cullFace = 0;
    uint64_t _blend = 0;
    uint64_t _offset = 0;  // factor and units, as bits
    float _clearDepth = 0.0f;
    GLuint _program = 0;
    GLenum _unit = 0;
    bool _depthMaskKnown = false, _colorMaskKnown = false, _depthFuncKnown = false,
         _cullFaceKnown = false, _blendKnown = false, _offsetKnown = false,
         _clearDepthKnown = false, _programKnown = false, _unitKnown = false;
    uint64_t _asked = 0, _sent = 0;
};

}  // namespace engine
