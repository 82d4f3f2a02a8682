/*
 * Keeps a GPU copy of each mesh in a MeshCache, at the same index as its MeshId. Sync uploads the
 * meshes added since the last call, or drops everything and starts over when the cache or its
 * generation has changed. Each mesh gets one vertex buffer and one index buffer, shared by a
 * vertex array per pass. Sync, Release and the destructor make GL calls, so they need the context
 * current.
 */
#include "engine/render/gpu_meshes.h"

#include <array>
#include <cmath>
#include <cstddef>

#include <glm/gtc/type_precision.hpp>

namespace engine {

namespace {

// A vertex as the GPU reads it: the mesh's sRGB colour turned to linear light here, once, in
// place of a power per channel at every vertex of every frame. Sixteen bits a channel keep the
// darkest of the 256 sRGB steps apart.
struct GpuVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::u16vec4 colour;  // linear red, green and blue; the glow in alpha
    uint16_t node;
    uint8_t paint;
};

// The table is filled on the first call and then only read. The argument is an index and must lie
// in 0 to 255. Step 1 is 1/255/12.92, about 0.000304, and is stored as 20; step 2 is stored as 40,
// and 255 as 65535.
uint16_t LinearStep(int srgb) {
    static const std::array<uint16_t, 256> steps = [] {
        std::array<uint16_t, 256> table{};
        for (int i = 0; i < 256; ++i) {
            const double c = double(i) / 255.0;
            const double linear = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
            table[size_t(i)] = uint16_t(std::lround(linear * 65535.0));
        }
        return table;
    }();
    return steps[size_t(srgb)];
}

std::vector<GpuVertex> ForGpu(const std::vector<MeshVertex>& vertices) {
    std::vector<GpuVertex> out;
    out.reserve(vertices.size());
    for (const MeshVertex& v : vertices) {
        // The glow is no sRGB value, so it is only widened: 255 * 257 = 65535, full scale in both
        // widths.
        const glm::u16vec4 colour(LinearStep(v.colour.r), LinearStep(v.colour.g),
                                  LinearStep(v.colour.b), uint16_t(v.colour.a * 257));
        out.push_back({v.position, v.normal, colour, v.node, v.paint});
    }
    return out;
}

}  // namespace

GpuMeshes::~GpuMeshes() {
    Release();
}

void GpuMeshes::Release() {
    for (GpuMesh& mesh : _meshes) {
        glDeleteVertexArrays(kMeshPasses, mesh.vertexArrays);
        glDeleteBuffers(1, &mesh.vertexBuffer);
        glDeleteBuffers(1, &mesh.indexBuffer);
    }
    _meshes.clear();
}

void GpuMeshes::Sync(const MeshCache& cache) {
    // A new generation means that meshes already uploaded may no longer match their ids. Within
    // one generation they are not compared again, so a mesh edited in place would keep its old GPU
    // copy.
    if (&cache != _cache || cache.generation() != _generation) {
        Release();
        _cache = &cache;
        _generation = cache.generation();
    }
    // The next id is the number of meshes held, so uploads go in id order and an unchanged cache
    // costs no GL calls here.
    while (_meshes.size() < cache.size()) {
        const MeshData& data = cache.mesh(MeshId(_meshes.size()));
        GpuMesh mesh;
        glGenVertexArrays(kMeshPasses, mesh.vertexArrays);
        glGenBuffers(1, &mesh.vertexBuffer);
        glGenBuffers(1, &mesh.indexBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
        const std::vector<GpuVertex> vertices = ForGpu(data.vertices);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(GpuVertex)),
                     vertices.data(), GL_STATIC_DRAW);
        // The array buffer bound above serves every pass, because each attribute pointer call
        // records the buffer bound at that moment.
        for (GLuint vertexArray : mesh.vertexArrays) {
            glBindVertexArray(vertexArray);
            // The index buffer binding belongs to the vertex array, so it is made again for each
            // one, while the data is uploaded only with the first.
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
            if (vertexArray == mesh.vertexArrays[0])
                glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                             GLsizeiptr(data.indices.size() * sizeof(uint32_t)),
                             data.indices.data(), GL_STATIC_DRAW);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, GLsizei(sizeof(GpuVertex)),
                                  reinterpret_cast<const void*>(offsetof(GpuVertex, position)));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, GLsizei(sizeof(GpuVertex)),
                                  reinterpret_cast<const void*>(offsetof(GpuVertex, normal)));
            glEnableVertexAttribArray(2);
            // Normalized, so 65535 reaches the shader as 1.0.
            glVertexAttribPointer(2, 4, GL_UNSIGNED_SHORT, GL_TRUE, GLsizei(sizeof(GpuVertex)),
                                  reinterpret_cast<const void*>(offsetof(GpuVertex, colour)));
            glEnableVertexAttribArray(8);
            glVertexAttribIPointer(8, 1, GL_UNSIGNED_SHORT, GLsizei(sizeof(GpuVertex)),
                                   reinterpret_cast<const void*>(offsetof(GpuVertex, node)));
            glEnableVertexAttribArray(9);
            glVertexAttribIPointer(9, 1, GL_UNSIGNED_BYTE, GLsizei(sizeof(GpuVertex)),
                                   reinterpret_cast<const void*>(offsetof(GpuVertex, paint)));
            // Locations 3 to 7 advance once per instance rather than per vertex. They get no
            // pointer here, so one must be set in the vertex array before drawing with it.
            for (GLuint location = 3; location <= 7; ++location) {
                glEnableVertexAttribArray(location);
                glVertexAttribDivisor(location, 1);
            }
        }
        // Unbound so that a later index buffer binding can't change the last mesh's vertex array.
        glBindVertexArray(0);
        mesh.indexCount = GLsizei(data.indices.size());
        _meshes.push_back(mesh);
    }
}

}  // namespace engine
