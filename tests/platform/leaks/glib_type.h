void post(gpointer data);
