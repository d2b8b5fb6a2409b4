// The anchor the program's figures are set beside: a bare WebKitGTK program with a tiny
// page, measured in the same run as the program. It paints like the program does on a
// software GL renderer (Skia on the CPU) and uses no sandbox, scheme or bridge of
// the program's; its windows are transparent, as the program's are.
//   bench_bare_webview views COUNT X Y SIZE   COUNT related views, each in a window of
//       SIZE x SIZE, the first at (X, Y); prints the wall-clock time (nanoseconds since
//       the epoch, as `date +%s%N`) of the first view's load finished, then "loaded" when
//       every view has loaded, and runs until it is ended.
//   bench_bare_webview round-trip CALLS       a page posts CALLS messages to a script
//       message handler, each when the previous is answered by a script run in the page
//       (as the program's bridge does); prints the median and 99th percentile of the time
//       between two arrivals in microseconds, then exits.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr const char* tiny_page =
    "<!doctype html><html><body style='margin:0;background:#2a6fdb'>"
    "<p style='color:white;font:20px sans-serif'>bare</p></body></html>";

constexpr const char* round_trip_page =
    "<!doctype html><html><body><script>"
    "const channel = window.webkit.messageHandlers.bench;"
    "window.receive = () => channel.postMessage('ping');"
    "addEventListener('load', () => setTimeout(window.receive, 1000));"
    "</script></body></html>";

long long now_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Transparent, as the program's windows are: what first shows on the screen is the page.
GtkWidget* window_with(WebKitWebView* view, int x, int y, int size) {
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    if (GdkVisual* rgba = gdk_screen_get_rgba_visual(gtk_widget_get_screen(window)))
        gtk_widget_set_visual(window, rgba);
    gtk_widget_set_app_paintable(window, TRUE);
    const GdkRGBA clear{0, 0, 0, 0};
    webkit_web_view_set_background_color(view, &clear);
    gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
    gtk_window_set_default_size(GTK_WINDOW(window), size, size);
    gtk_window_move(GTK_WINDOW(window), x, y);
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
    gtk_widget_show_all(window);
    return window;
}

struct Views {
    int count = 0;
    int loaded = 0;
};

void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
    if (event != WEBKIT_LOAD_FINISHED) return;
    auto& views = *static_cast<Views*>(data);
    if (views.loaded++ == 0) std::printf("%lld\n", now_ns());
    if (views.loaded == views.count) std::printf("loaded\n");
    std::fflush(stdout);
}

int run_views(int count, int x, int y, int size) {
    Views views{count, 0};
    WebKitWebView* first = nullptr;
    for (int i = 0; i < count; ++i) {
        auto* view = WEBKIT_WEB_VIEW(first ? webkit_web_view_new_with_related_view(first)
                                           : webkit_web_view_new());
        if (!first) first = view;
        g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), &views);
        window_with(view, x + 20 * i, y + 20 * i, size);
        webkit_web_view_load_html(view, tiny_page, "http://localhost/");
    }
    gtk_main();
    return 0;
}

struct Trips {
    WebKitWebView* view = nullptr;
    int wanted = 0;
    int calls = 0;
    std::vector<double> between_us;
    std::chrono::steady_clock::time_point last;
};

void on_ping(WebKitUserContentManager*, WebKitJavascriptResult*, gpointer data) {
    auto& trips = *static_cast<Trips*>(data);
    const auto now = std::chrono::steady_clock::now();
    if (trips.calls > 0)
        trips.between_us.push_back(std::chrono::duration<double, std::micro>(now - trips.last).count());
    trips.last = now;
    if (++trips.calls == trips.wanted) {
        gtk_main_quit();
        return;
    }
    webkit_web_view_evaluate_javascript(trips.view, "window.receive()", -1, nullptr, nullptr, nullptr,
                                        nullptr, nullptr);
}

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

int run_round_trip(int calls) {
    Trips trips;
    trips.wanted = calls;
    WebKitUserContentManager* content = webkit_user_content_manager_new();
    g_signal_connect(content, "script-message-received::bench", G_CALLBACK(on_ping), &trips);
    webkit_user_content_manager_register_script_message_handler(content, "bench");
    trips.view = WEBKIT_WEB_VIEW(webkit_web_view_new_with_user_content_manager(content));
    window_with(trips.view, 0, 0, 200);
    webkit_web_view_load_html(trips.view, round_trip_page, "http://localhost/");
    gtk_main();
    std::printf("median_us %.1f p99_us %.1f calls %d\n", percentile(trips.between_us, 0.5),
                percentile(trips.between_us, 0.99), trips.calls);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The program chooses Skia's CPU painting on a software GL renderer; so does the anchor.
    setenv("WEBKIT_SKIA_ENABLE_CPU_RENDERING", "1", 0);
    gtk_init(&argc, &argv);
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "views" && argc == 6)
        return run_views(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
    if (mode == "round-trip" && argc == 3) return run_round_trip(std::max(2, std::atoi(argv[2])));
    std::fprintf(stderr, "usage: bench_bare_webview views COUNT X Y SIZE | round-trip CALLS\n");
    return 2;
}
