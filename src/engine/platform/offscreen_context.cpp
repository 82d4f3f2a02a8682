#include "engine/platform/offscreen_context.h"

#include <cstring>
#include <stdexcept>

#include <fmt/core.h>

#include "engine/render/gl.h"

#ifndef __EMSCRIPTEN__
#include <EGL/egl.h>
#include <EGL/eglext.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__

// Empty, but it has to be defined: the unique_ptr to it can't be destroyed while the type is
// incomplete.
struct OffscreenContext::Egl {};

std::unique_ptr<OffscreenContext> OffscreenContext::Create(glm::ivec2) {
    throw std::runtime_error("offscreen rendering is not available in a browser");
}

OffscreenContext::OffscreenContext() = default;
OffscreenContext::~OffscreenContext() = default;
void OffscreenContext::MakeCurrent() {}

#else

namespace {

// Looks for a whole word in a space-separated list. A plain strstr would also find a name inside a
// longer one, as "EGL_EXT_platform" in "EGL_EXT_platform_base", so both ends are checked and a
// partial hit moves the search on by one character. A null list, which EGL returns when the query
// isn't supported, has no extensions.
bool HasExtension(const char* list, const char* name) {
    if (!list) return false;
    const size_t length = std::strlen(name);
    for (const char* at = std::strstr(list, name); at; at = std::strstr(at + 1, name)) {
        // The first test keeps at[-1] from reading before the start of the list.
        const bool starts = at == list || at[-1] == ' ';
        const bool ends = at[length] == ' ' || at[length] == '\0';
        if (starts && ends) return true;
    }
    return false;
}

// Mesa's surfaceless platform needs no X server, no Wayland and no window.
EGLDisplay SurfacelessDisplay() {
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) return EGL_NO_DISPLAY;
    // An extension function isn't sure to be exported by the library, so it is looked up at run
    // time.
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return EGL_NO_DISPLAY;
    return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

}  // namespace

struct OffscreenContext::Egl {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;  // a 1x1 pbuffer where surfaceless contexts aren't had
};

OffscreenContext::OffscreenContext() : _egl(std::make_unique<Egl>()) {}

std::unique_ptr<OffscreenContext> OffscreenContext::Create(glm::ivec2 size) {
    if (size.x < 1 || size.y < 1)
        throw std::invalid_argument(fmt::format("offscreen size {}x{}", size.x, size.y));
    // The constructor is private, out of make_unique's reach. From here on a throw runs the
    // destructor, which frees what the struct holds by then.
    std::unique_ptr<OffscreenContext> offscreen(new OffscreenContext());
    Egl& egl = *offscreen->_egl;

    EGLint major = 0, minor = 0;
    egl.display = SurfacelessDisplay();
    // The default display is tried both when the surfaceless platform is missing and when it is
    // there but won't initialise.
    if (egl.display == EGL_NO_DISPLAY || !eglInitialize(egl.display, &major, &minor)) {
        egl.display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        if (egl.display == EGL_NO_DISPLAY || !eglInitialize(egl.display, &major, &minor))
            throw std::runtime_error(fmt::format(
                "no EGL display for offscreen rendering (error 0x{:x})", unsigned(eglGetError())));
    }
    // eglCreateContext makes a context for the API bound to the thread, so this has to come before
    // it.
    if (!eglBindAPI(EGL_OPENGL_ES_API))
        throw std::runtime_error("EGL has no OpenGL ES for offscreen rendering");

    // A pbuffer is asked for even if none turns out to be needed, since the same configuration
    // serves both cases. Depth and stencil are left out because the framebuffer brings its own.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES3_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    // The call can succeed and still match nothing, so the count is checked as well.
    if (!eglChooseConfig(egl.display, configAttributes, &config, 1, &configs) || configs < 1)
        throw std::runtime_error("EGL has no GL ES 3.0 configuration for offscreen rendering");

    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                        EGL_NONE};
    egl.context = eglCreateContext(egl.display, config, EGL_NO_CONTEXT, contextAttributes);
    if (egl.context == EGL_NO_CONTEXT)
        throw std::runtime_error(fmt::format("cannot create a GL ES 3.0 context (error 0x{:x})",
                                             unsigned(eglGetError())));

    // Without this extension a context can't be made current without a surface. One pixel is
    // enough, as drawing goes to the renderbuffers. With the extension, the surface stays
    // EGL_NO_SURFACE and is passed on as that.
    if (!HasExtension(eglQueryString(egl.display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
        const EGLint pbufferAttributes[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        egl.surface = eglCreatePbufferSurface(egl.display, config, pbufferAttributes);
        if (egl.surface == EGL_NO_SURFACE)
            throw std::runtime_error("cannot create a pbuffer for offscreen rendering");
    }
    if (!eglMakeCurrent(egl.display, egl.surface, egl.surface, egl.context))
        throw std::runtime_error("cannot make the offscreen context current");

    // glGetString answers only with a context current, so the description waits until now.
    offscreen->_description =
        fmt::format("{} on {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                    reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    // CreateFramebuffer takes its dimensions from _size, so this is set first.
    offscreen->_size = size;
    offscreen->CreateFramebuffer();
    return offscreen;
}

OffscreenContext::~OffscreenContext() {
    if (!_egl || _egl->display == EGL_NO_DISPLAY) return;
    if (_egl->context != EGL_NO_CONTEXT) {
        // Another context may be current by now, and the framebuffer's names mean something only
        // in this one.
        eglMakeCurrent(_egl->display, _egl->surface, _egl->surface, _egl->context);
        DestroyFramebuffer();
        // EGL puts off destroying a context while it is current, so it is released first.
        eglMakeCurrent(_egl->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(_egl->display, _egl->context);
    }
    if (_egl->surface != EGL_NO_SURFACE) eglDestroySurface(_egl->display, _egl->surface);
    // The display stays initialised: EGL shares it with every other user in the process, and
    // initialising it again is cheap.
}

void OffscreenContext::MakeCurrent() {
    eglMakeCurrent(_egl->display, _egl->surface, _egl->surface, _egl->context);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
}

#endif

void OffscreenContext::Resize(glm::ivec2 size) {
    if (size.x < 1 || size.y < 1)
        throw std::invalid_argument(fmt::format("offscreen size {}x{}", size.x, size.y));
    // The same size keeps the framebuffer and its contents.
    if (size == _size) return;
    MakeCurrent();
    // The old buffers go before the new ones are made, so the two sets are never held together.
    DestroyFramebuffer();
    _size = size;
    CreateFramebuffer();
}

void OffscreenContext::CreateFramebuffer() {
    // Checked before any GL object is made, so this throw leaves none behind.
    GLint largest = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
    if (_size.x > largest || _size.y > largest)
        throw std::runtime_error(
            fmt::format("offscreen size {}x{} is past the GL limit {}", _size.x, _size.y, largest));
    GLuint colour = 0, depthStencil = 0, framebuffer = 0;
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, _size.x, _size.y);
    glGenRenderbuffers(1, &depthStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, _size.x, _size.y);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              depthStencil);
    // Stored before the completeness check, so that DestroyFramebuffer can find and delete them if
    // it fails.
    _framebuffer = framebuffer;
    _colour = colour;
    _depthStencil = depthStencil;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        DestroyFramebuffer();
        throw std::runtime_error("the offscreen framebuffer is incomplete");
    }
}

void OffscreenContext::DestroyFramebuffer() {
    // Zero means that there is no framebuffer, which makes a second call, or one after a failed
    // setup, do nothing.
    if (_framebuffer == 0) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLuint framebuffer = _framebuffer, colour = _colour, depthStencil = _depthStencil;
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &colour);
    glDeleteRenderbuffers(1, &depthStencil);
    _framebuffer = _colour = _depthStencil = 0;
}

}  // namespace engine
