/*
 * Splits an address into scheme, host and port and answers questions about where it leads.
 * parseURL does the reading; isWebAddress and isOnHosts test its parts, while isOnOrigins compares
 * the normalized strings that originOf builds. Path, query, fragment and userinfo are not kept. No
 * state is shared, so each call parses its input afresh.
 */
#include "platform/web/WebURL.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace web {

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    // std::tolower is undefined for negative values, and a plain char above 0x7f may be one, hence
    // the unsigned char parameter.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isHostName(std::string_view h) {
    if (h.empty()) return false;
    for (char c : h)
        if (!isAlpha(c) && !isDigit(c) && c != '-' && c != '.') return false;
    return true;
}

bool isIPv6Literal(std::string_view h) {
    if (h.size() < 3 || h.front() != '[' || h.back() != ']') return false;
    for (char c : h.substr(1, h.size() - 2))
        if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return false;
    return true;
}

}  // namespace

bool isSchemeName(std::string_view scheme) {
    if (scheme.empty() || !isAlpha(scheme[0])) return false;
    for (char c : scheme)
        if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.') return false;
    return true;
}

std::optional<URLParts> parseURL(std::string_view url) {
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return std::nullopt;  // browsers strip or split on these
    }
    // The first colon ends the scheme, so "example.com:80" parses as scheme "example.com" without
    // a host, and isWebAddress turns it down.
    auto colon = url.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    URLParts parts;
    if (!isSchemeName(url.substr(0, colon))) return std::nullopt;
    parts.scheme = lower(url.substr(0, colon));
    std::string_view rest = url.substr(colon + 1);
    if (rest.size() < 2 || rest[0] != '/' || rest[1] != '/') return parts;  // no authority
    rest.remove_prefix(2);
    // A backslash ends the authority, as it does for the web schemes in browsers.
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#\\"));
    if (auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    std::string_view host = authority;
    std::string_view port;
    // An IPv6 literal holds colons itself, so the port is looked for only after "]": "[::1]:8080"
    // gives host "[::1]" and port "8080".
    if (!authority.empty() && authority.front() == '[') {
        auto close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        host = authority.substr(0, close + 1);
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return std::nullopt;
            port = after.substr(1);
        }
        if (!isIPv6Literal(host)) return std::nullopt;
    } else if (auto c = authority.find(':'); c != std::string_view::npos) {
        host = authority.substr(0, c);
        port = authority.substr(c + 1);
    }
    for (char c : port)
        if (!isDigit(c)) return std::nullopt;
    if (!host.empty() && host.front() != '[' && !isHostName(host)) return std::nullopt;
    parts.host = lower(host);
    parts.port = std::string(port);
    return parts;
}

bool isWebAddress(std::string_view url) {
    auto p = parseURL(url);
    return p && (p->scheme == "http" || p->scheme == "https") && !p->host.empty();
}

bool isOnHosts(std::string_view url, const std::vector<std::string>& hosts) {
    auto p = parseURL(url);
    if (!p || (p->scheme != "http" && p->scheme != "https") || p->host.empty()) return false;
    for (const auto& h : hosts)
        if (!h.empty() && lower(h) == p->host) return true;
    return false;
}

std::string originOf(std::string_view url) {
    if (!isWebAddress(url)) return {};
    auto p = parseURL(url);
    // A view into p->port, trimmed in place: "0080" becomes "80", and "000" stops at "0" because
    // one digit is kept.
    std::string_view port = p->port;
    while (port.size() > 1 && port.front() == '0') port.remove_prefix(1);
    if (port.empty()) port = p->scheme == "https" ? "443" : "80";
    // The length test comes first, so stoul sees at most five digits and cannot overflow: "123456"
    // fails by length, "65536" by value.
    if (port.size() > 5 || std::stoul(std::string(port)) > 65535) return {};
    return p->scheme + "://" + p->host + ":" + std::string(port);
}

bool isOnOrigins(std::string_view url, const std::vector<std::string>& origins) {
    std::string origin = originOf(url);
    // Entries that are not web addresses also give an empty origin, so without this return two
    // invalid addresses would match each other.
    if (origin.empty()) return false;
    for (const auto& o : origins)
        if (originOf(o) == origin) return true;
    return false;
}

}  // namespace web
