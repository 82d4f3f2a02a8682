#pragma once
// OpenGL ES 3.0, the one GL the renderer speaks: desktop Mesa and phone browsers both have it.
// Only files under render/ and platform/ include this.

#include <GLES3/gl3.h>
