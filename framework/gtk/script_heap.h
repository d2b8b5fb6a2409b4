#pragma once
// How much memory WebKit's script engine keeps for the pages' objects.

namespace fw::gtk {

/// The variable that asks WebKit's script engine for its small-heap mode.
inline constexpr const char* small_script_heap_variable = "JSC_forceMiniVMMode";

/// Asks for the small-heap mode in this process and in the web processes it starts (they
/// inherit the environment): the heap grows by about a quarter past what survived the last
/// collection instead of doubling (with at least 32 MB between collections), and its
/// allocator returns freed memory sooner. Our pages are small and mostly at rest, and at
/// rest nothing collects the headroom a page grew while it started. A value the user set
/// is kept. Sets the environment, so it must run before any other thread exists (see
/// make_backend).
void choose_small_script_heap();

}  // namespace fw::gtk
