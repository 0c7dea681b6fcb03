#include "devserver/DemoData.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
    if (!file) {
        bool any = false;
        for (const auto& c : merged["cases"])
            any = any || (matches(foundation::member(c, "when"), params) && flagsHeld(c, &flags_->set));
        if (!any) return std::nullopt;
    }
    return answer(merged, params, server, packages, now, &flags_->set);
}

DemoData::Flags DemoData::flags() const {
    std::lock_guard lock(flags_->mutex);
    return flags_->set;
}

}  // namespace devserver
