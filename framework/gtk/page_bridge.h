#pragma once
// The page bridge of one view: `window.__TAVREL_IPC__` defined at document start in the
// program's own pages, and a script message handler that hands each text posted by them
// to a callback and keeps the message's reply, over which the call is answered.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <webkit2/webkit2.h>

namespace fw::gtk {

/// `reply` numbers the call's way back, for answer_page_call or forget_page_call.
using PageMessageHandler = std::function<void(const std::string& text, uint64_t reply)>;

/// A content manager holding the bridge (for the window `label`; `kept`: of a window made
/// ahead), then the window's own initialization script; both run before any script of a
/// page of the program's origin, and in no other document.
WebKitUserContentManager* make_page_content(const std::string& label,
                                            const std::optional<std::string>& init_script,
                                            bool kept = false);

/// Run in the page of a window made ahead when it is taken: the page moved to `route` in
/// its history (the single-page application follows), its initialization script, then the
/// bridge's `kept` turned off and the event "window://opened".
std::string opening_script(const std::string& route, const std::optional<std::string>& init_script);

/// Hands each text posted through the bridge of `view` (made with a content manager of
/// make_page_content) to `on_message` while the view shows one of the program's pages;
/// a message from any other document is dropped. The handler lives as long as the view.
void serve_page_messages(WebKitWebView* view, PageMessageHandler on_message);

/// Settles the call that `reply` numbers with `answer` (the JSON text [id, ok, value] the
/// bridge hands to `receive`); false when that call no longer waits.
bool answer_page_call(WebKitWebView* view, uint64_t reply, const std::string& answer);

/// The call that `reply` numbers gets no answer over its reply.
void forget_page_call(WebKitWebView* view, uint64_t reply);

/// The bridge script for a window label.
std::string bridge_script(const std::string& label, bool kept = false);

}  // namespace fw::gtk
