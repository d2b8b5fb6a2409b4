// The JSON key-value store plugin: binds stores by name in the roaming folder.
#include "fw/paths.h"
#include "fw/plugins.h"

namespace fw {

namespace {

/// Managed state telling bind_store where the application's stores live.
struct StoreFolder {
    std::filesystem::path folder;
};

class StorePlugin : public Plugin {
public:
    std::string name() const override { return "store"; }
    void start(AppHandle& app) override {
        app.manage(std::make_shared<StoreFolder>(StoreFolder{app.path().app_config_dir()}));
    }
};

}  // namespace

std::unique_ptr<Plugin> store_plugin() { return std::make_unique<StorePlugin>(); }

JsonStore bind_store(const AppHandle& app, const std::string& name, JsonStore::Json defaults) {
    auto folder = app.try_state<StoreFolder>();
    if (!folder) fail("the store plugin is not registered");
    JsonStore store(folder->folder / name, std::move(defaults));
    store.remove_stale_temporaries();
    return store;
}

}  // namespace fw
