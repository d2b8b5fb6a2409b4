#include "heap_release.h"

#include <malloc.h>

#include <glib.h>

namespace fw::gtk {
namespace {

constexpr guint settle_seconds = 3;
guint pending = 0;  // one release however often it is asked for meanwhile

}  // namespace

void release_free_heap_soon() {
    if (pending != 0) return;
    pending = g_timeout_add_seconds(
        settle_seconds,
        [](gpointer) -> gboolean {
            pending = 0;
            malloc_trim(0);
            return G_SOURCE_REMOVE;
        },
        nullptr);
}

}  // namespace fw::gtk
