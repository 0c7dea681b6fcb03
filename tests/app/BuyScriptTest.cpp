#include <gtest/gtest.h>

#include "DemoRun.h"

// The headless walk through buying a listing against the demo server runs to its end: the sign-in
// that "确认购买" asks for, the buyer's rules, a purchase paid by Alipay and one by WeChat pay that
// first installs the companion app and then fails in it.
TEST(BuyScriptTest, BuysByAlipayAndFailsByWeChatPay) {
    DemoRun demo;
    EXPECT_EQ(demo.run("buy.txt"), 0);
    for (const char* shot : {"01-buy-rules.png", "02-buy.png", "03-bought.png", "04-buy-wechat.png", "05-offer.png",
                             "06-wechat-failed.png"}) {
        EXPECT_TRUE(std::filesystem::exists(demo.out.path() / shot)) << shot;
    }
}
