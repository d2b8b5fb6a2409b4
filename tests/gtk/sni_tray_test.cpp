// The StatusNotifierItem tray on a real session bus with the test watcher of
// tests/e2e/sni_watcher.py (only on the end-to-end desktop): it registers, exports its
// menu, and reports a left click and menu clicks as a tray host sends them.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "sni_tray.h"

namespace fw::gtk {
namespace {

// Drives a SniTray over the session bus as a tray host would, then checks the menu it exports and
// the events it reports. Tray and test share one thread and its main context, so a blocking call
// would keep the tray from answering; `call` therefore sends asynchronously and turns the context
// until the reply is in. Activate and the menu's Event end in the callback given to the tray,
// which fills `events`. service_ must be set before the first call.
class SniTrayTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("TAVREL_E2E_DESKTOP")) GTEST_SKIP() << "only on the end-to-end desktop";
        bus_ = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
        ASSERT_NE(bus_, nullptr);
    }
    void TearDown() override {
        // TearDown also runs after a skipped SetUp, when bus_ is still null.
        if (bus_) g_object_unref(bus_);
    }

    // Calls the tray as a tray host does, turning the main context until the answer.
    GVariant* call(const char* path, const char* interface, const char* method, GVariant* args) {
        GVariant* reply = nullptr;
        bool done = false;
        struct Wait {
            GVariant** reply;
            bool* done;
        } wait{&reply, &done};
        // The callback runs on failure and after the 2000 ms timeout too, so the loop below ends;
        // the reply is then null. `wait` may live on the stack because this method does not return
        // before the callback has run. The caller owns the reply.
        g_dbus_connection_call(
            bus_, service(), path, interface, method, args, nullptr, G_DBUS_CALL_FLAGS_NONE, 2000,
            nullptr,
            [](GObject* source, GAsyncResult* result, gpointer data) {
                auto* w = static_cast<Wait*>(data);
                *w->reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, nullptr);
                *w->done = true;
            },
            &wait);
        while (!done) g_main_context_iteration(nullptr, TRUE);
        return reply;
    }
    const char* service() const { return service_.c_str(); }

    GDBusConnection* bus_ = nullptr;
    std::string service_;
};

TEST_F(SniTrayTest, RegistersAndReportsClicks) {
    ASSERT_TRUE(SniTray::watcher_present());
    TrayIcon icon;
    icon.tooltip = "Tip";
    icon.menu.entries = {MenuItem{"show", "Show"}, MenuSeparator{}, MenuItem{"quit", "Quit"}};
    std::vector<TrayEvent> events;
    SniTray tray(icon, "/usr/share/tavrel/icons/icon.png",
                 [&](const TrayEvent& e) { events.push_back(e); });
    // The bus name is built from the process id and an instance number: process 4321 gives
    // org.kde.StatusNotifierItem-4321-1.
    service_ = "org.kde.StatusNotifierItem-" + std::to_string(getpid()) + "-1";
    // Lets work already pending on the main context run before the first call, without blocking
    // when there is none.
    for (int i = 0; i < 50; ++i) g_main_context_iteration(nullptr, FALSE);

    GVariant* reply = call("/StatusNotifierItem", "org.kde.StatusNotifierItem", "Activate",
                           g_variant_new("(ii)", 0, 0));
    ASSERT_NE(reply, nullptr);
    g_variant_unref(reply);
    // Parent 0 is the menu's root, depth -1 asks for all levels, and an empty list of names asks
    // for all properties.
    reply = call("/MenuBar", "com.canonical.dbusmenu", "GetLayout",
                 g_variant_new("(ii@as)", 0, -1, g_variant_new_strv(nullptr, 0)));
    ASSERT_NE(reply, nullptr);
    gchar* layout = g_variant_print(reply, FALSE);
    EXPECT_NE(std::string(layout).find("'label': <'Quit'>"), std::string::npos) << layout;
    EXPECT_NE(std::string(layout).find("'type': <'separator'>"), std::string::npos) << layout;
    g_free(layout);
    g_variant_unref(reply);
    // Ids count from 1 and include the separator: "show" is 1, the separator 2 and "quit" 3.
    reply = call("/MenuBar", "com.canonical.dbusmenu", "Event",
                 g_variant_new("(isvu)", 3, "clicked", g_variant_new_int32(0), 0u));
    ASSERT_NE(reply, nullptr);
    g_variant_unref(reply);

    // Stops the test on a wrong count, since the lines below index both events. They stand in the
    // order of the calls: Activate first, then the menu click.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<TrayLeftClick>(events[0].kind));
    ASSERT_TRUE(std::holds_alternative<TrayMenuClick>(events[1].kind));
    EXPECT_EQ(std::get<TrayMenuClick>(events[1].kind).id, "quit");
}

}  // namespace
}  // namespace fw::gtk
