// Counts the warnings and criticals pango logs through glib for the life of a test.
#pragma once
#include <glib.h>

struct GlibLogCapture {
    int count = 0;
    guint handler;
    GlibLogCapture() {
        handler = g_log_set_handler("Pango", GLogLevelFlags(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL),
                                    [](const gchar*, GLogLevelFlags, const gchar*, gpointer self) {
                                        ++static_cast<GlibLogCapture*>(self)->count;
                                    },
                                    this);
    }
    ~GlibLogCapture() { g_log_remove_handler("Pango", handler); }
    GlibLogCapture(const GlibLogCapture&) = delete;
    GlibLogCapture& operator=(const GlibLogCapture&) = delete;
};
