// Which GL renderers paint on the CPU, by the names their drivers give.
#include <gtest/gtest.h>

#include <cstdlib>

#include "gl_renderer.h"

namespace fw::gtk {
namespace {

// The telling name may sit deep inside a longer one, as llvmpipe does behind zink and SwiftShader
// behind ANGLE, so comparing only the start would miss some of these.
TEST(GlRenderer, SoftwareRenderersAreKnownByName) {
    for (const char* name : {
             "llvmpipe (LLVM 15.0.6, 256 bits)",
             "llvmpipe (LLVM 11.0.1, 128 bits)",
             "softpipe",
             "Software Rasterizer",
             "swrast",
             "zink Vulkan 1.3(llvmpipe (LLVM 15.0.6, 256 bits) (MESA_LLVMPIPE))",
             "D3D12 (Microsoft Basic Render Driver)",
             "Google SwiftShader",
             "ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader "
             "driver)",
         }) {
        EXPECT_TRUE(is_software_renderer(name)) << name;
    }
}

// Near misses: "LLVM" appears in the AMD and SVGA3D names and zink runs here on a real GPU, so
// neither word alone may count as software. An empty name counts as not software too.
TEST(GlRenderer, GpuRenderersAreNotSoftware) {
    for (const char* name : {
             "Mesa Intel(R) UHD Graphics 620 (KBL GT2)",
             "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)",
             "NVIDIA GeForce RTX 3060/PCIe/SSE2",
             "NV167",
             "virgl (Intel(R) UHD Graphics 620 (KBL GT2))",
             "SVGA3D; build: RELEASE;  LLVM;",
             "Mali-G52 (Panfrost)",
             "FD618",
             "V3D 4.2",
             "zink Vulkan 1.3(AMD Radeon RX 6600 (RADV NAVI23))",
             "",
         }) {
        EXPECT_FALSE(is_software_renderer(name)) << name;
    }
}

// Xvfb has no direct rendering: the painting is chosen without loading GL.
TEST(GlRenderer, XvfbOffersNoDirectRendering) {
    // The answer depends on the X server the test runs against, so it is checked only where the
    // variable marks the expected desktop.
    if (!std::getenv("TAVREL_E2E_DESKTOP")) GTEST_SKIP() << "only on the end-to-end desktop";
    EXPECT_FALSE(x_server_renders_directly());
}

}  // namespace
}  // namespace fw::gtk
