#pragma once
// The shader programs that draw the world: lit instances, the sun's depth map, particles, and
// the copy of the resolved picture onto the frame.

namespace engine {

// Mesh attributes: position, normal, paint (0 to 2). Instance attributes, shared by the lit and
// shadow programs: three rows of the world matrix, the sRGB tint as bytes, the glow (3 to 7).
extern const char* const kWorldVertexShader;
extern const char* const kWorldFragmentShader;
extern const char* const kShadowVertexShader;
extern const char* const kShadowFragmentShader;
extern const char* const kParticleVertexShader;
extern const char* const kParticleFragmentShader;
extern const char* const kCompositeVertexShader;
extern const char* const kCompositeFragmentShader;

}  // namespace engine
