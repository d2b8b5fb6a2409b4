#include "main_loop.h"

#include <gtk/gtk.h>

#include "fw/failure.h"

namespace fw::gtk {
namespace {

using Work = std::function<void()>;

gboolean run_work(gpointer data) {
    run_guarded(*static_cast<Work*>(data));
    return G_SOURCE_REMOVE;
}

// The destroy notify frees the closure also when the source never runs (loop ended).
void free_work(gpointer data) { delete static_cast<Work*>(data); }

}  // namespace

void MainLoop::post(std::function<void()> work) {
    g_idle_add_full(G_PRIORITY_DEFAULT, run_work, new Work(std::move(work)), free_work);
}

int MainLoop::run() {
    gtk_main();
    return exit_code_;
}

void MainLoop::stop(int code) {
    exit_code_ = code;
    gtk_main_quit();
}

}  // namespace fw::gtk
