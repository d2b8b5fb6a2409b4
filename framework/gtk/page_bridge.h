#pragma once
// The page bridge of one view: `window.__TAVREL_IPC__` defined at document start, and a
// script message handler that hands each posted text to a callback.
#include <functional>
#include <optional>
#include <string>

#include <webkit2/webkit2.h>

namespace fw::gtk {

using PageMessageHandler = std::function<void(const std::string& text)>;

/// A content manager holding the bridge (for the window `label`), then the window's own
/// initialization script; both run before any script of the page. The handler is kept
/// as long as the content manager lives.
WebKitUserContentManager* make_page_content(const std::string& label,
                                            const std::optional<std::string>& init_script,
                                            PageMessageHandler on_message);

/// The bridge script for a window label.
std::string bridge_script(const std::string& label);

}  // namespace fw::gtk
