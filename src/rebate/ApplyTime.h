#pragma once
// The server's application times are Unix seconds as text; the verification rules count the time
// since then on the app's clock.
#include <cstdint>
#include <string>

class ApplyTime {
public:
    // The leading whole number of the text (a sign allowed, blanks before it skipped), 0 for none;
    // clamped to 32 bits.
    static std::int32_t seconds(const std::string& text);
    // Seconds since the application on the app's clock (negative when the device is behind).
    static std::int64_t elapsed(const std::string& addtime);

    static constexpr std::int64_t tipUntil = 172800;       // 48 hours: only the waiting tip
    static constexpr std::int64_t checkUntil = 1296000;    // 15 days: verification may be asked
};
