/*
 * Makes, fills and frees the GL objects an interface pass draws with, and brackets its draws with
 * state changes. BeginOverlay comes before the draws and EndOverlay after, both through the
 * caller's GlState or straight to GL.
 */
#include "engine/render/overlay_gl.h"

namespace engine {

void CreateStreamBuffers(GLuint& vertexArray, GLuint& vertexBuffer, GLuint& indexBuffer) {
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // The vertex array records this binding, so it must be bound first; it records the array
    // buffer only when an attribute is pointed.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
}

void DeleteStreamBuffers(GLuint& vertexArray, GLuint& vertexBuffer, GLuint& indexBuffer) {
    glDeleteBuffers(1, &indexBuffer);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteVertexArrays(1, &vertexArray);
    // GL ignores the name 0 in deletes, so a second call does nothing.
    vertexArray = vertexBuffer = indexBuffer = 0;
}

void UploadCoverageTexture(GLuint texture, int width, int height, const unsigned char* pixels) {
    glBindTexture(GL_TEXTURE_2D, texture);
    // GL's default alignment of 4 would read a row of 5 pixels as 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    // The default minifying filter wants mipmaps; with level 0 alone the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void BeginOverlay(GlState* gl) {
    if (gl) {
        gl->Enable(GL_DEPTH_TEST, false);
        gl->Enable(GL_CULL_FACE, false);
        gl->DepthMask(false);
        gl->Enable(GL_BLEND, true);
        gl->BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        return;
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void EndOverlay(GlState* gl) {
    if (gl) {
        gl->Enable(GL_SCISSOR_TEST, false);
        gl->Enable(GL_BLEND, false);
        gl->DepthMask(true);
        return;
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace engine
