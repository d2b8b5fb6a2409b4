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

WebKitWebContext* make_context(const std::filesystem::path& data_dir) {
    const auto storage = (data_dir / "webview").string();
    const auto cache = (data_dir / "webview-cache").string();
    WebKitWebsiteDataManager* data = webkit_website_data_manager_new(
        "base-data-directory", storage.c_str(), "base-cache-directory", cache.c_str(), nullptr);
    WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(data);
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
