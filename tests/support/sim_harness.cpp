#include "sim_harness.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "build_settings.h"
#include "config/app_config.h"
#include "fw/log.h"
#include "fw/shortcuts.h"
#include "page_answers.h"

namespace tavrel_test {

namespace {

std::filesystem::path fresh_home() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tavrel-sim-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so `pattern` has to be a writable string and
    // afterwards holds the path of the new folder.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary home");
    return pattern;
}

}  // namespace

fw::Json CallResult::to_json() const {
    switch (kind) {
        case Kind::Ok: return {{"ok", value}};
        case Kind::Err: return {{"err", value}};
        case Kind::Pending: break;
    }
    return {{"pending", true}};
}

SimHarness::SimHarness() : home_(fresh_home()), desktop_(std::make_shared<fw::sim::SimDesktop>()) {
    desktop_->set_home(home_);
    desktop_->set_resource_dir(tavrel_desktop::build::source_dir);
    fw::log::set_capture(true);
    log_start_ = fw::log::captured_lines().size();
}

SimHarness::~SimHarness() {
    // Let the program's own threads see their windows go and end, so nothing of this test
    // runs on into the next one.
    try {
        // Without a built application there is nothing to close, and app() would throw. The two
        // seconds are time on the simulated scheduler.
        if (core_) {
            for (const auto& window : app().windows()) window.close();
            advance(std::chrono::milliseconds(2000));
        }
    } catch (...) {
    }
    // Only the folder made by the harness is deleted; one given to set_home() belongs to the
    // caller and stays.
    if (own_home_) {
        std::error_code ignored;
        std::filesystem::remove_all(home_, ignored);
    }
}

void SimHarness::set_home(const std::filesystem::path& home) {
    // The first call deletes the fresh folder, with anything already written there. Later calls
    // leave the previous folder alone, since it came from the caller.
    if (own_home_) {
        std::error_code ignored;
        std::filesystem::remove_all(home_, ignored);
    }
    home_ = home;
    own_home_ = false;
    std::filesystem::create_directories(home_);
    desktop_->set_home(home_);
}

std::filesystem::path SimHarness::roaming_dir() const {
    return home_ / ".config" / tavrel_desktop::build::identifier;
}

std::filesystem::path SimHarness::local_dir() const {
    return home_ / ".local" / "share" / tavrel_desktop::build::identifier;
}

void SimHarness::monitors(std::vector<fw::Monitor> monitors) {
    desktop_->set_monitors(std::move(monitors));
}

void SimHarness::pointer(int32_t x, int32_t y) { desktop_->set_pointer({x, y}); }

fw::Config SimHarness::config() { return tavrel_desktop::app_config(); }

fw::AppHandle SimHarness::build(const std::function<void(fw::AppBuilder&)>& configure,
                                fw::RunEventHandler on_run_event) {
    auto backend = std::make_unique<fw::sim::SimBackend>(desktop_);
    // Taken before the move below, which leaves `backend` empty.
    backend_ = backend.get();
    fw::AppBuilder builder;
    if (configure) configure(builder);
    // The App returned by the builder is a temporary; the shared core kept here is what the
    // harness goes on using.
    core_ = builder.build(config(), std::move(backend)).handle().core();
    // What App::run does before it enters the loop, without handing the loop away: the
    // test's thread goes on driving the simulation.
    core_->set_run_handler(std::move(on_run_event));
    // Posted, so that Ready is handled as work of the main loop, and after the handler is set, so
    // that the handler receives it. The raw pointer is good because core_ holds the core while
    // settle() runs the task.
    core_->post([core = core_.get()] { core->run_event(fw::RunEvent{fw::Ready{}}); });
    settle();
    return app();
}

fw::AppHandle SimHarness::app() const {
    if (!core_) throw std::logic_error("the harness has no application yet");
    return fw::AppHandle(core_);
}

fw::sim::SimBackend& SimHarness::backend() {
    if (backend_ == nullptr) throw std::logic_error("the harness has no application yet");
    return *backend_;
}

void SimHarness::settle() { desktop_->scheduler().settle(); }

void SimHarness::advance(std::chrono::milliseconds duration) { desktop_->scheduler().advance(duration); }

uint64_t SimHarness::window_id(const std::string& label) const {
    // Finds open windows only, so sending to or closing a window that is already gone throws
    // instead of doing nothing.
    auto w = desktop_->window(label);
    if (!w) throw std::logic_error("no window " + label);
    return w->id;
}

uint64_t SimHarness::send(const std::string& label, const std::string& name, const fw::Json& args) {
    // Numbers run on across all windows of the harness, so two calls never share an id and an
    // answer cannot be taken for another call's.
    uint64_t call = next_call_++;
    fw::Json message = {{"id", call}, {"name", name}, {"args", args}};
    backend().deliver_page_message(window_id(label), message.dump());
    settle();
    return call;
}

CallResult SimHarness::answer(const std::string& label, uint64_t call_id) const {
    return find_answer(scripts(label), call_id);
}

CallResult SimHarness::invoke(const std::string& label, const std::string& name, const fw::Json& args) {
    return answer(label, send(label, name, args));
}

bool SimHarness::press(const std::string& chord) {
    bool held = backend().press(fw::parse_accelerator(chord));
    settle();
    return held;
}

void SimHarness::tray(const std::string& kind, const std::string& id) {
    // Starts as a left click, so "left" needs no branch of its own. An unknown kind throws before
    // anything is delivered, and `id` is used only for "menu".
    fw::TrayEvent event{"main", fw::TrayLeftClick{}};
    if (kind == "right")
        event.kind = fw::TrayRightClick{};
    else if (kind == "double")
        event.kind = fw::TrayDoubleClick{};
    else if (kind == "menu")
        event.kind = fw::TrayMenuClick{id};
    else if (kind != "left")
        throw std::invalid_argument("no tray event " + kind);
    backend().deliver_tray_event(event);
    settle();
}

void SimHarness::mouse(fw::MouseEvent event) {
    backend().deliver_mouse_event(event);
    settle();
}

void SimHarness::user_close(const std::string& label) {
    backend().user_close(window_id(label));
    settle();
}

void SimHarness::tap_key(int virtual_key) {
    desktop_->set_key_down(virtual_key, true);
    // Settling while the key is down gives the program a chance to see it; with both changes made
    // at once, code that polls the key state would miss the press.
    settle();
    desktop_->set_key_down(virtual_key, false);
    settle();
}

std::optional<fw::sim::SimWindow> SimHarness::window(const std::string& label) const {
    return desktop_->window(label);
}

std::vector<fw::sim::SimWindow> SimHarness::windows() const { return desktop_->windows(); }

std::vector<std::string> SimHarness::labels() const {
    std::vector<std::string> labels;
    for (const auto& w : desktop_->windows()) labels.push_back(w.label);
    return labels;
}

std::vector<std::string> SimHarness::scripts(const std::string& label) const {
    // An open window takes precedence over closed ones with the same label. Among closed ones the
    // search runs from the back, so the last in the list is used.
    if (auto w = desktop_->window(label)) return w->scripts;
    auto closed = desktop_->closed_windows();
    for (auto w = closed.rbegin(); w != closed.rend(); ++w)
        if (w->label == label) return w->scripts;
    return {};
}

std::vector<std::string> SimHarness::log() const {
    auto lines = fw::log::captured_lines();
    // Returns early when nothing was added, and keeps the start from lying past the end if the
    // capture has become shorter.
    if (log_start_ >= lines.size()) return {};
    return {lines.begin() + static_cast<std::ptrdiff_t>(log_start_), lines.end()};
}

std::optional<std::string> SimHarness::file(const std::string& name) const {
    std::filesystem::path path = name;
    if (path.is_relative()) path = roaming_dir() / path;
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives no value, while an empty file gives an empty string, so a
    // test can tell the two apart.
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace tavrel_test
