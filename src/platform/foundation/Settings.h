#pragma once
// Settings of the build: endpoint lines, the wrapping key and signing salt, the system's own web
// hosts, the outside services' ids, and switches for trying the app by hand. Read from $QUENZO_SETTINGS, else <config>/quenzo/settings.json,
// else the compiled-in demo defaults; a file only needs the keys it changes. Values here are never logged.
#include <string>
#include <vector>

#include "platform/foundation/Json.h"

namespace foundation {

class Settings {
public:
    static Settings& shared();

    // Loads defaults, then the file (path empty: the usual places). Returns false when a named file
    // could not be read or parsed; the defaults stay in force then.
    bool load(const std::string& path = "");
    // Merges keys over the current values (tests, the demo's loopback ports).
    void merge(const Json& overrides);
    // Changes at every load and merge, so values derived from the settings can be kept until then.
    unsigned revision() const { return revision_; }
    // True when a settings file was found.
    bool fromFile() const { return fromFile_; }
    // True when the settings file names a server (its "lines"); the demo starts its own server
    // otherwise, so a file that only sets a switch still runs against the demo data.
    bool namesServer() const { return namesServer_; }

    const Json& all() const { return values_; }
    std::string text(const std::string& key) const;
    std::vector<std::string> list(const std::string& key) const;
    // A switch: true, a non-zero number or the text "true"/"1"; anything else is off.
    bool flag(const std::string& key) const;

    // The five main endpoint lines (index 0 is line 1) and the second endpoint.
    std::vector<std::string> lines() const { return list("lines"); }
    std::string secondEndpoint() const { return text("second_endpoint"); }
    std::string wrapKey() const { return text("wrap_key"); }
    std::string signSalt() const { return text("sign_salt"); }
    std::vector<std::string> webHosts() const { return list("web_hosts"); }

    static Json defaults();

private:
    Settings();
    Json values_;
    bool fromFile_ = false;
    bool namesServer_ = false;
    unsigned revision_ = 0;
};

}  // namespace foundation
