// Windows made ahead: built hidden outside the window table, so that a window whose page
// takes long to load and paint (a full-screen overlay) opens at once; the next build of
// the label takes one, and another is made after it closes.
#include <algorithm>
#include <string_view>

#include "fw/app_core.h"

namespace fw {
namespace {

std::string_view path_of(std::string_view route) { return route.substr(0, route.find('?')); }

// Whether a window made ahead can serve a build: the same settings but those its taking
// gives it (its page's globals and route query, whether it shows, whether captures leave
// it out).
bool made_alike(const WindowBuilder& ahead, const WindowBuilder& asked) {
    if (path_of(ahead.route) != path_of(asked.route)) return false;
    WindowBuilder same = ahead;
    same.route = asked.route;
    same.initialization_script = asked.initialization_script;
    same.visible = asked.visible;
    same.content_protected = asked.content_protected;
    return same == asked;
}

// A page that posts while nobody sees it is not heard without bound.
constexpr std::size_t held_messages = 64;

}  // namespace

void AppCore::keep_window_ahead(const WindowBuilder& builder) {
    if (!backend_->keeps_windows_ahead()) return;
    {
        std::lock_guard lock(mutex_);
        wanted_ahead_.insert_or_assign(builder.label, builder);
    }
    make_window_ahead(builder.label);
}

void AppCore::make_window_ahead(const std::string& label) {
    WindowBuilder builder;
    uint64_t id = 0;
    {
        std::lock_guard lock(mutex_);
        const auto wanted = wanted_ahead_.find(label);
        const auto labelled = [&](const auto& entry) { return entry.label == label; };
        const bool made = std::any_of(ahead_.begin(), ahead_.end(),
                                      [&](const AheadEntry& e) { return e.builder.label == label; });
        if (wanted == wanted_ahead_.end() || made ||
            std::any_of(windows_.begin(), windows_.end(), labelled))
            return;
        builder = wanted->second;
        builder.visible = false;
        id = next_id_++;
        ahead_.push_back({id, builder, {}});
    }
    try {
        backend_->create_window_ahead(id, builder, page_url(builder.route));
    } catch (...) {
        forget_window_ahead(id);
        throw;
    }
}

std::optional<uint64_t> AppCore::take_window_ahead(const WindowBuilder& builder) {
    std::optional<AheadEntry> entry;
    {
        std::lock_guard lock(mutex_);
        const auto found = std::find_if(ahead_.begin(), ahead_.end(), [&](const AheadEntry& e) {
            return e.builder.label == builder.label && made_alike(e.builder, builder);
        });
        if (found == ahead_.end()) return std::nullopt;
        entry = std::move(*found);
        ahead_.erase(found);
        windows_.push_back({entry->id, builder.label});
    }
    // Its page is ready for the host's scripts once it says so, also when it said so while
    // kept: that call is among those held.
    pages_.loading(entry->id);
    const auto untable = [&] {
        std::lock_guard lock(mutex_);
        std::erase_if(windows_, [&](const WindowEntry& e) { return e.id == entry->id; });
        pages_.forget(entry->id);
    };
    try {
        if (!backend_->take_window_ahead(entry->id, builder)) {
            untable();
            return std::nullopt;
        }
    } catch (...) {
        untable();
        throw;
    }
    for (const auto& [text, reply] : entry->held) page_message(entry->id, text, reply);
    return entry->id;
}

bool AppCore::hold_ahead_message(uint64_t window_id, const std::string& text, uint64_t reply) {
    {
        std::lock_guard lock(mutex_);
        const auto found = std::find_if(ahead_.begin(), ahead_.end(),
                                        [&](const AheadEntry& e) { return e.id == window_id; });
        if (found == ahead_.end()) return false;
        if (found->held.size() < held_messages) {
            found->held.emplace_back(text, reply);
            return true;
        }
    }
    if (reply != 0) backend_->forget_reply(window_id, reply);  // a call dropped unanswered
    return true;
}

bool AppCore::forget_window_ahead(uint64_t window_id) {
    std::lock_guard lock(mutex_);
    return std::erase_if(ahead_, [&](const AheadEntry& e) { return e.id == window_id; }) > 0;
}

}  // namespace fw
