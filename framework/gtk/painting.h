#pragma once
// Whether WebKit paints the pages with the GPU (its default) or on the CPU. With a
// software GL renderer GPU painting is the slow one: the first paint of a page takes
// seconds and a resized page shows its old picture meanwhile.
#include <functional>
#include <optional>
#include <string>

namespace fw::gtk {

struct PaintingChoice {
    bool cpu = false;
    std::string reason;  // for the log
};

/// The choice for the variable's value as the user set it (none: unset) and the desktop's
/// GL renderer, asked only when the user set nothing.
PaintingChoice painting_for(const char* user_value,
                            const std::function<std::optional<std::string>()>& renderer);

/// Chooses once and tells WebKit through WEBKIT_SKIA_ENABLE_CPU_RENDERING, which its web
/// processes inherit; on an X server without direct rendering also GDK, through
/// GDK_GL=disable. A value the user set is kept. Sets the environment, so it must run
/// before any other thread exists (see make_backend).
PaintingChoice choose_painting();

/// The log line for a choice.
std::string describe(const PaintingChoice& choice);

}  // namespace fw::gtk
