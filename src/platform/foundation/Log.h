#pragma once
// Console lines. Secrets (tokens, auth, passwords, whole parameter strings) never go in a line:
// pass them through redacted(), which keeps only their length.
#include <functional>
#include <string>
#include <string_view>

namespace foundation {

void log(std::string_view line);
// printf-style.
void logf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// "<redacted:N>" for a secret of N bytes.
std::string redacted(std::string_view secret);
// Tests capture lines instead of printing them; an empty sink restores the console.
void setLogSink(std::function<void(const std::string&)> sink);

}  // namespace foundation
