#include "net/RequestRoad.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "data/TempData.h"
#include "net/DeviceInfo.h"
#include "net/EncDec.h"
#include "net/HTTP.h"
#include "net/JsonFormat.h"
#include "platform/crypto/Crypto.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainLoop.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Settings.h"
#include "net/ReplyCheck.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// <0, 0, >0 for two digit runs by value (leading zeros ignored).
int compareDigitRuns(std::string_view a, std::string_view b) {
    auto strip = [](std::string_view s) {
        std::size_t i = 0;
        while (i + 1 < s.size() && s[i] == '0') ++i;
        return s.substr(i);
    };
    a = strip(a);
    b = strip(b);
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

// 0 when equal under the road's order (for example "k2" and "k02").
int compareKeys(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            std::size_t ie = i, je = j;
            while (ie < a.size() && isDigit(a[ie])) ++ie;
            while (je < b.size() && isDigit(b[je])) ++je;
            int c = compareDigitRuns(a.substr(i, ie - i), b.substr(j, je - j));
            if (c != 0) return c;
            i = ie;
            j = je;
            continue;
        }
        auto ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[j]);
        if (ca != cb) return ca < cb ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

std::string readPackageChannel() {
    namespace fs = std::filesystem;
    std::string channel = "999";
    fs::path folder = foundation::Paths::resources() / "_CodeSignature";
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return channel;
    // Every depth, parents before their children, names in order so the result does not depend on
    // the file system's listing order; the last "cid_" entry wins.
    std::vector<std::string> entries;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        entries.push_back(it->path().lexically_relative(folder).generic_string());
    }
    std::sort(entries.begin(), entries.end());
    for (const auto& rel : entries) {
        if (rel.rfind("cid_", 0) != 0) continue;
        std::string candidate;
        for (std::size_t p = 0; p < rel.size();) {
            if (rel.compare(p, 4, "cid_") == 0) {
                p += 4;
            } else {
                candidate += rel[p++];
            }
        }
        channel = candidate;
    }
    return channel;
}

// The package does not change while the app runs: its channel is read once (again only when the
// package is pointed elsewhere), so a request costs no walk of the folder.
std::string packageChannel() {
    static unsigned readAt = ~0u;
    static std::string channel;
    if (readAt != foundation::Paths::generation()) {
        channel = readPackageChannel();  // resolves the package's folder, which may move the generation
        readAt = foundation::Paths::generation();
    }
    return channel;
}

}  // namespace

bool RequestRoad::keyLess(std::string_view a, std::string_view b) {
    int c = compareKeys(a, b);
    if (c != 0) return c < 0;
    return a < b;  // "k2" and "k02": any fixed order will do
}

std::string RequestRoad::dicTuserString(const std::vector<std::string>& keys, const ParamDict& dict) {
    std::string out;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i) out += '&';
        out += keys[i];
        out += '=';
        auto it = dict.find(keys[i]);
        out += it == dict.end() ? "(null)" : it->second;
    }
    return out;
}

namespace {

using Pairs = std::vector<std::pair<std::string_view, std::string_view>>;

// The nine common parameters of one request; the pairs point into it while the string is joined.
struct CommonParameters {
    std::shared_ptr<UserModel> user = TempData::getuserdata();
    std::string version = DeviceInfo::buildVersion();
    std::string isSpecial = user ? std::to_string(user->is_special) : "0";
    std::string idfa = DeviceInfo::advertisingIdentifier();
    std::string mac = RequestRoad::getMacAddress().value_or("");

    void addTo(Pairs& pairs) const {
        pairs.emplace_back("username", user ? std::string_view(user->username) : std::string_view());
        pairs.emplace_back("token", user ? std::string_view(user->token) : std::string_view());
        pairs.emplace_back("client_type", "ios");
        pairs.emplace_back("version", version);
        pairs.emplace_back("is_special", isSpecial);
        pairs.emplace_back("idfa", idfa);
        pairs.emplace_back("mac", mac);
        pairs.emplace_back("openudid", "");
        pairs.emplace_back("appid", "12");
    }
};

// Sorts in the road's order and joins; of pairs with the same key the one added last holds (the
// common parameters replace an operation's own).
std::string joinInRoadOrder(Pairs& pairs) {
    // A stable insertion sort: a request has some sixteen pairs, and this needs no buffer.
    for (std::size_t i = 1; i < pairs.size(); ++i) {
        for (std::size_t j = i; j > 0 && RequestRoad::keyLess(pairs[j].first, pairs[j - 1].first); --j)
            std::swap(pairs[j], pairs[j - 1]);
    }
    std::size_t length = 0;
    for (const auto& [k, v] : pairs) length += k.size() + v.size() + 2;
    std::string out;
    out.reserve(length);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (i + 1 < pairs.size() && pairs[i + 1].first == pairs[i].first) continue;
        if (!out.empty()) out += '&';
        out.append(pairs[i].first).append(1, '=').append(pairs[i].second);
    }
    return out;
}

}  // namespace

std::string RequestRoad::dicTurnToAry(ParamDict& dict) {
    CommonParameters common;
    Pairs pairs;
    common.addTo(pairs);
    for (const auto& [k, v] : pairs) dict[std::string(k)] = std::string(v);
    pairs.clear();
    for (const auto& [k, v] : dict) pairs.emplace_back(k, v);
    return joinInRoadOrder(pairs);
}

std::optional<std::string> RequestRoad::jiami(const std::string& paramString) {
    // The salt changes only with the settings; every request is signed with it.
    static unsigned readAt = ~0u;
    static std::string salt;
    if (auto& settings = foundation::Settings::shared(); readAt != settings.revision()) {
        salt = settings.signSalt();
        readAt = settings.revision();
    }
    std::string sign = EncDec::md5(paramString, salt);
    std::string signedString;
    signedString.reserve(paramString.size() + 6 + sign.size());
    signedString.append(paramString).append("&sign=").append(sign);
    return EncDec::encryptUseDES(signedString);
}

std::string RequestRoad::gettgidByPackage() { return packageChannel(); }

std::string RequestRoad::gettgid() {
    if (auto user = TempData::getuserdata(); user && user->tgid != 0) return std::to_string(user->tgid);
    return packageChannel();
}

std::optional<std::string> RequestRoad::getMacAddress() { return DeviceInfo::macAddress(); }

std::string RequestRoad::base64(const std::string& text) { return crypto::base64Encode(text); }

std::string RequestRoad::URLEncodedString(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}

std::string RequestRoad::format(std::string_view literal, std::initializer_list<FormatArg> args) {
    std::string out;
    out.reserve(literal.size() + 64);
    auto next = args.begin();
    bool missing = false;
    auto take = [&](bool text) -> std::string {
        if (next == args.end()) {
            missing = true;
            return text ? "(null)" : "0";
        }
        const FormatArg& a = *next++;
        if (const auto* t = std::get_if<OptText>(&a)) return t->value_or("(null)");
        return std::to_string(std::get<std::int32_t>(a));
    };
    for (std::size_t i = 0; i < literal.size(); ++i) {
        char c = literal[i];
        if (c != '%' || i + 1 >= literal.size()) {
            out += c;
            continue;
        }
        char conversion = literal[i + 1];
        if (conversion == '@') {
            out += take(true);
            ++i;
        } else if (conversion == 'i' || conversion == 'd') {
            out += take(false);
            ++i;
        } else if (conversion == '%') {
            out += '%';
            ++i;
        } else {
            out += c;
        }
    }
    if (missing || next != args.end()) {
        foundation::log("format road: argument count does not match " + std::string(literal.substr(0, literal.find('&'))));
    }
    return out;
}

std::string RequestRoad::dictionary(std::initializer_list<std::pair<std::string, OptText>> pairs) {
    // What dicTurnToAry does, without a map or copies of the keys and values: every request goes
    // this way.
    Pairs all;
    all.reserve(pairs.size() + 9);
    for (const auto& [key, value] : pairs) {
        if (!value) break;  // an absent value ends the list
        all.emplace_back(key, *value);
    }
    CommonParameters common;
    common.addTo(all);
    return joinInRoadOrder(all);
}

void RequestRoad::send(const std::string& paramString, const Call& call, Success success, Failure failure) {
    auto wrapped = jiami(paramString);
    if (!wrapped) {
        // Nothing is sent; the screen keeps what the user typed and the user learns why.
        foundation::MainLoop::main().post([failure] {
            ReplyCheck::showToast("内容过长，请删减后再试");
            if (failure) failure(NetError{NetError::RequestTooLong, "request too long to send"});
        });
        return;
    }
    Json params = Json::object();
    params["data"] = std::move(*wrapped);

    // The transports normalise the reply while parsing it, so it is never copied.
    const Success& done = success;
    const bool normalise = call.normalise;
    switch (call.transport) {
        case Transport::Post: HTTP::post(params, done, failure, normalise); break;
        case Transport::Post1: HTTP::post1(params, done, failure, normalise); break;
        case Transport::NewPost: HTTP::newPost(params, call.show, done, failure, normalise); break;
        case Transport::PostImage: HTTP::postImage(params, call.images, done, failure, normalise); break;
        case Transport::PostIcon:
            HTTP::postIcon(params, call.images.empty() ? nullptr : call.images.front(), done, failure, normalise);
            break;
        case Transport::PostAction: HTTP::postAction(params, done, failure, normalise); break;
        case Transport::Sync: {
            // The one synchronous operation: "data=" and the wrapped value as they are.
            auto body = HTTP::httpRequest("data=" + params["data"].get<std::string>());
            foundation::MainLoop::main().post([body, done, failure, normalise] {
                if (!body) {
                    if (failure) failure(NetError{NetError::Transfer, "no reply"});
                    return;
                }
                auto reply = JsonFormat::parseReply(*body, normalise);
                if (!reply) {
                    if (failure) failure(NetError{NetError::BadReply, "reply is not JSON"});
                    return;
                }
                if (done) done(*reply);
            });
            break;
        }
    }
}
