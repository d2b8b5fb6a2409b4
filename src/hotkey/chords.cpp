// Registration's steps with the global shortcut manager.
#include "hotkey/chords.h"

#include "fw/failure.h"
#include "fw/log.h"
#include "hotkey/actions.h"

namespace tavrel_desktop::hotkey {

fw::GlobalShortcutManager::Handler make_handler(const fw::AppHandle& app, HandlerKind kind,
                                                std::string name) {
    // The manager belongs to the application: a handler that owned the application would
    // keep it alive forever, so it holds it weakly and rebuilds the handle at each press.
    return [weak = app.downgrade(), kind, name = std::move(name)] {
        const auto alive = weak.upgrade();
        if (!alive) return;
        const fw::AppHandle& handle = *alive;
        switch (kind) {
            case HandlerKind::Screenshot: on_screenshot_hotkey(handle); break;
            case HandlerKind::CursorToggle: on_cursor_toggle_hotkey(handle); break;
            case HandlerKind::Tool: on_tool_hotkey(handle, name); break;
            case HandlerKind::Canvas: on_canvas_hotkey(handle, name); break;
        }
    };
}

std::optional<bool> is_chord_registered(const fw::AppHandle& app, const std::string& chord) {
    try {
        return app.global_shortcut().is_registered(chord);
    } catch (const fw::Failure&) {
        return std::nullopt;
    }
}

bool register_new_chord(const fw::AppHandle& app, const std::string& chord,
                        fw::GlobalShortcutManager::Handler handler) {
    try {
        app.global_shortcut().register_chord(chord, std::move(handler));
    } catch (const fw::Failure&) {
        fw::log::error(log_target, "快捷键注册失败 " + chord);
        return false;
    }
    fw::log::info(log_target, "快捷键注册成功 " + chord);
    return true;
}

void unregister_chord(const fw::AppHandle& app, const std::string& chord, std::string_view shown) {
    try {
        app.global_shortcut().unregister(chord);
    } catch (const fw::Failure&) {
        fw::log::error(log_target, "快捷键注销失败 " + std::string(shown));
        return;
    }
    fw::log::info(log_target, "快捷键注销成功 " + std::string(shown));
}

}  // namespace tavrel_desktop::hotkey
