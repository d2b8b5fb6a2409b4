#pragma once
// The real desktop: GTK 3 + WebKitGTK 4.1 + X11. This header names no GTK type.
#include <memory>

#include "fw/backend.h"

namespace fw::gtk {

/// Starts GTK on the X display of the environment and returns the backend; the calling
/// thread becomes the main thread. Raises a Failure when no X display can be opened.
/// Call it before the process starts any other thread: it chooses how WebKit paints
/// (CPU painting on a software GL renderer) through the environment.
std::unique_ptr<fw::Backend> make_backend();

}  // namespace fw::gtk
