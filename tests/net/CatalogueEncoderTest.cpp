/*
 * Checks fixed inputs against exact outputs for query escaping and for the community variant of
 * base64, which is set beside the plain encoder to show where the two differ.
 */
#include <gtest/gtest.h>

#include "net/ServerController.h"

TEST(CatalogueEncoderTest, QueryEscapingKeepsTheQueryCharacters) {
    const std::pair<const char*, const char*> cases[] = {
        {"abc XYZ 09", "abc%20XYZ%2009"},
        {"-._~!$&'()*+,;=:@/?", "-._~!$&'()*+,;=:@/?"},
        {"%#[]\"<>\\^`{|}", "%25%23%5B%5D%22%3C%3E%5C%5E%60%7B%7C%7D"},
        {"工商银行", "%E5%B7%A5%E5%95%86%E9%93%B6%E8%A1%8C"},
        {"", ""},
    };
    for (auto [in, out] : cases) EXPECT_EQ(ServerController::queryEscapedString(in), out) << in;
}

TEST(CatalogueEncoderTest, CommunityBase64TurnsPlusIntoUnderscore) {
    // The last six bits of "~~~" are 111110, value 62, which plain base64 writes as a plus.
    EXPECT_EQ(ServerController::communityBase64("~~~"), "fn5_");
    EXPECT_EQ(ServerController::communityBase64("?>?"), "Pz4/");
    EXPECT_EQ(ServerController::communityBase64("a"), "YQ==");
    EXPECT_EQ(ServerController::communityBase64(""), "");
    EXPECT_EQ(RequestRoad::base64("~~~"), "fn5+");
}
