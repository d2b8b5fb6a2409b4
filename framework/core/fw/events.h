#pragma once
// Window events and run events that the framework reports to the host.
#include <optional>
#include <string>
#include <variant>

namespace fw {

struct FocusChanged {
    bool focused;
};
struct Resized {};
struct Moved {};
struct CloseRequested {};
struct Destroyed {};
struct ScaleFactorChanged {
    double scale_factor;
};
struct ThemeChanged {};
struct FileDrop {};

using WindowEvent = std::variant<FocusChanged, Resized, Moved, CloseRequested, Destroyed,
                                 ScaleFactorChanged, ThemeChanged, FileDrop>;

/// The updater found a newer version than the running one.
struct UpdateAvailable {
    std::string notes;
    std::optional<std::string> date;  ///< publication date and time as the feed gives it
    std::string version;
};
/// The last window closed; the framework is about to end the loop.
struct ExitRequested {};
struct Ready {};

using RunEvent = std::variant<Ready, UpdateAvailable, ExitRequested>;

}  // namespace fw
