#pragma once
// The fixture of every host test on the simulated desktop.
//
// A harness makes a fresh home folder (the XDG folders under it), a simulated desktop with
// one 1920 × 1080 monitor at scale 1.0, and either a bare application (an AppBuilder that
// the test configures, on the simulated backend) or the whole program. The thread that
// creates the harness is the main thread: nothing posted to it runs until the test calls
// settle(), advance() or one of the driving calls, which all settle before returning.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fw/app.h"
#include "fw/app_core.h"
#include "fw/command.h"
#include "fw/config.h"
#include "fw_sim/sim_backend.h"
#include "fw_sim/sim_desktop.h"

namespace tavrel_test {

/// The answer a page got for one call.
struct CallResult {
    enum class Kind { Ok, Err, Pending };
    Kind kind = Kind::Pending;
    fw::Json value;  ///< the answer (Ok) or the refusal text as a JSON string (Err)
    bool ok() const { return kind == Kind::Ok; }
    bool err() const { return kind == Kind::Err; }
    bool pending() const { return kind == Kind::Pending; }
    std::string error() const { return err() ? value.get<std::string>() : std::string(); }
    /// {"ok":VALUE}, {"err":TEXT} or {"pending":true}
    fw::Json to_json() const;
};

class SimHarness {
public:
    SimHarness();
    ~SimHarness();
    SimHarness(const SimHarness&) = delete;
    SimHarness& operator=(const SimHarness&) = delete;

    fw::sim::SimDesktop& desktop() { return *desktop_; }
    const std::shared_ptr<fw::sim::SimDesktop>& desktop_shared() const { return desktop_; }

    // The world before the program starts.
    /// Moves the home folder (created when missing). Only before build/start.
    void set_home(const std::filesystem::path& home);
    const std::filesystem::path& home() const { return home_; }
    /// The application's roaming folder (config.json, hotkeys.json, logs/).
    std::filesystem::path roaming_dir() const;
    /// The application's local data folder (screenshot.png).
    std::filesystem::path local_dir() const;
    void monitors(std::vector<fw::Monitor> monitors);
    void pointer(int32_t x, int32_t y);

    /// The program's configuration, as compiled in.
    static fw::Config config();
    /// Builds a bare application on the simulated backend; `configure` adds handlers,
    /// managed states and a setup hook. The run-event handler is installed as the loop's
    /// would be, and the loop's Ready event is raised. Settles before returning.
    fw::AppHandle build(const std::function<void(fw::AppBuilder&)>& configure = {},
                        fw::RunEventHandler on_run_event = {});
    /// Starts the whole program as its entry point does, on the simulated backend (the
    /// loop is left to the test). A start that ends the process raises fw::ProcessExit.
    fw::AppHandle start_program();
    /// A second copy of the program started on the same machine (same home, a desktop of
    /// its own): returns its exit code. The running copy's answer is settled.
    int second_launch();
    bool built() const { return core_ != nullptr; }
    fw::AppHandle app() const;
    fw::sim::SimBackend& backend();

    // Driving (each settles before returning).
    void settle();
    void advance(std::chrono::milliseconds duration);
    void advance(int64_t milliseconds) { advance(std::chrono::milliseconds(milliseconds)); }
    /// Calls a command as the page of window `label` would, and reads its answer.
    CallResult invoke(const std::string& label, const std::string& name,
                      const fw::Json& args = fw::Json::object());
    /// Sends the call without waiting; read its answer later with answer().
    uint64_t send(const std::string& label, const std::string& name,
                  const fw::Json& args = fw::Json::object());
    CallResult answer(const std::string& label, uint64_t call_id) const;
    /// Presses a chord ("Ctrl+2"); false when the program does not hold it.
    bool press(const std::string& chord);
    /// "left", "right", "double", or "menu" with an item id.
    void tray(const std::string& kind, const std::string& id = {});
    void mouse(fw::MouseEvent event);
    void user_close(const std::string& label);
    /// Escape down, settle, Escape up.
    void tap_key(int virtual_key);

    // Inspection.
    std::optional<fw::sim::SimWindow> window(const std::string& label) const;
    std::vector<fw::sim::SimWindow> windows() const;
    std::vector<std::string> labels() const;
    /// Scripts run in the window so far (initialization script first); a closed window's
    /// scripts too, when no open window has the label.
    std::vector<std::string> scripts(const std::string& label) const;
    /// Log lines written since the harness was made.
    std::vector<std::string> log() const;
    /// The text of a file in the roaming folder (or any path when absolute); none if absent.
    std::optional<std::string> file(const std::string& name) const;

private:
    uint64_t window_id(const std::string& label) const;

    std::filesystem::path home_;
    bool own_home_ = true;
    std::shared_ptr<fw::sim::SimDesktop> desktop_;
    std::shared_ptr<fw::AppCore> core_;
    fw::sim::SimBackend* backend_ = nullptr;
    std::size_t log_start_ = 0;
    uint64_t next_call_ = 1;
};

}  // namespace tavrel_test
