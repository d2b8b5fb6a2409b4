#pragma once
// A simulated desktop with the application's toolbar state, for the window creators.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fw/window_builder.h"
#include "sim_harness.h"
#include "state/toolbar_state.h"

namespace tavrel_desktop::window::testing {

/// Builds the application with a managed `ToolbarState` (the toolbar guard reads it).
inline fw::AppHandle build_app(
    tavrel_test::SimHarness& sim,
    std::shared_ptr<state::ToolbarState> toolbar = std::make_shared<state::ToolbarState>()) {
    return sim.build([toolbar](fw::AppBuilder& builder) { builder.manage(toolbar); });
}

/// The builder settings that the creators choose, as one comparable line.
std::string describe(const fw::WindowBuilder& builder);

/// The recorded desktop calls named `call` that concern `hwnd`.
std::vector<nlohmann::ordered_json> calls_named(const fw::sim::SimDesktop& desktop,
                                                const std::string& call, fw::Hwnd hwnd);

}  // namespace tavrel_desktop::window::testing
