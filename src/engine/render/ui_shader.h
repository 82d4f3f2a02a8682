#pragma once
// The one shader program that draws the whole interface: boxes, their shadows and glyphs.

namespace engine {

extern const char* const kUiVertexShader;
extern const char* const kUiFragmentShader;

}  // namespace engine
