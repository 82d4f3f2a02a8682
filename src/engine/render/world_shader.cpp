/*
 * Holds the GLSL ES 3.00 sources of four programs: the lit instances, their depth-only shadow
 * pass, the particles and the final copy. Each macro is a run of string literals spliced between
 * raw strings, so the programs that share it get the same functions and uniforms. Instances find
 * their place through node matrices read from a float texture, and the world shader then compares
 * its surfaces with the depths the shadow program left, so the depth map has to be drawn first.
 * Lighting is summed in linear light and encoded to sRGB once, at the end of both lit fragment
 * shaders. The copy therefore reads and blends colours that are already encoded.
 */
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
    "vec3 ToSrgb(vec3 c) {\n" /* within a quarter of a byte of the exact curve, from square */     \
    "    c = clamp(c, 0.0, 1.0);\n" /* roots, which cost far less than a power per pixel */        \
    "    vec3 r1 = sqrt(c), r2 = sqrt(r1), r3 = sqrt(r2);\n"                                       \
    "    vec3 curve = 0.662002687 * r1 + 0.68412206 * r2 - 0.323583601 * r3 - 0.022541147 * c;\n"  \
    "    return mix(c * 12.92, curve, step(0.0031308, c));\n"                                      \
    "}\n"                                                                                          \
    "vec3 Finish(vec3 colour, float eyeDistance) {\n" /* metres from the camera */                 \
    "    float fog = smoothstep(uFog.x, uFog.y, eyeDistance);\n"                                   \
    "    return ToSrgb(mix(Shoulder(colour), uHorizon, fog));\n"                                   \
    "}\n"

// The 512 stands as a literal in the shader text because macros and constants aren't expanded
// inside a string, so this check is what ties it to kNodesPerRow: change both together, or every
// node past the first row is fetched from the wrong place. A row is 512 * 3 = 1536 texels, so a
// node's three texels never straddle two rows. Node 1000, for one, has column 1000 % 512 = 488 and
// row 1, and so takes texels 1464 to 1466 of row 1. The sampler is marked highp because sampler2D
// defaults to lowp in GLSL ES, too coarse for positions.
static_assert(kNodesPerRow == 512, "SPOTTER_NODES reads 512 nodes a row");

// Every node's world matrix, drawn this frame, as three texels (its top three rows) in a float
// texture kNodesPerRow nodes wide; an instance names its first node and a vertex its own.
#define SPOTTER_NODES                                                     \
    "uniform highp sampler2D uNodes;\n"                                   \
    "void NodeRows(uint node, out vec4 r0, out vec4 r1, out vec4 r2) {\n" \
    "    ivec2 at = ivec2(int(node % 512u) * 3, int(node / 512u));\n"     \
    "    r0 = texelFetch(uNodes, at, 0);\n"                               \
    "    r1 = texelFetch(uNodes, at + ivec2(1, 0), 0);\n"                 \
    "    r2 = texelFetch(uNodes, at + ivec2(2, 0), 0);\n"                 \
    "}\n"

// The exact sRGB decoding, channel by channel: step gives 1 from 0.04045 up, which picks the power
// curve, and 0 below it, which picks the straight piece. So 0.5 becomes (0.555 / 1.055) ^ 2.4,
// about 0.214, while 0.02 becomes 0.02 / 12.92, about 0.0015. The particles need it because their
// colours come in encoded and Finish encodes the lit result: left undecoded, that 0.5 would come
// out near 0.735 under a light of 1. The power is affordable here since it runs per vertex, with
// the result passed on flat.
#define SPOTTER_FROM_SRGB                                              \
    "vec3 FromSrgb(vec3 c) {\n"                                        \
    "    return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)),\n" \
    "               step(0.04045, c));\n"                              \
    "}\n"

// Places each vertex by the node at aFirstNode + aNode: an instance starting at node 40 draws its
// vertices of node 2 with matrix 42. For the normals, take a scale of (2, 1, 1): the cofactor
// columns are (1, 0, 0), (0, 2, 0) and (0, 0, 2), so normal (1, 1, 0) becomes (1, 2, 0), still
// square to the stretched tangent (2, -1, 0). The shadow lookup moves along that unit normal
// before projection, so a surface doesn't shade itself. A paint with alpha 0 leaves the mesh's own
// colour, and the tint multiplies whichever was chosen.
const char* const kWorldVertexShader = R"(#version 300 es
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;   // world to shadow map texture space, 0..1
uniform float uNormalOffset;  // metres: how far a receiver's lookup moves off its surface
)" SPOTTER_NODES R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aPaint;  // the mesh's colour, linear, and its glow in alpha
layout(location = 8) in uint aNode;
layout(location = 9) in uint aPaintSlot;  // 0, or which of the instance's paints colours it
layout(location = 3) in uint aFirstNode;
layout(location = 4) in vec3 aTint;    // the instance's tint, linear
layout(location = 5) in float aGlow;
layout(location = 6) in vec4 aPaint1;  // linear, and 1 in alpha where it paints
layout(location = 7) in vec4 aPaint2;

out vec3 vWorld;
out vec3 vNormal;
out vec3 vShadow;
out vec3 vAlbedo;
out float vGlow;

void main() {
    vec4 row0, row1, row2;
    NodeRows(aFirstNode + aNode, row0, row1, row2);
    vec4 p = vec4(aPosition, 1.0);
    vec3 world = vec3(dot(row0, p), dot(row1, p), dot(row2, p));
    // Normals go through the cofactor matrix, which keeps them square to surfaces under
    // uneven scale without inverting anything.
    vec3 c0 = vec3(row0.x, row1.x, row2.x);
    vec3 c1 = vec3(row0.y, row1.y, row2.y);
    vec3 c2 = vec3(row0.z, row1.z, row2.z);
    vec3 n = normalize(mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1)) * aNormal);
    vWorld = world;
    vNormal = n;
    vec4 shadow = uShadowMatrix * vec4(world + n * uNormalOffset, 1.0);
    vShadow = shadow.xyz / shadow.w;
    vec4 paint = aPaintSlot == 1u ? aPaint1 : (aPaintSlot == 2u ? aPaint2 : vec4(0.0));
    vAlbedo = mix(aPaint.rgb, paint.rgb, paint.a) * aTint;
    vGlow = aPaint.a + aGlow;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Points outside the shadow map, or at or past its far end, count as lit. With facing 0.5, direct
// is 0.75 / 1.25 = 0.6; if the taps average 0.5 and the strength is 0.8, sun is 0.6 * (1 - 0.8 *
// 0.5) = 0.36. At facing -0.25 or less direct is 0 already, so skipping the taps there changes
// nothing. Glow is added outside the light, so shadow doesn't dim it. Shoulder keeps the sum under
// 1: a channel of 1.8 becomes 0.8 + 1 / 6, about 0.967. The sampler2DShadow precision has to be
// declared, as GLSL ES gives it no default.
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

// Four taps round the point, each a bilinear comparison of four texels, mirrored from pixel to
// pixel in a 2 by 2 tile: sixteen texels a pixel, and a soft, even edge once the tile blends.
const vec2 kTaps[4] = vec2[](vec2(-0.7, -0.3), vec2(0.3, -0.7), vec2(0.7, 0.3), vec2(-0.3, 0.7));

float Sunlit(vec3 s) {
    if (s.x <= 0.0 || s.y <= 0.0 || s.x >= 1.0 || s.y >= 1.0 || s.z >= 1.0) return 1.0;
    vec2 mirror = step(0.5, fract(gl_FragCoord.xy * 0.5)) * 2.0 - 1.0;
    vec2 spread = uShadowStep * mirror;
    float lit = 0.0;
    for (int i = 0; i < 4; ++i) lit += texture(uShadowMap, vec3(s.xy + kTaps[i] * spread, s.z));
    return lit * 0.25;
}

void main() {
    vec3 n = normalize(vNormal);
    vec3 eye = uCamera - vWorld;
    float eyeDistance = length(eye);
    vec3 toEye = eye / max(eyeDistance, 1e-4);
    float facing = dot(n, uSunToward);
    // Light wraps a little past the terminator, which reads soft and round.
    float direct = clamp((facing + 0.25) / 1.25, 0.0, 1.0);
    float sunlit = facing > -0.25 ? Sunlit(vShadow) : 0.0;
    float sun = direct * (1.0 - uShadowStrength * (1.0 - sunlit));
    float away = 1.0 - clamp(dot(n, toEye), 0.0, 1.0);
    float rim = away * away * away * uRim;
    vec3 light = uSunColour * sun + Hemisphere(n) + uSkyColour * rim;
    vec3 colour = vAlbedo * light + vAlbedo * vGlow;
    fragColour = vec4(Finish(colour, eyeDistance), 1.0);
}
)";

// Works out world positions just as the world vertex shader does, from the same attribute
// locations (0, 8 and 3), so casters stand where their lit surfaces do. A change to how nodes move
// vertices has to be made in both, or shadows part from the things that cast them. The constant
// 1.0 stands in for the matrix's fourth row, which the texture doesn't hold: a row0 of (1, 0, 0,
// 5) takes x = 2 to 7, and w stays 1. No normal offset is applied here, since the receiver's
// lookup makes it.
const char* const kShadowVertexShader = R"(#version 300 es
uniform mat4 uViewProjection;
)" SPOTTER_NODES R"(
layout(location = 0) in vec3 aPosition;
layout(location = 8) in uint aNode;
layout(location = 3) in uint aFirstNode;

void main() {
    vec4 row0, row1, row2;
    NodeRows(aFirstNode + aNode, row0, row1, row2);
    vec4 p = vec4(aPosition, 1.0);
    gl_Position = uViewProjection * vec4(dot(row0, p), dot(row1, p), dot(row2, p), 1.0);
}
)";

// Empty because the shadow pass wants depth alone, which GL writes from gl_Position without help
// from a fragment shader. The stage still has to exist, as an ES 3.0 program doesn't link without
// one. Adding a discard or a write to gl_FragDepth would make the depth depend on running this for
// each pixel, and could cost the renderer its early depth test.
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

// The normal is turned towards the camera before any lighting, so both sides use the same sums. In
// a disc d is 0 at the centre and 1 at the rim: where d is 0.98 and changes by 0.04 a pixel, cover
// is 0.02 / 0.04 = 0.5, which a cut of 0.5 discards, while at 0.96 cover is already 1. The quad's
// corners, where d reaches about 1.41, come out at 0 and go too with a cut of 0 or more. Particles
// that aren't round keep cover 1. The shadow map isn't read, so particles stay sunlit inside
// shadows, and the rim light is added evenly instead of by angle.
const char* const kParticleFragmentShader = R"(#version 300 es
precision highp float;
uniform float uCoverCut;  // coverage at or below which a pixel of a disc is left out
)" SPOTTER_LIGHTING R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vCorner;
flat in vec3 vAlbedo;
flat in float vRound;

out vec4 fragColour;

void main() {
    // Paper is lit from both sides; discs fade over their last pixel, which a multisampled
    // frame turns into coverage, and a single-sampled one cuts at half (the edge smoothing
    // softens it).
    vec3 n = normalize(vNormal);
    n = dot(n, uCamera - vWorld) < 0.0 ? -n : n;
    float cover = 1.0;
    if (vRound > 0.5) {
        float d = length(vCorner) * 2.0;
        cover = clamp((1.0 - d) / max(fwidth(d), 1e-4), 0.0, 1.0);
        if (cover <= uCoverCut) discard;
    }
    float sun = clamp((dot(n, uSunToward) + 0.4) / 1.4, 0.0, 1.0);
    vec3 colour = vAlbedo * (uSunColour * sun + Hemisphere(n) + uSkyColour * uRim);
    fragColour = vec4(Finish(colour, distance(vWorld, uCamera)), cover);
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

// The copy smooths edges as it goes. Where a pixel stands out from its neighbours, it finds the
// edge it lies on (along its row or its column, and on which side), follows the edge both ways
// until the two sides it parts stop being what they are here, and so knows where it stands on
// one step of a stepped edge. It then takes in as much of the pixel across the edge as the true
// edge, running from one end of the step to the other, would cover of it.
const char* const kCompositeFragmentShader = R"(#version 300 es
precision highp float;
uniform sampler2D uPicture;  // filtered linearly
uniform vec2 uTexel;         // one pixel, in texture coordinates
uniform bool uSmooth;
in vec2 vUv;
out vec4 fragColour;

float Luma(vec3 c) {
    return dot(c, vec3(0.299, 0.587, 0.114));
}

float LumaAt(vec2 uv) {
    return Luma(texture(uPicture, uv).rgb);
}

// The pixel and its eight neighbours are read texel by texel, which a software renderer does
// for a fraction of a filtered read; only the walk along an edge, which lands between texels,
// filters. The frame and the picture are the same size, so a pixel is its texel.
ivec2 gLast;
vec3 Near(ivec2 at) {
    return texelFetch(uPicture, clamp(at, ivec2(0), gLast), 0).rgb;
}

void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    gLast = textureSize(uPicture, 0) - 1;
    vec3 centre = texelFetch(uPicture, p, 0).rgb;
    fragColour = vec4(centre, 1.0);
    if (!uSmooth) return;
    ivec2 px = ivec2(1, 0), py = ivec2(0, 1);
    float m = Luma(centre);
    float n = Luma(Near(p + py)), s = Luma(Near(p - py));
    float e = Luma(Near(p + px)), w = Luma(Near(p - px));
    float lo = min(m, min(min(n, s), min(e, w)));
    float hi = max(m, max(max(n, s), max(e, w)));
    if (hi - lo < max(0.04, hi * 0.1)) return;  // no edge worth the work
    float ne = Luma(Near(p + px + py)), nw = Luma(Near(p - px + py));
    float se = Luma(Near(p + px - py)), sw = Luma(Near(p - px - py));
    // An edge along the row changes the picture from row to row more than along it.
    float rows = abs(n + s - 2.0 * m) * 2.0 + abs(ne + se - 2.0 * e) + abs(nw + sw - 2.0 * w);
    float columns = abs(e + w - 2.0 * m) * 2.0 + abs(ne + nw - 2.0 * n) + abs(se + sw - 2.0 * s);
    bool alongRow = rows >= columns;
    float before = alongRow ? s : w;
    float after = alongRow ? n : e;
    bool towardAfter = abs(after - m) >= abs(before - m);
    float other = towardAfter ? after : before;
    ivec2 acrossTexel = (alongRow ? py : px) * (towardAfter ? 1 : -1);
    vec2 x = vec2(uTexel.x, 0.0), y = vec2(0.0, uTexel.y);
    vec2 across = (alongRow ? y : x) * (towardAfter ? 1.0 : -1.0);
    vec2 along = alongRow ? x : y;

    // Follow the line between this pixel and the one across, both ways, to the step's ends.
    vec2 start = vUv + across * 0.5;
    float edge = (m + other) * 0.5;
    float enough = abs(other - m) * 0.25;
    float back = 8.0, ahead = 8.0;
    float backEnd = edge, aheadEnd = edge;
    bool backDone = false, aheadDone = false;
    for (int i = 1; i <= 8; ++i) {
        float d = float(i);
        if (!backDone) {
            backEnd = LumaAt(start - along * d);
            backDone = abs(backEnd - edge) >= enough;
            back = d;
        }
        if (!aheadDone) {
            aheadEnd = LumaAt(start + along * d);
            aheadDone = abs(aheadEnd - edge) >= enough;
            ahead = d;
        }
        if (backDone && aheadDone) break;
    }
    // Only the nearer end counts, and only where the step there turns away from this pixel's
    // side: then the true edge passes through this pixel.
    bool backNearer = back < ahead;
    float nearEnd = backNearer ? backEnd : aheadEnd;
    float nearest = min(back, ahead);
    bool turns = (nearEnd - edge < 0.0) != (m - edge < 0.0);
    float share = turns ? 0.5 - (nearest - 0.5) / (back + ahead) : 0.0;
    if (share <= 0.0) return;
    // As much of the pixel across as the edge covers: a read between the two texels.
    fragColour = vec4(mix(centre, Near(p + acrossTexel), share), 1.0);
}
)";

}  // namespace engine
