#pragma once
// What the two interface passes (the game's interface and the console's immediate one) share of
// GL: their buffers, their coverage textures and the state they draw in.

#include "engine/render/gl.h"
#include "engine/render/gl_state.h"

namespace engine {

// A vertex array with one vertex and one index buffer, streamed anew each frame. Created, it is
// left bound with both buffers, ready for the caller to point its attributes.
void CreateStreamBuffers(GLuint& vertexArray, GLuint& vertexBuffer, GLuint& indexBuffer);
void DeleteStreamBuffers(GLuint& vertexArray, GLuint& vertexBuffer, GLuint& indexBuffer);

// Fills `texture` with `width` x `height` bytes of coverage (one channel, rows unpadded),
// sampled linearly and clamped at its edges.
void UploadCoverageTexture(GLuint texture, int width, int height, const unsigned char* pixels);

// Premultiplied alpha over whatever the frame holds; an interface tests and writes no depth and
// culls nothing. Through `gl` when the caller's state goes through one.
void BeginOverlay(GlState* gl = nullptr);
// Back to what the world pass expects: no blending, no scissor, depth written. Without `gl` the
// vertex array is unbound too; the passes that go through one bind their own before each use.
void EndOverlay(GlState* gl = nullptr);

}  // namespace engine
