// Ops that script the rest of the desktop: pointer, keys, other programs' windows and the
// foreground, the text-scale setting, the save dialog, shortcuts held elsewhere, failures.
#include "driver.h"

namespace tavrel_sim {

namespace {

const Json done = {{"done", true}};

int key_code(const std::string& name) {
    if (name == "Escape") return fw::VK_ESCAPE;
    throw BadOp("\"key\" is Escape");
}

// Only "class" is required: the title falls back to empty, the window to visible and the rect to a
// default one. A rect that is given needs all four edges.
fw::sim::ForeignWindow foreign_of(const Json& op) {
    fw::sim::ForeignWindow w;
    w.class_name = text_of(op, "class");
    w.title = op.contains("title") ? text_of(op, "title") : std::string();
    w.visible = flag_of(op, "visible", true);
    w.rect = op.contains("rect") ? rect_of(op["rect"]) : fw::Rect{};
    return w;
}

}  // namespace

void Driver::add_desktop_ops() {
    ops_["pointer"] = [this](const Json& op) {
        auto& desktop = harness().desktop();
        // A failing pointer needs no x or y and returns before settle. The failure lasts until a
        // pointer op without "fail" clears it.
        if (flag_of(op, "fail", false)) {
            desktop.set_pointer_fails(true);
            return done;
        }
        desktop.set_pointer_fails(false);
        desktop.set_pointer(
            {static_cast<int32_t>(integer_of(op, "x")), static_cast<int32_t>(integer_of(op, "y"))});
        // Absent members make no call here, so flags and info_fail set by an earlier op stay in
        // force when the pointer merely moves.
        if (op.contains("flags"))
            desktop.set_cursor_flags(static_cast<uint32_t>(integer_of(op, "flags")));
        if (op.contains("info_fail")) desktop.set_cursor_info_fails(flag_of(op, "info_fail", false));
        harness().settle();
        return done;
    };
    ops_["key"] = [this](const Json& op) {
        // Without "down" the key is pressed; letting it go takes "down": false.
        harness().desktop().set_key_down(key_code(text_of(op, "key")), flag_of(op, "down", true));
        harness().settle();
        return done;
    };
    ops_["foreign_window"] = [this](const Json& op) {
        return Json{{"hwnd", harness().desktop().add_foreign_window(foreign_of(op))}};
    };
    ops_["foreground"] = [this](const Json& op) {
        auto& desktop = harness().desktop();
        // Zero stands for no foreground window. The first member that matches decides: given both
        // window and desktop, window wins, and desktop or shell set to false is passed over.
        fw::Hwnd target = 0;
        if (op.contains("window")) {
            auto w = desktop.window(text_of(op, "window"));
            if (!w) throw BadOp("no window " + text_of(op, "window"));
            target = w->hwnd;
        } else if (flag_of(op, "desktop", false)) {
            target = desktop.desktop_hwnd();
        } else if (flag_of(op, "shell", false)) {
            target = desktop.shell_hwnd();
        } else if (op.contains("hwnd")) {
            target = static_cast<fw::Hwnd>(integer_of(op, "hwnd"));
        } else if (op.contains("class")) {
            // Such an op adds another window every time; to bring an earlier one back to the
            // front, pass the handle it was answered with as "hwnd".
            target = desktop.add_foreign_window(foreign_of(op));
        } else if (!flag_of(op, "none", false)) {
            throw BadOp("\"foreground\" takes window, desktop, shell, hwnd, class or none");
        }
        desktop.set_foreground(target);
        harness().settle();
        return Json{{"hwnd", target}};
    };
    ops_["shell_window"] = [this](const Json& op) {
        harness().desktop().set_shell_window_present(flag_of(op, "present", true));
        return done;
    };
    ops_["text_scale"] = [this](const Json& op) {
        using Mode = fw::sim::TextScale::Mode;
        fw::sim::TextScale scale;
        // unavailable is looked at before unreadable, and "factor" is read when neither is set, so
        // {"factor": 1.5} keeps the default mode while {"unavailable": true} needs no factor.
        if (flag_of(op, "unavailable", false))
            scale.mode = Mode::Unavailable;
        else if (flag_of(op, "unreadable", false))
            scale.mode = Mode::Unreadable;
        else
            scale.factor = number_of(op, "factor");
        harness().desktop().set_text_scale(scale);
        return done;
    };
    ops_["dialog"] = [this](const Json& op) {
        auto& shell = harness().desktop().shell();
        // A cancelled dialog is an empty optional, so it stays distinct from any path text, and it
        // needs no "path".
        if (flag_of(op, "cancel", false))
            shell.answer_save_dialog(std::nullopt);
        else
            shell.answer_save_dialog(text_of(op, "path"));
        return done;
    };
    ops_["cursor_file"] = [this](const Json& op) {
        harness().desktop().set_cursor_file_loadable(text_of(op, "path"), flag_of(op, "loadable", true));
        return done;
    };
    ops_["hold"] = [this](const Json& op) {
        // The chord is shortcut text parsed by the framework; "held": false gives it up again.
        harness().desktop().shell().hold_elsewhere(fw::parse_accelerator(text_of(op, "chord")),
                                                   flag_of(op, "held", true));
        return done;
    };
    ops_["fail"] = [this](const Json& op) {
        auto& desktop = harness().desktop();
        std::string what = text_of(op, "what");
        // The switch stays as set until the same failure is named with "on": false. cursor_info is
        // the same switch as the pointer op's info_fail, so either op can undo the other.
        bool on = flag_of(op, "on", true);
        if (what == "capture")
            desktop.set_capture_fails(on);
        else if (what == "set_window_pos")
            desktop.set_window_pos_fails(on);
        else if (what == "notify")
            desktop.shell().set_notify_fails(on);
        else if (what == "autostart")
            desktop.shell().autostart().set_write_fails(on);
        else if (what == "mouse_hook")
            desktop.shell().set_mouse_hook_fails(on);
        else if (what == "cursor_info")
            desktop.set_cursor_info_fails(on);
        else
            throw BadOp(
                "\"what\" is capture, set_window_pos, notify, autostart, mouse_hook or cursor_info");
        return done;
    };
}

}  // namespace tavrel_sim
