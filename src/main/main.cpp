// The process entry: the host on the real desktop. It reads no options and no environment
// beyond the desktop's standard folders.
#include "fw_gtk/backend.h"
#include "main/startup.h"

int main() { return tavrel_desktop::run_app(fw::gtk::make_backend()); }
