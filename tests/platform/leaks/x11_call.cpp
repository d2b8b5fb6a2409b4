void flush(void* d) { XFlush(d); }
