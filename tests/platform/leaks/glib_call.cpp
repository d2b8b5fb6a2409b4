void later() { g_idle_add(nullptr, nullptr); }
