#include "engine/render/world_pass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <utility>

#include <glm/gtc/type_precision.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/norm.hpp>

#include "engine/math/rotation.h"
#include "engine/render/world_labels.h"
#include "engine/render/world_shader.h"

namespace engine {

namespace {

// One instance as the vertex shaders read it: 52 bytes. Its colours are turned to linear light
// here, once an instance, not at every vertex; its nodes' matrices are in the node texture.
struct GpuInstance {
    uint32_t firstNode;  // in the node texture
    glm::vec3 tint;      // linear
    float glow;
    glm::vec4 paints[kWorldPaints];  // linear, and 1 in alpha where it paints
};

struct GpuParticle {
    glm::vec3 centre;
    glm::vec4 rotation;  // x, y, z, w
    glm::vec2 size;
    glm::u8vec4 colour;
    float round;
};

glm::u8vec4 ToBytes(const Colour& colour) {
    return glm::u8vec4(glm::round(glm::clamp(colour, glm::vec4(0.0f), glm::vec4(1.0f)) * 255.0f));
}

float FromSrgb(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

glm::vec3 Linear(const Colour& colour) {
    return {FromSrgb(colour.r), FromSrgb(colour.g), FromSrgb(colour.b)};
}

// A colour as the nearest of 256 steps a channel, as mesh colours are stored.
Colour Bytes(const Colour& colour) {
    return Colour(ToBytes(colour)) / 255.0f;
}

GpuInstance Pack(const WorldInstance& instance, uint32_t firstNode) {
    GpuInstance packed{firstNode, Linear(Bytes(instance.colour)), instance.glow, {}};
    for (int i = 0; i < kWorldPaints; ++i)
        packed.paints[i] = glm::vec4(Linear(Bytes(instance.paints[i])),
                                     instance.paints[i].a >= 0.5f ? 1.0f : 0.0f);
    return packed;
}

// Appends a matrix's top three rows, as the node texture holds them.
void AddRows(const glm::mat4& world, std::vector<glm::vec4>& rows) {
    const glm::mat4 transposed = glm::transpose(world);
    rows.push_back(transposed[0]);
    rows.push_back(transposed[1]);
    rows.push_back(transposed[2]);
}

void InstanceAttributes(size_t byteOffset) {
    const GLsizei stride = GLsizei(sizeof(GpuInstance));
    auto at = [&](size_t field) { return reinterpret_cast<const void*>(byteOffset + field); };
    glVertexAttribIPointer(3, 1, GL_UNSIGNED_INT, stride, at(offsetof(GpuInstance, firstNode)));
    glVertexAttribPointer(4, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(GpuInstance, tint)));
    glVertexAttribPointer(5, 1, GL_FLOAT, GL_FALSE, stride, at(offsetof(GpuInstance, glow)));
    for (GLuint paint = 0; paint < GLuint(kWorldPaints); ++paint)
        glVertexAttribPointer(6 + paint, 4, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(GpuInstance, paints) + paint * sizeof(glm::vec4)));
}

void ParticleAttribute(GLuint location, GLint components, GLenum type, GLboolean normalised,
                       size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, type, normalised, GLsizei(sizeof(GpuParticle)),
                          reinterpret_cast<const void*>(offset));
    glVertexAttribDivisor(location, 1);
}

// Where a copy stands: its placement, or its first node's for a model of nodes.
glm::vec3 Where(const WorldDrawList& list, const WorldInstance& instance) {
    return glm::vec3(instance.nodeCount == 0 ? instance.world[3]
                                             : list.nodes[instance.firstNode][3]);
}

// Within each run, the copies nearest the camera first, so that a machine in front hides the
// one behind before the one behind is shaded. Ties keep the list's order, so the same frame
// always draws in the same order.
void NearestFirst(const WorldDrawList& list, glm::vec3 camera, PassInstances& pass) {
    std::vector<std::pair<float, uint32_t>> keyed;
    for (const MeshRun& run : pass.runs) {
        if (run.count < 2) continue;
        const auto first = pass.order.begin() + run.first;
        keyed.clear();
        for (auto i = first; i != first + run.count; ++i)
            keyed.emplace_back(glm::length2(Where(list, list.instances[*i]) - camera), *i);
        std::sort(keyed.begin(), keyed.end());
        for (size_t k = 0; k < keyed.size(); ++k) first[std::ptrdiff_t(k)] = keyed[k].second;
    }
}

}  // namespace

struct WorldPass::Programs {
    ShaderProgram lit{"world", kWorldVertexShader, kWorldFragmentShader};
    ShaderProgram shadow{"shadow map", kShadowVertexShader, kShadowFragmentShader};
    ShaderProgram particles{"particles", kParticleVertexShader, kParticleFragmentShader};
    ShaderProgram composite{"world copy", kCompositeVertexShader, kCompositeFragmentShader};
};

namespace {

WorldPassSettings Checked(WorldPassSettings settings) {
    if (settings.shadowMapSize < 16 || settings.samples < 0)
        throw std::invalid_argument(
            "world settings need a shadow map of 16 texels or more and "
            "0 or more samples");
    return settings;
}

}  // namespace

WorldPass::WorldPass(WorldPassSettings settings)
    : _settings(Checked(settings)),
      _programs(std::make_unique<Programs>()),
      _shadowMap(settings.shadowMapSize) {
    glGenBuffers(1, &_instanceBuffer);
    glGenBuffers(1, &_particleBuffer);
    glGenBuffers(1, &_particleCorners);
    glGenVertexArrays(1, &_emptyVertexArray);
    glGenTextures(1, &_nodeTexture);
    glBindTexture(GL_TEXTURE_2D, _nodeTexture);
    // Read texel by texel; float textures can't be filtered anyway.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);

    const glm::vec2 corners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}};
    glGenVertexArrays(1, &_particleVertexArray);
    glBindVertexArray(_particleVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _particleCorners);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec2), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, _particleBuffer);
    ParticleAttribute(1, 3, GL_FLOAT, GL_FALSE, offsetof(GpuParticle, centre));
    ParticleAttribute(2, 4, GL_FLOAT, GL_FALSE, offsetof(GpuParticle, rotation));
    ParticleAttribute(3, 2, GL_FLOAT, GL_FALSE, offsetof(GpuParticle, size));
    ParticleAttribute(4, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(GpuParticle, colour));
    ParticleAttribute(5, 1, GL_FLOAT, GL_FALSE, offsetof(GpuParticle, round));
    glBindVertexArray(0);
}

WorldPass::~WorldPass() {
    glDeleteTextures(1, &_nodeTexture);
    glDeleteVertexArrays(1, &_particleVertexArray);
    glDeleteVertexArrays(1, &_emptyVertexArray);
    glDeleteBuffers(1, &_particleCorners);
    glDeleteBuffers(1, &_particleBuffer);
    glDeleteBuffers(1, &_instanceBuffer);
}

void WorldPass::Draw(const WorldDrawList& list, glm::ivec2 framebufferSize, GLuint target,
                     DrawList& labels) {
    if (!list.meshes && !list.instances.empty())
        throw std::invalid_argument("a world draw list with instances needs its mesh cache");
    _stats = WorldStats();
    _stats.instances = int(list.instances.size());

    const CameraMatrices camera = CameraFor(list.camera, framebufferSize);
    const ShadowView shadow = FitShadow(list.camera, camera, list.light, _shadowMap.size());
    _batches.Merge(list, _merged, _mergedAway);
    if (list.meshes) {
        SelectInstances(list, *list.meshes, camera.frustum, false, _visible, &_mergedAway);
        SelectInstances(list, *list.meshes, shadow.frustum, true, _casters, &_mergedAway);
        _meshes.Sync(*list.meshes);
    } else {
        _visible = PassInstances();
        _casters = PassInstances();
    }
    SelectInstances(_merged, _batches.meshes(), camera.frustum, false, _mergedVisible);
    SelectInstances(_merged, _batches.meshes(), shadow.frustum, true, _mergedCasters);
    _mergedMeshes.Sync(_batches.meshes());
    // Small meshes first, big ones (floors, lawns) last: what stands on the ground then hides it
    // before it is shaded, which is most of the cost of a frame on a software renderer. The
    // batches, which hold the floors, come after the rest.
    if (list.meshes) {
        const MeshCache& meshes = *list.meshes;
        std::stable_sort(_visible.runs.begin(), _visible.runs.end(),
                         [&](const MeshRun& a, const MeshRun& b) {
                             return glm::length(meshes.mesh(a.mesh).bounds.size()) <
                                    glm::length(meshes.mesh(b.mesh).bounds.size());
                         });
        NearestFirst(list, list.camera.position, _visible);
    }
    _stats.drawn = int(_visible.order.size());
    _stats.shadowCasters = int(_casters.order.size());
    _stats.batches = int(_mergedVisible.order.size());
    for (uint32_t i : _mergedVisible.order) _stats.drawn += int(_batches.members(i));
    for (uint32_t i : _mergedCasters.order) _stats.shadowCasters += int(_batches.members(i));

    // The node matrices of every instance either pass draws, each instance's once; then the
    // instances in one buffer: the visible ones, the visible batches, the casters, the casting
    // batches.
    std::vector<glm::vec4> rows;
    rows.reserve((_visible.order.size() + _casters.order.size()) * 3);
    auto placer = [&rows](const WorldDrawList& from) {
        return [&rows, &from, firstNode = std::vector<uint32_t>(from.instances.size(), UINT32_MAX)](
                   uint32_t i) mutable {
            if (firstNode[i] != UINT32_MAX) return firstNode[i];
            firstNode[i] = uint32_t(rows.size() / 3);
            const WorldInstance& instance = from.instances[i];
            if (instance.nodeCount == 0) AddRows(instance.world, rows);
            for (uint32_t node = 0; node < instance.nodeCount; ++node)
                AddRows(from.nodes[instance.firstNode + node], rows);
            return firstNode[i];
        };
    };
    auto place = placer(list);
    auto placeMerged = placer(_merged);
    std::vector<GpuInstance> packed;
    packed.reserve(_visible.order.size() + _casters.order.size() + _mergedVisible.order.size() +
                   _mergedCasters.order.size());
    for (uint32_t i : _visible.order) packed.push_back(Pack(list.instances[i], place(i)));
    for (uint32_t i : _mergedVisible.order)
        packed.push_back(Pack(_merged.instances[i], placeMerged(i)));
    for (uint32_t i : _casters.order) packed.push_back(Pack(list.instances[i], place(i)));
    for (uint32_t i : _mergedCasters.order)
        packed.push_back(Pack(_merged.instances[i], placeMerged(i)));
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(packed.size() * sizeof(GpuInstance)), packed.data(),
                 GL_STREAM_DRAW);
    UploadNodes(rows);

    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    DrawShadowMap(list, shadow);
    _frame.Fit(framebufferSize, _settings.samples);
    _stats.samples = _frame.samples();
    DrawInstances(list, camera, shadow);
    DrawParticles(list, camera);
    _frame.Resolve();
    Composite(target, framebufferSize);

    const size_t labelCommands = labels.commands.size();
    AddWorldLabels(list, camera.viewProjection, framebufferSize, labels);
    for (size_t i = labelCommands; i < labels.commands.size(); ++i)
        if (labels.commands[i].kind == DrawCommand::Kind::Text) ++_stats.labels;
}

void WorldPass::UploadNodes(std::vector<glm::vec4>& rows) {
    const size_t texelsPerRow = size_t(kNodesPerRow) * 3;
    const size_t height = std::max<size_t>(1, (rows.size() + texelsPerRow - 1) / texelsPerRow);
    rows.resize(height * texelsPerRow, glm::vec4(0.0f));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _nodeTexture);
    if (int(height) > _nodeRows) {
        _nodeRows = int(height);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, GLsizei(texelsPerRow), _nodeRows, 0, GL_RGBA,
                     GL_FLOAT, nullptr);
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, GLsizei(texelsPerRow), GLsizei(height), GL_RGBA,
                    GL_FLOAT, rows.data());
    glActiveTexture(GL_TEXTURE0);
}

void WorldPass::DrawRuns(const PassInstances& pass, const GpuMeshes& meshes, size_t firstInBuffer) {
    for (const MeshRun& run : pass.runs) {
        const GpuMesh& mesh = meshes.mesh(run.mesh);
        glBindVertexArray(mesh.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
        InstanceAttributes((firstInBuffer + run.first) * sizeof(GpuInstance));
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                GLsizei(run.count));
        ++_stats.drawCalls;
    }
}

void WorldPass::DrawShadowMap(const WorldDrawList&, const ShadowView& shadow) {
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowMap.framebuffer());
    glViewport(0, 0, _shadowMap.size(), _shadowMap.size());
    glClearDepthf(1.0f);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Pushes depths back by their slope, so lit faces don't shade themselves in stripes.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    glUseProgram(_programs->shadow.id());
    glUniformMatrix4fv(_programs->shadow.uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(shadow.viewProjection));
    BindNodes(_programs->shadow);
    const int before = _stats.drawCalls;
    const size_t castersAt = _visible.order.size() + _mergedVisible.order.size();
    DrawRuns(_casters, _meshes, castersAt);
    DrawRuns(_mergedCasters, _mergedMeshes, castersAt + _casters.order.size());
    _stats.shadowDrawCalls = _stats.drawCalls - before;
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void WorldPass::BindNodes(const ShaderProgram& program) {
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _nodeTexture);
    glUniform1i(program.uniform("uNodes"), 1);
    glActiveTexture(GL_TEXTURE0);
}

void WorldPass::SetLighting(const ShaderProgram& program, const WorldDrawList& list) {
    const WorldLight& light = list.light;
    const glm::vec3 toward = -SafeNormalize(light.sunDirection, glm::vec3(0.0f, -1.0f, 0.0f));
    glUniform3fv(program.uniform("uSunToward"), 1, glm::value_ptr(toward));
    const glm::vec3 sun = Linear(light.sunColour) * light.sunIntensity;
    glUniform3fv(program.uniform("uSunColour"), 1, glm::value_ptr(sun));
    const glm::vec3 sky = Linear(light.skyColour) * light.fillIntensity;
    glUniform3fv(program.uniform("uSkyColour"), 1, glm::value_ptr(sky));
    const glm::vec3 ground = Linear(light.groundColour) * light.fillIntensity;
    glUniform3fv(program.uniform("uGroundColour"), 1, glm::value_ptr(ground));
    glUniform1f(program.uniform("uRim"), light.rimIntensity);
    glUniform3fv(program.uniform("uCamera"), 1, glm::value_ptr(list.camera.position));
    const glm::vec3 horizon = Linear(light.horizonColour);
    glUniform3fv(program.uniform("uHorizon"), 1, glm::value_ptr(horizon));
    glUniform2f(program.uniform("uFog"), light.fogStart,
                std::max(light.fogEnd, light.fogStart + 0.01f));
}

void WorldPass::DrawInstances(const WorldDrawList& list, const CameraMatrices& camera,
                              const ShadowView& shadow) {
    glBindFramebuffer(GL_FRAMEBUFFER, _frame.framebuffer());
    glViewport(0, 0, _frame.size().x, _frame.size().y);
    // The frame holds sRGB, so the horizon clears in the colour it was given.
    const Colour& horizon = list.light.horizonColour;
    glClearColor(horizon.r, horizon.g, horizon.b, 1.0f);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (_visible.runs.empty() && _mergedVisible.runs.empty()) return;

    const ShaderProgram& program = _programs->lit;
    glUseProgram(program.id());
    glUniformMatrix4fv(program.uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(camera.viewProjection));
    // Clip space to texture space: -1..1 to 0..1 on every axis.
    glm::mat4 toTexture(0.5f);
    toTexture[3] = glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);
    const glm::mat4 shadowMatrix = toTexture * shadow.viewProjection;
    glUniformMatrix4fv(program.uniform("uShadowMatrix"), 1, GL_FALSE, glm::value_ptr(shadowMatrix));
    glUniform1f(program.uniform("uNormalOffset"), shadow.texelSize * 1.5f);
    const float step = list.light.shadowSoftness / float(_shadowMap.size());
    glUniform2f(program.uniform("uShadowStep"), step, step);
    glUniform1f(program.uniform("uShadowStrength"),
                glm::clamp(list.light.shadowStrength, 0.0f, 1.0f));
    SetLighting(program, list);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _shadowMap.texture());
    glUniform1i(program.uniform("uShadowMap"), 0);
    BindNodes(program);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    DrawRuns(_visible, _meshes, 0);
    DrawRuns(_mergedVisible, _mergedMeshes, _visible.order.size());
}

void WorldPass::DrawParticles(const WorldDrawList& list, const CameraMatrices& camera) {
    _stats.particles = int(list.particles.size());
    if (list.particles.empty()) return;
    std::vector<GpuParticle> packed;
    packed.reserve(list.particles.size());
    for (const WorldParticle& particle : list.particles) {
        const glm::quat q = SafeNormalize(particle.rotation);
        packed.push_back({particle.position, glm::vec4(q.x, q.y, q.z, q.w), particle.size,
                          ToBytes(particle.colour), particle.round ? 1.0f : 0.0f});
    }
    glBindBuffer(GL_ARRAY_BUFFER, _particleBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(packed.size() * sizeof(GpuParticle)), packed.data(),
                 GL_STREAM_DRAW);

    const ShaderProgram& program = _programs->particles;
    glUseProgram(program.id());
    glUniformMatrix4fv(program.uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(camera.viewProjection));
    const glm::mat3 axes = glm::mat3_cast(SafeNormalize(list.camera.rotation));
    glUniform3fv(program.uniform("uCameraRight"), 1, glm::value_ptr(axes[0]));
    glUniform3fv(program.uniform("uCameraUp"), 1, glm::value_ptr(axes[1]));
    glUniform3fv(program.uniform("uCameraForward"), 1, glm::value_ptr(axes[2]));
    SetLighting(program, list);
    glUniform1f(program.uniform("uCoverCut"), _frame.samples() > 0 ? 0.0f : 0.5f);

    // Both faces of the paper show; round edges become coverage.
    glDisable(GL_CULL_FACE);
    glEnable(GL_SAMPLE_ALPHA_TO_COVERAGE);
    glBindVertexArray(_particleVertexArray);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(packed.size()));
    ++_stats.drawCalls;
    glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);
}

void WorldPass::Composite(GLuint target, glm::ivec2 framebufferSize) {
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, framebufferSize.x, framebufferSize.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    const ShaderProgram& program = _programs->composite;
    glUseProgram(program.id());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _frame.picture());
    glUniform1i(program.uniform("uPicture"), 0);
    glUniform2f(program.uniform("uTexel"), 1.0f / float(_frame.size().x),
                1.0f / float(_frame.size().y));
    glUniform1i(program.uniform("uSmooth"), _settings.smoothEdges ? 1 : 0);
    glBindVertexArray(_emptyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++_stats.drawCalls;
    glBindVertexArray(0);
}

}  // namespace engine
