/*
 * Formats lines and hands each to the sink when one is set, else to stderr; one mutex, held
 * throughout, lets lines out one at a time.
 */
#include "platform/foundation/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace foundation {

namespace {
std::mutex& logMutex() {
    static std::mutex m;
    return m;
}
std::function<void(const std::string&)>& sinkRef() {
    static std::function<void(const std::string&)> sink;
    return sink;
}
}  // namespace

void log(std::string_view line) {
    std::lock_guard lock(logMutex());
    std::string text(line);
    // Runs under the lock, which isn't recursive: a sink must not call log() or setLogSink().
    if (sinkRef()) {
        sinkRef()(text);
    } else {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
}

void logf(const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    va_list copy;
    va_copy(copy, ap);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // Three characters of text give n = 3 and need 4 bytes with the terminator; empty text or a
    // formatting error leaves one.
    std::vector<char> buf(n > 0 ? n + 1 : 1);
    std::vsnprintf(buf.data(), buf.size(), format, ap);
    va_end(ap);
    log(buf.data());
}

std::string redacted(std::string_view secret) {
    return "<redacted:" + std::to_string(secret.size()) + ">";
}

void setLogSink(std::function<void(const std::string&)> sink) {
    std::lock_guard lock(logMutex());
    sinkRef() = std::move(sink);
}

}  // namespace foundation
