#pragma once
// The parts of an address that decide where it goes, read the way a browser reads them, so a check on
// the host here agrees with the host the web view connects to.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace web {

struct URLParts {
    std::string scheme;  // lower case, without ":"
    std::string host;    // lower case; empty when the address has no authority
    std::string port;    // digits, empty when absent
};

// Parses "scheme:[//[userinfo@]host[:port]]...". Returns nullopt for anything that is not a plain
// absolute address: blanks or control characters anywhere, a bad scheme, a host with characters
// other than letters, digits, "-" and "." (or a bracketed IPv6 literal), a port that is not digits.
std::optional<URLParts> parseURL(std::string_view url);

// True for a parsed address whose scheme is http or https and which names a host.
bool isWebAddress(std::string_view url);

// True when the address is a web address whose host equals one of `hosts` exactly (case-insensitive,
// as host names are); never a substring or suffix match.
bool isOnHosts(std::string_view url, const std::vector<std::string>& hosts);

// The origin of a web address, "scheme://host:port", read as a browser compares origins: the scheme's
// usual port filled in (80, 443) and leading zeros dropped. Empty for anything that is not a web
// address or whose port is out of range.
std::string originOf(std::string_view url);

// True when the address is a web address whose origin (scheme, host and port) equals the origin of one
// of `origins`; entries that are not web addresses match nothing.
bool isOnOrigins(std::string_view url, const std::vector<std::string>& origins);

// True for a valid scheme name: a letter, then letters, digits, "+", "-" or ".".
bool isSchemeName(std::string_view scheme);

}  // namespace web
