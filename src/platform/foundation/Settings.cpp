/*
 * Keeps one flat set of named values: load() starts from the built-in defaults and lays a settings
 * file over them, and merge() can lay more on top later. text(), flag() and list() convert a value
 * to the type asked for, whatever type the file gave it. revision_ goes up with each load() and
 * each merge() of an object, so a holder of earlier values can notice a change.
 */
#include "platform/foundation/Settings.h"

#include <cstdlib>
#include <filesystem>

#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"

namespace foundation {

Json Settings::defaults() {
    // Demo values: the dev server uses the same key and salt. Hosts under .test never resolve, so a
    // build that forgot its settings fails loudly instead of talking to someone else's server.
    return Json::parse(R"({
      "lines": [
        "http://line1.quenzo.test/index.php/Zrvapp",
        "http://line2.quenzo.test/index.php/Zrvapp",
        "http://line3.quenzo.test/index.php/Zrvapp",
        "http://line4.quenzo.test/index.php/Zrvapp",
        "http://line5.quenzo.test/index.php/Zrvapp"
      ],
      "second_endpoint": "http://bbs.quenzo.test/index.php/App",
      "wrap_key": "Tb7$kW2z",
      "sign_salt": "q7Zr2mVx9LkP4sTd8NwB3hJc6YfG1uEa",
      "web_hosts": ["www.quenzo.test", "m.quenzo.test", "127.0.0.1", "localhost"],
      "web_origins": [],
      "trust_host": "http://www.quenzo.test",
      "repair_host": "http://www.quenzo.test",
      "repair_tool_host": "http://www.quenzo.test",
      "maker_web_host": "www.quenzo.test",
      "companion_install_url": "https://www.quenzo.test/companion/manifest.plist",
      "companion_host": "www.quenzo.test",
      "companion_host_h5": "m.quenzo.test",
      "companion_installed": false,
      "app_scheme": "vorlgame",
      "wechat_app_id": "wxquenzo0000demo",
      "qq_app_id": "100000001",
      "push_app_id": "quenzo-push-demo",
      "push_app_key": "quenzo-push-key",
      "push_app_secret": "quenzo-push-secret",
      "analytics_key": "quenzo-analytics-demo",
      "network_interface": "eth0",
      "picture_max_bytes": 8388608,
      "picture_max_pixels": 16777216,
      "push_title_max_bytes": 1024,
      "push_body_max_bytes": 16384,
      "push_id_max_bytes": 64,
      "push_rows_max": 500,
      "ask_all_outside_answers": false
    })");
}

Settings::Settings() { load(); }

Settings& Settings::shared() {
    // Never destroyed, so it can still be read while other statics are torn down at exit.
    static Settings* s = new Settings();
    return *s;
}

bool Settings::load(const std::string& path) {
    // Starting over drops whatever an earlier load() or merge() put in, and a key absent from the
    // file keeps its default.
    values_ = defaults();
    ++revision_;
    fromFile_ = false;
    namesServer_ = false;
    std::filesystem::path file = path;
    // Marks a file asked for by path or by QUENZO_SETTINGS: failing to read it returns false. The
    // default location is optional, so a missing or unreadable file there still returns true.
    bool named = !file.empty();
    if (!named) {
        if (const char* env = std::getenv("QUENZO_SETTINGS"); env && *env) {
            file = env;
            named = true;
        } else {
            const char* xdg = std::getenv("XDG_CONFIG_HOME");
            const char* home = std::getenv("HOME");
            std::filesystem::path config = xdg && *xdg ? std::filesystem::path(xdg)
                                                       : std::filesystem::path(home ? home : "/tmp") / ".config";
            file = config / "quenzo" / "settings.json";
            if (!std::filesystem::exists(file)) return true;
        }
    }
    auto text = readFile(file);
    auto parsed = text ? parseJson(*text) : std::nullopt;
    if (!parsed || !parsed->is_object()) {
        log("settings file unreadable, using the built-in defaults: " + file.string());
        return !named;
    }
    merge(*parsed);
    fromFile_ = true;
    // Asked of the file itself, because values_ has lines from the defaults in any case.
    namesServer_ = parsed->contains("lines");
    return true;
}

void Settings::merge(const Json& overrides) {
    if (!overrides.is_object()) return;
    // Replaces whole values at the top level: overrides of {"web_hosts": ["a"]} leave one host in
    // place of the four defaults.
    for (auto it = overrides.begin(); it != overrides.end(); ++it) values_[it.key()] = it.value();
    // A load() that reads a good file thus adds two, so compare revisions for equality, not for a
    // step of one.
    ++revision_;
}

std::string Settings::text(const std::string& key) const { return toText(member(values_, key)); }

bool Settings::flag(const std::string& key) const {
    const Json& v = member(values_, key);
    if (v.is_boolean()) return v.get<bool>();
    // Any nonzero number is true, even 0.5; of strings only "true" and "1" are, so "yes" and
    // "TRUE" give false.
    if (v.is_number()) return v.get<double>() != 0;
    if (v.is_string()) return v == "true" || v == "1";
    return false;
}

std::vector<std::string> Settings::list(const std::string& key) const {
    std::vector<std::string> out;
    const Json& v = member(values_, key);
    // A value that isn't an array gives an empty list, even a lone string.
    if (v.is_array()) {
        for (const auto& e : v) out.push_back(toText(e));
    }
    return out;
}

}  // namespace foundation
