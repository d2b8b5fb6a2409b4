struct View {
    GtkWidget* widget;
};
