/*
 * Checks the static ToolClass helpers, from text, JSON, date and colour conversions to alerts and
 * the lookup of the current screen. The conversions are compared directly with expected values.
 * Tests that depend on time or network status reset the shared main loop first and move its
 * virtual clock by hand, while the screen tests launch the whole app through AppHarness. The log
 * sink, the time zone and the reachability monitor are process-wide, so a test that changes one of
 * them has to put it back before its locals go.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/foundation/MainLoop.h"
#include "platform/services/Reachability.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "shell/AppDelegate.h"
#include "shell/BaseNavVC.h"
#include "shell/KBTabbarController.h"
#include "home/HomeVC.h"
#include "game/GameDetailVC.h"
#include "game/H5GameDetailVC.h"
#include "game/MobGameDetailVC.h"
#include "shell/StandIns.h"
#include "shell/ToolClass.h"
#include "support/AppHarness.h"
#include "support/LocalZone.h"

namespace {

TEST(ToolClassTest, PhoneMasking) {
    // From seven characters on, the fourth to seventh become stars and the rest stay. "1234567"
    // therefore ends in stars, and "12345678" keeps its 8. Characters are counted, not bytes: the
    // nine Chinese characters keep three in front and two behind.
    struct Case {
        std::string in, out;
    } cases[] = {
        {"13812345678", "138****5678"},
        {"1234567", "123****"},
        {"12345678", "123****8"},
        {"123456", "123456"},   // too short to mask: unchanged
        {"", ""},
        {"电话号码一二三四五", "电话号****四五"},
    };
    for (const auto& c : cases) EXPECT_EQ(ToolClass::getjiamiphonenum(c.in), c.out) << c.in;
    // An 11-digit number keeps exactly 7 of its digits.
    std::string masked = ToolClass::getjiamiphonenum("13812345678");
    int digits = 0;
    for (char ch : masked) digits += ch >= '0' && ch <= '9';
    EXPECT_EQ(digits, 7);
}

TEST(ToolClassTest, JsonBothWays) {
    std::vector<std::string> logs;
    // The sink writes into a local vector, so it has to be removed again before this function
    // returns.
    foundation::setLogSink([&](const std::string& l) { logs.push_back(l); });
    Json empty = ToolClass::dictionaryWithJsonString(std::string("{}"));
    // An empty object and a failure stay distinguishable: "{}" gives an object without members,
    // absent or broken text gives null.
    EXPECT_TRUE(empty.is_object());
    EXPECT_TRUE(empty.empty());
    EXPECT_TRUE(ToolClass::dictionaryWithJsonString(std::nullopt).is_null());
    // Absent text is not a parse error, so nothing has been logged up to here.
    EXPECT_TRUE(logs.empty());
    EXPECT_TRUE(ToolClass::dictionaryWithJsonString(std::string("{not json")).is_null());
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].rfind("json解析失败：", 0), 0u);
    // The line says where the text broke, never what it holds.
    for (const char* broken : {R"({"token":"tok-secret-9)", R"({"auth":"auth-secret-9" x})", "{\"k\":\"auth-secret-9\xff\"}"}) {
        // The three texts break in different ways: cut off inside a string, a stray x after a
        // value, and a byte that isn't UTF-8. In each the secret stands just before the break,
        // where a parser message quoting the last text read would reveal it.
        EXPECT_TRUE(ToolClass::dictionaryWithJsonString(std::string(broken)).is_null()) << broken;
    }
    // One line from the first broken text plus three from the loop.
    ASSERT_EQ(logs.size(), 4u);
    for (const auto& line : logs) {
        EXPECT_EQ(line.rfind("json解析失败：", 0), 0u) << line;
        EXPECT_EQ(line.find("secret-9"), std::string::npos) << line;
    }
    foundation::setLogSink(nullptr);

    Json d = {{"b", 1}, {"a", "文"}};
    // Members keep the order in which they were added, b before a, and non-ASCII text is written
    // as it is, without escapes or spaces.
    EXPECT_EQ(ToolClass::dictionaryToJson(d), std::string(R"({"b":1,"a":"文"})"));
    // Only an object is turned into text. A bare string, or an object holding a byte that isn't
    // UTF-8, yields no value instead of an exception.
    EXPECT_FALSE(ToolClass::dictionaryToJson(Json("text")));
    EXPECT_FALSE(ToolClass::dictionaryToJson(Json{{"k", std::string("\xff")}}));
}

TEST(ToolClassTest, StrictBase64ToUtf8) {
    // Eight characters decode to six bytes, which are two characters of three bytes each. The same
    // text with a line break or a space inside is refused, not skipped over.
    EXPECT_EQ(ToolClass::decodeBase64("5L2g5aW9"), std::string("你好"));
    EXPECT_FALSE(ToolClass::decodeBase64("5L2g\n5aW9"));
    EXPECT_FALSE(ToolClass::decodeBase64("5L2g 5aW9"));
    EXPECT_FALSE(ToolClass::decodeBase64("not base64!"));
    // '/' is 63 and 'w' is 48, so the byte is 63 * 4 + 48 / 16 = 255. The Base64 is valid, and the
    // refusal comes from the UTF-8 check.
    EXPECT_FALSE(ToolClass::decodeBase64("/w=="));  // 0xFF is not UTF-8
    EXPECT_EQ(ToolClass::decodeBase64(""), std::string());
}

TEST(ToolClassTest, DatesInTheDeviceZone) {
    {
        // The inner block ends this zone before the next one is set. Shanghai is eight hours ahead
        // of UTC, so timestamp 0 reads 08:00 there and 00:00 below.
        test::LocalZone zone("Asia/Shanghai");
        EXPECT_EQ(ToolClass::getDateFromTimestamp(0, "yyyy-MM-dd HH:mm:ss"), "1970-01-01 08:00:00");
        EXPECT_EQ(ToolClass::getDateFromTimestamp(1767225600, "yyyy/MM/dd"), "2026/01/01");
    }
    test::LocalZone zone("UTC");
    EXPECT_EQ(ToolClass::getDateFromTimestamp(0, "yyyy-MM-dd HH:mm"), "1970-01-01 00:00");
}

TEST(ToolClassTest, CurrentTimeFollowsTheLoopClock) {
    auto& loop = foundation::MainLoop::main();
    loop.reset(true);
    // Starts on a whole second, which makes the difference below exact: 2.7 s later the fraction
    // is cut off, giving 2 and not 3.
    loop.setVirtualWallStart(1767225600);
    std::int32_t t0 = ToolClass::getCurrentTime();
    loop.advance(2.7);
    EXPECT_EQ(ToolClass::getCurrentTime() - t0, 2);
}

TEST(ToolClassTest, ReachabilityPassesAllButNotReachable) {
    auto& loop = foundation::MainLoop::main();
    loop.reset(true);
    auto& monitor = services::Reachability::shared();
    monitor.reset();
    std::vector<int> first, second;
    ToolClass::reachability([&](int s) { first.push_back(s); });
    // The first status is delivered through the loop, so nothing arrives before it runs. Later
    // changes are checked without running it again.
    loop.runUntilIdle();
    EXPECT_EQ(first, std::vector<int>{2});  // once at the start
    monitor.setStatus(0);
    monitor.setStatus(1);
    monitor.setStatus(-1);
    // Status 0 was dropped, while 1 and -1 came through in order.
    EXPECT_EQ(first, (std::vector<int>{2, 1, -1}));
    ToolClass::reachability([&](int s) { second.push_back(s); });  // replaces the first caller
    loop.runUntilIdle();
    monitor.setStatus(2);
    EXPECT_EQ(first.size(), 3u);
    // The new caller starts with the status current at that time, -1, and then gets 2. The first
    // one stays at three entries.
    EXPECT_EQ(second, (std::vector<int>{-1, 2}));
    // The monitor outlives this test, but the callbacks refer to its local vectors, so it is reset
    // while they still exist.
    monitor.reset();
}

TEST(ToolClassTest, ObjectFromDict) {
    Json d = {{"a", nullptr}, {"b", 3}};
    // A null value and a missing key both give an empty string. Other values keep their type, so 3
    // stays a number.
    EXPECT_EQ(ToolClass::getObjectFromDict(d, "a"), "");
    EXPECT_EQ(ToolClass::getObjectFromDict(d, "b"), 3);
    EXPECT_EQ(ToolClass::getObjectFromDict(d, "c"), "");
}

}  // namespace

namespace {

TEST(ToolClassTest, Colours) {
    // Two hex digits per channel: FF, 98 and 2C are 255, 152 and 44, each divided by 255. Alpha is
    // always 1 here.
    auto accent = ToolClass::colorWithHex(0xFF982C);
    EXPECT_DOUBLE_EQ(accent.r, 255 / 255.0);
    EXPECT_DOUBLE_EQ(accent.g, 152 / 255.0);
    EXPECT_DOUBLE_EQ(accent.b, 44 / 255.0);
    EXPECT_DOUBLE_EQ(accent.a, 1);
    EXPECT_EQ(ToolClass::colorWithHex(0x12FF982C), accent);  // higher bits ignored
    EXPECT_EQ(ToolClass::colorWithHexString("FF982C"), accent);
    EXPECT_EQ(ToolClass::colorWithHexString("#FF982C"), accent);
    EXPECT_EQ(ToolClass::colorWithHexString("ff982czz"), accent);  // read up to the first non-hex character
    // Null means white, whereas text without leading hex digits, or a value that isn't a string,
    // gives no colour at all.
    EXPECT_EQ(ToolClass::colorWithHexString(nullptr), ui::Color::white());
    EXPECT_FALSE(ToolClass::colorWithHexString("GG0000"));
    EXPECT_FALSE(ToolClass::colorWithHexString(""));
    EXPECT_FALSE(ToolClass::colorWithHexString(12));
}

TEST(ToolClassTest, AttributedTextsAndMeasuring) {
    // The length comes before the start: 4 characters from index 2, which is "1800". Index 6 is
    // the first character after it and stays uncoloured.
    auto coloured = ToolClass::labelColor("您有1800积分未领取", ui::Color::red(), 4, 2);
    EXPECT_EQ(coloured.attributesAt(2).color, ui::Color::red());
    EXPECT_FALSE(coloured.attributesAt(6).color);
    auto spaced = ToolClass::getAttributedStringWithLineSpace(5, 1, ui::Font::system(14), "abc");
    EXPECT_EQ(spaced.paragraph().lineSpacing, 5);
    EXPECT_EQ(spaced.paragraph().lineBreakMode, ui::LineBreakMode::CharWrap);
    EXPECT_EQ(ToolClass::getSpaceLabelHeight(std::nullopt, ui::Font::system(14), 100, 0, 0), (ui::Size{0, 0}));
    auto one = ToolClass::getSpaceLabelHeight(std::string("短"), ui::Font::system(14), 300, 0, 4);
    // Sixty letters can't fit into 100 points at this size, so the text wraps. The height must
    // grow with the lines while the width keeps to the limit.
    auto many = ToolClass::getSpaceLabelHeight(std::string(60, 'x'), ui::Font::system(14), 100, 0, 4);
    EXPECT_GT(one.height, 0);
    EXPECT_GT(many.height, one.height * 2);
    EXPECT_LE(many.width, 100);
}

}  // namespace

namespace {

TEST(ToolClassTest, AlertWithOneCancelButtonThatOnlyCloses) {
    test::AppHarness h;
    h.launchPastSplash();
    auto home = ToolClass::getCurrentVC();
    ASSERT_TRUE(std::dynamic_pointer_cast<HomeVC>(home));
    auto alert = ToolClass::alert("第一行说明\n第二行说明", "提示", "知道了");
    ASSERT_EQ(alert->actions().size(), 1u);
    EXPECT_EQ(alert->actions()[0].style, ui::AlertAction::Style::Cancel);
    EXPECT_EQ(alert->style(), ui::AlertController::Style::Alert);
    EXPECT_FALSE(h.shows("提示"));  // the caller presents it
    home->present(alert, true);
    h.advance(0.3);
    EXPECT_TRUE(h.shows("提示"));
    // A message of two lines is found as one label, whose text is aligned left.
    auto message = std::dynamic_pointer_cast<ui::Label>(h.find("第一行说明\n第二行说明"));
    ASSERT_TRUE(message);
    EXPECT_EQ(message->textAlignment(), ui::TextAlignment::Left);
    ASSERT_TRUE(h.tap("知道了"));
    h.advance(0.3);
    EXPECT_FALSE(h.shows("提示"));
    // The button has no action of its own, yet the alert is dismissed and the screen below is
    // current again.
    EXPECT_FALSE(home->presentedViewController());
    EXPECT_EQ(ToolClass::getCurrentVC(), home);
}

TEST(ToolClassTest, CurrentScreenLookupsAndPush) {
    test::AppHarness h;
    auto app = h.launchPastSplash();
    app->kbVC->setSelectedIndex(1);
    h.advance(0.1);
    auto trade = ToolClass::getCurrentVC();
    ASSERT_TRUE(std::dynamic_pointer_cast<TradeVC>(trade));
    // Both lookups agree as long as nothing is presented.
    EXPECT_EQ(ToolClass::getCurViewController(), trade);
    // A container presented over the tab counts as the current screen; pushVC pushes onto it.
    auto service = std::make_shared<ServiceVC>();
    auto nav = std::make_shared<BaseNavVC>(service);
    trade->present(nav, true);
    h.advance(0.5);
    // The lookup goes through the presented container to the screen on top of it, so it returns
    // service and not nav.
    EXPECT_EQ(ToolClass::getCurrentVC(), service);
    auto detail = std::make_shared<GameDetailVC>();
    ToolClass::pushVC(detail);
    h.advance(0.5);
    EXPECT_EQ(nav->topViewController(), detail);
    // The tab's own stack keeps its single screen, which shows that the push went to the presented
    // container.
    EXPECT_EQ(trade->navigationController()->viewControllers().size(), 1u);
    // The root screen of the normal-level window, also while a window of another level is key.
    EXPECT_EQ(ToolClass::getTabCurrentVC(), app->kbVC);
    auto above = ui::Window::create();
    above->setWindowLevel(ui::Window::levelAlert);
    above->makeKeyAndVisible();
    EXPECT_EQ(ToolClass::getTabCurrentVC(), app->kbVC);
    // Hidden again so that this window doesn't stay above the app's own.
    above->setHidden(true);
}

}  // namespace
