int first(xcb_window_t window);
