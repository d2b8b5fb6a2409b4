// The anchor the program's figures are set beside: a bare WebKitGTK program with a tiny
// page, measured in the same run as the program. It paints like the program does on a
// software GL renderer (Skia on the CPU) and uses no sandbox, scheme or bridge of
// the program's; its windows are transparent, as the program's are.
//   bench_bare_webview views COUNT X Y SIZE   COUNT related views, each in a window of
//       SIZE x SIZE, the first at (X, Y); prints the wall-clock time (nanoseconds since
//       the epoch, as `date +%s%N`) of the first view's load finished, then "loaded" when
//       every view has loaded, and runs until it is ended.
//   bench_bare_webview overlay RUNS           a full-screen view of the tiny page, RUNS times
//       each way: made new (view, page load and window at once) and made ahead (loaded
//       hidden, then only shown); prints per run and the medians the milliseconds from the
//       start to the page's colour on the screen's centre (the screen read as a person sees
//       it, through the compositor). Another view of the process stays open throughout, as
//       the program's toolbar does.
//   bench_bare_webview round-trip CALLS       a page posts CALLS messages to a script
//       message handler, each when the previous is answered by a script run in the page;
//       prints the median and 99th percentile of the time between two arrivals in
//       microseconds, then exits.
//   bench_bare_webview round-trip-reply CALLS the same with a handler with replies, each
//       message answered over its reply with a short JSON text that the page parses (as
//       the program's bridge does).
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

constexpr const char* reply_round_trip_page =
    "<!doctype html><html><body><script>"
    "const channel = window.webkit.messageHandlers.bench;"
    "const send = () => channel.postMessage('ping').then((answer) => { JSON.parse(answer); send(); });"
    "addEventListener('load', () => setTimeout(send, 1000));"
    "</script></body></html>";

long long now_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Transparent, as the program's windows are: what first shows on the screen is the page.
GtkWidget* window_with(WebKitWebView* view, int x, int y, int size, bool show = true) {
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
    if (show)
        gtk_widget_show_all(window);
    else
        gtk_widget_show(GTK_WIDGET(view));  // the window stays unmapped until shown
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

// A web process that dies leaves nothing to measure: say so and end.
void on_web_process_terminated(WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer) {
    std::fprintf(stderr, "bench_bare_webview: the web process ended (reason %d)\n",
                 static_cast<int>(reason));
    std::exit(1);
}

int run_views(int count, int x, int y, int size) {
    Views views{count, 0};
    WebKitWebView* first = nullptr;
    for (int i = 0; i < count; ++i) {
        auto* view = WEBKIT_WEB_VIEW(first ? webkit_web_view_new_with_related_view(first)
                                           : webkit_web_view_new());
        if (!first) first = view;
        g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), &views);
        g_signal_connect(view, "web-process-terminated", G_CALLBACK(on_web_process_terminated), nullptr);
        window_with(view, x + 20 * i, y + 20 * i, size);
        webkit_web_view_load_html(view, tiny_page, "http://localhost/");
    }
    gtk_main();
    return 0;
}

constexpr guint32 page_colour = 0x2a6fdb;

double ms_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Runs the main loop until `done` holds, looking every millisecond; false after `seconds`.
template <class Done> bool spin_until(Done done, double seconds) {
    const auto start = std::chrono::steady_clock::now();
    while (!done()) {
        if (ms_since(start) > seconds * 1000) return false;
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
        g_usleep(1000);
    }
    return true;
}

void set_when_loaded(WebKitWebView*, WebKitLoadEvent event, gpointer flag) {
    if (event == WEBKIT_LOAD_FINISHED) *static_cast<bool*>(flag) = true;
}

bool centre_shows_page() {
    GdkWindow* root = gdk_get_default_root_window();
    GdkPixbuf* pixel = gdk_pixbuf_get_from_window(root, gdk_window_get_width(root) / 2,
                                                  gdk_window_get_height(root) / 2, 1, 1);
    if (!pixel) return false;
    const guchar* p = gdk_pixbuf_get_pixels(pixel);
    const guint32 colour = (guint32{p[0]} << 16) | (guint32{p[1]} << 8) | p[2];
    g_object_unref(pixel);
    return colour == page_colour;
}

// One full-screen view of the tiny page, related to `base`; shown unless `hidden`.
GtkWidget* full_screen_page(WebKitWebView* base, bool hidden, bool* loaded) {
    auto* view = WEBKIT_WEB_VIEW(webkit_web_view_new_with_related_view(base));
    g_signal_connect(view, "load-changed", G_CALLBACK(set_when_loaded), loaded);
    GdkWindow* root = gdk_get_default_root_window();
    GtkWidget* window = window_with(view, 0, 0, gdk_window_get_width(root), !hidden);
    if (hidden) gtk_widget_realize(window);  // as the program makes its windows ahead
    gtk_window_resize(GTK_WINDOW(window), gdk_window_get_width(root), gdk_window_get_height(root));
    webkit_web_view_load_html(view, tiny_page, "http://localhost/");
    return window;
}

// Milliseconds from the start to the page painted, made new or made ahead; -1 when it never showed.
double overlay_paint(WebKitWebView* base, bool ahead) {
    bool loaded = false;
    GtkWidget* window = nullptr;
    if (ahead) {
        window = full_screen_page(base, true, &loaded);
        spin_until([&] { return loaded; }, 30);
        spin_until([] { return false; }, 0.5);  // settled, as a window made ahead long before
    }
    const auto start = std::chrono::steady_clock::now();
    if (ahead)
        gtk_widget_show(window);
    else
        window = full_screen_page(base, false, &loaded);
    const bool painted = spin_until(centre_shows_page, 30);
    const double took = ms_since(start);
    gtk_widget_destroy(window);
    spin_until([] { return !centre_shows_page(); }, 30);
    spin_until([] { return false; }, 0.5);
    return painted ? took : -1;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

int run_overlay(int runs) {
    auto* base = WEBKIT_WEB_VIEW(webkit_web_view_new());
    bool loaded = false;
    g_signal_connect(base, "load-changed", G_CALLBACK(set_when_loaded), &loaded);
    window_with(base, 0, 0, 40);
    webkit_web_view_load_html(base, tiny_page, "http://localhost/");
    spin_until([&] { return loaded; }, 30);
    std::vector<double> made_new, made_ahead;
    for (int run = 1; run <= runs; ++run) {
        made_new.push_back(overlay_paint(base, false));
        made_ahead.push_back(overlay_paint(base, true));
        std::printf("run %d: new %.1f ms, ahead %.1f ms\n", run, made_new.back(), made_ahead.back());
        std::fflush(stdout);
    }
    const auto range = [](const std::vector<double>& v) {
        char text[64];
        std::snprintf(text, sizeof text, "%.1f-%.1f", *std::min_element(v.begin(), v.end()),
                      *std::max_element(v.begin(), v.end()));
        return std::string(text);
    };
    std::printf("median: new %.1f ms (%s), ahead %.1f ms (%s)\n", median(made_new),
                range(made_new).c_str(), median(made_ahead), range(made_ahead).c_str());
    return 0;
}

struct Trips {
    WebKitWebView* view = nullptr;
    int wanted = 0;
    int calls = 0;
    std::vector<double> between_us;
    std::chrono::steady_clock::time_point last;
};

/// Counts one arrival; false when it was the last wanted.
bool arrived(Trips& trips) {
    const auto now = std::chrono::steady_clock::now();
    if (trips.calls > 0)
        trips.between_us.push_back(std::chrono::duration<double, std::micro>(now - trips.last).count());
    trips.last = now;
    if (++trips.calls < trips.wanted) return true;
    gtk_main_quit();
    return false;
}

void on_ping(WebKitUserContentManager*, WebKitJavascriptResult*, gpointer data) {
    auto& trips = *static_cast<Trips*>(data);
    if (!arrived(trips)) return;
    webkit_web_view_evaluate_javascript(trips.view, "window.receive()", -1, nullptr, nullptr, nullptr,
                                        nullptr, nullptr);
}

gboolean on_ping_with_reply(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                            gpointer data) {
    auto& trips = *static_cast<Trips*>(data);
    if (!arrived(trips)) return TRUE;
    const std::string answer = "[" + std::to_string(trips.calls) +
                               R"(,true,{"x":960,"y":540,"visible":true}])";
    JSCValue* value = jsc_value_new_string(jsc_value_get_context(message), answer.c_str());
    webkit_script_message_reply_return_value(reply, value);
    g_object_unref(value);
    return TRUE;
}

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

int run_round_trip(int calls, bool with_reply) {
    Trips trips;
    trips.wanted = calls;
    WebKitUserContentManager* content = webkit_user_content_manager_new();
    if (with_reply) {
        g_signal_connect(content, "script-message-with-reply-received::bench",
                         G_CALLBACK(on_ping_with_reply), &trips);
        webkit_user_content_manager_register_script_message_handler_with_reply(content, "bench", nullptr);
    } else {
        g_signal_connect(content, "script-message-received::bench", G_CALLBACK(on_ping), &trips);
        webkit_user_content_manager_register_script_message_handler(content, "bench");
    }
    trips.view = WEBKIT_WEB_VIEW(webkit_web_view_new_with_user_content_manager(content));
    window_with(trips.view, 0, 0, 200);
    webkit_web_view_load_html(trips.view, with_reply ? reply_round_trip_page : round_trip_page,
                              "http://localhost/");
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
    if (mode == "round-trip" && argc == 3) return run_round_trip(std::max(2, std::atoi(argv[2])), false);
    if (mode == "round-trip-reply" && argc == 3)
        return run_round_trip(std::max(2, std::atoi(argv[2])), true);
    if (mode == "overlay" && argc == 3) return run_overlay(std::max(1, std::atoi(argv[2])));
    std::fprintf(stderr,
                 "usage: bench_bare_webview views COUNT X Y SIZE | overlay RUNS | round-trip CALLS |"
                 " round-trip-reply CALLS\n");
    return 2;
}
