#include "mouse/system_cursor.h"

#include "fw/desktop.h"
#include "fw/paths.h"

namespace tavrel_desktop::mouse {
namespace {

void install(fw::DesktopServices& desktop, const std::string& file, uint32_t id) {
    const fw::CursorHandle cursor = desktop.load_cursor_from_file(file);
    if (cursor == 0) fw::fail("cannot load the pointer image " + file);
    desktop.set_system_cursor(cursor, id);  // a refusal leaves the old image: ignored
}

std::string blank_cursor_file(const fw::AppHandle& app) {
    const auto path = app.path().resolve_resource(blank_cursor_resource);
    if (!path) fw::fail("missing resource " + blank_cursor_resource);
    return path->string();
}

}  // namespace

void set_system_cursor_visible(const fw::AppHandle& app, bool visible) {
    fw::DesktopServices& desktop = app.desktop();
    if (visible) {
        install(desktop, arrow_cursor_file, fw::OCR_NORMAL);
        install(desktop, hand_cursor_file, fw::OCR_HAND);
        return;
    }
    // Each system pointer gets an image of its own: the system takes the image it is given.
    install(desktop, blank_cursor_file(app), fw::OCR_NORMAL);
    install(desktop, blank_cursor_file(app), fw::OCR_HAND);
}

}  // namespace tavrel_desktop::mouse
