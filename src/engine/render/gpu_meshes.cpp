#include "engine/render/gpu_meshes.h"

#include <cstddef>

namespace engine {

GpuMeshes::~GpuMeshes() {
    Release();
}

void GpuMeshes::Release() {
    for (GpuMesh& mesh : _meshes) {
        glDeleteVertexArrays(1, &mesh.vertexArray);
        glDeleteBuffers(1, &mesh.vertexBuffer);
        glDeleteBuffers(1, &mesh.indexBuffer);
    }
    _meshes.clear();
}

void GpuMeshes::Sync(const MeshCache& cache) {
    if (&cache != _cache || cache.generation() != _generation) {
        Release();
        _cache = &cache;
        _generation = cache.generation();
    }
    while (_meshes.size() < cache.size()) {
        const MeshData& data = cache.mesh(MeshId(_meshes.size()));
        GpuMesh mesh;
        glGenVertexArrays(1, &mesh.vertexArray);
        glGenBuffers(1, &mesh.vertexBuffer);
        glGenBuffers(1, &mesh.indexBuffer);
        glBindVertexArray(mesh.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, GLsizei(sizeof(MeshVertex)),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, GLsizei(sizeof(MeshVertex)),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, GLsizei(sizeof(MeshVertex)),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, colour)));
        glEnableVertexAttribArray(8);
        glVertexAttribIPointer(8, 1, GL_UNSIGNED_SHORT, GLsizei(sizeof(MeshVertex)),
                               reinterpret_cast<const void*>(offsetof(MeshVertex, node)));
        glEnableVertexAttribArray(9);
        glVertexAttribIPointer(9, 1, GL_UNSIGNED_BYTE, GLsizei(sizeof(MeshVertex)),
                               reinterpret_cast<const void*>(offsetof(MeshVertex, paint)));
        for (GLuint location = 3; location <= 7; ++location) {
            glEnableVertexAttribArray(location);
            glVertexAttribDivisor(location, 1);
        }
        glBindVertexArray(0);
        mesh.indexCount = GLsizei(data.indices.size());
        _meshes.push_back(mesh);
    }
}

}  // namespace engine
