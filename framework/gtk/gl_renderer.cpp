/*
 * Tells whether OpenGL on this desktop is drawn by a GPU or by the CPU. A cheap probe asks the X
 * server for its extensions; a costlier one makes a short-lived EGL context and reads the
 * renderer's name, which a text match then classifies. Both probes open and close their own X
 * connection and keep no state between calls.
 */
#include "gl_renderer.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace fw::gtk {
namespace {

constexpr std::array<const char*, 3> direct_rendering_extensions = {"DRI3", "DRI2", "NV-GLX"};

std::optional<std::string> renderer_of_context(EGLDisplay display) {
    const EGLint config_attributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                        EGL_OPENGL_ES2_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig can succeed with no match, so the count is checked as well.
    if (!eglChooseConfig(display, config_attributes, &config, 1, &count) || count < 1) return {};
    const EGLint surface_attributes[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(display, config, surface_attributes);
    if (surface == EGL_NO_SURFACE) return {};
    const EGLint context_attributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglBindAPI(EGL_OPENGL_ES_API)
                             ? eglCreateContext(display, config, EGL_NO_CONTEXT, context_attributes)
                             : EGL_NO_CONTEXT;
    std::optional<std::string> renderer;
    if (context != EGL_NO_CONTEXT && eglMakeCurrent(display, surface, surface, context)) {
        // Copied while the context is current, because the string belongs to GL.
        if (const auto* name = glGetString(GL_RENDERER)) renderer = reinterpret_cast<const char*>(name);
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
    if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
    eglDestroySurface(display, surface);
    return renderer;
}

}  // namespace

bool x_server_renders_directly() {
    Display* x = XOpenDisplay(nullptr);
    // True sends the caller on to the full probe, which then finds no display either and returns
    // none.
    if (!x) return true;
    int opcode = 0, event = 0, error = 0;
    const bool direct = std::ranges::any_of(direct_rendering_extensions, [&](const char* name) {
        return XQueryExtension(x, name, &opcode, &event, &error) != 0;
    });
    XCloseDisplay(x);
    return direct;
}

std::optional<std::string> desktop_gl_renderer() {
    // A connection of its own: GDK has not opened the display yet.
    Display* x = XOpenDisplay(nullptr);
    if (!x) return {};
    std::optional<std::string> renderer;
    EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_X11_KHR, x, nullptr);
    if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr)) {
        renderer = renderer_of_context(display);
        eglTerminate(display);
    }
    eglReleaseThread();
    // Closed after eglTerminate, since the EGL display works over this connection.
    XCloseDisplay(x);
    return renderer;
}

// Matches parts of the name, ignoring case: "zink (llvmpipe)" counts as software by its second
// word. An empty name gives false.
bool is_software_renderer(std::string_view renderer) {
    std::string lower(renderer);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Entries must be lower case, as they are compared with the lowered name.
    constexpr std::array<std::string_view, 6> software = {
        "llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader", "basic render driver"};
    return std::any_of(software.begin(), software.end(),
                       [&](std::string_view name) { return lower.find(name) != std::string::npos; });
}

}  // namespace fw::gtk
