#include "web_context.h"

#include "fw/log.h"

namespace fw::gtk {
namespace {

void on_page_request(WebKitURISchemeRequest* request, gpointer data) {
    serve_page(request, static_cast<WebContext*>(data)->content_security_policy());
}

void on_file_request(WebKitURISchemeRequest* request, gpointer data) {
    serve_local_file(request, static_cast<WebContext*>(data)->local_files());
}

// The web process measures its own memory (by reading the whole of /proc/self/smaps) to
// decide whether to release some: every 30 s by default, which was most of what it cost at
// rest (30-50 ms each time here). Our pages keep a steady footprint far below the limits
// that check guards, so it runs every 2 minutes.
constexpr double memory_check_seconds = 120;

WebKitWebContext* make_context(const std::filesystem::path& data_dir) {
    const auto storage = (data_dir / "webview").string();
    const auto cache = (data_dir / "webview-cache").string();
    WebKitWebsiteDataManager* data = webkit_website_data_manager_new(
        "base-data-directory", storage.c_str(), "base-cache-directory", cache.c_str(), nullptr);
    WebKitMemoryPressureSettings* memory = webkit_memory_pressure_settings_new();
    webkit_memory_pressure_settings_set_poll_interval(memory, memory_check_seconds);
    auto* context = WEBKIT_WEB_CONTEXT(g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "website-data-manager", data,
                                                    "memory-pressure-settings", memory, nullptr));
    webkit_memory_pressure_settings_free(memory);
    g_object_unref(data);
    return context;
}

}  // namespace

WebContext::WebContext(const std::filesystem::path& data_dir, std::string content_security_policy,
                       std::vector<std::string> asset_scope)
    : context_(make_context(data_dir)),
      csp_(std::move(content_security_policy)),
      local_files_(data_dir, std::move(asset_scope)) {
    webkit_web_context_set_sandbox_enabled(context_, TRUE);
    // Our pages come from memory and never go back or forward: the web process need not
    // keep decoded resources or left pages for them (the default model is a browser's).
    webkit_web_context_set_cache_model(context_, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
    webkit_web_context_register_uri_scheme(context_, "tavrel", on_page_request, this, nullptr);
    webkit_web_context_register_uri_scheme(context_, "asset", on_file_request, this, nullptr);
    // Secure and CORS-enabled but not "local": a local scheme breaks fetch() and
    // BroadcastChannel between the pages.
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context_);
    for (const char* scheme : {"tavrel", "asset"}) {
        webkit_security_manager_register_uri_scheme_as_secure(security, scheme);
        webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme);
    }
    if (csp_.empty()) fw::log::warn("fw::gtk", "pages are served without a content security policy");
}

WebContext::~WebContext() { g_object_unref(context_); }

WebKitWebView* WebContext::create_view(WebKitUserContentManager* content, WebKitWebView* related) {
    GObject* view = related ? static_cast<GObject*>(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view",
                                                                 related, "user-content-manager", content,
                                                                 nullptr))
                            : static_cast<GObject*>(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context",
                                                                 context_, "user-content-manager",
                                                                 content, nullptr));
    return WEBKIT_WEB_VIEW(view);
}

}  // namespace fw::gtk
