/*
 * Filters GL state calls by comparing each with the value last sent, and passes on those that
 * change something or whose state is unknown. Enable keeps its own table of switches, while the
 * other setters go through Differs, which records the new value before the GL call is made. Both
 * count calls asked for and sent.
 */
#include "engine/render/gl_state.h"

#include <cstring>

namespace engine {

namespace {

// A capability's position here is its slot in _enabled, so the length must equal kCapabilities.
constexpr GLenum kCapabilityOrder[] = {
    GL_DEPTH_TEST,   GL_CULL_FACE,           GL_BLEND,
    GL_SCISSOR_TEST, GL_POLYGON_OFFSET_FILL, GL_SAMPLE_ALPHA_TO_COVERAGE};

uint64_t Pair(uint32_t a, uint32_t b) {
    // Widened before the shift, as shifting 32 bits by 32 is undefined. Pair(1, 2) gives
    // 0x100000002.
    return uint64_t(a) << 32 | b;
}

// Comparing bits makes 0.0 and -0.0 differ, which costs only one extra call.
uint32_t Bits(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace

void GlState::Forget() {
    // -1 equals neither 0 nor 1, so the next Enable is sent whichever way it switches.
    _enabled.fill(-1);
    _depthMaskKnown = _colorMaskKnown = _depthFuncKnown = _cullFaceKnown = _blendKnown =
        _offsetKnown = _clearDepthKnown = _programKnown = _unitKnown = false;
}

void GlState::Enable(GLenum capability, bool on) {
    ++_asked;
    int slot = -1;
    for (int i = 0; i < kCapabilities; ++i)
        if (kCapabilityOrder[i] == capability) slot = i;
    // An unlisted capability keeps slot -1, skips the comparison and is counted as sent.
    if (slot >= 0) {
        if (_enabled[size_t(slot)] == (on ? 1 : 0)) return;
        _enabled[size_t(slot)] = on ? 1 : 0;
    }
    ++_sent;
    if (on)
        glEnable(capability);
    else
        glDisable(capability);
}

void GlState::DepthMask(bool on) {
    if (Differs(_depthMask, _depthMaskKnown, on)) glDepthMask(on ? GL_TRUE : GL_FALSE);
}

void GlState::ColorMask(bool on) {
    const GLboolean all = on ? GL_TRUE : GL_FALSE;
    if (Differs(_colorMask, _colorMaskKnown, on)) glColorMask(all, all, all, all);
}

void GlState::DepthFunc(GLenum function) {
    if (Differs(_depthFunc, _depthFuncKnown, function)) glDepthFunc(function);
}

void GlState::CullFace(GLenum face) {
    if (Differs(_cullFace, _cullFaceKnown, face)) glCullFace(face);
}

void GlState::BlendFunc(GLenum source, GLenum destination) {
    if (Differs(_blend, _blendKnown, Pair(source, destination))) glBlendFunc(source, destination);
}

void GlState::PolygonOffset(float factor, float units) {
    if (Differs(_offset, _offsetKnown, Pair(Bits(factor), Bits(units))))
        glPolygonOffset(factor, units);
}

void GlState::ClearDepth(float depth) {
    if (Differs(_clearDepth, _clearDepthKnown, depth)) glClearDepthf(depth);
}

void GlState::UseProgram(GLuint program) {
    if (Differs(_program, _programKnown, program)) glUseProgram(program);
}

void GlState::ActiveTexture(GLenum unit) {
    if (Differs(_unit, _unitKnown, unit)) glActiveTexture(unit);
}

}  // namespace engine
