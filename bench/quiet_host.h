#pragma once
// A backend host that lets everything the real backend reports pass; a benchmark on the
// real backend overrides what it waits for.
#include "fw/backend.h"

namespace tavrel_bench {

class QuietHost : public fw::BackendHost {
public:
    void page_message(uint64_t, const std::string&, uint64_t) override {}
    void window_event(uint64_t, const fw::WindowEvent&) override {}
    void window_destroyed(uint64_t) override {}
    void tray_event(const fw::TrayEvent&) override {}
    void shortcut_pressed(const fw::Accelerator&) override {}
    void run_event(const fw::RunEvent&) override {}
};

}  // namespace tavrel_bench
