// The backend's windows on a real X server with a window manager (only on the end-to-end
// desktop): sizes and places in physical pixels, keep-above kept across hide and show,
// click-through windows mapped as override-redirect, and the order views load their pages in.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <glib.h>

#include <chrono>
#include <cstdlib>
#include <initializer_list>
#include <thread>
#include <vector>

#include "fw/desktop.h"
#include "fw_gtk/backend.h"

namespace fw::gtk {
namespace {

/// Hears nothing but which views begin to load, in order.
struct QuietHost final : BackendHost {
    void page_message(uint64_t, const std::string&, uint64_t) override {}
    void page_loading(uint64_t id) override { loading.push_back(id); }
    void window_event(uint64_t, const WindowEvent&) override {}
    void window_destroyed(uint64_t) override {}
    void tray_event(const TrayEvent&) override {}
    void shortcut_pressed(const Accelerator&) override {}
    void run_event(const RunEvent&) override {}

    std::vector<uint64_t> loading;  ///< the windows whose pages began to load
};

// The common starting point for the windows below. Tests that need an ordinary, hidden or
// first-loading window change single fields of the returned copy.
WindowBuilder overlay(const std::string& label) {
    WindowBuilder b;
    b.label = label;
    b.route = "/" + label;
    b.resizable = false;
    b.transparent = true;
    b.decorations = false;
    b.always_on_top = true;
    b.skip_taskbar = true;
    return b;
}

class GtkBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping leaves SetUp at once, but TearDown still runs, which is why the display pointer
        // starts null and is checked there.
        if (!std::getenv("TAVREL_E2E_DESKTOP")) GTEST_SKIP() << "only on the end-to-end desktop";
        // Released from its owner and kept for the whole process, since later tests reuse it.
        if (!backend) backend = make_backend().release();  // GTK starts once per process
        // Each test has its own host, so its list of loading pages starts empty although the
        // backend is shared.
        backend->attach(host_);
        // A connection of the test's own, used to ask the X server directly instead of trusting
        // what the backend reports.
        x_ = XOpenDisplay(nullptr);
    }
    void TearDown() override {
        if (x_) XCloseDisplay(x_);
    }
    // Keeps going for at least 600 ms even when nothing is pending, because replies from the X
    // server and the window manager arrive in their own time. The inner loop handles whatever is
    // ready without blocking.
    void settle() {
        for (int i = 0; i < 60; ++i) {
            while (g_main_context_iteration(nullptr, FALSE)) {
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    /// Runs the loop until `done` holds, for at most 20 s.
    template <class Done> bool run_until(Done done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Sleeps only when the loop had nothing to do, so a busy loop is drained at full speed.
        while (!done() && std::chrono::steady_clock::now() < deadline)
            if (!g_main_context_iteration(nullptr, FALSE))
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // Asks once more, so the result reflects the condition at the end and not merely whether
        // time ran out.
        return done();
    }
    /// Three windows built in one turn, the second one's page loading first.
    void build_with_one_first() {
        WindowBuilder first = overlay("first");
        first.loads_first = true;
        backend->create_window(31, overlay("before"), "/before");
        backend->create_window(32, first, "/first");
        backend->create_window(33, overlay("after"), "/after");
        // A fatal check in a helper leaves only the helper; the calling test goes on.
        ASSERT_TRUE(run_until([&] { return !host_.loading.empty(); }));
        // Gives the other two pages time to begin wrongly; the check after it shows that only 32
        // did.
        settle();
        EXPECT_EQ(host_.loading, (std::vector<uint64_t>{32}));
    }
    void close_all(std::initializer_list<uint64_t> ids) {
        for (const uint64_t id : ids) backend->close_window(id);
        settle();
    }
    // Reads size, map state and override-redirect from the server, so callers settle first to let
    // their requests arrive.
    XWindowAttributes attributes(uint64_t id) {
        XWindowAttributes a{};
        XGetWindowAttributes(x_, backend->native_handle(id).hwnd, &a);
        return a;
    }
    // Looks for one atom in the window's list of states. A window without the property gives
    // false.
    bool has_state(uint64_t id, const char* state) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        // Reads at most 64 entries, counted in 32-bit units as the protocol does. Xlib hands such
        // entries back as longs, which is why the loop below can step through them as atoms.
        XGetWindowProperty(x_, backend->native_handle(id).hwnd, XInternAtom(x_, "_NET_WM_STATE", False),
                           0, 64, False, XA_ATOM, &type, &format, &count, &after, &data);
        bool found = false;
        const Atom wanted = XInternAtom(x_, state, False);
        for (unsigned long i = 0; data && i < count; ++i)
            found = found || reinterpret_cast<Atom*>(data)[i] == wanted;
        if (data) XFree(data);
        return found;
    }

    // Shared by all tests in the process, so each test closes the windows it made; ids 31 to 33
    // are used again by several of them.
    static inline Backend* backend = nullptr;
    QuietHost host_;
    Display* x_ = nullptr;
};

// Runs first (declared first): the shared backend's loop has not run yet.
TEST_F(GtkBackendTest, AWindowMadeBeforeTheLoopRunsGetsItsPageWithTheZoomAskedForOnceItRuns) {
    backend->create_window(10, overlay("early"), "/early");
    backend->webview(10).set_zoom(0.8);
    // Must be accepted without a document to run in; the test checks only that the page and zoom
    // still come through.
    backend->eval(10, "document.title = 'early'");  // no document yet to run it in
    // This turns the GLib loop but not the backend's own `run`, so the page must still be held
    // back afterwards.
    settle();
    EXPECT_TRUE(host_.loading.empty());
    // Queued before `run` so that the loop stops by itself; without it `run` would have nothing
    // here to end it.
    backend->post([] { backend->stop(0); });
    backend->run();
    ASSERT_TRUE(run_until([&] { return !host_.loading.empty(); }));
    EXPECT_EQ(host_.loading, std::vector<uint64_t>{10});
    // The zoom was set before the page began to load and must survive that.
    EXPECT_DOUBLE_EQ(backend->webview(10).zoom(), 0.8);
    backend->close_window(10);
    settle();
}

TEST_F(GtkBackendTest, AFixedWindowTakesItsSizeAndPlaceAndStaysAboveAfterHideAndShow) {
    backend->create_window(11, overlay("fixed"), "/fixed");
    backend->set_size(11, {80, 80});
    backend->set_position(11, {300, 200});
    settle();
    XWindowAttributes a = attributes(11);
    EXPECT_EQ(a.width, 80);
    EXPECT_EQ(a.height, 80);
    EXPECT_EQ(backend->inner_position(11), (PhysicalPosition{300, 200}));
    EXPECT_TRUE(has_state(11, "_NET_WM_STATE_ABOVE"));
    // The move and the hide follow each other without settling, so the new place must not be lost
    // when the window is unmapped at once.
    backend->set_position(11, {340, 260});  // moved while shown
    backend->set_visible(11, false);
    settle();
    EXPECT_EQ(attributes(11).map_state, IsUnmapped);
    // The place is still reported while the window is hidden, and it is the new one, not 300, 200.
    EXPECT_EQ(backend->inner_position(11), (PhysicalPosition{340, 260}));  // where it comes back
    backend->set_visible(11, true);
    settle();
    EXPECT_EQ(attributes(11).map_state, IsViewable);
    // Checked again after showing, since the state has to hold for the newly mapped window as
    // well.
    EXPECT_TRUE(has_state(11, "_NET_WM_STATE_ABOVE"));
    backend->close_window(11);
    settle();
}

TEST_F(GtkBackendTest, ThePageThatLoadsFirstLoadsAloneUntilItSaysItIsReady) {
    build_with_one_first();
    backend->page_said_ready(32);
    EXPECT_TRUE(run_until([&] { return host_.loading.size() == 3; }));
    // The waiting pages follow in the order their windows were created, 31 before 33.
    EXPECT_EQ(host_.loading, (std::vector<uint64_t>{32, 31, 33}));
    close_all({31, 32, 33});
}

TEST_F(GtkBackendTest, ThePagesWaitUntilEveryPageThatLoadsFirstSaysItIsReady) {
    WindowBuilder first = overlay("first");
    first.loads_first = true;
    backend->create_window(41, first, "/first");
    backend->create_window(42, overlay("after"), "/after");
    backend->create_window(43, first, "/also-first");
    // The two first-loading pages do not wait for each other, though 42 was created between them.
    ASSERT_TRUE(run_until([&] { return host_.loading.size() == 2; }));
    backend->page_said_ready(43);
    settle();
    // One ready page is not enough: 42 still waits for 41.
    EXPECT_EQ(host_.loading.size(), 2u);
    backend->page_said_ready(41);
    EXPECT_TRUE(run_until([&] { return host_.loading.size() == 3; }));
    EXPECT_EQ(host_.loading.back(), 42u);
    close_all({41, 42, 43});
}

TEST_F(GtkBackendTest, ThePagesWaitingForOneThatLoadsFirstLoadWhenItsWindowCloses) {
    build_with_one_first();
    // Page 32 never says it is ready, so closing its window is what frees the other two.
    close_all({32});
    EXPECT_TRUE(run_until([&] { return host_.loading.size() == 3; }));
    close_all({31, 33});
}

TEST_F(GtkBackendTest, APageThatLoadsFirstButNeverSaysItIsReadyHoldsTheOthersOnlyAWhile) {
    build_with_one_first();
    // Nobody says ready and nothing is closed, so only the backend's own time limit can let the
    // others load. It has to end within the 20 s that `run_until` allows.
    EXPECT_TRUE(run_until([&] { return host_.loading.size() == 3; }));
    close_all({31, 32, 33});
}

TEST_F(GtkBackendTest, AClickThroughWindowIsMappedOverrideRedirect) {
    backend->create_window(12, overlay("through"), "/through");
    settle();
    backend->set_ignore_cursor_events(12, true);
    backend->set_size(12, {300, 300});
    // Asked before settling: the backend must already call the window visible, while the server's
    // view is read only after the loop has run.
    EXPECT_TRUE(backend->is_visible(12));
    settle();
    const XWindowAttributes a = attributes(12);
    EXPECT_TRUE(a.override_redirect);
    EXPECT_EQ(a.map_state, IsViewable);
    EXPECT_EQ(a.width, 300);
    backend->close_window(12);
    settle();
}

TEST_F(GtkBackendTest, CentringUsesTheSizeJustAskedFor) {
    WindowBuilder b = overlay("centred");
    b.always_on_top = false;
    backend->create_window(13, b, "/centred");
    backend->set_size(13, {960, 640});
    // No settling between the resize and this call, so centring cannot rely on a size the server
    // has confirmed.
    backend->center(13);
    settle();
    const Monitor monitor = *backend->current_monitor(13);
    // On a 1920 by 1080 monitor this expects 480, 220. The casts keep the subtraction signed, so a
    // monitor smaller than the window gives a negative place instead of a huge one.
    EXPECT_EQ(backend->inner_position(13),
              (PhysicalPosition{static_cast<int32_t>(monitor.size.width - 960) / 2,
                                static_cast<int32_t>(monitor.size.height - 640) / 2}));
    EXPECT_EQ(backend->inner_size(13), (PhysicalSize{960, 640}));
    backend->close_window(13);
    settle();
}

// The flags are read once for both desktops; here the real one carries them out.
TEST_F(GtkBackendTest, SetWindowPosOnOurWindowKeepsTheBandUnlessTheZOrderMayChange) {
    WindowBuilder b = overlay("placed");
    b.always_on_top = false;
    b.visible = false;
    backend->create_window(14, b, "/placed");
    settle();
    const Hwnd hwnd = backend->native_handle(14).hwnd;
    // Tells the call to ignore place and size, so the zeros passed below neither move nor shrink
    // the window.
    constexpr uint32_t in_place = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    struct Step {
        const char* name;
        Hwnd insert_after;
        uint32_t flags;
        bool above;
    };
    // The steps build on each other and must stay in this order. The first shows the hidden
    // window, and the third proves something only because the second has put it above.
    const Step steps[] = {
        {"shown with SWP_NOZORDER: still ordinary", HWND_TOPMOST,
         in_place | SWP_NOZORDER | SWP_SHOWWINDOW, false},
        {"HWND_TOPMOST: above", HWND_TOPMOST, in_place, true},
        {"HWND_NOTOPMOST with SWP_NOZORDER: still above", HWND_NOTOPMOST, in_place | SWP_NOZORDER, true},
        {"HWND_NOTOPMOST: ordinary again", HWND_NOTOPMOST, in_place, false},
    };
    for (const Step& step : steps) {
        ASSERT_TRUE(backend->desktop().set_window_pos(hwnd, step.insert_after, 0, 0, 0, 0, step.flags))
            << step.name;
        settle();
        EXPECT_EQ(attributes(14).map_state, IsViewable) << step.name;
        // The server's state and the backend's own answer are both checked, so the two cannot
        // drift apart unnoticed.
        EXPECT_EQ(has_state(14, "_NET_WM_STATE_ABOVE"), step.above) << step.name;
        EXPECT_EQ(backend->is_always_on_top(14), step.above) << step.name;
    }
    backend->close_window(14);
    settle();
}

TEST_F(GtkBackendTest, SetWindowPosOnOurWindowFromTheMainThreadTakesEffectBeforeItReturns) {
    // As every window request made there: a window hidden at the end of its creation is
    // never shown meanwhile.
    WindowBuilder b = overlay("at_once");
    backend->create_window(15, b, "/at_once");
    settle();
    const Hwnd hwnd = backend->native_handle(15).hwnd;
    // With the z-order flag included, the HWND_NOTOPMOST passed below has no effect and only
    // hiding and showing are tested.
    constexpr uint32_t in_place = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOZORDER;
    ASSERT_TRUE(
        backend->desktop().set_window_pos(hwnd, HWND_NOTOPMOST, 0, 0, 0, 0, in_place | SWP_HIDEWINDOW));
    // No settling before this check or the one after showing: the change must be visible as soon
    // as the call returns.
    EXPECT_FALSE(backend->is_visible(15));
    ASSERT_TRUE(
        backend->desktop().set_window_pos(hwnd, HWND_NOTOPMOST, 0, 0, 0, 0, in_place | SWP_SHOWWINDOW));
    EXPECT_TRUE(backend->is_visible(15));
    backend->close_window(15);
    settle();
}

}  // namespace
}  // namespace fw::gtk
