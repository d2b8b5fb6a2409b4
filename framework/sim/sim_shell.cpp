/*
 * Stands in for the shell services around an application: start at login, the save dialog,
 * notifications, opened links, global shortcuts and the mouse hook. A test sets answers and
 * failures beforehand, the application makes its calls, and the test then reads back what was
 * recorded. Both classes guard their state with a mutex, and the list getters return copies.
 */
#include "fw_sim/sim_shell.h"

#include "fw/failure.h"

namespace fw::sim {

bool SimAutostart::is_enabled() {
    std::lock_guard lock(mutex_);
    return enabled_;
}

void SimAutostart::enable() {
    std::lock_guard lock(mutex_);
    // Checked before the flag changes, so a refused write leaves is_enabled as it was.
    if (write_fails_) fail("the start-at-login entry cannot be written");
    enabled_ = true;
}

void SimAutostart::disable() {
    std::lock_guard lock(mutex_);
    if (write_fails_) fail("the start-at-login entry cannot be removed");
    enabled_ = false;
}

void SimAutostart::set_write_fails(bool fails) {
    std::lock_guard lock(mutex_);
    write_fails_ = fails;
}

void SimAutostart::set_product_name(const std::string& name) {
    std::lock_guard lock(mutex_);
    product_name_ = name;
}

std::string SimAutostart::product_name() const {
    std::lock_guard lock(mutex_);
    return product_name_;
}

// Answers queue up and serve one dialog each. An empty optional may be queued too, to make one
// dialog in a sequence return nothing.
void SimShell::answer_save_dialog(std::optional<std::string> path) {
    std::lock_guard lock(mutex_);
    dialog_answers_.push_back(std::move(path));
}

std::optional<std::string> SimShell::run_save_dialog(const SaveDialogOptions& options) {
    std::lock_guard lock(mutex_);
    // The options are recorded whether or not an answer is waiting. With two answers queued, a
    // third dialog returns nothing but still appears in save_dialog_calls.
    dialog_calls_.push_back(options);
    if (dialog_answers_.empty()) return std::nullopt;
    auto answer = std::move(dialog_answers_.front());
    dialog_answers_.pop_front();
    return answer;
}

std::vector<SaveDialogOptions> SimShell::save_dialog_calls() const {
    std::lock_guard lock(mutex_);
    return dialog_calls_;
}

void SimShell::notify(const std::string& identifier, const std::string& body) {
    std::lock_guard lock(mutex_);
    // A refused notification is not recorded, so notifications() lists the accepted ones only.
    if (notify_fails_) fail("the notification service refused the notification");
    notifications_.push_back({identifier, body});
}

void SimShell::set_notify_fails(bool fails) {
    std::lock_guard lock(mutex_);
    notify_fails_ = fails;
}

std::vector<Notification> SimShell::notifications() const {
    std::lock_guard lock(mutex_);
    return notifications_;
}

void SimShell::open_url(const std::string& url) {
    std::lock_guard lock(mutex_);
    urls_.push_back(url);
}

std::vector<std::string> SimShell::opened_urls() const {
    std::lock_guard lock(mutex_);
    return urls_;
}

// Fails only for a chord marked as held elsewhere. Grabbing a chord that is already grabbed here
// succeeds again.
bool SimShell::grab(const Accelerator& chord) {
    std::lock_guard lock(mutex_);
    if (held_elsewhere_.contains(chord)) return false;
    grabbed_.insert(chord);
    return true;
}

void SimShell::release(const Accelerator& chord) {
    std::lock_guard lock(mutex_);
    grabbed_.erase(chord);
}

// Affects later grabs only; a chord that is already in grabbed_ stays there.
void SimShell::hold_elsewhere(const Accelerator& chord, bool held) {
    std::lock_guard lock(mutex_);
    set_membership(held_elsewhere_, chord, held);
}

bool SimShell::is_grabbed(const Accelerator& chord) const {
    std::lock_guard lock(mutex_);
    return grabbed_.contains(chord);
}

std::vector<Accelerator> SimShell::grabbed() const {
    std::lock_guard lock(mutex_);
    return {grabbed_.begin(), grabbed_.end()};
}

void SimShell::set_mouse_hook_fails(bool fails) {
    std::lock_guard lock(mutex_);
    mouse_hook_fails_ = fails;
}

bool SimShell::mouse_hook_fails() const {
    std::lock_guard lock(mutex_);
    return mouse_hook_fails_;
}

}  // namespace fw::sim
