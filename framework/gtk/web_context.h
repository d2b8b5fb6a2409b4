#pragma once
// The one web context that every page shares (local storage, broadcast channels, one web
// process), with the pages' scheme and the local-file scheme.
#include <filesystem>
#include <string>
#include <vector>

#include <webkit2/webkit2.h>

#include "fw/local_files.h"

namespace fw::gtk {

class WebContext {
public:
    /// `data_dir` holds the pages' storage; `content_security_policy` goes with every page;
    /// the local-file scheme serves the files of `asset_scope` under `data_dir`.
    WebContext(const std::filesystem::path& data_dir, std::string content_security_policy,
               std::vector<std::string> asset_scope);
    ~WebContext();
    WebContext(const WebContext&) = delete;
    WebContext& operator=(const WebContext&) = delete;

    /// A new web view with its own content manager. Views made while another view lives
    /// are related to it, so they share its web process.
    WebKitWebView* create_view(WebKitUserContentManager* content, WebKitWebView* related);

    const std::string& content_security_policy() const { return csp_; }
    const LocalFileScope& local_files() const { return local_files_; }

private:
    WebKitWebContext* context_;
    std::string csp_;
    LocalFileScope local_files_;
};

/// The scheme handlers, registered by WebContext.
void serve_page(WebKitURISchemeRequest* request, const std::string& content_security_policy);
/// Only to views showing our pages, only files in `scope`: 403 outside it, 404 for a file
/// in it that is missing.
void serve_local_file(WebKitURISchemeRequest* request, const LocalFileScope& scope);

/// A MIME type for a file name by its extension.
const char* mime_type_for(const std::string& path);

}  // namespace fw::gtk
