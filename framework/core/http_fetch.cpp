// libcurl transfers: the protocols are restricted so that a redirect cannot leave HTTPS.
#include "fw/http_fetch.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <dlfcn.h>

#include <memory>

#include "fw/failure.h"

namespace fw {

namespace {

// libcurl and the TLS libraries under it are loaded at the first use: bound when the
// program starts, their symbols would cost every start-up tens of milliseconds for a
// transfer that a page asks for later, if at all.
struct Curl {
    // These members take only the types from curl.h, so the program itself holds no link-time
    // reference to libcurl.
    decltype(&curl_url) url;
    decltype(&curl_url_set) url_set;
    decltype(&curl_url_get) url_get;
    decltype(&curl_url_cleanup) url_cleanup;
    decltype(&curl_free) free;
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_perform) easy_perform;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_easy_cleanup) easy_cleanup;
};

// Function is deduced from the member passed in, so the untyped address from dlsym gets the
// signature declared in curl.h. A missing symbol fails here, at load time, and not later as a call
// through null.
template <class Function> void bind(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (!function) fail(std::string("the network library lacks ") + name);
}

Curl load_curl() {
    // Kept for the life of the process: libcurl is not made to be unloaded.
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) fail(std::string("the network library could not be loaded: ") + dlerror());
    Curl curl{};
    bind(library, "curl_url", curl.url);
    bind(library, "curl_url_set", curl.url_set);
    bind(library, "curl_url_get", curl.url_get);
    bind(library, "curl_url_cleanup", curl.url_cleanup);
    bind(library, "curl_free", curl.free);
    bind(library, "curl_easy_init", curl.easy_init);
    bind(library, "curl_easy_setopt", curl.easy_setopt);
    bind(library, "curl_easy_perform", curl.easy_perform);
    bind(library, "curl_easy_getinfo", curl.easy_getinfo);
    bind(library, "curl_easy_strerror", curl.easy_strerror);
    bind(library, "curl_easy_cleanup", curl.easy_cleanup);
    return curl;
}

const Curl& lib() {
    // A static local is initialised once even when threads race for it. Should load_curl throw, it
    // stays uninitialised and the next call tries again.
    static const Curl curl = load_curl();
    return curl;
}

struct UrlParts {
    std::string scheme;
    std::string host;
};

// Uses the URL parser of the library that later makes the transfer. With flags of 0, a URL without
// a scheme is refused rather than completed by a guess.
std::optional<UrlParts> split_url(const std::string& url) {
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle(lib().url(), lib().url_cleanup);
    if (!handle || lib().url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
        return std::nullopt;
    UrlParts parts;
    for (auto [part, out] :
         {std::pair{CURLUPART_SCHEME, &parts.scheme}, std::pair{CURLUPART_HOST, &parts.host}}) {
        // libcurl allocates this text, so it is copied out and then given back through curl_free.
        char* text = nullptr;
        if (lib().url_get(handle.get(), part, &text, 0) != CURLUE_OK) return std::nullopt;
        *out = text;
        lib().free(text);
    }
    return parts;
}

bool loopback(std::string host) {
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    return inet_pton(AF_INET6, host.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

struct Transfer {
    std::string body;
    uint64_t max_bytes;
    const FetchProgress* progress;
};

// With max_bytes 100 and 90 bytes held, a block of 10 is still kept, while a block of 20 makes
// this return 0, which easy_perform reports as a write error.
size_t on_data(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    // Returning less than given ends the transfer: a server cannot fill the memory.
    if (transfer->body.size() + size * count > transfer->max_bytes) return 0;
    transfer->body.append(data, size * count);
    return size * count;
}

// libcurl also calls this before data arrives, hence the test of now. A total of 0 means the size
// is unknown and is passed on as nullopt. Returning anything but 0 would abort the transfer.
int on_progress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    const auto* progress = static_cast<Transfer*>(user)->progress;
    if (progress && *progress && now > 0)
        (*progress)(static_cast<uint64_t>(now),
                    total > 0 ? std::optional<uint64_t>(total) : std::nullopt);
    return 0;
}

// curl_easy_setopt is variadic and converts nothing: the value must already have the type the
// option expects, which is why numbers are given as long (1L) or curl_off_t.
template <class Value> void set(CURL* curl, CURLoption option, Value value) {
    lib().easy_setopt(curl, option, value);
}

// libcurl keeps the pointer to transfer, so that object must outlive the transfer. The size option
// refuses a file whose announced size is too large; on_data enforces the bound when no size is
// announced.
void configure(CURL* curl, const std::string& url, Transfer& transfer) {
    set(curl, CURLOPT_URL, url.c_str());
    set(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    set(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    set(curl, CURLOPT_FOLLOWLOCATION, 1L);
    set(curl, CURLOPT_MAXREDIRS, 5L);
    set(curl, CURLOPT_NOSIGNAL, 1L);
    set(curl, CURLOPT_CONNECTTIMEOUT, 15L);
    // A stalled transfer ends: under 1 byte/s for 60 s.
    set(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    set(curl, CURLOPT_LOW_SPEED_TIME, 60L);
    set(curl, CURLOPT_WRITEFUNCTION, on_data);
    set(curl, CURLOPT_WRITEDATA, &transfer);
    set(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.max_bytes));
    set(curl, CURLOPT_XFERINFOFUNCTION, on_progress);
    set(curl, CURLOPT_XFERINFODATA, &transfer);
    set(curl, CURLOPT_NOPROGRESS, 0L);
}

}  // namespace

bool fetch_allowed(const std::string& url) {
    auto parts = split_url(url);
    if (!parts) return false;
    return parts->scheme == "https" || (parts->scheme == "http" && loopback(parts->host));
}

std::string http_fetch(const std::string& url, uint64_t max_bytes, const FetchProgress& progress) {
    if (!fetch_allowed(url)) fail("refused to fetch " + url + ": only HTTPS is allowed");
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(lib().easy_init(), lib().easy_cleanup);
    if (!curl) fail("the network library could not be started");
    Transfer transfer{{}, max_bytes, &progress};
    configure(curl.get(), url, transfer);
    CURLcode result = lib().easy_perform(curl.get());
    if (result != CURLE_OK) fail("fetching " + url + " failed: " + lib().easy_strerror(result));
    long status = 0;
    lib().easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    // An error page such as a 404 still ends in CURLE_OK, so the status is tested separately.
    // After redirects it is the status of the last response.
    if (status != 200) fail("fetching " + url + " failed: the server answered " + std::to_string(status));
    return transfer.body;
}

}  // namespace fw
