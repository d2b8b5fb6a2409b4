// tavrel://localhost/ serves the embedded pages; asset://localhost/<encoded absolute path>
// serves the local files in the scope (the capture image, imported skins) to our pages.
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "page_assets.h"
#include "page_guard.h"
#include "web_context.h"

namespace fw::gtk {
namespace {

struct MimeType {
    std::string_view extension;
    const char* type;
};

// Extensions are in lower case, as mime_type_for compares them with a lowered path. Row order does
// not matter: each holds one dot, at its start, so a path ends with at most one of them
// ("app.js.map" matches .map, not .js).
constexpr MimeType mime_types[] = {
    {".html", "text/html"},        {".js", "text/javascript"},    {".mjs", "text/javascript"},
    {".css", "text/css"},          {".json", "application/json"}, {".svg", "image/svg+xml"},
    {".png", "image/png"},         {".jpg", "image/jpeg"},        {".jpeg", "image/jpeg"},
    {".gif", "image/gif"},         {".webp", "image/webp"},       {".ico", "image/x-icon"},
    {".cur", "image/x-icon"},      {".woff", "font/woff"},        {".woff2", "font/woff2"},
    {".ttf", "font/ttf"},          {".otf", "font/otf"},          {".mp3", "audio/mpeg"},
    {".wav", "audio/wav"},         {".ogg", "audio/ogg"},         {".txt", "text/plain"},
    {".wasm", "application/wasm"}, {".map", "application/json"},
};

// The page sees a failed load here, not an HTTP status as from finish_status. The request does not
// take the error over, so it is freed here.
void finish_not_found(WebKitURISchemeRequest* request) {
    GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "not found");
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
}

// Takes over `body` and `headers`, so a caller must use neither afterwards: the response holds its
// own reference to the stream and ours is dropped here, while the headers pass to the response. A
// `length` of -1 means unknown.
void finish(WebKitURISchemeRequest* request, GInputStream* body, gint64 length, const char* type,
            SoupMessageHeaders* headers) {
    WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(body, length);
    webkit_uri_scheme_response_set_content_type(response, type);
    webkit_uri_scheme_response_set_http_headers(response, headers);
    webkit_uri_scheme_request_finish_with_response(request, response);
    g_object_unref(response);
    g_object_unref(body);
}

/// The headers of every answer of the local-file scheme: our pages may read it.
SoupMessageHeaders* local_file_headers() {
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(headers, "Access-Control-Allow-Origin", std::string(own_origin).c_str());
    soup_message_headers_append(headers, "Cache-Control", "no-store");
    return headers;
}

/// An answer without a body: 403 or 404.
void finish_status(WebKitURISchemeRequest* request, guint status, const char* reason) {
    GInputStream* empty = g_memory_input_stream_new();
    WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(empty, 0);
    g_object_unref(empty);
    webkit_uri_scheme_response_set_status(response, status, reason);
    webkit_uri_scheme_response_set_http_headers(response, local_file_headers());
    webkit_uri_scheme_request_finish_with_response(request, response);
    g_object_unref(response);
}

/// True when the request comes from a view showing one of our pages.
bool from_own_page(WebKitURISchemeRequest* request) {
    WebKitWebView* view = webkit_uri_scheme_request_get_web_view(request);
    return view && shows_own_page(view);
}

// Null, a malformed escape and an escaped NUL all give the empty string; for the last two
// g_uri_unescape_string returns null.
std::string unescaped(const char* text) {
    char* raw = g_uri_unescape_string(text ? text : "", nullptr);
    std::string out = raw ? raw : "";
    g_free(raw);
    return out;
}

}  // namespace

// Case does not matter: "/skins/A.PNG" is lowered and gives image/png. An unlisted or absent
// extension gives the general binary type.
const char* mime_type_for(const std::string& path) {
    std::string lower = path;
    for (char& c : lower) c = g_ascii_tolower(c);
    for (const auto& m : mime_types) {
        if (lower.ends_with(m.extension)) return m.type;
    }
    return "application/octet-stream";
}

void serve_page(WebKitURISchemeRequest* request, const std::string& content_security_policy) {
    const std::string path = unescaped(webkit_uri_scheme_request_get_path(request));
    const PageAsset* asset = find_page_asset(path.empty() ? "/" : path);
    GBytes* data = asset ? page_asset_bytes(*asset) : nullptr;
    if (!data) return finish_not_found(request);
    const auto length = static_cast<gint64>(g_bytes_get_size(data));
    GInputStream* body = g_memory_input_stream_new_from_bytes(data);
    g_bytes_unref(data);
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    if (!content_security_policy.empty())
        soup_message_headers_append(headers, "Content-Security-Policy", content_security_policy.c_str());
    // Typed by the asset's own path, not the requested one: "/" has no extension and would come
    // out as application/octet-stream.
    finish(request, body, length, mime_type_for(std::string(asset->path)), headers);
}

void serve_local_file(WebKitURISchemeRequest* request, const LocalFileScope& scope) {
    // For "/%2Ftmp%2Fa.png" the leading slash is skipped and the rest decodes to "/tmp/a.png"; a
    // null path becomes empty.
    const char* raw = webkit_uri_scheme_request_get_path(request);
    // The path is "/" followed by the encoded absolute path.
    const std::string path = unescaped(raw && raw[0] == '/' ? raw + 1 : raw);
    // A view showing a foreign page is refused before the scope is asked, so its 403 does not
    // depend on whether the file exists.
    const auto verdict = from_own_page(request)
                             ? scope.judge(path)
                             : LocalFileScope::Verdict{LocalFileScope::Answer::forbidden, {}};
    if (verdict.answer == LocalFileScope::Answer::forbidden)
        return finish_status(request, 403, "Forbidden");
    if (verdict.answer == LocalFileScope::Answer::not_found)
        return finish_status(request, 404, "Not Found");
    GFile* file = g_file_new_for_path(verdict.file.c_str());
    // The file may have gone or be unreadable although the scope accepted it; a failed open is a
    // 404 too.
    GFileInputStream* body = g_file_read(file, nullptr, nullptr);
    g_object_unref(file);
    if (!body) return finish_status(request, 404, "Not Found");
    std::error_code error;
    // This form of file_size reports failure through `error` instead of throwing; the length is
    // then sent as unknown.
    const auto length = static_cast<gint64>(std::filesystem::file_size(verdict.file, error));
    finish(request, G_INPUT_STREAM(body), error ? -1 : length, mime_type_for(verdict.file.string()),
           local_file_headers());
}

}  // namespace fw::gtk
