// The logger plugin: sets the level and the targets when the application is built.
#include <algorithm>

#include "fw/config.h"
#include "fw/paths.h"
#include "fw/plugins.h"

namespace fw {

namespace {

// Turns a level and a list of log targets into settings and applies them when the plugin starts.
// The constructor only stores its values; start takes the log folder and product name from the
// application, then replaces the process-wide logging setup through log::configure.
class LogPlugin : public Plugin {
public:
    LogPlugin(log::Level level, std::vector<LogTarget> targets)
        : level_(level), targets_(std::move(targets)) {}
    std::string name() const override { return "log"; }
    void start(AppHandle& app) override {
        log::Settings settings;
        settings.level = level_;
        // Without LogDir the folder stays unset and no file is opened. With neither target the
        // logger has no sinks, and lines reach only the in-memory capture.
        if (wants(LogTarget::LogDir)) {
            settings.folder = app.path().app_log_dir();
            settings.file_name = app.config().product_name + ".log";
        }
        settings.standard_output = wants(LogTarget::Stdout);
        log::configure(settings);
    }

private:
    bool wants(LogTarget target) const {
        return std::find(targets_.begin(), targets_.end(), target) != targets_.end();
    }
    log::Level level_;
    std::vector<LogTarget> targets_;
};

}  // namespace

std::unique_ptr<Plugin> log_plugin(log::Level level, std::vector<LogTarget> targets) {
    return std::make_unique<LogPlugin>(level, std::move(targets));
}

}  // namespace fw
