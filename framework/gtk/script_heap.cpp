/*
 * Sets one environment variable, leaving a value already there untouched.
 */
#include "script_heap.h"

#include <cstdlib>

namespace fw::gtk {

void choose_small_script_heap() { setenv(small_script_heap_variable, "1", 0); }

}  // namespace fw::gtk
