#include "engine/render/world_shader.h"

namespace engine {

// Lights and colours arrive in linear light; the fragment shader hands back sRGB, which is what
// the frame holds (as the interface's colours are).
#define SPOTTER_LIGHTING                                                                           \
    "uniform vec3 uSunToward;\n" /* unit, from surfaces towards the sun */                         \
    "uniform vec3 uSunColour;\n" /* linear, times intensity */                                     \
    "uniform vec3 uSkyColour;\n" /* linear, times fill intensity */                                \
    "uniform vec3 uGroundColour;\n"                                                                \
    "uniform float uRim;\n"                                                                        \
    "uniform vec3 uCamera;\n"                                                                      \
    "uniform vec3 uHorizon;\n" /* linear */                                                        \
    "uniform vec2 uFog;\n"     /* start and end, metres */                                         \
    "vec3 Hemisphere(vec3 n) {\n"                                                                  \
    "    return mix(uGroundColour, uSkyColour, n.y * 0.5 + 0.5);\n"                                \
    "}\n" /* A soft shoulder above 0.8, so that bright sunlit colours keep their hue, not clip. */ \
    "vec3 Shoulder(vec3 c) {\n"                                                                    \
    "    vec3 over = max(c - 0.8, 0.0);\n"                                                         \
    "    return min(c, 0.8) + over / (1.0 + over * 5.0);\n"                                        \
    "}\n"                                                                                          \
    "vec3 ToSrgb(vec3 c) {\n"                                                                      \
    "    c = clamp(c, 0.0, 1.0);\n"                                                                \
    "    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055,\n"                         \
    "               step(0.0031308, c));\n"                                                        \
    "}\n"                                                                                          \
    "vec3 Finish(vec3 colour, vec3 world) {\n"                                                     \
    "    float fog = smoothstep(uFog.x, uFog.y, distance(world, uCamera));\n"                      \
    "    return ToSrgb(mix(Shoulder(colour), uHorizon, fog));\n"                                   \
    "}\n"

#define SPOTTER_FROM_SRGB                                              \
    "vec3 FromSrgb(vec3 c) {\n"                                        \
    "    return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)),\n" \
    "               step(0.04045, c));\n"                              \
    "}\n"

const char* const kWorldVertexShader = R"(#version 300 es
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;   // world to shadow map texture space, 0..1
uniform float uNormalOffset;  // metres: how far a receiver's lookup moves off its surface

layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aPaint;   // the mesh's sRGB colour, and its glow in alpha
layout(location = 3) in vec4 aRow0;
layout(location = 4) in vec4 aRow1;
layout(location = 5) in vec4 aRow2;
layout(location = 6) in vec4 aTint;    // the instance's sRGB tint
layout(location = 7) in float aGlow;

out vec3 vWorld;
out vec3 vNormal;
out vec3 vShadow;
out vec3 vAlbedo;
out float vGlow;
)" SPOTTER_FROM_SRGB R"(
void main() {
    vec4 p = vec4(aPosition, 1.0);
    vec3 world = vec3(dot(aRow0, p), dot(aRow1, p), dot(aRow2, p));
    // Normals go through the cofactor matrix, which keeps them square to surfaces under
    // uneven scale without inverting anything.
    vec3 c0 = vec3(aRow0.x, aRow1.x, aRow2.x);
    vec3 c1 = vec3(aRow0.y, aRow1.y, aRow2.y);
    vec3 c2 = vec3(aRow0.z, aRow1.z, aRow2.z);
    vec3 n = normalize(mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1)) * aNormal);
    vWorld = world;
    vNormal = n;
    vec4 shadow = uShadowMatrix * vec4(world + n * uNormalOffset, 1.0);
    vShadow = shadow.xyz / shadow.w;
    vAlbedo = FromSrgb(aPaint.rgb) * FromSrgb(aTint.rgb);
    vGlow = aPaint.a + aGlow;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const char* const kWorldFragmentShader = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;

uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowStep;       // one filter step in map coordinates
uniform float uShadowStrength;  // 0..1
)" SPOTTER_LIGHTING R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vShadow;
in vec3 vAlbedo;
in float vGlow;

out vec4 fragColour;

// Eight taps of a disc turned a little from pixel to pixel, each a bilinear comparison of four
// texels: a soft, even edge without banding.
const vec2 kDisc[8] = vec2[](
    vec2(-0.326, -0.406), vec2(-0.840, -0.074), vec2(-0.696, 0.457), vec2(-0.203, 0.621),
    vec2(0.962, -0.195), vec2(0.473, -0.480), vec2(0.519, 0.767), vec2(0.185, -0.893));

float Sunlit(vec3 s) {
    if (s.x <= 0.0 || s.y <= 0.0 || s.x >= 1.0 || s.y >= 1.0 || s.z >= 1.0) return 1.0;
    // A cheap per-pixel turn of the disc, from the pixel's place in a 4 by 4 tile.
    vec2 cell = mod(floor(gl_FragCoord.xy), 4.0);
    float angle = (cell.x * 4.0 + cell.y) * 0.3927;
    mat2 turn = mat2(cos(angle), sin(angle), -sin(angle), cos(angle));
    float lit = 0.0;
    for (int i = 0; i < 8; ++i)
        lit += texture(uShadowMap, vec3(s.xy + turn * kDisc[i] * uShadowStep, s.z));
    return lit * 0.125;
}

void main() {
    vec3 n = normalize(vNormal);
    vec3 toEye = normalize(uCamera - vWorld);
    float facing = dot(n, uSunToward);
    // Light wraps a little past the terminator, which reads soft and round.
    float direct = clamp((facing + 0.25) / 1.25, 0.0, 1.0);
    float sunlit = facing > -0.25 ? Sunlit(vShadow) : 0.0;
    float sun = direct * (1.0 - uShadowStrength * (1.0 - sunlit));
    float rim = pow(1.0 - clamp(dot(n, toEye), 0.0, 1.0), 3.0) * uRim;
    vec3 light = uSunColour * sun + Hemisphere(n) + uSkyColour * rim;
    vec3 colour = vAlbedo * light + vAlbedo * vGlow;
    fragColour = vec4(Finish(colour, vWorld), 1.0);
}
)";

const char* const kShadowVertexShader = R"(#version 300 es
uniform mat4 uViewProjection;

layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aRow0;
layout(location = 4) in vec4 aRow1;
layout(location = 5) in vec4 aRow2;

void main() {
    vec4 p = vec4(aPosition, 1.0);
    gl_Position = uViewProjection * vec4(dot(aRow0, p), dot(aRow1, p), dot(aRow2, p), 1.0);
}
)";

const char* const kShadowFragmentShader = R"(#version 300 es
precision mediump float;
void main() {}
)";

// A unit quad per particle, turned from facing the camera by the particle's rotation.
const char* const kParticleVertexShader = R"(#version 300 es
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform vec3 uCameraForward;

layout(location = 0) in vec2 aCorner;      // -0.5..0.5
layout(location = 1) in vec3 aCentre;
layout(location = 2) in vec4 aRotation;    // a quaternion, x y z w
layout(location = 3) in vec2 aSize;
layout(location = 4) in vec4 aColour;
layout(location = 5) in float aRound;

out vec3 vWorld;
out vec3 vNormal;
out vec2 vCorner;
flat out vec3 vAlbedo;
flat out float vRound;
)" SPOTTER_FROM_SRGB R"(
vec3 Turn(vec4 q, vec3 v) {
    return v + 2.0 * cross(q.xyz, cross(q.xyz, v) + q.w * v);
}

void main() {
    vec3 local = Turn(aRotation, vec3(aCorner * aSize, 0.0));
    vec3 facing = Turn(aRotation, vec3(0.0, 0.0, -1.0));
    vec3 world = aCentre + uCameraRight * local.x + uCameraUp * local.y + uCameraForward * local.z;
    vWorld = world;
    vNormal = uCameraRight * facing.x + uCameraUp * facing.y + uCameraForward * facing.z;
    vCorner = aCorner;
    vAlbedo = FromSrgb(aColour.rgb);
    vRound = aRound;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const char* const kParticleFragmentShader = R"(#version 300 es
precision highp float;
)" SPOTTER_LIGHTING R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vCorner;
flat in vec3 vAlbedo;
flat in float vRound;

out vec4 fragColour;

void main() {
    // Paper is lit from both sides; discs fade over their last pixel, which the multisampled
    // frame turns into coverage.
    vec3 n = normalize(vNormal);
    n = dot(n, uCamera - vWorld) < 0.0 ? -n : n;
    float cover = 1.0;
    if (vRound > 0.5) {
        float d = length(vCorner) * 2.0;
        cover = clamp((1.0 - d) / max(fwidth(d), 1e-4), 0.0, 1.0);
        if (cover <= 0.0) discard;
    }
    float sun = clamp((dot(n, uSunToward) + 0.4) / 1.4, 0.0, 1.0);
    vec3 colour = vAlbedo * (uSunColour * sun + Hemisphere(n) + uSkyColour * uRim);
    fragColour = vec4(Finish(colour, vWorld), cover);
}
)";

// One triangle that covers the frame, with no vertex buffer.
const char* const kCompositeVertexShader = R"(#version 300 es
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kCompositeFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D uPicture;
in vec2 vUv;
out vec4 fragColour;
void main() {
    fragColour = vec4(texture(uPicture, vUv).rgb, 1.0);
}
)";

}  // namespace engine
