#pragma once
// Run-time preferences by key, kept as one JSON file under Preferences/ and written on each change.
#include <optional>
#include <string>

#include "platform/foundation/Json.h"

namespace foundation {

class UserDefaults {
public:
    static UserDefaults& standard();

    // Text stored under key (numbers as their text), or nullopt when absent.
    std::optional<std::string> stringForKey(const std::string& key) const;
    // The stored value as it is (null when absent).
    Json objectForKey(const std::string& key) const;
    void setObject(const Json& value, const std::string& key);
    void removeObjectForKey(const std::string& key);

    // Reads the file again (after Paths::setHome in tests); a damaged file is moved aside and the
    // defaults start empty.
    void reload();

private:
    UserDefaults();
    void save() const;
    Json values_ = Json::object();
};

}  // namespace foundation
