void show(WebKitWebView* view);
