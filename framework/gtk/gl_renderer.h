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

/// True for renderers that rasterize on the CPU (Mesa's llvmpipe, softpipe and swrast,
/// SwiftShader, and layers such as zink or D3D12 running on one of them).
bool is_software_renderer(std::string_view renderer);

}  // namespace fw::gtk
