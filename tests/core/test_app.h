/*
 * Gives each test a temporary folder that disappears with its object and an application built on
 * the fake backend. TestApp passes the backend to the builder and keeps a plain pointer, through
 * which tests pump work and read operations. That pointer is valid only as long as the application
 * lives.
 */
#pragma once
// A built application on the fake backend, in a fresh temporary home.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fake_backend.h"
#include "fw/app.h"
#include "fw/config.h"

namespace fw::testing {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fwtest.XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs the writable buffer of a
        // local string.
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempDir() {
        // With an error code, remove_all reports trouble here instead of throwing out of a
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline Config test_config() {
    Config config;
    config.product_name = "Tavrel鼠标助手";
    config.version = "1.0.7";
    config.identifier = "com.tavrelapp.test";
    config.url_rule = R"(^((mailto:\w+)|(tel:\w+)|(https?://\w+)).+)";
    return config;
}

/// The application and its backend (owned by the application).
struct TestApp {
    TestApp(std::filesystem::path home, AppBuilder builder = AppBuilder()) {
        auto owned = std::make_unique<FakeBackend>(std::move(home));
        // The pointer must be taken before the move below, which leaves the unique_ptr empty.
        backend = owned.get();
        app.emplace(builder.build(test_config(), std::move(owned)));
    }
    AppHandle handle() const { return app->handle(); }
    FakeBackend* backend = nullptr;
    std::optional<App> app;
};

inline WindowBuilder labelled(const std::string& label) {
    WindowBuilder builder;
    builder.label = label;
    builder.route = "/" + label;
    return builder;
}

}  // namespace fw::testing
