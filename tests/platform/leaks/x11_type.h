void grab(Display* display);
