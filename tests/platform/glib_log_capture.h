// Counts the warnings and criticals pango logs through glib for the life of a test. Pango
// logs structured records, which only a log writer sees; glib takes one writer per
// process, so it is installed once and passes every record on to glib's own writer.
#pragma once
#include <glib.h>

#include <cstring>

struct GlibLogCapture {
    GlibLogCapture() : start_(total()) { installOnce(); }
    int count() const { return total() - start_; }

private:
    static int& total() {
        static int n = 0;
        return n;
    }
    static void installOnce() {
        static const bool done = [] {
            g_log_set_writer_func(
                [](GLogLevelFlags level, const GLogField* fields, gsize n, gpointer) {
                    if (level & (G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL))
                        for (gsize i = 0; i < n; ++i)
                            if (std::strcmp(fields[i].key, "GLIB_DOMAIN") == 0 && fields[i].length < 0 &&
                                std::strcmp(static_cast<const char*>(fields[i].value), "Pango") == 0)
                                ++total();
                    return g_log_writer_default(level, fields, n, nullptr);
                },
                nullptr, nullptr);
            return true;
        }();
        (void)done;
    }
    int start_;
};
