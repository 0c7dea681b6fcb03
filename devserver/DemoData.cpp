#include "devserver/DemoData.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"

namespace devserver {

std::string DemoData::bundledDir() { return std::string(foundation::Paths::sourceDir()) + "/devserver/demo"; }

namespace {

std::optional<std::string> lookup(const DemoData::Params& params, const std::string& key) {
    for (const auto& [k, v] : params) {
        if (k == key) return v;
    }
    return std::nullopt;
}

Json envelope(const std::string& state, const std::string& msg, Json data) {
    Json j = Json::object();
    j["state"] = state;
    j["msg"] = msg;
    j["data"] = std::move(data);
    return j;
}

// "{{now}}", "{{now+N}}" or "{{now-N}}" (N whole seconds): the moment as whole seconds since 1970.
std::string withTimes(std::string s, double now) {
    const std::string mark = "{{now";
    for (auto pos = s.find(mark); pos != std::string::npos; pos = s.find(mark, pos)) {
        auto close = s.find("}}", pos);
        if (close == std::string::npos) break;
        const std::string inner = s.substr(pos + mark.size(), close - pos - mark.size());
        long long offset = 0;
        if (!inner.empty()) {
            char* end = nullptr;
            offset = std::strtoll(inner.c_str(), &end, 10);
            if ((inner[0] != '+' && inner[0] != '-') || *end != '\0') {
                pos = close;
                continue;
            }
        }
        const std::string value = std::to_string(static_cast<long long>(now) + offset);
        s.replace(pos, close + 2 - pos, value);
        pos += value.size();
    }
    return s;
}

// The time marks of a text replaced; nothing else changes.
void substituteTimes(Json& v, double now) {
    if (v.is_string()) {
        auto s = v.get<std::string>();
        if (s.find("{{now") != std::string::npos) v = withTimes(std::move(s), now);
    } else if (v.is_structured()) {
        for (auto& e : v) substituteTimes(e, now);
    }
}

void substitute(Json& v, const std::string& mark, const std::string& value) {
    if (v.is_string()) {
        auto s = v.get<std::string>();
        bool changed = false;
        for (auto pos = s.find(mark); pos != std::string::npos; pos = s.find(mark, pos + value.size())) {
            s.replace(pos, mark.size(), value);
            changed = true;
        }
        if (changed) v = s;
    } else if (v.is_structured()) {
        for (auto& e : v) substitute(e, mark, value);
    }
}

// Every flag a case names must have been set earlier in the run.
bool flagsHeld(const Json& entry, const DemoData::Flags* flags) {
    const Json& need = foundation::member(entry, "flags");
    if (!need.is_array()) return true;
    for (const auto& f : need) {
        if (!f.is_string() || !flags || !flags->contains(f.get<std::string>())) return false;
    }
    return true;
}

bool matches(const Json& when, const DemoData::Params& params) {
    if (!when.is_object()) return false;
    for (auto it = when.begin(); it != when.end(); ++it) {
        auto got = lookup(params, it.key());
        if (!got || *got != foundation::toText(it.value())) return false;
    }
    return true;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Clients percent-encode some values (a keyword) inside the parameter string.
std::string percentDecoded(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size() && hexDigit(s[i + 1]) >= 0 &&
            hexDigit(s[i + 2]) >= 0) {
            out.push_back(static_cast<char>(hexDigit(s[i + 1]) * 16 + hexDigit(s[i + 2])));
            i += 2;
        } else {
            out.push_back(s[i]);
        }
    }
    return out;
}

// Whether the value at `path` (members joined by ".", lists walked through) holds `want`: a text
// contains it, a number or a list's plain element equals it as text.
bool holds(const Json& v, const std::string& path, const std::string& want, bool inList = false) {
    if (v.is_array()) {
        for (const auto& e : v) {
            if (holds(e, path, want, true)) return true;
        }
        return false;
    }
    if (!path.empty()) {
        if (!v.is_object()) return false;
        auto dot = path.find('.');
        std::string key = path.substr(0, dot);
        if (!v.contains(key)) return false;
        return holds(v[key], dot == std::string::npos ? "" : path.substr(dot + 1), want);
    }
    if (v.is_string() && !inList) return v.get<std::string>().find(want) != std::string::npos;
    if (v.is_string() || v.is_number() || v.is_boolean()) return foundation::toText(v) == want;
    return false;
}

// `match`: {request key: field path or list of paths}. An item stays when, for every key the
// request sent with a non-empty value, one of its paths holds the percent-decoded value.
Json filtered(const Json& list, const Json& match, const DemoData::Params& params) {
    if (!match.is_object()) return list;
    Json out = Json::array();
    for (const auto& item : list) {
        bool keep = true;
        for (auto it = match.begin(); keep && it != match.end(); ++it) {
            auto got = lookup(params, it.key());
            if (!got || got->empty()) continue;
            const std::string want = percentDecoded(*got);
            const Json paths = it.value().is_array() ? it.value() : Json::array({it.value()});
            bool any = false;
            for (const auto& p : paths) any = any || (p.is_string() && holds(item, p.get<std::string>(), want));
            keep = any;
        }
        if (keep) out.push_back(item);
    }
    return out;
}

// One reply shape: {"reply": ...} or {"list": [...], ...}.
Json shape(const Json& entry, const DemoData::Params& params) {
    if (entry.contains("reply")) return entry["reply"];
    if (entry.contains("list") && entry["list"].is_array()) {
        Json kept;
        if (entry.contains("match")) kept = filtered(entry["list"], entry["match"], params);
        const Json& list = entry.contains("match") ? kept : entry["list"];
        std::int64_t size = foundation::integer(entry, "pagecount");
        if (size <= 0) size = 10;
        std::int64_t page = 1;
        if (auto p = lookup(params, "page")) page = std::max<std::int64_t>(1, foundation::toInt(Json(*p)));
        if (auto c = lookup(params, "pagecount")) {
            auto asked = foundation::toInt(Json(*c));
            if (asked > 0) size = std::min<std::int64_t>(asked, 1000);
        }
        Json slice = Json::array();
        auto total = static_cast<std::int64_t>(list.size());
        if (page <= total / size + 1) {
            std::int64_t from = (page - 1) * size;
            for (std::int64_t i = from; i < std::min(total, from + size); ++i) slice.push_back(list[i]);
        }
        // Past the end a list may answer with `end` instead of the empty array: null, "", or
        // "absent" for the key left out.
        const bool pastEnd = (page - 1) * size >= total && entry.contains("end");
        const Json endValue = pastEnd ? entry["end"] : Json();
        const bool leftOut = pastEnd && endValue.is_string() && endValue.get<std::string>() == "absent";
        Json data;
        std::string key = foundation::str(entry, "list_key");
        if (key.empty()) {
            data = pastEnd && !leftOut ? endValue : std::move(slice);
        } else {
            data = entry.contains("data") && entry["data"].is_object() ? entry["data"] : Json::object();
            if (!leftOut) data[key] = pastEnd ? endValue : std::move(slice);
        }
        return envelope(entry.contains("state") ? foundation::str(entry, "state") : "ok", foundation::str(entry, "msg"),
                        std::move(data));
    }
    return envelope("error", "demo file has neither reply nor list", "");
}

// "{{item.NAME}}" or "{{item.NAME|fallback}}" in a text: the item's member NAME as text, or the
// fallback (else nothing) when the item has no such member or it is empty.
std::string withItem(std::string s, const Json& item) {
    const std::string mark = "{{item.";
    for (auto pos = s.find(mark); pos != std::string::npos; pos = s.find(mark, pos)) {
        auto close = s.find("}}", pos);
        if (close == std::string::npos) break;
        std::string inner = s.substr(pos + mark.size(), close - pos - mark.size());
        std::string fallback;
        if (auto bar = inner.find('|'); bar != std::string::npos) {
            fallback = inner.substr(bar + 1);
            inner.resize(bar);
        }
        const Json& v = foundation::member(item, inner);
        std::string value = v.is_string() || v.is_number() || v.is_boolean() ? foundation::toText(v) : "";
        if (value.empty()) value = fallback;
        s.replace(pos, close + 2 - pos, value);
        pos += value.size();
    }
    return s;
}

void substituteItem(Json& v, const Json& item) {
    if (v.is_string()) {
        auto s = v.get<std::string>();
        if (s.find("{{item.") != std::string::npos) v = withItem(std::move(s), item);
    } else if (v.is_structured()) {
        for (auto& e : v) substituteItem(e, item);
    }
}

// Every object under `v`, in document order, whose member `key` is a plain value and that has the
// member `has`, indexed by that value as text; the first one of a value stays. A file's own
// `from_lists` is its template, not an entry.
void indexItems(const Json& v, const std::string& key, const std::string& has, std::map<std::string, Json>& into) {
    if (v.is_object()) {
        if (v.contains(key) && v.contains(has) && (v[key].is_string() || v[key].is_number()))
            into.emplace(foundation::toText(v[key]), v);
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (it.key() != "from_lists") indexItems(it.value(), key, has, into);
        }
    } else if (v.is_array()) {
        for (const auto& e : v) indexItems(e, key, has, into);
    }
}

// `from_lists`: the detail of one list entry. Over the template's `data` go the `data` of every case
// whose `when` the entry's members equal, the marks "{{item.NAME}}" filled, then the entry's members
// named in `copy`.
Json detailFrom(const Json& rule, const Json& item) {
    Json reply = foundation::member(rule, "reply");
    if (!reply.is_object()) reply = Json::object();
    Json data = reply.contains("data") && reply["data"].is_object() ? reply["data"] : Json::object();
    const Json& cases = foundation::member(rule, "cases");
    if (cases.is_array()) {
        for (const auto& c : cases) {
            const Json& when = foundation::member(c, "when");
            bool all = when.is_object();
            for (auto it = when.begin(); all && it != when.end(); ++it)
                all = item.contains(it.key()) && foundation::toText(item[it.key()]) == foundation::toText(it.value());
            const Json& more = foundation::member(c, "data");
            if (all && more.is_object()) {
                for (auto it = more.begin(); it != more.end(); ++it) data[it.key()] = it.value();
            }
        }
    }
    substituteItem(data, item);
    const Json& copy = foundation::member(rule, "copy");
    if (copy.is_array()) {
        for (const auto& c : copy) {
            if (c.is_string() && item.contains(c.get<std::string>())) data[c.get<std::string>()] = item[c.get<std::string>()];
        }
    }
    reply["data"] = std::move(data);
    return reply;
}

}  // namespace

bool DemoData::validName(const std::string& api) {
    if (api.empty() || api.size() > 100) return false;
    return std::all_of(api.begin(), api.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

Json DemoData::answer(const Json& file, const Params& params, const std::string& server, const std::string& packages,
                      double now, Flags* flags) {
    Json out;
    const Json* chosen = &file;
    if (file.contains("cases") && file["cases"].is_array()) {
        for (const auto& c : file["cases"]) {
            if (matches(foundation::member(c, "when"), params) && flagsHeld(c, flags)) {
                chosen = &c;
                break;
            }
        }
    }
    out = shape(*chosen, params);
    if (flags) {
        const Json& sets = foundation::member(*chosen, "sets");
        if (sets.is_array()) {
            for (const auto& f : sets)
                if (f.is_string()) flags->insert(f.get<std::string>());
        }
    }
    substitute(out, "{{server}}", server);
    if (!packages.empty()) substitute(out, "{{packages}}", packages);
    substituteTimes(out, now);
    return out;
}

namespace {

std::optional<Json> readObject(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = foundation::parseJson(text.str());
    if (!parsed || !parsed->is_object()) return Json();  // null marks a broken file
    return parsed;
}

}  // namespace

std::optional<Json> DemoData::reply(const std::string& api, const Params& params, const std::string& server,
                                    const std::string& packages, double now) const {
    if (dir_.empty() || !validName(api)) return std::nullopt;
    const std::filesystem::path base = std::filesystem::path(dir_);
    auto broken = [&](const std::filesystem::path& path) {
        foundation::log("devserver: demo file is not a JSON object: " + path.string());
        return envelope("error", "demo file " + path.filename().string() + " is broken", "");
    };
    // Cases may also live in <api>/*.json, one case per file, tried in name order before the
    // main file's: screens that answer the same operation differently keep their data apart.
    Json cases = Json::array();
    std::error_code ec;
    if (std::filesystem::is_directory(base / api, ec)) {
        std::vector<std::filesystem::path> files;
        for (const auto& e : std::filesystem::directory_iterator(base / api, ec)) {
            if (e.path().extension() == ".json") files.push_back(e.path());
        }
        std::sort(files.begin(), files.end());
        for (const auto& f : files) {
            auto c = readObject(f);
            if (!c) continue;
            if (c->is_null()) return broken(f);
            cases.push_back(std::move(*c));
        }
    }
    auto file = readObject(base / (api + ".json"));
    if (file && file->is_null()) return broken(base / (api + ".json"));
    if (!file && cases.empty()) return std::nullopt;
    Json merged = file ? std::move(*file) : Json::object();
    if (!cases.empty()) {
        if (merged.contains("cases") && merged["cases"].is_array()) {
            for (auto& c : merged["cases"]) cases.push_back(std::move(c));
        }
        merged["cases"] = std::move(cases);
    }
    std::lock_guard lock(flags_->mutex);
    bool any = false;
    if (merged.contains("cases") && merged["cases"].is_array()) {
        for (const auto& c : merged["cases"])
            any = any || (matches(foundation::member(c, "when"), params) && flagsHeld(c, &flags_->set));
    }
    if (!file && !any) return std::nullopt;
    // No case answers: an id that one of the demo's lists shows gets a detail built from that entry.
    if (!any && merged.contains("from_lists")) {
        const Json& rule = merged["from_lists"];
        const std::string key = foundation::str(rule, "key");
        auto want = key.empty() ? std::nullopt : lookup(params, key);
        if (want && !want->empty()) {
            if (auto item = listEntry(api, rule, *want)) {
                Json entry = Json::object();
                entry["reply"] = detailFrom(rule, *item);
                return answer(entry, params, server, packages, now, &flags_->set);
            }
        }
    }
    return answer(merged, params, server, packages, now, &flags_->set);
}

std::optional<Json> DemoData::listEntry(const std::string& api, const Json& rule, const std::string& id) const {
    const std::filesystem::path base = std::filesystem::path(dir_);
    const std::string key = foundation::str(rule, "key");
    const std::string field = rule.contains("field") ? foundation::str(rule, "field") : key;
    const std::string has = rule.contains("has") ? foundation::str(rule, "has") : field;
    // The files in lookup order: each list's folder cases in name order, then the list itself.
    std::vector<std::filesystem::path> files;
    const Json& names = foundation::member(rule, "files");
    for (const auto& n : names) {
        if (!n.is_string() || !validName(n.get<std::string>())) continue;
        const std::string name = n.get<std::string>();
        std::vector<std::filesystem::path> folder;
        std::error_code ec;
        if (std::filesystem::is_directory(base / name, ec)) {
            for (const auto& e : std::filesystem::directory_iterator(base / name, ec)) {
                if (e.path().extension() == ".json") folder.push_back(e.path());
            }
            std::sort(folder.begin(), folder.end());
        }
        files.insert(files.end(), folder.begin(), folder.end());
        files.push_back(base / (name + ".json"));
    }
    // The index is built again only when one of those files changed, so edits still count at once.
    std::string signature = field + "|" + has;
    for (const auto& f : files) {
        std::error_code ec;
        auto size = std::filesystem::file_size(f, ec);
        auto time = std::filesystem::last_write_time(f, ec);
        signature += "|" + f.string() + ":" + std::to_string(ec ? 0 : size) + ":" +
                     std::to_string(ec ? 0 : time.time_since_epoch().count());
    }
    std::lock_guard lock(indexes_->mutex);
    auto& index = indexes_->byApi[api];
    if (index.signature != signature) {
        index.signature = signature;
        index.items.clear();
        for (const auto& f : files) {
            if (auto doc = readObject(f); doc && !doc->is_null()) indexItems(*doc, field, has, index.items);
        }
    }
    auto it = index.items.find(id);
    if (it == index.items.end()) return std::nullopt;
    return it->second;
}

DemoData::Flags DemoData::flags() const {
    std::lock_guard lock(flags_->mutex);
    return flags_->set;
}

}  // namespace devserver
