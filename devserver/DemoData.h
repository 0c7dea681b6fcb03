#pragma once
// Replies from the demo folder: one JSON file per operation, <dir>/<api>.json. The format is in
// demo/README.md: a fixed reply, or a whole list that is answered a page at a time, optionally
// chosen by cases on the request's values, which may also sit one per file in <dir>/<api>/.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Json.h"

namespace devserver {

class DemoData {
public:
    using Params = std::vector<std::pair<std::string, std::string>>;

    explicit DemoData(std::string dir) : dir_(std::move(dir)) {}

    // The reply for one operation, or nullopt when the folder has no file for it. `server` replaces
    // "{{server}}" in every text ("http://127.0.0.1:port"), `packages` "{{packages}}" (the package
    // host's "http://127.0.0.1:port/pkg"; left as it is when empty); "{{now}}", "{{now+N}}" and
    // "{{now-N}}" become `now` (seconds since 1970) moved by N seconds, as whole seconds. A broken
    // file gives a refusal envelope.
    std::optional<Json> reply(const std::string& api, const Params& params, const std::string& server,
                              const std::string& packages = "", double now = 0) const;

    // Builds the reply from one parsed demo file (exposed for tests).
    static Json answer(const Json& file, const Params& params, const std::string& server,
                       const std::string& packages = "", double now = 0);

    // Operation names are outside input: only letters, digits and "_" may name a file.
    static bool validName(const std::string& api);

private:
    std::string dir_;
};

}  // namespace devserver
