#pragma once
// The builder settings that several windows share.
#include <string>

#include "fw/window_builder.h"

namespace tavrel_desktop::window {

/// Titled with the product name, first click reaches the page, not resizable, transparent,
/// without decorations: the look of every window that shows its own frame in its page.
fw::WindowBuilder framed_page(const std::string& label, const std::string& route);

/// A small dialog: as `framed_page`, 400 × 500 logical pixels, always on top.
fw::WindowBuilder dialog(const std::string& label, const std::string& route);

/// The toolbar's look: as `framed_page`, left out of the taskbar, not closable, on top.
fw::WindowBuilder toolbar_like(const std::string& label, const std::string& route);

/// An untitled overlay that is neither resizable nor closable, transparent, undecorated
/// and left out of the taskbar.
fw::WindowBuilder overlay(const std::string& label, const std::string& route);

}  // namespace tavrel_desktop::window
