#pragma once
// The simulated desktop's shell services: the save dialog, notifications, opened URLs,
// the start-at-login entry, global shortcut grabs and the mouse hook's
// availability. Scripted answers in, recorded requests out; every member is thread-safe.
#include <deque>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fw/app.h"
#include "fw/autostart.h"
#include "fw/shortcuts.h"
#include "fw_sim/sim_types.h"

namespace fw::sim {

class SimAutostart final : public Autostart {
public:
    bool is_enabled() override;
    /// Failure while the entry is made unwritable.
    void enable() override;
    void disable() override;
    void set_write_fails(bool fails);
    void set_product_name(const std::string& name);
    std::string product_name() const;

private:
    mutable std::mutex mutex_;
    bool enabled_ = false;
    bool write_fails_ = false;
    std::string product_name_;
};

class SimShell final : public ShortcutGrabber {
public:
    // Save dialog: answers are taken in the order scripted; with none left, it is cancelled.
    void answer_save_dialog(std::optional<std::string> path);
    std::optional<std::string> run_save_dialog(const SaveDialogOptions& options);
    std::vector<SaveDialogOptions> save_dialog_calls() const;

    // Notifications and URLs.
    void notify(const std::string& identifier, const std::string& body);
    void set_notify_fails(bool fails);
    std::vector<Notification> notifications() const;
    void open_url(const std::string& url);
    std::vector<std::string> opened_urls() const;

    SimAutostart& autostart() { return autostart_; }

    // Global shortcuts.
    bool grab(const Accelerator& chord) override;
    void release(const Accelerator& chord) override;
    /// "Another program" holds the chord (or lets it go): our grab of it is refused.
    void hold_elsewhere(const Accelerator& chord, bool held);
    bool is_grabbed(const Accelerator& chord) const;
    std::vector<Accelerator> grabbed() const;

    // Mouse hook.
    void set_mouse_hook_fails(bool fails);
    bool mouse_hook_fails() const;

private:
    mutable std::mutex mutex_;
    std::deque<std::optional<std::string>> dialog_answers_;
    std::vector<SaveDialogOptions> dialog_calls_;
    std::vector<Notification> notifications_;
    bool notify_fails_ = false;
    std::vector<std::string> urls_;
    SimAutostart autostart_;
    std::set<Accelerator> grabbed_, held_elsewhere_;
    bool mouse_hook_fails_ = false;
};

}  // namespace fw::sim
