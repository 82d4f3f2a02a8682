#include "engine/render/ui_shader.h"

namespace engine {

// Positions arrive in framebuffer pixels with the origin at the bottom left, as GL's own
// window coordinates are, so the projection is a scale and a shift.
const char* const kUiVertexShader = R"(#version 300 es
uniform vec2 uFramebufferSize;

layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec4 aShape;
layout(location = 3) in vec2 aExtra;
layout(location = 4) in vec4 aColour;
layout(location = 5) in vec4 aOutline;
layout(location = 6) in float aMode;

out vec2 vLocal;
flat out vec4 vShape;
flat out vec2 vExtra;
out vec4 vColour;
flat out vec4 vOutline;
flat out float vMode;

void main() {
    vLocal = aLocal;
    vShape = aShape;
    vExtra = aExtra;
    vColour = aColour;
    vOutline = aOutline;
    vMode = aMode;
    gl_Position = vec4(aPosition / uFramebufferSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Every length here is in screen pixels, so a coverage of clamp(0.5 - distance) is a one-pixel
// anti-aliased edge at any size. Colours come in straight and leave premultiplied.
const char* const kUiFragmentShader = R"(#version 300 es
precision highp float;

uniform sampler2D uAtlas;

in vec2 vLocal;
flat in vec4 vShape;
flat in vec2 vExtra;
in vec4 vColour;
flat in vec4 vOutline;
flat in float vMode;

out vec4 fragColour;

// Distance from p to a box of the given half size with rounded corners; negative inside.
float roundedBox(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

vec4 premultiplied(vec4 colour) {
    return vec4(colour.rgb * colour.a, colour.a);
}

void main() {
    if (vMode < 0.5) {
        // A box: the outline is a ring inside the rect, the face is what the ring encloses.
        float d = roundedBox(vLocal, vShape.xy, vShape.z);
        float inside = clamp(0.5 - d, 0.0, 1.0);
        float face = clamp(0.5 - (d + vShape.w), 0.0, 1.0);
        float filled = clamp(vExtra.y - vLocal.x + 0.5, 0.0, 1.0);
        fragColour = (premultiplied(vColour) * face + premultiplied(vOutline) * (inside - face))
                     * filled;
    } else if (vMode < 1.5) {
        // A box's shadow: its silhouette blurred over vExtra.x pixels either side of the edge.
        float d = roundedBox(vLocal, vShape.xy, vShape.z);
        float blur = max(vExtra.x, 0.5);
        float cover = 1.0 - smoothstep(-blur, blur, d);
        float filled = clamp(vExtra.y - vLocal.x + 0.5, 0.0, 1.0);
        fragColour = premultiplied(vColour) * cover * filled;
    } else {
        // A glyph: the distance field scaled to screen pixels from the grown outline (positive
        // inside), with an edge vShape.z pixels wide.
        float d = texture(uAtlas, vLocal).r * vShape.x + vShape.y;
        float cover = clamp(d / vShape.z + 0.5, 0.0, 1.0);
        fragColour = premultiplied(vColour) * cover;
    }
}
)";

}  // namespace engine
