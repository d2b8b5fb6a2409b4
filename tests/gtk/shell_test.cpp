// Desktop notifications through org.freedesktop.Notifications, with the test server of
// tests/e2e/notification_server.py (only on the end-to-end desktop, which starts it and
// names its output file in TAVREL_E2E_NOTIFICATIONS).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include <glib.h>

#include "shell.h"

namespace fw::gtk {
namespace {

TEST(ShellNotify, TheNotificationReachesTheService) {
    const char* output = std::getenv("TAVREL_E2E_NOTIFICATIONS");
    if (!std::getenv("TAVREL_E2E_DESKTOP") || !output) GTEST_SKIP() << "only on the end-to-end desktop";
    MainLoop loop;
    Shell shell(loop);
    shell.notify("Tavrel鼠标助手", "屏幕截图保存成功");
    std::string lines;
    for (int i = 0; i < 200 && lines.find("屏幕截图保存成功") == std::string::npos; ++i) {
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(output);
        std::stringstream text;
        text << in.rdbuf();
        lines = text.str();
    }
    EXPECT_NE(lines.find(R"("app_name": "Tavrel鼠标助手")"), std::string::npos) << lines;
    EXPECT_NE(lines.find(R"("body": "屏幕截图保存成功")"), std::string::npos) << lines;
}

}  // namespace
}  // namespace fw::gtk
