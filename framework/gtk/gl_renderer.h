#pragma once
// What draws OpenGL on this desktop, asked once before WebKit starts: WebKit's GPU painting
// is much slower than its CPU painting when the GL renderer is itself software.
#include <optional>
#include <string>
#include <string_view>

namespace fw::gtk {

/// The GL_RENDERER string of a GLES 2 context on the X display of the environment (EGL,
/// a 1 x 1 pbuffer, all torn down again before it returns). None when EGL or the context
/// cannot be had. Leaves no thread behind (Mesa joins its rasterizer threads on teardown).
std::optional<std::string> desktop_gl_renderer();

/// False when the X server of the environment offers no direct rendering (neither DRI3
/// nor DRI2, nor NVIDIA's own GLX): every GL renderer there draws on the CPU, so
/// `desktop_gl_renderer` need not load GL to tell (over 100 ms of start-up). True when the
/// display cannot be opened.
bool x_server_renders_directly();

/// True for renderers that rasterize on the CPU (Mesa's llvmpipe, softpipe and swrast,
/// SwiftShader, and layers such as zink or D3D12 running on one of them).
bool is_software_renderer(std::string_view renderer);

}  // namespace fw::gtk
