// How the pages paint: the user's own setting of WebKit's variable wins; otherwise the
// desktop's GL renderer decides.
#include <gtest/gtest.h>

#include "painting.h"

namespace fw::gtk {
namespace {

// Checks how painting_for chooses between CPU and GPU from the user's setting, null when unset,
// and a callable that names the GL renderer. This helper builds such a callable and counts its
// calls through `asked`, which shows whether the renderer was consulted; the counter must outlive
// the callable.
std::function<std::optional<std::string>()> renderer(std::optional<std::string> name, int* asked) {
    return [name, asked] {
        ++*asked;
        return name;
    };
}

TEST(Painting, SoftwareRendererPaintsOnTheCpu) {
    int asked = 0;
    const auto choice = painting_for(nullptr, renderer("llvmpipe (LLVM 15.0.6, 256 bits)", &asked));
    EXPECT_TRUE(choice.cpu);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(describe(choice),
              "web pages paint with the CPU (software GL renderer llvmpipe (LLVM 15.0.6, 256 bits))");
}

TEST(Painting, GpuRendererOrNoneKeepsGpuPainting) {
    int asked = 0;
    EXPECT_FALSE(painting_for(nullptr, renderer("NVIDIA GeForce RTX 3060/PCIe/SSE2", &asked)).cpu);
    // No renderer name at all is treated like a GPU, not like software rendering.
    EXPECT_FALSE(painting_for(nullptr, renderer(std::nullopt, &asked)).cpu);
    EXPECT_EQ(asked, 2);
}

TEST(Painting, TheUsersSettingIsKeptWithoutAskingTheRenderer) {
    int asked = 0;
    EXPECT_FALSE(painting_for("0", renderer("llvmpipe", &asked)).cpu);
    EXPECT_TRUE(painting_for("1", renderer("Mesa Intel(R) UHD Graphics 620", &asked)).cpu);
    // Anything tried here but "0" turns CPU painting on. The renderer named is a GPU, so a true
    // result can only come from the setting.
    EXPECT_TRUE(painting_for("yes", renderer("Mesa Intel(R) UHD Graphics 620", &asked)).cpu);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(describe(painting_for("0", renderer("llvmpipe", &asked))),
              "web pages paint with the GPU (WEBKIT_SKIA_ENABLE_CPU_RENDERING=0 in the environment)");
}

}  // namespace
}  // namespace fw::gtk
