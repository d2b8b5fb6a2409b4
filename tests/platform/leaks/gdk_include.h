#include <gdk/gdkx.h>
