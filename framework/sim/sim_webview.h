#pragma once
// The simulated backend's web view of one page (private to the backend).
#include "fw/window.h"
#include "fw_sim/sim_desktop.h"

namespace fw::sim {

/// A page's web view: its zoom lives with the simulated window.
class SimWebView final : public WebView {
public:
    SimWebView(SimDesktop& desktop, uint64_t id) : desktop_(desktop), id_(id) {}
    void set_zoom(double factor) override {
        desktop_.update_window(id_, [factor](SimWindow& w) { w.zoom = factor; });
    }
    double zoom() const override {
        auto w = desktop_.window(id_);
        return w ? w->zoom : 1.0;
    }

private:
    SimDesktop& desktop_;
    uint64_t id_;
};

}  // namespace fw::sim
