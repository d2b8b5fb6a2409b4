// The updater's page commands; the network work runs on the task runtime.
#include "fw/updater.h"

#include <mutex>
#include <set>

#include "fw/command.h"
#include "fw/config.h"
#include "fw/http_fetch.h"
#include "fw/installer.h"
#include "fw/minisign.h"
#include "fw/update_feed.h"

namespace fw {

namespace {

// Answers a page's commands to check for an update, to install one and to restart the application.
// The updater plugin copies a command's data into a task, where the feed is fetched and compared
// with the running version; an install then downloads the package, verifies it and replaces the
// executable, in that order. Tasks share one state object, which start() must have filled in
// before they read it. The page's responder moves into the task, so its answer or refusal comes
// from there and not from handle().
constexpr uint64_t max_feed_bytes = uint64_t{1} << 20;
constexpr uint64_t max_package_bytes = uint64_t{1} << 30;

// The mutex guards announced alone. settings and running_version are read by tasks without it, so
// they must not change once start() has set them.
struct UpdaterState {
    std::mutex mutex;
    UpdaterSettings settings;
    std::string running_version;
    std::set<std::string> announced;
};

/// The newer release, or none.
std::optional<Release> newer_release(const UpdaterState& state) {
    Release release = parse_feed(http_fetch(state.settings.endpoint, max_feed_bytes));
    if (!version_newer(release.version, state.running_version)) return std::nullopt;
    return release;
}

void report_progress(const Window& window, uint64_t downloaded, std::optional<uint64_t> total) {
    // A total that is not known goes to the page as null. The payload holds just numbers or null,
    // so its JSON text works as a script argument.
    Json payload{{"downloaded", downloaded}, {"total", total ? Json(*total) : Json(nullptr)}};
    window.eval("window.__TAVREL_IPC__.event(\"updater://progress\", " + payload.dump() + ")");
}

/// Whether the user asked for the check (`"asked": true`); refuses any other kind of value.
bool asked_for(const Json& args) {
    const auto asked = args.find("asked");
    if (asked == args.end()) return false;
    if (!asked->is_boolean()) fail("\"asked\" is not a boolean");
    return asked->get<bool>();
}

void check(const std::shared_ptr<UpdaterState>& state, const AppHandle& app, bool asked,
           Responder& responder) {
    auto release = newer_release(*state);
    if (!release) return responder.resolve(nullptr);
    bool first = false;
    {
        std::lock_guard lock(state->mutex);
        // True the first time a version is seen, so with 1.3.0 on offer two unasked checks emit
        // one event, though both answer the page. The lock ends before the event is emitted.
        first = state->announced.insert(release->version).second;
    }
    if (first || asked)
        app.emit_run_event(UpdateAvailable{release->notes, release->date, release->version});
    responder.resolve(Json{{"version", release->version},
                           {"notes", release->notes},
                           {"date", release->date ? Json(*release->date) : Json(nullptr)}});
}

/// Runs one stage of an install. A failure's text then begins with the stage's name and
/// ": ", so that the page can say what failed: "download", "verification" or "install".
template <class Step> auto install_stage(std::string_view name, Step step) {
    try {
        return step();
    } catch (const Failure& failure) {
        fail(std::string(name) + ": " + failure.what());
    }
}

void download_and_install(const UpdaterState& state, const Window& window, Responder& responder) {
    // The feed is fetched afresh, so what gets installed may be newer than the version an earlier
    // check announced.
    auto release = install_stage("download", [&] { return newer_release(state); });
    if (!release) fail("there is no newer version to install");
    uint64_t last = 0;
    auto progress = [&](uint64_t downloaded, std::optional<uint64_t> total) {
        // Repeated counts are not reported, nor is an initial 0, since last starts there.
        if (downloaded == last) return;
        last = downloaded;
        report_progress(window, downloaded, total);
    };
    std::string package = install_stage(
        "download", [&] { return http_fetch(release->url, max_package_bytes, progress); });
    // Verified in memory: nothing reaches the disk unless the signature holds.
    const auto* bytes = reinterpret_cast<const unsigned char*>(package.data());
    // Nothing here looks at a result, so only an exception from this step keeps the next one from
    // running.
    install_stage("verification", [&] {
        verify_minisign(state.settings.pubkey, release->signature, {bytes, package.size()});
    });
    install_stage("install", [&] { replace_executable(state.settings.executable, package); });
    responder.resolve(nullptr);
}

/// Runs `work` on the task runtime; its failure is the page's refusal text.
template <class Work> void answer_in_task(const AppHandle& app, Responder&& responder, Work work) {
    auto shared = std::make_shared<Responder>(std::move(responder));
    app.spawn_task([shared, work] {
        try {
            work(*shared);
        } catch (const Failure& failure) {
            // The work may have answered before it failed, and a responder already used must not
            // be answered again.
            if (!shared->used()) shared->reject(failure.what());
        }
    });
}

class UpdaterPlugin final : public Plugin {
public:
    explicit UpdaterPlugin(std::optional<UpdaterSettings> settings) : settings_(std::move(settings)) {}
    std::string name() const override { return "updater"; }

    void start(AppHandle& app) override {
        state_->running_version = app.config().version;
        // Settings passed in replace the configured ones as a whole; nothing is merged.
        state_->settings = settings_ ? *settings_
                                     : UpdaterSettings{app.config().update_endpoint,
                                                       app.config().update_pubkey, current_executable()};
    }

    bool handle(const std::string& command, CommandCall& call) override {
        // The tasks hold their own reference, so the state outlives the plugin if a task is still
        // running.
        auto state = state_;
        if (command == "check") {
            answer_in_task(call.app, std::move(call.responder),
                           [state, app = call.app, args = call.args](Responder& r) {
                               // Read inside the task, so that a bad "asked" value becomes the
                               // page's refusal.
                               check(state, app, asked_for(args), r);
                           });
            return true;
        }
        if (command == "download_and_install") {
            answer_in_task(
                call.app, std::move(call.responder),
                [state, window = call.window](Responder& r) { download_and_install(*state, window, r); });
            return true;
        }
        return false;
    }

private:
    std::optional<UpdaterSettings> settings_;
    std::shared_ptr<UpdaterState> state_ = std::make_shared<UpdaterState>();
};

class ProcessPlugin final : public Plugin {
public:
    explicit ProcessPlugin(std::function<void(const AppHandle&)> before) : before_(std::move(before)) {}
    std::string name() const override { return "process"; }

    bool handle(const std::string& command, CommandCall& call) override {
        if (command != "restart") return false;
        // An empty function is skipped. No value is returned after restart(), so this relies on
        // restart() not returning.
        if (before_) before_(call.app);
        call.app.restart();
    }

private:
    std::function<void(const AppHandle&)> before_;
};

}  // namespace

std::unique_ptr<Plugin> updater_plugin(std::optional<UpdaterSettings> settings) {
    return std::make_unique<UpdaterPlugin>(std::move(settings));
}

std::unique_ptr<Plugin> process_plugin(std::function<void(const AppHandle&)> before_restart) {
    return std::make_unique<ProcessPlugin>(std::move(before_restart));
}

}  // namespace fw
