/*
 * Keeps preferences in memory as one JSON object and writes the whole object back after a change,
 * so lookups do not touch the disk. reload() fills values_ from the file, and the two setters
 * change it and then call save(). values_ stays a JSON object even after a missing or damaged
 * file, which the key lookups rely on.
 */
#include "platform/foundation/UserDefaults.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"

namespace foundation {

namespace {
std::filesystem::path defaultsFile() { return Paths::preferences() / "defaults.json"; }
}  // namespace

UserDefaults::UserDefaults() { reload(); }

UserDefaults& UserDefaults::standard() {
    static UserDefaults* d = new UserDefaults();
    return *d;
}

void UserDefaults::reload() {
    values_ = Json::object();
    auto file = defaultsFile();
    auto text = readFile(file);
    if (!text) return;
    auto parsed = parseJson(*text);
    if (parsed && parsed->is_object()) {
        values_ = std::move(*parsed);
        return;
    }
    auto aside = file;
    aside += ".damaged";
    std::error_code ec;
    // Moved away so that the next save() does not overwrite the damaged text.
    std::filesystem::rename(file, aside, ec);
    log("user defaults damaged; kept aside as " + aside.filename().string() + ", starting empty");
}

std::optional<std::string> UserDefaults::stringForKey(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end() || it->is_null()) return std::nullopt;
    if (it->is_string() || it->is_number() || it->is_boolean()) return toText(*it);
    return std::nullopt;
}

Json UserDefaults::objectForKey(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? Json() : *it;
}

void UserDefaults::setObject(const Json& value, const std::string& key) {
    // Readers treat null as absent, so storing null is a removal.
    if (value.is_null()) {
        removeObjectForKey(key);
        return;
    }
    values_[key] = value;
    save();
}

void UserDefaults::removeObjectForKey(const std::string& key) {
    // erase() returns a count, so an absent key causes no write.
    if (values_.erase(key)) save();
}

void UserDefaults::save() const {
    if (!writeFileAtomically(defaultsFile(), values_.dump(1))) log("user defaults could not be written");
}

}  // namespace foundation
