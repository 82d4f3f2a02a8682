#include "engine/render/world_pass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <map>
#include <stdexcept>
#include <utility>

#include <glm/gtc/type_precision.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/norm.hpp>

#include "engine/math/rotation.h"
#include "engine/render/world_labels.h"
#include "engine/render/world_shader.h"

namespace engine {

// One instance as the vertex shaders read it: 52 bytes. Its colours are turned to linear light
// here, once an instance, not at every vertex; its nodes' matrices are in the node texture.
struct GpuInstance {
    uint32_t firstNode;  // in the node texture
    glm::vec3 tint;      // linear
    float glow;
    glm::vec4 paints[kWorldPaints];  // linear, and 1 in alpha where it paints
};

namespace {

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

// A colour as the nearest of 256 steps a channel, as mesh colours are stored, in linear light:
// each step's value is worked out once.
glm::vec3 LinearBytes(const Colour& colour) {
    static const std::array<float, 256> steps = [] {
        std::array<float, 256> values{};
        for (size_t i = 0; i < values.size(); ++i) values[i] = FromSrgb(float(i) / 255.0f);
        return values;
    }();
    const glm::u8vec4 bytes = ToBytes(colour);
    return {steps[bytes.r], steps[bytes.g], steps[bytes.b]};
}

GpuInstance Pack(const WorldInstance& instance, uint32_t firstNode) {
    GpuInstance packed{firstNode, LinearBytes(instance.colour), instance.glow, {}};
    for (int i = 0; i < kWorldPaints; ++i)
        packed.paints[i] =
            glm::vec4(LinearBytes(instance.paints[i]), instance.paints[i].a >= 0.5f ? 1.0f : 0.0f);
    return packed;
}

// Appends a matrix's top three rows, as the node texture holds them.
void AddRows(const glm::mat4& world, std::vector<glm::vec4>& rows) {
    const glm::mat4 transposed = glm::transpose(world);
    rows.push_back(transposed[0]);
    rows.push_back(transposed[1]);
    rows.push_back(transposed[2]);
}

// Writes them over the three at `at`.
void SetRows(const glm::mat4& world, glm::vec4* at) {
    const glm::mat4 transposed = glm::transpose(world);
    at[0] = transposed[0];
    at[1] = transposed[1];
    at[2] = transposed[2];
}

// The places an instance takes in the node texture: one for a mesh placed by its matrix.
uint32_t NodeSlots(const WorldInstance& instance) {
    return instance.nodeCount == 0 ? 1 : instance.nodeCount;
}

bool SameBits(const glm::mat4& a, const glm::mat4& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Which of a mesh's vertex arrays each pass draws with.
constexpr int kLitPass = 0;
constexpr int kShadowPass = 1;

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
void NearestFirst(const WorldDrawList& list, glm::vec3 camera, PassInstances& pass,
                  std::vector<std::pair<float, uint32_t>>& keyed) {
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

// What each uniform of each program was last given, as bytes: a program keeps its uniforms, and
// most stay the same from frame to frame, so one given the same value again goes unsent.
class UniformsSent {
public:
    // Whether `bytes` of `values` differ from what `location` of `program` was last given (and
    // keeps them when they do). A location of -1, which GL ignores, never differs.
    bool Differs(GLuint program, GLint location, const void* values, size_t bytes) {
        if (location < 0) return false;
        std::vector<uint8_t>& kept = _sent[{program, location}];
        if (kept.size() == bytes && std::memcmp(kept.data(), values, bytes) == 0) return false;
        const auto* first = static_cast<const uint8_t*>(values);
        kept.assign(first, first + bytes);
        return true;
    }

private:
    std::map<std::pair<GLuint, GLint>, std::vector<uint8_t>> _sent;
};

namespace {

// The uniforms of the program in use, `program`, each sent only when it changed.
void Uniform1i(UniformsSent& sent, GLuint program, GLint at, GLint value) {
    if (sent.Differs(program, at, &value, sizeof value)) glUniform1i(at, value);
}
void Uniform1f(UniformsSent& sent, GLuint program, GLint at, float value) {
    if (sent.Differs(program, at, &value, sizeof value)) glUniform1f(at, value);
}
void Uniform2f(UniformsSent& sent, GLuint program, GLint at, float x, float y) {
    const float values[2] = {x, y};
    if (sent.Differs(program, at, values, sizeof values)) glUniform2f(at, x, y);
}
void Uniform3f(UniformsSent& sent, GLuint program, GLint at, const glm::vec3& value) {
    if (sent.Differs(program, at, glm::value_ptr(value), sizeof value))
        glUniform3fv(at, 1, glm::value_ptr(value));
}
void UniformMatrix(UniformsSent& sent, GLuint program, GLint at, const glm::mat4& value) {
    if (sent.Differs(program, at, glm::value_ptr(value), sizeof value))
        glUniformMatrix4fv(at, 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace

// Where a lit program's light and fog uniforms are.
struct WorldPass::Lighting {
    explicit Lighting(const ShaderProgram& program)
        : sunToward(program.uniform("uSunToward")),
          sunColour(program.uniform("uSunColour")),
          skyColour(program.uniform("uSkyColour")),
          groundColour(program.uniform("uGroundColour")),
          rim(program.uniform("uRim")),
          camera(program.uniform("uCamera")),
          horizon(program.uniform("uHorizon")),
          fog(program.uniform("uFog")) {}
    GLint sunToward, sunColour, skyColour, groundColour, rim, camera, horizon, fog;
};

// The programs, and where their uniforms are: asked once, not every frame.
struct WorldPass::Programs {
    ShaderProgram lit{"world", kWorldVertexShader, kWorldFragmentShader};
    ShaderProgram shadow{"shadow map", kShadowVertexShader, kShadowFragmentShader};
    ShaderProgram particles{"particles", kParticleVertexShader, kParticleFragmentShader};
    ShaderProgram composite{"world copy", kCompositeVertexShader, kCompositeFragmentShader};

    GLint litViewProjection = lit.uniform("uViewProjection");
    GLint litShadowMatrix = lit.uniform("uShadowMatrix");
    GLint litNormalOffset = lit.uniform("uNormalOffset");
    GLint litShadowStep = lit.uniform("uShadowStep");
    GLint litShadowStrength = lit.uniform("uShadowStrength");
    GLint litShadowMap = lit.uniform("uShadowMap");
    GLint litNodes = lit.uniform("uNodes");
    Lighting litLighting{lit};
    GLint shadowViewProjection = shadow.uniform("uViewProjection");
    GLint shadowNodes = shadow.uniform("uNodes");
    GLint particlesViewProjection = particles.uniform("uViewProjection");
    GLint particlesCameraRight = particles.uniform("uCameraRight");
    GLint particlesCameraUp = particles.uniform("uCameraUp");
    GLint particlesCameraForward = particles.uniform("uCameraForward");
    GLint particlesCoverCut = particles.uniform("uCoverCut");
    Lighting particlesLighting{particles};
    GLint compositePicture = composite.uniform("uPicture");
    GLint compositeTexel = composite.uniform("uTexel");
    GLint compositeSmooth = composite.uniform("uSmooth");
    UniformsSent sent;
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

WorldPass::WorldPass(GlState& gl, WorldPassSettings settings)
    : _gl(gl),
      _settings(Checked(settings)),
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
    // What the list says changed since this pass last drew it: a kept list's next update says
    // which instances it wrote over in place. Another list, one filled afresh, an update missed
    // or one that laid the instances again, or another mesh cache, and the list is taken whole.
    const WorldListChanges& changes = list.changes;
    const size_t count = list.instances.size();
    bool told = _seen.keeper != 0 && changes.keeper == _seen.keeper &&
                changes.update == _seen.update + 1 && list.meshes && list.meshes == _seen.meshes &&
                list.meshes->generation() == _seen.generation &&
                (changes.laid || count == _firstNode.size());
    // Laid again, every instance not told of holds what its place held; the places of the
    // node texture follow, each instance's after the last's, and hold for those instances
    // unless the nodes before them changed their number.
    uint32_t listNodes = _listNodes;
    if (told && changes.laid) {
        _told.assign(count, 0);
        for (const WorldListChanges::Span& span : changes.rewritten)
            std::fill_n(_told.begin() + span.instance, span.instances, uint8_t(1));
        const size_t had = _firstNode.size();
        _firstNode.resize(count);
        uint32_t at = 0;
        for (size_t i = 0; i < count; ++i) {
            if (!_told[i] && (i >= had || _firstNode[i] != at)) {
                told = false;
                break;
            }
            _firstNode[i] = at;
            at += NodeSlots(list.instances[i]);
        }
        listNodes = at;
    }
    // What each instance's tests against the frusta found holds while the frusta do.
    const bool sameView = told && SameBits(camera.viewProjection, _seen.view) &&
                          SameBits(shadow.viewProjection, _seen.shadow);
    _stats.told = told;
    // Until this frame is drawn, the next takes its list whole (should this one throw).
    _seen = Seen();
    ++_frames;
    const std::vector<WorldListChanges::Span> none;
    const std::vector<WorldListChanges::Span>& rewritten = told ? changes.rewritten : none;

    // The batches are merged again when a batched instance changed, or when they have work of
    // their own in this frame; otherwise they only count it, and what is not batched keeps
    // being drawn on its own.
    // A batched instance that only moved, in its place, moves its nodes in its merged instance.
    _mergedMoved.clear();
    _shadowMoved.clear();
    auto keep = [&](WorldBatches& batches, WorldDrawList& merged,
                    std::vector<WorldBatches::Moved>& moved) {
        if (!told) return false;
        if (!changes.batches) return batches.Hold(list, merged);
        return !changes.laid && batches.Retell(list, merged, rewritten, moved);
    };
    const bool remerged = !keep(_batches, _merged, _mergedMoved);
    if (remerged) _batches.Merge(list, _merged, _mergedAway);
    const bool shadowRemerged = !keep(_shadowBatches, _shadowMerged, _shadowMoved);
    if (shadowRemerged) _shadowBatches.Merge(list, _shadowMerged, _shadowAway);
    for (std::vector<uint8_t>* away : {&_mergedAway, &_shadowAway}) {
        if ((away == &_mergedAway ? remerged : shadowRemerged)) continue;
        away->resize(count, 0);
        // A member that only moved is still drawn in its merged instance, not on its own.
        const WorldBatches& batches = away == &_mergedAway ? _batches : _shadowBatches;
        for (const WorldListChanges::Span& span : rewritten)
            for (uint32_t i = span.instance; i < span.instance + span.instances; ++i)
                (*away)[i] = batches.mergedAway(i) ? 1 : 0;
    }

    if (list.meshes) {
        if (!sameView) {
            _inView.assign(count, 0);
            _inShadow.assign(count, 0);
        } else {
            _inView.resize(count, 0);
            _inShadow.resize(count, 0);
            for (const WorldListChanges::Span& span : rewritten) {
                std::fill_n(_inView.begin() + span.instance, span.instances, uint8_t(0));
                std::fill_n(_inShadow.begin() + span.instance, span.instances, uint8_t(0));
            }
        }
        SelectInstances(list, *list.meshes, camera.frustum, false, _visible, &_mergedAway,
                        &_inView);
        SelectInstances(list, *list.meshes, shadow.frustum, true, _casters, &_shadowAway,
                        &_inShadow);
        _meshes.Sync(*list.meshes);
    } else {
        _visible = PassInstances();
        _casters = PassInstances();
    }
    // The batches' tests are kept the same way, a merged instance tested again when one of
    // its members moved.
    auto select = [&](const WorldDrawList& merged, const WorldBatches& batches, bool again,
                      const std::vector<WorldBatches::Moved>& moved, const Frustum& frustum,
                      bool casters, std::vector<uint8_t>& seen, PassInstances& out) {
        if (again || !sameView) {
            seen.assign(merged.instances.size(), 0);
        } else {
            for (const WorldBatches::Moved& member : moved) seen[member.merged] = 0;
        }
        SelectInstances(merged, batches.meshes(), frustum, casters, out, nullptr, &seen);
    };
    select(_merged, _batches, remerged, _mergedMoved, camera.frustum, false, _mergedInView,
           _mergedVisible);
    select(_shadowMerged, _shadowBatches, shadowRemerged, _shadowMoved, shadow.frustum, true,
           _shadowInShadow, _mergedCasters);
    _mergedMeshes.Sync(_batches.meshes());
    _shadowMeshes.Sync(_shadowBatches.meshes());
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
        NearestFirst(list, list.camera.position, _visible, _keyed);
    }
    _stats.drawn = int(_visible.order.size());
    _stats.shadowCasters = int(_casters.order.size());
    _stats.batches = int(_mergedVisible.order.size());
    for (uint32_t i : _mergedVisible.order) _stats.drawn += int(_batches.members(i));
    for (uint32_t i : _mergedCasters.order) _stats.shadowCasters += int(_shadowBatches.members(i));

    // The node matrices of every instance of the list, in the list's order, then those of the
    // batches and of the casters merged by place: what stands still keeps its place in the node
    // texture from frame to frame, so only what was told goes up again. Then the instances in
    // one buffer, each run in its mesh's room of its section: the visible ones, the visible
    // batches, the casters, the casters merged by place.
    auto place = [this](const WorldDrawList& from, std::vector<uint32_t>& firstNode) {
        firstNode.resize(from.instances.size());
        for (size_t i = 0; i < from.instances.size(); ++i) {
            firstNode[i] = uint32_t(_rows.size() / 3);
            const WorldInstance& instance = from.instances[i];
            if (instance.nodeCount == 0) AddRows(instance.world, _rows);
            for (uint32_t node = 0; node < instance.nodeCount; ++node)
                AddRows(from.nodes[instance.firstNode + node], _rows);
        }
    };
    auto pack = [](const WorldDrawList& from, const std::vector<uint32_t>& firstNode,
                   std::vector<GpuInstance>& packed) {
        packed.resize(from.instances.size());
        for (size_t i = 0; i < from.instances.size(); ++i)
            packed[i] = Pack(from.instances[i], firstNode[i]);
    };
    _nodeSpans.clear();
    const uint32_t rowsWere = uint32_t(_rows.size() / 3);
    bool wholeRows = !told;
    // The batches' nodes follow the list's: when those grow or shrink, they are placed again.
    const bool listNodesMoved = told && listNodes != _listNodes;
    if (listNodesMoved) _rows.resize(size_t(listNodes) * 3);
    if (told) {
        _packedOf.resize(count);
        _changedAt.resize(count, 0);
    }
    for (const WorldListChanges::Span& span : rewritten) {
        if (span.instances == 0) continue;
        const uint32_t end = span.instance + span.instances;
        const uint32_t from = _firstNode[span.instance];
        const uint32_t to = end < count ? _firstNode[end] : listNodes;
        if (!changes.laid) {
            // Written over in place, a span keeps its places in the node texture unless its
            // instances now take more or fewer of them (the same nodes, shared otherwise).
            uint32_t slots = 0;
            for (uint32_t i = span.instance; i < end; ++i) slots += NodeSlots(list.instances[i]);
            if (slots != to - from) {
                wholeRows = true;
                break;
            }
        }
        uint32_t at = from;
        for (uint32_t i = span.instance; i < end; ++i) {
            const WorldInstance& instance = list.instances[i];
            _firstNode[i] = at;
            if (instance.nodeCount == 0) SetRows(instance.world, &_rows[size_t(at) * 3]);
            for (uint32_t node = 0; node < instance.nodeCount; ++node)
                SetRows(list.nodes[instance.firstNode + node], &_rows[size_t(at + node) * 3]);
            at += NodeSlots(instance);
            _packedOf[i] = Pack(instance, _firstNode[i]);
            _changedAt[i] = _frames;
        }
        _nodeSpans.emplace_back(from, to);
    }
    const bool mergedPlaced = wholeRows || remerged || shadowRemerged || listNodesMoved;
    if (wholeRows) {
        _rows.clear();
        place(list, _firstNode);
        _listNodes = uint32_t(_rows.size() / 3);
        place(_merged, _mergedFirstNode);
        place(_shadowMerged, _shadowFirstNode);
        pack(list, _firstNode, _packedOf);
        _changedAt.assign(list.instances.size(), _frames);
    } else if (mergedPlaced) {
        _listNodes = listNodes;
        _rows.resize(size_t(_listNodes) * 3);
        place(_merged, _mergedFirstNode);
        place(_shadowMerged, _shadowFirstNode);
        _nodeSpans.emplace_back(_listNodes, std::max(rowsWere, uint32_t(_rows.size() / 3)));
    }
    if (!mergedPlaced) {
        // A batch member's nodes that moved, in their merged instance's places.
        auto moveRows = [&](const WorldDrawList& merged, const std::vector<uint32_t>& firstNode,
                            const std::vector<WorldBatches::Moved>& moved) {
            for (const WorldBatches::Moved& member : moved) {
                const uint32_t at = firstNode[member.merged] + member.node -
                                    merged.instances[member.merged].firstNode;
                for (uint32_t node = 0; node < member.nodes; ++node)
                    SetRows(merged.nodes[member.node + node], &_rows[size_t(at + node) * 3]);
                _nodeSpans.emplace_back(at, at + member.nodes);
            }
        };
        moveRows(_merged, _mergedFirstNode, _mergedMoved);
        moveRows(_shadowMerged, _shadowFirstNode, _shadowMoved);
    }
    if (mergedPlaced) {
        pack(_merged, _mergedFirstNode, _mergedPacked);
        pack(_shadowMerged, _shadowFirstNode, _shadowPacked);
        _mergedChangedAt = _shadowChangedAt = _frames;
    }
    const PassInstances* sections[kSections] = {&_visible, &_mergedVisible, &_casters,
                                                &_mergedCasters};
    ++_roomFrame;
    size_t needed = 0;
    for (int section = 0; section < kSections; ++section) {
        PlaceRuns(section, *sections[section]);
        needed += sections[section]->order.size();
    }
    // Rooms left behind by runs that outgrew them, or by meshes long out of view, are given up
    // once they outweigh what is drawn: the rooms are laid out afresh.
    if (_roomsEnd > 2 * needed + 1024) {
        _rooms.clear();
        _roomsEnd = 0;
        for (int section = 0; section < kSections; ++section)
            PlaceRuns(section, *sections[section]);
    }
    _packed.resize(_roomsEnd);
    _placeHolds.resize(_roomsEnd, ~uint64_t(0));
    _placedAt.resize(_roomsEnd, 0);
    _packFirst = _roomsEnd;
    _packEnd = 0;
    PackRuns(0, _visible, _packedOf, &_changedAt, 0);
    PackRuns(1, _mergedVisible, _mergedPacked, nullptr, _mergedChangedAt);
    PackRuns(2, _casters, _packedOf, &_changedAt, 0);
    PackRuns(3, _mergedCasters, _shadowPacked, nullptr, _shadowChangedAt);
    UploadInstances();
    UploadNodes(_rows, wholeRows);
    _seen = {changes.keeper,        changes.update,
             list.meshes,           list.meshes ? list.meshes->generation() : 0,
             camera.viewProjection, shadow.viewProjection};

    _gl.Enable(GL_SCISSOR_TEST, false);
    _gl.Enable(GL_BLEND, false);
    _gl.DepthMask(true);
    _gl.ColorMask(true);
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

void WorldPass::PlaceRuns(int section, const PassInstances& pass) {
    std::vector<uint32_t>& at = _runsAt[section];
    at.clear();
    for (const MeshRun& run : pass.runs) {
        InstanceRoom& room = _rooms[uint64_t(section) << 32 | run.mesh];
        if (room.frame == _roomFrame) {
            // A second run of one mesh in one section (the selection makes none) takes a place
            // of its own for this frame.
            at.push_back(_roomsEnd);
            _roomsEnd += run.count;
            continue;
        }
        if (room.room < run.count || room.room == 0) {
            // Room to grow by half again, so that a run that comes and goes settles.
            room.room = run.count + run.count / 2 + 4;
            room.at = _roomsEnd;
            _roomsEnd += room.room;
        }
        room.frame = _roomFrame;
        at.push_back(room.at);
    }
}

void WorldPass::PackRuns(int section, const PassInstances& pass,
                         const std::vector<GpuInstance>& packed,
                         const std::vector<uint64_t>* changedAt, uint64_t allChangedAt) {
    const std::vector<uint32_t>& at = _runsAt[section];
    for (size_t r = 0; r < pass.runs.size(); ++r) {
        const MeshRun& run = pass.runs[r];
        for (uint32_t k = 0; k < run.count; ++k) {
            const uint32_t i = pass.order[run.first + k];
            const size_t place = at[r] + k;
            const uint64_t holds = uint64_t(section) << 32 | i;
            const uint64_t changed = changedAt ? (*changedAt)[i] : allChangedAt;
            if (_placeHolds[place] == holds && _placedAt[place] >= changed) continue;
            _packed[place] = packed[i];
            _placeHolds[place] = holds;
            _placedAt[place] = _frames;
            _packFirst = std::min(_packFirst, place);
            _packEnd = std::max(_packEnd, place + 1);
        }
    }
}

void WorldPass::UploadInstances() {
    // The buffer is bound only for a frame that sends it something: the vertex arrays keep
    // where their instance attributes point, not this binding.
    if (_packed.size() != _bufferInstances) {
        glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_packed.size() * sizeof(GpuInstance)),
                     _packed.data(), GL_STREAM_DRAW);
        _bufferInstances = _packed.size();
        return;
    }
    // The same length as the last frame: only the span from the first place written to the
    // last.
    if (_packFirst >= _packEnd) return;
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    glBufferSubData(GL_ARRAY_BUFFER, GLintptr(_packFirst * sizeof(GpuInstance)),
                    GLsizeiptr((_packEnd - _packFirst) * sizeof(GpuInstance)),
                    &_packed[_packFirst]);
}

void WorldPass::UploadNodes(std::vector<glm::vec4>& rows, bool whole) {
    const size_t texelsPerRow = size_t(kNodesPerRow) * 3;
    const size_t height = std::max<size_t>(1, (rows.size() + texelsPerRow - 1) / texelsPerRow);
    rows.resize(height * texelsPerRow, glm::vec4(0.0f));
    _gl.ActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _nodeTexture);
    if (int(height) > _nodeRows) {
        _nodeRows = int(height);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, GLsizei(texelsPerRow), _nodeRows, 0, GL_RGBA,
                     GL_FLOAT, nullptr);
        whole = true;
    }
    if (whole) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, GLsizei(texelsPerRow), GLsizei(height), GL_RGBA,
                        GL_FLOAT, rows.data());
        _gl.ActiveTexture(GL_TEXTURE0);
        return;
    }
    // Only the nodes rewritten, a span of a texture row at a time; spans a few nodes apart go
    // up as one, which costs less than a call each (what lies between is what the texture
    // holds already).
    constexpr uint32_t kGap = 32;
    std::sort(_nodeSpans.begin(), _nodeSpans.end());
    size_t spans = 0;
    for (const auto& span : _nodeSpans) {
        if (span.first >= span.second) continue;
        if (spans > 0 && span.first <= _nodeSpans[spans - 1].second + kGap)
            _nodeSpans[spans - 1].second = std::max(_nodeSpans[spans - 1].second, span.second);
        else
            _nodeSpans[spans++] = span;
    }
    _nodeSpans.resize(spans);
    const uint32_t nodes = uint32_t(rows.size() / 3);
    for (const auto& [first, end] : _nodeSpans) {
        for (uint32_t node = first; node < std::min(end, nodes);) {
            const uint32_t row = node / uint32_t(kNodesPerRow);
            const uint32_t rowStart = row * uint32_t(kNodesPerRow);
            const uint32_t last = std::min({end, nodes, rowStart + uint32_t(kNodesPerRow)});
            glTexSubImage2D(GL_TEXTURE_2D, 0, GLint((node - rowStart) * 3), GLint(row),
                            GLsizei((last - node) * 3), 1, GL_RGBA, GL_FLOAT,
                            &rows[size_t(node) * 3]);
            node = last;
        }
    }
    _gl.ActiveTexture(GL_TEXTURE0);
}

void WorldPass::DrawRuns(int section, const PassInstances& pass, GpuMeshes& meshes, int meshPass) {
    // The instance attributes of each mesh's vertex array point into the instance buffer; it
    // is bound only when one of them is pointed anew.
    bool bound = false;
    for (size_t r = 0; r < pass.runs.size(); ++r) {
        const MeshRun& run = pass.runs[r];
        GpuMesh& mesh = meshes.mesh(run.mesh);
        glBindVertexArray(mesh.vertexArrays[meshPass]);
        const size_t at = size_t(_runsAt[section][r]) * sizeof(GpuInstance);
        if (mesh.instancesAt[meshPass] != at) {
            if (!bound) glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
            bound = true;
            InstanceAttributes(at);
            mesh.instancesAt[meshPass] = at;
        }
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                GLsizei(run.count));
        ++_stats.drawCalls;
    }
}

void WorldPass::DrawShadowMap(const WorldDrawList&, const ShadowView& shadow) {
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowMap.framebuffer());
    glViewport(0, 0, _shadowMap.size(), _shadowMap.size());
    _gl.ClearDepth(1.0f);
    glClear(GL_DEPTH_BUFFER_BIT);
    _gl.Enable(GL_DEPTH_TEST, true);
    _gl.DepthFunc(GL_LESS);
    _gl.Enable(GL_CULL_FACE, true);
    _gl.CullFace(GL_BACK);
    // Pushes depths back by their slope, so lit faces don't shade themselves in stripes.
    _gl.Enable(GL_POLYGON_OFFSET_FILL, true);
    _gl.PolygonOffset(2.0f, 4.0f);
    Programs& programs = *_programs;
    _gl.UseProgram(programs.shadow.id());
    UniformMatrix(programs.sent, programs.shadow.id(), programs.shadowViewProjection,
                  shadow.viewProjection);
    BindNodes(programs.shadow.id(), programs.shadowNodes);
    const int before = _stats.drawCalls;
    DrawRuns(2, _casters, _meshes, kShadowPass);
    DrawRuns(3, _mergedCasters, _shadowMeshes, kShadowPass);
    _stats.shadowDrawCalls = _stats.drawCalls - before;
    _gl.Enable(GL_POLYGON_OFFSET_FILL, false);
}

void WorldPass::BindNodes(GLuint program, GLint location) {
    // UploadNodes bound the node texture to unit 1 for the frame, and nothing else binds there.
    Uniform1i(_programs->sent, program, location, 1);
}

void WorldPass::SetLighting(GLuint program, const Lighting& at, const WorldDrawList& list) {
    UniformsSent& sent = _programs->sent;
    const WorldLight& light = list.light;
    const glm::vec3 toward = -SafeNormalize(light.sunDirection, glm::vec3(0.0f, -1.0f, 0.0f));
    Uniform3f(sent, program, at.sunToward, toward);
    const glm::vec3 sun = Linear(light.sunColour) * light.sunIntensity;
    Uniform3f(sent, program, at.sunColour, sun);
    const glm::vec3 sky = Linear(light.skyColour) * light.fillIntensity;
    Uniform3f(sent, program, at.skyColour, sky);
    const glm::vec3 ground = Linear(light.groundColour) * light.fillIntensity;
    Uniform3f(sent, program, at.groundColour, ground);
    Uniform1f(sent, program, at.rim, light.rimIntensity);
    Uniform3f(sent, program, at.camera, list.camera.position);
    const glm::vec3 horizon = Linear(light.horizonColour);
    Uniform3f(sent, program, at.horizon, horizon);
    Uniform2f(sent, program, at.fog, light.fogStart,
              std::max(light.fogEnd, light.fogStart + 0.01f));
}

void WorldPass::DrawInstances(const WorldDrawList& list, const CameraMatrices& camera,
                              const ShadowView& shadow) {
    glBindFramebuffer(GL_FRAMEBUFFER, _frame.framebuffer());
    glViewport(0, 0, _frame.size().x, _frame.size().y);
    // The frame holds sRGB, so the horizon clears in the colour it was given.
    const Colour& horizon = list.light.horizonColour;
    glClearColor(horizon.r, horizon.g, horizon.b, 1.0f);
    _gl.ClearDepth(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (_visible.runs.empty() && _mergedVisible.runs.empty()) return;

    Programs& programs = *_programs;
    const GLuint lit = programs.lit.id();
    _gl.UseProgram(lit);
    UniformMatrix(programs.sent, lit, programs.litViewProjection, camera.viewProjection);
    // Clip space to texture space: -1..1 to 0..1 on every axis.
    glm::mat4 toTexture(0.5f);
    toTexture[3] = glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);
    const glm::mat4 shadowMatrix = toTexture * shadow.viewProjection;
    UniformMatrix(programs.sent, lit, programs.litShadowMatrix, shadowMatrix);
    Uniform1f(programs.sent, lit, programs.litNormalOffset, shadow.texelSize * 1.5f);
    const float step = list.light.shadowSoftness / float(_shadowMap.size());
    Uniform2f(programs.sent, lit, programs.litShadowStep, step, step);
    Uniform1f(programs.sent, lit, programs.litShadowStrength,
              glm::clamp(list.light.shadowStrength, 0.0f, 1.0f));
    SetLighting(lit, programs.litLighting, list);
    _gl.ActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _shadowMap.texture());
    Uniform1i(programs.sent, lit, programs.litShadowMap, 0);
    BindNodes(lit, programs.litNodes);

    _gl.Enable(GL_DEPTH_TEST, true);
    _gl.DepthFunc(GL_LESS);
    _gl.Enable(GL_CULL_FACE, true);
    _gl.CullFace(GL_BACK);
    DrawRuns(0, _visible, _meshes, kLitPass);
    DrawRuns(1, _mergedVisible, _mergedMeshes, kLitPass);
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

    Programs& programs = *_programs;
    const GLuint particles = programs.particles.id();
    _gl.UseProgram(particles);
    UniformMatrix(programs.sent, particles, programs.particlesViewProjection,
                  camera.viewProjection);
    const glm::mat3 axes = glm::mat3_cast(SafeNormalize(list.camera.rotation));
    Uniform3f(programs.sent, particles, programs.particlesCameraRight, axes[0]);
    Uniform3f(programs.sent, particles, programs.particlesCameraUp, axes[1]);
    Uniform3f(programs.sent, particles, programs.particlesCameraForward, axes[2]);
    SetLighting(particles, programs.particlesLighting, list);
    Uniform1f(programs.sent, particles, programs.particlesCoverCut,
              _frame.samples() > 0 ? 0.0f : 0.5f);

    // Both faces of the paper show; round edges become coverage.
    _gl.Enable(GL_CULL_FACE, false);
    _gl.Enable(GL_SAMPLE_ALPHA_TO_COVERAGE, true);
    glBindVertexArray(_particleVertexArray);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(packed.size()));
    ++_stats.drawCalls;
    _gl.Enable(GL_SAMPLE_ALPHA_TO_COVERAGE, false);
}

void WorldPass::Composite(GLuint target, glm::ivec2 framebufferSize) {
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, framebufferSize.x, framebufferSize.y);
    _gl.Enable(GL_DEPTH_TEST, false);
    _gl.Enable(GL_CULL_FACE, false);
    Programs& programs = *_programs;
    const GLuint composite = programs.composite.id();
    _gl.UseProgram(composite);
    _gl.ActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _frame.picture());
    Uniform1i(programs.sent, composite, programs.compositePicture, 0);
    Uniform2f(programs.sent, composite, programs.compositeTexel, 1.0f / float(_frame.size().x),
              1.0f / float(_frame.size().y));
    Uniform1i(programs.sent, composite, programs.compositeSmooth, _settings.smoothEdges ? 1 : 0);
    glBindVertexArray(_emptyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++_stats.drawCalls;
}

}  // namespace engine
