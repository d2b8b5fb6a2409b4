struct View { GtkWidget* widget; };
