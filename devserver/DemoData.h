#pragma once
// Replies from the demo folder: one JSON file per operation, <dir>/<api>.json. The format is in
// demo/README.md: a fixed reply, or a whole list that is answered a page at a time, optionally
// chosen by cases on the request's values, which may also sit one per file in <dir>/<api>/. A reply
// may set run flags (a sign-in done) that later cases require, for the rest of the run. A detail
// nobody wrote by hand may be built from the entry of a list that shows its id (`from_lists`).
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Json.h"

namespace devserver {

class DemoData {
public:
    using Params = std::vector<std::pair<std::string, std::string>>;
    using Flags = std::set<std::string>;

    explicit DemoData(std::string dir) : dir_(std::move(dir)) {}
    // The demo folder of the source tree the program was built from.
    static std::string bundledDir();

    // The reply for one operation, or nullopt when the folder has no file for it. `server` replaces
    // "{{server}}" in every text ("http://127.0.0.1:port"), `packages` "{{packages}}" (the package
    // host's "http://127.0.0.1:port/pkg"; left as it is when empty); "{{now}}", "{{now+N}}" and
    // "{{now-N}}" become `now` (seconds since 1970) moved by N seconds, as whole seconds. A broken
    // file gives a refusal envelope.
    std::optional<Json> reply(const std::string& api, const Params& params, const std::string& server,
                              const std::string& packages = "", double now = 0) const;

    // Builds the reply from one parsed demo file (exposed for tests). A case with `flags` matches
    // only while all of them are in `flags`; the entry that answers adds its `sets` to them.
    static Json answer(const Json& file, const Params& params, const std::string& server,
                       const std::string& packages = "", double now = 0, Flags* flags = nullptr);

    // The flags set so far in this run (any thread).
    Flags flags() const;

    // Operation names are outside input: only letters, digits and "_" may name a file.
    static bool validName(const std::string& api);

private:
    struct RunFlags {
        mutable std::mutex mutex;
        Flags set;
    };
    // `from_lists`: the entries of the listed files by id, kept until one of the files changes.
    struct ListIndexes {
        struct Index {
            std::string signature;
            std::map<std::string, Json> items;
        };
        std::mutex mutex;
        std::map<std::string, Index> byApi;
    };
    std::optional<Json> listEntry(const std::string& api, const Json& rule, const std::string& id) const;

    std::string dir_;
    std::shared_ptr<RunFlags> flags_ = std::make_shared<RunFlags>();
    std::shared_ptr<ListIndexes> indexes_ = std::make_shared<ListIndexes>();
};

}  // namespace devserver
