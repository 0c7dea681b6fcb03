/*
 * Checks the crypto helpers against fixed vectors, by round trips and by inputs they must refuse.
 * The lower layers, digest, Base64 and DES-CBC, are pinned to known output, so a changed byte
 * shows there. Sealing draws a fresh nonce, so its tests compare what opens again and never a
 * fixed text. Refusal comes back as an empty optional, except from seal, which gives an empty
 * string.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/crypto/Crypto.h"

using namespace crypto;

// The digest is expected in upper-case hex. The 62- and 80-character inputs no longer fit one
// 64-byte MD5 block once padding and length are added, so they also cover the step from one block
// to the next.
TEST(CryptoTest, Md5MatchesThePublishedSuite) {
    const std::vector<std::pair<std::string, std::string>> suite = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    for (const auto& [in, want] : suite) EXPECT_EQ(md5Hex(in), want) << in;
}

TEST(CryptoTest, Base64EncodesTheStandardVectorsAndDecodesThemBack) {
    // Lengths 0 to 6 go through each padding case twice. The bytes fb ff bf split into the six-bit
    // values 62, 63, 62, 63, which reach the last two letters of the alphabet, + and /.
    const std::vector<std::pair<std::string, std::string>> vectors = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
        {std::string("\xfb\xff\xbf", 3), "+/+/"},
    };
    for (const auto& [raw, text] : vectors) {
        EXPECT_EQ(base64Encode(raw), text);
        EXPECT_EQ(base64Decode(text), raw) << text;
    }
    std::string all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
    EXPECT_EQ(base64Decode(base64Encode(all)), all);
    // 100 bytes become 136 characters, longer than the 76 at which MIME encoders break lines; the
    // output must stay on one line.
    EXPECT_EQ(base64Encode(std::string(100, 'x')).find('\n'), std::string::npos);
}

TEST(CryptoTest, Base64DecodeIsStrict) {
    // Covers stray whitespace, missing or surplus padding, padding in the middle, two texts
    // joined, the URL-safe letters and percent escapes.
    for (std::string bad : {"Zm9v ", " Zm9v", "Zm9\nv", "Zm9vYg=", "Zm9vYg", "Zm9v====", "Zm=vYg==", "Zm9vYg==Zm9v",
                            "Zm9-", "Zm9_", "Zm9v\r\n", "Z===", "Zm9v%2B", "*m9v"}) {
        EXPECT_FALSE(base64Decode(bad).has_value()) << bad;
    }
}

TEST(CryptoTest, DesWrapsAbcUnderTheDefaultKeyToTheKnownText) {
    auto ct = desCbcEncrypt("Tb7$kW2z", "abc");
    ASSERT_TRUE(ct);
    EXPECT_EQ(ct->size(), 8u);
    EXPECT_EQ(base64Encode(*ct), "tOGkekyPM6E=");
    EXPECT_EQ(desCbcDecrypt("Tb7$kW2z", *ct), "abc");
}

TEST(CryptoTest, DesRoundTripsEveryLengthAroundABlock) {
    // Padding adds at least one byte, so the size is (n / 8 + 1) * 8: 7 gives 8, 8 gives 16 and 17
    // gives 24.
    for (std::size_t n = 0; n <= 17; ++n) {
        std::string plain(n, 'p');
        // A leading NUL shows that the length comes from the string and not from a terminator.
        if (n) plain[0] = '\0';
        auto ct = desCbcEncrypt("12345678", plain);
        ASSERT_TRUE(ct);
        EXPECT_EQ(ct->size(), (n / 8 + 1) * 8);
        EXPECT_EQ(desCbcDecrypt("12345678", *ct), plain) << n;
    }
    std::string utf8 = "api=add_comment&content=\xe5\xa5\xbd\xe7\x8e\xa9";
    EXPECT_EQ(desCbcDecrypt("Tb7$kW2z", *desCbcEncrypt("Tb7$kW2z", utf8)), utf8);
}

// The limit counts output, padding included: 4095 bytes pad to exactly 4096, while 4096 bytes
// would need 4104.
TEST(CryptoTest, DesOutputLimitAdmits4095BytesAndRefuses4096) {
    auto ok = desCbcEncrypt("Tb7$kW2z", std::string(4095, 'a'), 4096);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->size(), 4096u);
    EXPECT_FALSE(desCbcEncrypt("Tb7$kW2z", std::string(4096, 'a'), 4096));
    EXPECT_TRUE(desCbcEncrypt("Tb7$kW2z", std::string(4096, 'a')));  // no limit by default
}

TEST(CryptoTest, DesRefusesBadKeysLengthsAndPadding) {
    EXPECT_FALSE(desCbcEncrypt("short", "abc"));
    EXPECT_FALSE(desCbcEncrypt("ninechars", "abc"));
    auto ct = *desCbcEncrypt("Tb7$kW2z", "hello world");
    EXPECT_FALSE(desCbcDecrypt("short", ct));
    EXPECT_FALSE(desCbcDecrypt("Tb7$kW2z", ""));
    EXPECT_FALSE(desCbcDecrypt("Tb7$kW2z", ct.substr(0, ct.size() - 1)));
    EXPECT_FALSE(desCbcDecrypt("Tb7$kW2z", ct + "x"));
    // A wrong key almost always leaves bad padding; this pair does.
    EXPECT_NE(desCbcDecrypt("Xb7$kW2z", ct), std::optional<std::string>("hello world"));
    // A block whose last byte is 0 carries no valid padding: the first block of a longer text.
    auto two = *desCbcEncrypt("Tb7$kW2z", std::string("1234567") + '\0');
    EXPECT_FALSE(desCbcDecrypt("Tb7$kW2z", two.substr(0, 8)));
}

TEST(CryptoTest, RandomBytesHaveTheLengthAskedAndDiffer) {
    EXPECT_EQ(randomBytes(0).size(), 0u);
    auto a = randomBytes(32), b = randomBytes(32);
    EXPECT_EQ(a.size(), 32u);
    EXPECT_NE(a, b);
}

TEST(CryptoTest, SealOpensWithItsKeyAndDetectsAnyChange) {
    std::string key = randomBytes(32);
    for (std::string plain : {std::string(), std::string("auth-token-\xe4\xb8\xad"), std::string(1000, 'z')}) {
        std::string s = seal(key, plain);
        ASSERT_FALSE(s.empty());
        // Sealed text must stay printable ASCII without spaces, from 0x21 to 0x7e, even for empty
        // or non-ASCII input.
        for (char c : s) EXPECT_TRUE(c >= 0x21 && c <= 0x7e);
        EXPECT_EQ(open(key, s), plain);
        EXPECT_NE(seal(key, plain), s);  // a fresh nonce each time
    }
    std::string s = seal(key, "secret");
    EXPECT_FALSE(open(randomBytes(32), s));
    EXPECT_FALSE(open("short", s));
    EXPECT_EQ(seal("short", "secret"), "");
    // Flip each character of the Base64 body in turn (to another valid Base64 character).
    for (std::size_t i = 3; i < s.size(); ++i) {
        if (s[i] == '=') continue;
        std::string t = s;
        t[i] = t[i] == 'A' ? 'B' : 'A';
        auto decoded = open(key, t);
        EXPECT_FALSE(decoded.has_value()) << i;
    }
    EXPECT_FALSE(open(key, "v2:" + s.substr(3)));
    // Four characters are one Base64 group, so the shortened body still decodes and the refusal
    // has to come from the check on its content.
    EXPECT_FALSE(open(key, s.substr(0, s.size() - 4)));
    EXPECT_FALSE(open(key, "v1:"));
    EXPECT_FALSE(open(key, ""));
    EXPECT_FALSE(open(key, "v1:not base64!"));
}
