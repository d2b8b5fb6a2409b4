// The process-wide desktop services, as the backend installed them.
#include "fw/desktop.h"

#include <atomic>

#include "fw/failure.h"

namespace fw {

namespace {
std::atomic<DesktopServices*> installed{nullptr};
}  // namespace

DesktopServices& desktop() {
    DesktopServices* services = installed.load();
    if (!services) fail("no desktop services are installed");
    return *services;
}

void install_desktop(DesktopServices* services) { installed.store(services); }

}  // namespace fw
