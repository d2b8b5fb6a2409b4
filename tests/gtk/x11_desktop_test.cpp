// The X11 desktop calls against a real X server: run by tests/e2e/run inside its private
// desktop, and skipped elsewhere (they grab keys, blank the pointer and press keys with
// xdotool, which must not happen on a person's desktop).
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <gdk/gdkx.h>
#include <glib.h>
#include <gtk/gtk.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "x11_desktop.h"
#include "x11_mouse_hook.h"
#include "x11_pointer_position.h"
#include "x11_shortcuts.h"

namespace fw::gtk {
namespace {

/// A window the window manager neither manages nor lists.
::Window unmanaged_window(Display* d) {
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    return XCreateWindow(d, DefaultRootWindow(d), 10, 10, 60, 60, 0, CopyFromParent, InputOutput,
                         CopyFromParent, CWOverrideRedirect, &attributes);
}

class X11Test : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("TAVREL_E2E_DESKTOP")) GTEST_SKIP() << "only on the end-to-end desktop";
    }
    // Runs the main context until `done` or about two seconds have passed.
    template <class Done> bool iterate_until(Done done) {
        for (int i = 0; i < 200 && !done(); ++i) {
            while (g_main_context_iteration(nullptr, FALSE)) {
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return done();
    }
};

// The two objects stand for two programs. X refuses a key grab only when a different client holds
// it, so the refusal shows that they do not count as one client.
TEST_F(X11Test, AChordHeldByAnotherClientIsRefusedUntilReleased) {
    std::vector<Accelerator> pressed;
    X11Shortcuts first([&](const Accelerator& a) { pressed.push_back(a); });
    X11Shortcuts second([](const Accelerator&) {});
    const Accelerator chord{Accelerator::Ctrl | Accelerator::Alt, "Z"};
    ASSERT_TRUE(first.grab(chord));
    EXPECT_FALSE(second.grab(chord));
    ASSERT_EQ(std::system("xdotool key ctrl+alt+z"), 0);
    // xdotool can return before the key event has been dispatched here, so the main context is
    // turned until the callback has run.
    EXPECT_TRUE(iterate_until([&] { return !pressed.empty(); }));
    // at() throws on an empty list, which matters because the expectation above does not end the
    // test.
    EXPECT_EQ(pressed.at(0), chord);
    first.release(chord);
    EXPECT_TRUE(second.grab(chord));
    second.release(chord);
}

// GDK's error traps put in a process-wide error handler that drops the errors of
// connections GDK did not open; a grab refused meanwhile must still be seen as refused.
TEST_F(X11Test, AGrabFromAWorkerIsRefusedWhileTheMainThreadTrapsErrors) {
    gdk_set_allowed_backends("x11");
    ASSERT_TRUE(gtk_init_check(nullptr, nullptr));
    GdkDisplay* gdk = gdk_display_get_default();
    X11Shortcuts holder([](const Accelerator&) {});
    X11Shortcuts ours([](const Accelerator&) {});
    const Accelerator chord{Accelerator::Ctrl | Accelerator::Shift, "F9"};
    ASSERT_TRUE(holder.grab(chord));
    std::atomic<int> granted = 0, tries = 0;
    gdk_x11_display_error_trap_push(gdk);
    std::thread worker([&] {
        for (; tries < 20; ++tries) granted += ours.grab(chord) ? 1 : 0;
    });
    while (tries < 20) {  // the main thread keeps pushing and popping traps of its own
        gdk_x11_display_error_trap_push(gdk);
        gdk_x11_display_error_trap_pop_ignored(gdk);
    }
    worker.join();
    gdk_x11_display_error_trap_pop_ignored(gdk);
    EXPECT_EQ(granted, 0) << "grabs of a chord another client holds were reported as made";
    holder.release(chord);
    EXPECT_TRUE(ours.grab(chord));
    ours.release(chord);
}

// Another program's window as the window manager lists it: found by class and title,
// followed when its title changes and when it becomes active, forgotten when it closes.
TEST_F(X11Test, OtherProgramsWindowsAreFollowedFromTheWindowManagersList) {
    X11Desktop desktop([](const OwnWindowRequest&) {});
    std::unique_ptr<Display, int (*)(Display*)> other(XOpenDisplay(nullptr), XCloseDisplay);
    ASSERT_TRUE(other);
    Display* d = other.get();
    const ::Window window = XCreateSimpleWindow(d, DefaultRootWindow(d), 10, 10, 120, 80, 0, 0, 0);
    std::string name = "list-test", class_name = "TavrelListTest";
    XClassHint hint{name.data(), class_name.data()};
    XSetClassHint(d, window, &hint);
    const auto set_title = [&](const std::string& title) {
        XChangeProperty(d, window, XInternAtom(d, "_NET_WM_NAME", False),
                        XInternAtom(d, "UTF8_STRING", False), 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(title.data()),
                        static_cast<int>(title.size()));
        XFlush(d);
    };
    set_title("first title");
    XMapWindow(d, window);
    XFlush(d);
    EXPECT_TRUE(iterate_until([&] { return desktop.find_window(class_name, std::nullopt) == window; }));
    EXPECT_EQ(desktop.find_window(class_name, "first title"), window);
    EXPECT_EQ(desktop.find_window(class_name, "another title"), 0u);
    EXPECT_EQ(desktop.get_class_name(window, 256), class_name);

    set_title("second title");
    EXPECT_TRUE(iterate_until([&] { return desktop.find_window(class_name, "second title") == window; }));
    ASSERT_EQ(std::system(("xdotool windowactivate --sync " + std::to_string(window)).c_str()), 0);
    EXPECT_TRUE(iterate_until([&] { return desktop.get_foreground_window() == window; }));

    XDestroyWindow(d, window);
    XFlush(d);
    EXPECT_TRUE(iterate_until([&] { return desktop.find_window(class_name, std::nullopt) == 0; }));
}

// The desktop's own window (a file manager's desktop) is told by its type, and followed
// when the type changes.
TEST_F(X11Test, TheDesktopsWindowIsFoundByItsType) {
    X11Desktop desktop([](const OwnWindowRequest&) {});
    std::unique_ptr<Display, int (*)(Display*)> other(XOpenDisplay(nullptr), XCloseDisplay);
    ASSERT_TRUE(other);
    Display* d = other.get();
    const ::Window window = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 200, 100, 0, 0, 0);
    const auto set_type = [&](const char* type) {
        const Atom value = XInternAtom(d, type, False);
        XChangeProperty(d, window, XInternAtom(d, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(&value), 1);
        XFlush(d);
    };
    set_type("_NET_WM_WINDOW_TYPE_DESKTOP");
    XMapWindow(d, window);
    XFlush(d);
    EXPECT_TRUE(iterate_until([&] { return desktop.get_shell_window() == window; }));
    set_type("_NET_WM_WINDOW_TYPE_NORMAL");
    EXPECT_TRUE(iterate_until([&] { return desktop.get_shell_window() != window; }));
    XDestroyWindow(d, window);
    XFlush(d);
}

// A request on one of our windows that repeats the last one while nothing has changed on
// the screen would change nothing, and is not sent; once another window moves, it is.
TEST_F(X11Test, ARepeatedRequestOnAnOwnWindowWaitsForAChangeOnTheScreen) {
    int sent = 0;
    X11Desktop desktop([&](const OwnWindowRequest&) { ++sent; });
    std::unique_ptr<Display, int (*)(Display*)> other(XOpenDisplay(nullptr), XCloseDisplay);
    ASSERT_TRUE(other);
    Display* d = other.get();
    const ::Window own = XCreateSimpleWindow(d, DefaultRootWindow(d), 10, 10, 60, 60, 0, 0, 0);
    const ::Window moved = XCreateSimpleWindow(d, DefaultRootWindow(d), 100, 10, 60, 60, 0, 0, 0);
    XMapWindow(d, own);
    XMapWindow(d, moved);
    XSync(d, False);
    desktop.add_own_window(own);
    const auto request = [&] {
        const int before = sent;
        desktop.set_window_pos(own, HWND_TOPMOST, 50, 60, 0, 0,
                               SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        return sent > before;
    };
    // Each is true once it has happened (iterate_until asks again at the end).
    const auto held_back = [&] {
        bool held = false;
        return iterate_until([&] { return held = held || !request(); });
    };
    const auto sent_again = [&] {
        bool again = false;
        return iterate_until([&] { return again = again || request(); });
    };
    EXPECT_TRUE(request());
    EXPECT_TRUE(held_back()) << "a repeat was sent every time";
    XMoveWindow(d, moved, 120, 30);
    XSync(d, False);
    EXPECT_TRUE(sent_again()) << "the repeat was held back after a change";
    EXPECT_TRUE(held_back());
    XUnmapWindow(d, own);  // hidden another way: showing it again changes something
    XSync(d, False);
    EXPECT_TRUE(sent_again()) << "the repeat was held back after the window was hidden";
    XDestroyWindow(d, own);
    XDestroyWindow(d, moved);
}

// Carried out as GTK does it: the window moved and raised, and a keep-above message sent
// to the root for the window manager. None of that is a reason to send the request again.
TEST_F(X11Test, WhatARequestOnAnOwnWindowDidItselfIsNoReasonToSendItAgain) {
    std::unique_ptr<Display, int (*)(Display*)> other(XOpenDisplay(nullptr), XCloseDisplay);
    ASSERT_TRUE(other);
    Display* d = other.get();
    const ::Window own = unmanaged_window(d);
    XMapWindow(d, own);
    XSync(d, False);
    int sent = 0;
    X11Desktop desktop([&](const OwnWindowRequest& intent) {
        ++sent;
        XMoveWindow(d, own, intent.position->x, intent.position->y);
        XRaiseWindow(d, own);
        XEvent above{};
        above.xclient = {ClientMessage, 0, False, d, own, XInternAtom(d, "_NET_WM_STATE", False), 32, {}};
        above.xclient.data.l[0] = 1;
        above.xclient.data.l[1] = static_cast<long>(XInternAtom(d, "_NET_WM_STATE_ABOVE", False));
        XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &above);
        XSync(d, False);
    });
    desktop.add_own_window(own);
    const auto request = [&](int x) {
        desktop.set_window_pos(own, HWND_TOPMOST, x, 60, 0, 0,
                               SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    };
    request(50);
    // Held back ten times in a row, while the request's own events arrive.
    int held = 0;
    EXPECT_TRUE(iterate_until([&] {
        const int before = sent;
        request(50);
        held = sent == before ? held + 1 : 0;
        return held >= 10;
    })) << "the request was sent again and again";
    const int settled = sent;
    request(70);  // a new place is sent
    EXPECT_EQ(sent, settled + 1);
    XDestroyWindow(d, own);
}

// A window the window manager does not list (here one it does not manage): its class is
// asked once and then followed from its events.
TEST_F(X11Test, AnUnlistedWindowsClassIsFollowedToo) {
    X11Desktop desktop([](const OwnWindowRequest&) {});
    std::unique_ptr<Display, int (*)(Display*)> other(XOpenDisplay(nullptr), XCloseDisplay);
    ASSERT_TRUE(other);
    Display* d = other.get();
    const ::Window window = unmanaged_window(d);
    const auto set_class = [&](std::string class_name) {
        std::string name = "unlisted-test";
        XClassHint hint{name.data(), class_name.data()};
        XSetClassHint(d, window, &hint);
        XSync(d, False);
    };
    set_class("TavrelUnlistedFirst");
    EXPECT_EQ(desktop.get_class_name(window, 256), "TavrelUnlistedFirst");
    set_class("TavrelUnlistedSecond");
    EXPECT_TRUE(
        iterate_until([&] { return desktop.get_class_name(window, 256) == "TavrelUnlistedSecond"; }));
    XDestroyWindow(d, window);
    XSync(d, False);
    EXPECT_TRUE(iterate_until([&] { return desktop.get_class_name(window, 256).empty(); }))
        << "a destroyed window kept its class";
}

TEST_F(X11Test, UnknownKeysAreNotGrabbed) {
    X11Shortcuts shortcuts([](const Accelerator&) {});
    EXPECT_FALSE(shortcuts.grab({Accelerator::Ctrl, "NoSuchKey"}));
}

TEST_F(X11Test, CapturesAWholeMonitorAsBgrx) {
    X11Desktop desktop([](const OwnWindowRequest&) {});
    Point pointer;
    ASSERT_TRUE(desktop.get_cursor_pos(pointer));
    // The monitor is found from the pointer, so the test does not depend on how the screens are
    // laid out.
    const auto monitor = desktop.monitor_from_point(pointer);
    ASSERT_TRUE(monitor);
    const Image image = desktop.capture_monitor(*monitor);
    EXPECT_EQ(image.width, monitor->size.width);
    EXPECT_EQ(image.height, monitor->size.height);
    EXPECT_EQ(image.format, PixelFormat::Bgrx8);
    // Measured by stride rather than width, so padding at the end of a row is allowed. The cast to
    // size_t comes before the multiplication and keeps it from overflowing a narrower type.
    EXPECT_EQ(image.pixels.size(), std::size_t{image.stride} * image.height);
}

// Whether the server draws the pointer is read from its framebuffer (tests/e2e/lib.sh).
bool pointer_drawn() {
    return std::system("bash -c '. tests/e2e/lib.sh && move_to_spot && pointer_drawn'") == 0;
}
template <class Done> bool within_two_seconds(Done done) {
    for (int i = 0; i < 100 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return done();
}

// As on Windows, a pointer swapped for a blank image still counts as showing: only another
// program's hiding would not.
TEST_F(X11Test, TheBlankPointerFileHidesThePointerWhichStillCountsAsShowing) {
    X11Desktop desktop([](const OwnWindowRequest&) {});
    const auto dir = std::filesystem::temp_directory_path();
    const auto blank = dir / "nocursor.cur", arrow = dir / "arrow.cur";
    std::ofstream(blank) << "x";
    std::ofstream(arrow) << "x";
    const CursorHandle hidden = desktop.load_cursor_from_file(blank.string());
    const CursorHandle shown = desktop.load_cursor_from_file(arrow.string());
    ASSERT_NE(hidden, 0u);
    EXPECT_EQ(desktop.load_cursor_from_file((dir / "missing.cur").string()), 0u);
    CursorInfo info;
    info.cb_size = 24;
    ASSERT_TRUE(desktop.set_system_cursor(hidden, OCR_NORMAL));
    ASSERT_TRUE(desktop.set_system_cursor(hidden, OCR_HAND));
    EXPECT_TRUE(within_two_seconds([] { return !pointer_drawn(); }));
    ASSERT_TRUE(desktop.get_cursor_info(info));
    EXPECT_EQ(info.flags, CURSOR_SHOWING);
    ASSERT_TRUE(desktop.set_system_cursor(shown, OCR_NORMAL));
    EXPECT_FALSE(pointer_drawn()) << "one pointer image is still blank";
    ASSERT_TRUE(desktop.set_system_cursor(shown, OCR_HAND));
    EXPECT_TRUE(within_two_seconds(pointer_drawn));
    ASSERT_TRUE(desktop.get_cursor_info(info));
    EXPECT_EQ(info.flags, CURSOR_SHOWING);
}

TEST_F(X11Test, TheSystemsOwnPointerFilesNeedNoFile) {
    X11Desktop desktop([](const OwnWindowRequest&) {});
    const auto blank = std::filesystem::temp_directory_path() / "nocursor.cur";
    std::ofstream(blank) << "x";
    // Starts from a hidden pointer, so the final check can pass only if the system arrow really
    // replaced the blank image.
    ASSERT_TRUE(desktop.set_system_cursor(desktop.load_cursor_from_file(blank.string()), OCR_NORMAL));
    // This Windows path names no file here, yet it must give a usable handle, unlike the missing
    // file in the test above.
    const CursorHandle arrow = desktop.load_cursor_from_file("C:\\Windows\\Cursors\\aero_arrow.cur");
    ASSERT_NE(arrow, 0u);
    ASSERT_TRUE(desktop.set_system_cursor(arrow, OCR_NORMAL));
    CursorInfo info;
    info.cb_size = 24;
    ASSERT_TRUE(desktop.get_cursor_info(info));
    EXPECT_EQ(info.flags, CURSOR_SHOWING);
}

// The pointer's place is asked of the server only after a device moved it, or once the
// last answer is old enough for a warp (a client placing the pointer sends no raw event).
TEST_F(X11Test, ThePointerIsAskedForAfterADevicesMotion) {
    ASSERT_EQ(std::system("xdotool mousemove 200 200"), 0);
    X11PointerPosition pointer(std::chrono::hours(1));  // a warp would not show in this test
    Point place;
    ASSERT_TRUE(pointer.read(place));
    EXPECT_EQ(place, (Point{200, 200}));
    ASSERT_EQ(std::system("xdotool mousemove_relative 30 20"), 0);  // XTest: a device's motion
    EXPECT_TRUE(iterate_until([&] {
        return pointer.read(place) && place != Point{200, 200};
    })) << "a device's motion was not followed";
}

TEST_F(X11Test, AWarpedPointerIsSeenOnceTheLastAnswerIsStale) {
    ASSERT_EQ(std::system("xdotool mousemove 200 200"), 0);
    X11PointerPosition pointer;
    Point place;
    ASSERT_TRUE(pointer.read(place));
    ASSERT_EQ(std::system("xdotool mousemove 260 240"), 0);  // a warp
    EXPECT_TRUE(iterate_until([&] {
        return pointer.read(place) && place == Point{260, 240};
    })) << "the warped pointer was never asked for";
}

TEST_F(X11Test, EscapeIsDownWhileHeld) {
    X11Desktop desktop([](const OwnWindowRequest&) {});
    ASSERT_EQ(std::system("xdotool keydown Escape"), 0);
    // A negative value means the key is down. This is an expectation, not an assertion, so that a
    // failure still reaches the keyup below and does not leave Escape held for later tests.
    EXPECT_LT(desktop.get_key_state(VK_ESCAPE), 0);
    ASSERT_EQ(std::system("xdotool keyup Escape"), 0);
    EXPECT_EQ(desktop.get_key_state(VK_ESCAPE), 0);
}

TEST_F(X11Test, TheMouseHookSeesPressAndRelease) {
    X11MouseHooks hooks;
    // A hook lives as long as the process: its counts must outlive this test.
    struct Counts {
        std::atomic<int> presses = 0, releases = 0;
    };
    const auto counts = std::make_shared<Counts>();
    ASSERT_TRUE(hooks.install([counts](const MouseEvent& e) {
        if (e.button != MouseButton::Right) return;
        if (e.kind == MouseEvent::Kind::Press) ++counts->presses;
        if (e.kind == MouseEvent::Kind::Release) ++counts->releases;
    }));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the hook's selection lands
    ASSERT_EQ(std::system("xdotool click 3"), 0);
    EXPECT_TRUE(iterate_until([&] { return counts->presses == 1 && counts->releases == 1; }));
    ASSERT_EQ(std::system("xdotool key Escape"), 0);  // closes the window manager's root menu
}

}  // namespace
}  // namespace fw::gtk
