// The navigation policy of every view, and drops refused: a page of any other origin would
// otherwise load into one of our windows.
#include "page_guard.h"

#include <string>

#include "fw/log.h"

namespace fw::gtk {
namespace {

gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                          gpointer) {
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
        WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    const std::string_view target = uri ? uri : "";
    if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && is_own_page(target)) return FALSE;
    fw::log::warn("fw::gtk", "refused to open " + std::string(target) + " in a page's view");
    webkit_policy_decision_ignore(decision);
    return TRUE;
}

}  // namespace

bool is_own_page(std::string_view uri) {
    return uri == own_origin || (uri.starts_with(own_origin) && uri[own_origin.size()] == '/');
}

bool shows_own_page(WebKitWebView* view) {
    const char* uri = webkit_web_view_get_uri(view);
    return uri && is_own_page(uri);
}

void keep_on_own_pages(WebKitWebView* view) {
    g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), nullptr);
    // The view no longer takes part in drag and drop as a target: a dropped link or file
    // would be opened as the view's page.
    gtk_drag_dest_unset(GTK_WIDGET(view));
}

}  // namespace fw::gtk
