#include "painting.h"

#include <cstdlib>
#include <string_view>

#include "gl_renderer.h"

namespace fw::gtk {
namespace {

constexpr const char* cpu_variable = "WEBKIT_SKIA_ENABLE_CPU_RENDERING";
constexpr const char* gdk_gl_variable = "GDK_GL";  // a value the user set is kept

}  // namespace

PaintingChoice painting_for(const char* user_value,
                            const std::function<std::optional<std::string>()>& renderer) {
    // WebKit paints on the CPU for any value but "0".
    if (user_value) {
        return {std::string_view(user_value) != "0",
                std::string(cpu_variable) + "=" + user_value + " in the environment"};
    }
    const auto name = renderer();
    if (!name) return {false, "no GL renderer found"};
    if (!is_software_renderer(*name)) return {false, "GL renderer " + *name};
    return {true, "software GL renderer " + *name};
}

PaintingChoice choose_painting() {
    const char* user_value = std::getenv(cpu_variable);
    const bool direct = x_server_renders_directly();
    // Without direct rendering GDK would load the GL stack at start-up (0.1 s and more) only
    // to choose visuals for GL drawing, which nothing of ours does.
    if (!direct) setenv(gdk_gl_variable, "disable", 0);
    PaintingChoice choice = user_value || direct
                                ? painting_for(user_value, desktop_gl_renderer)
                                : PaintingChoice{
                                      true,
                                      "the X server offers no direct rendering, so GL draws on the CPU"};
    if (choice.cpu && !user_value) setenv(cpu_variable, "1", 1);
    return choice;
}

std::string describe(const PaintingChoice& choice) {
    return std::string("web pages paint with the ") + (choice.cpu ? "CPU" : "GPU") + " (" +
           choice.reason + ")";
}

}  // namespace fw::gtk
