#pragma once
// The shader programs that draw the world: lit instances, the sun's depth map, particles, and
// the copy of the resolved picture onto the frame.

namespace engine {

// Mesh attributes: position, normal, colour (0 to 2), node and paint slot (8, 9). Instance
// attributes, shared by the lit and shadow programs: the first node, the linear tint, the glow
// and the two linear paints (3 to 7). Node matrices come from a float texture of
// kNodesPerRow nodes a row, three texels a node.
constexpr int kNodesPerRow = 512;
extern const char* const kWorldVertexShader;
extern const char* const kWorldFragmentShader;
extern const char* const kShadowVertexShader;
extern const char* const kShadowFragmentShader;
extern const char* const kParticleVertexShader;
extern const char* const kParticleFragmentShader;
extern const char* const kCompositeVertexShader;
extern const char* const kCompositeFragmentShader;

}  // namespace engine
