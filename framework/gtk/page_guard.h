#pragma once
// What keeps a view on the program's own pages: the origin test, the navigation policy and
// the refusal of drops.
#include <string_view>

#include <webkit2/webkit2.h>

namespace fw::gtk {

/// The origin of the program's pages; the bridge and local files are theirs alone.
inline constexpr std::string_view own_origin = "tavrel://localhost";

/// True for an address of the program's own pages.
bool is_own_page(std::string_view uri);
/// True while the view shows one of the program's own pages.
bool shows_own_page(WebKitWebView* view);

/// The view navigates only within the program's origin: any other navigation and every
/// new window is refused (pages open outside links through the opener), and drops of
/// links or files onto the view do nothing.
void keep_on_own_pages(WebKitWebView* view);

}  // namespace fw::gtk
