#pragma once
// The process's time zone set to `zone` ("Asia/Shanghai") for one test, restored afterwards.
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace test {

class LocalZone {
public:
    explicit LocalZone(const char* zone) {
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~LocalZone() {
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    LocalZone(const LocalZone&) = delete;
    LocalZone& operator=(const LocalZone&) = delete;

private:
    std::optional<std::string> saved_;
};

}  // namespace test
