/*
 * Fixes the rules for deciding whether an address belongs to a known host or origin. Addresses are
 * parsed first and their parts compared, so a known name elsewhere in the text does not count.
 * Host matching ignores scheme differences between http and https as well as the port, while
 * origin matching needs scheme, host and port all to agree.
 */
#include <gtest/gtest.h>

#include "platform/web/WebURL.h"

using web::isOnHosts;
using web::isWebAddress;
using web::parseURL;

TEST(WebURL, OwnHostIsAnExactHostMatchAfterParsing) {
    // Bare hosts without ports: an address on port 8080 or 8123 still matches.
    const std::vector<std::string> hosts = {"www.quenzo.test", "127.0.0.1"};
    struct Case {
        const char* url;
        bool own;
    } cases[] = {
        {"http://www.quenzo.test/a?b=1", true},
        {"https://WWW.Quenzo.test:8080/x", true},
        {"http://127.0.0.1:8123/p", true},
        {"http://www.quenzo.test#frag", true},
        {"http://user@www.quenzo.test/", true},
        {"http://www.quenzo.test.evil.com/", false},      // suffix
        {"http://evilwww.quenzo.test/", false},
        {"http://evil.com/?u=www.quenzo.test", false},    // in the query
        {"http://evil.com/www.quenzo.test", false},       // in the path
        {"http://www.quenzo.test@evil.com/", false},      // user info
        {"http://evil.com\\@www.quenzo.test/", false},    // a browser ends the host at "\"
        {"http://www.quenzo.test\n.evil.com/", false},    // control characters
        {"http://%77ww.quenzo.test/", false},             // escaped host
        {"ftp://www.quenzo.test/", false},                // not a web scheme
        {"javascript://www.quenzo.test/%0aalert(1)", false},
        {"http:www.quenzo.test", false},                  // no authority
        {"http://www.quenzo.test:8a/", false},
        {"www.quenzo.test", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isOnHosts(c.url, hosts), c.own) << c.url;
}

TEST(WebURL, PartsAndWebAddresses) {
    // Scheme and host come out in lower case, the user info "a:b" is left out of the host, and the
    // port is kept as text.
    auto p = parseURL("HTTPS://a:b@Host.Example:443/p?q#f");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->scheme, "https");
    EXPECT_EQ(p->host, "host.example");
    EXPECT_EQ(p->port, "443");
    auto six = parseURL("http://[::1]:80/");
    ASSERT_TRUE(six);
    // The brackets stay part of the host, which keeps the address's own colons apart from the one
    // before the port.
    EXPECT_EQ(six->host, "[::1]");
    EXPECT_TRUE(isWebAddress("http://x.test/"));
    EXPECT_FALSE(isWebAddress("vorlgame://sdk/abc"));
    EXPECT_FALSE(isWebAddress("file:///etc/passwd"));
    // A web scheme alone is not enough: the host must not be empty.
    EXPECT_FALSE(isWebAddress("http:///nohost"));
    // A scheme can't start with a digit, though digits may follow, as in the next check.
    EXPECT_FALSE(parseURL("1http://x"));
    EXPECT_TRUE(web::isSchemeName("game.sdk+1-x"));
    EXPECT_FALSE(web::isSchemeName("a/b"));
    EXPECT_FALSE(web::isSchemeName(""));
}

TEST(WebURL, OriginsAreComparedWhole) {
    struct Case {
        const char* url;
        const char* origin;
    } cases[] = {
        {"https://WWW.Quenzo.test/a?b", "https://www.quenzo.test:443"},
        {"https://www.quenzo.test:443/", "https://www.quenzo.test:443"},
        {"http://www.quenzo.test/", "http://www.quenzo.test:80"},
        {"http://127.0.0.1:0080/x", "http://127.0.0.1:80"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"http://user@127.0.0.1:1/", "http://127.0.0.1:1"},
        {"http://h.test:65536/", ""},
        {"http://h.test:999999/", ""},
        {"ftp://www.quenzo.test/", ""},
        {"javascript:alert(1)", ""},
        {"", ""},
    };
    // An origin always spells out its port: a missing one comes from the scheme (443 or 80), and
    // "0080" becomes 80. A port above 65535 or another scheme gives an empty origin.
    for (const auto& c : cases) EXPECT_EQ(web::originOf(c.url), c.origin) << c.url;

    // The first entry has no port yet must match ":443", so list entries are normalised as well.
    // The last two are not origins and must match nothing.
    const std::vector<std::string> own = {"https://www.quenzo.test", "http://127.0.0.1:8080", "not an origin", ""};
    EXPECT_TRUE(web::isOnOrigins("https://www.quenzo.test:443/p", own));
    EXPECT_TRUE(web::isOnOrigins("http://127.0.0.1:8080/p?q", own));
    // The first five differ from an entry in scheme, port or host. The last two equal list entries
    // as text, but two addresses without an origin must not count as the same.
    for (const char* other : {"http://www.quenzo.test/p", "https://www.quenzo.test:8443/p", "http://127.0.0.1:1/p",
                              "https://127.0.0.1:8080/p", "http://localhost:8080/p", "not an origin", ""})
        EXPECT_FALSE(web::isOnOrigins(other, own)) << other;
}
