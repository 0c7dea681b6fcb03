/*
 * Exercises the foundation layer: notifications, stored defaults, tolerant JSON reading, settings
 * and logging. Much of it lives in process-wide objects, namely the default notification center,
 * the standard defaults, the shared settings and the log sink. Tests therefore reset that state
 * first or put it back at the end, and one that leaves its changes behind can break those that
 * follow. Persistence is proved by reloading from disk, and the JSON parser is also compared with
 * nlohmann's own.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "support/TempDir.h"

using namespace foundation;

TEST(NotificationCenterTest, DeliversToObserversUntilRemovedOrOwnerGone) {
    auto& nc = NotificationCenter::defaultCenter();
    nc.reset();
    int plain = 0, owned = 0;
    Json seen;
    auto id = nc.addObserver("login", [&](const Notification& n) { ++plain; seen = n.userInfo; });
    auto owner = std::make_shared<int>(1);
    // An observer with an owner lives as long as that owner. The center must not keep the owner
    // alive itself, or the reset below would change nothing.
    nc.addObserver("login", [&](const Notification&) { ++owned; }, owner);
    nc.post("login", nullptr, Json{{"k", "v"}});
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(owned, 1);
    EXPECT_EQ(seen["k"], "v");
    owner.reset();
    nc.post("login");
    EXPECT_EQ(owned, 1);
    nc.removeObserver(id);
    nc.post("login");
    EXPECT_EQ(plain, 2);
    // Both kinds of leaving count: one observer was removed by id, the other went with its owner.
    EXPECT_EQ(nc.observerCount("login"), 0u);
}

TEST(NotificationCenterTest, ObserverMayRemoveItselfWhileBeingCalled) {
    auto& nc = NotificationCenter::defaultCenter();
    nc.reset();
    int calls = 0;
    // Declared before the lambda and captured by reference, because the id is known only once
    // addObserver returns; a copy would still hold 0.
    NotificationCenter::ObserverId id = 0;
    id = nc.addObserver("x", [&](const Notification&) { ++calls; nc.removeObserver(id); });
    nc.post("x");
    nc.post("x");
    EXPECT_EQ(calls, 1);
}

TEST(UserDefaultsTest, PersistsAcrossReloadAndSurvivesADamagedFile) {
    test::TempDir dir;
    Paths::setHome(dir.path());
    auto& d = UserDefaults::standard();
    d.reload();
    EXPECT_FALSE(d.stringForKey("localPort"));
    d.setObject("10003", "localPort");
    d.setObject(1, "downloadType");
    // Reloading discards what is in memory, so the values checked next must have come from the
    // file. The number 1 reads back as the text "1".
    d.reload();
    EXPECT_EQ(d.stringForKey("localPort"), "10003");
    EXPECT_EQ(d.stringForKey("downloadType"), "1");

    std::ofstream(Paths::preferences() / "defaults.json") << "{ not json";
    // Unreadable contents are kept under a .damaged name and the store starts empty. It must also
    // stay usable, which the write and reload below show.
    d.reload();
    EXPECT_FALSE(d.stringForKey("localPort"));
    EXPECT_TRUE(std::filesystem::exists(Paths::preferences() / "defaults.json.damaged"));
    d.setObject("x", "k");
    d.reload();
    EXPECT_EQ(d.stringForKey("k"), "x");
    // Clears the override so that later tests don't inherit this test's directory.
    Paths::setHome({});
}

TEST(JsonTest, TolerantReadsOfAnyShape) {
    struct Case { const char* json; std::string text; std::int64_t integer; };
    // Fractions are cut toward zero, so 4.5 gives 4, and numbers beyond 64 bits stop at the
    // nearest limit instead of wrapping. The largest unsigned value keeps all its digits as text
    // even though its integer is clamped. Null, arrays and words give 0.
    const Case cases[] = {
        {R"("12")", "12", 12},
        {R"("4.5")", "4.5", 4},
        {"4.5", "4.5", 4},
        {"12.0", "12", 12},
        {"true", "1", 1},
        {"false", "0", 0},
        {R"("junk")", "junk", 0},
        {"null", "", 0},
        {"[1,2]", "", 0},
        {"1e300", "1e+300", INT64_MAX},
        {"-1e300", "-1e+300", INT64_MIN},
        {"18446744073709551615", "18446744073709551615", INT64_MAX},
    };
    for (const auto& c : cases) {
        auto v = parseJson(c.json);
        ASSERT_TRUE(v) << c.json;
        EXPECT_EQ(toText(*v), c.text) << c.json;
        EXPECT_EQ(toInt(*v), c.integer) << c.json;
    }
    EXPECT_FALSE(parseJson("{"));
    // A missing key or a value of the wrong shape gives an empty text, object or array, so callers
    // can chain reads without checking each step.
    EXPECT_EQ(str(Json::array(), "state"), "");
    EXPECT_TRUE(object(Json("x"), "data").is_object());
    EXPECT_TRUE(array(Json{{"data", 5}}, "data").empty());
}

// Arrays `depth` deep around `inner`, inside an object that carries a secret.
std::string nestedJson(int depth, const std::string& inner = "1") {
    // The outer object counts as a level, hence depth - 1 brackets: for 256 there are 255 arrays
    // inside one object. An inner "{}" adds one more.
    return R"({"token":"tok-secret",)" + std::string("\"v\":") + std::string(depth - 1, '[') + inner +
           std::string(depth - 1, ']') + "}";
}

TEST(JsonTest, NestingIsRefusedPastTheLimitBeforeAnythingIsBuilt) {
    struct Case { std::string text; bool taken; JsonRefusal why; };
    const Case cases[] = {
        {nestedJson(MaxJsonDepth - 1), true, JsonRefusal::None},
        {nestedJson(MaxJsonDepth), true, JsonRefusal::None},
        {nestedJson(MaxJsonDepth + 1), false, JsonRefusal::TooDeep},
        {nestedJson(100000), false, JsonRefusal::TooDeep},
        {nestedJson(100000, "{}"), false, JsonRefusal::TooDeep},
        // Brackets inside texts are not nesting.
        {R"({"a":")" + std::string(100000, '[') + R"("})", true, JsonRefusal::None},
        // A syntax error first stays a syntax error.
        {R"({"a":x)" + std::string(1000, '['), false, JsonRefusal::Syntax},
        {"[]]", false, JsonRefusal::Syntax},
    };
    // Three of the eight cases are too deep, and they alone are expected to log; syntax errors
    // stay silent.
    std::vector<std::string> lines;
    foundation::setLogSink([&](const std::string& l) { lines.push_back(l); });
    for (const auto& c : cases) {
        // Starts as something other than None, so a successful parse has to write the reason
        // itself.
        JsonRefusal why = JsonRefusal::Syntax;
        auto v = parseJson(c.text, why);
        EXPECT_EQ(v.has_value(), c.taken) << c.text.size();
        EXPECT_EQ(why, c.why) << c.text.size();
        // The texts contain no spaces, so a faithful compact dump has the same length.
        if (v) { EXPECT_EQ(dumpJson(*v).size(), c.text.size()); }
    }
    // The sink holds a reference to lines, so it is removed before that vector goes out of scope.
    foundation::setLogSink({});
    // A refusal is logged by size, never by content.
    EXPECT_EQ(lines.size(), 3u);
    for (const auto& l : lines) {
        EXPECT_NE(l.find("deeper than 256"), std::string::npos) << l;
        EXPECT_EQ(l.find("secret"), std::string::npos) << l;
    }
    std::size_t at = 0;
    JsonRefusal why;
    EXPECT_FALSE(parseJson(R"({"a": nope})", why, &at));
    // The bad word starts at offset 6 of 11 characters. The bounds accept a position anywhere in
    // it, without fixing which letter is blamed.
    EXPECT_GT(at, 5u);
    EXPECT_LT(at, 12u);
}

// An object of `keys` members, "k00000":12345678 and so on: 18 bytes a member.
std::string wideObject(int keys) {
    std::string text = "{";
    char member[32];
    for (int i = 0; i < keys; ++i) {
        // Five-digit keys and eight-digit values keep members equally long: comma 1, quoted key 8,
        // colon 1, value 8. The first has no comma, so 60,000 members with braces make 1,080,001
        // bytes.
        std::snprintf(member, sizeof member, "%s\"k%05d\":%d", i ? "," : "", i, 10000000 + i);
        text += member;
    }
    return text + "}";
}

TEST(JsonTest, AWideObjectIsReadWholeInItsOrder) {
    // A megabyte of 60,000 keys (nlohmann's ordered parse takes seconds over it).
    const std::string text = wideObject(60000);
    ASSERT_GT(text.size(), 1000000u);
    auto v = parseJson(text);
    ASSERT_TRUE(v && v->is_object());
    ASSERT_EQ(v->size(), 60000u);
    int i = 0;
    char key[16];
    // A fatal assertion stops at the first member out of place, where a plain expectation could
    // report thousands.
    for (auto it = v->begin(); it != v->end(); ++it, ++i) {
        std::snprintf(key, sizeof key, "k%05d", i);
        ASSERT_EQ(it.key(), key);
        ASSERT_EQ(it.value(), 10000000 + i);
    }
    EXPECT_EQ(dumpJson(*v), text);
}

TEST(JsonTest, RepeatedKeysKeepTheFirstPlaceAndTheLastValueAsBefore) {
    // Few keys (walked) and many (indexed), repeats at the start, middle and end, values of every
    // kind replacing each other, objects within objects and arrays.
    std::string wide = wideObject(40);
    // Drops the closing brace so that the cases below can append more members. Left as it is, the
    // text also serves as a broken one at the end.
    wide.pop_back();
    const std::string thirty = wideObject(30);
    // In the first case "a" keeps its place before "b" but takes the later value, giving
    // {"a":3,"b":2}. The wide cases repeat keys out of 40, and one appends all 30 members of the
    // smaller object, stripped of its braces by substr.
    const std::string cases[] = {
        R"({"a":1,"b":2,"a":3})",
        R"({"a":{"x":1,"x":[2]},"b":null,"a":"now text","b":{"c":{"c":1,"c":2}}})",
        R"([{"a":1,"a":2},{"b":[1,{"b":1,"b":{}}]},{}])",
        R"({"":1,"":2,"a":{},"a":[]})",
        wide + R"(,"k00000":"first again","k00039":[1],"k00017":{"k00017":1,"k00017":2},"new":1,"k00016":null})",
        wide + "," + thirty.substr(1, thirty.size() - 2) + R"(,"k00039":{"deep":)" + wideObject(20) + "}}",
        R"({"a":1,"a":2,"b":)" + wideObject(17) + "}",
    };
    for (const auto& text : cases) {
        auto ours = parseJson(text);
        ASSERT_TRUE(ours) << text;
        // nlohmann's own ordered parse: the rule as it was.
        EXPECT_EQ(dumpJson(*ours), dumpJson(Json::parse(text))) << text;
    }
    // Broken wide texts are still refused.
    EXPECT_FALSE(parseJson(wide));
    EXPECT_FALSE(parseJson(wide + R"(,"k00001")"));
    EXPECT_FALSE(parseJson(wide + R"(,"k00001":})"));
}

TEST(SettingsTest, DefaultsThenFileOverridesThenMerge) {
    test::TempDir dir;
    auto& s = Settings::shared();
    // Loading a file that doesn't exist puts the built-in defaults back, which gives the shared
    // object a known start whatever ran before.
    s.load((dir.path() / "missing.json").string());
    EXPECT_EQ(s.wrapKey(), "Tb7$kW2z");
    EXPECT_EQ(s.signSalt().size(), 32u);
    EXPECT_EQ(s.lines().size(), 5u);
    std::ofstream(dir.path() / "s.json") << R"({"wrap_key": "abcdefgh"})";
    EXPECT_TRUE(s.load((dir.path() / "s.json").string()));
    EXPECT_EQ(s.wrapKey(), "abcdefgh");
    // A file replaces just the keys it names, so the five default lines remain.
    EXPECT_EQ(s.lines().size(), 5u);
    s.merge(Json{{"second_endpoint", "http://127.0.0.1:1/index.php/App"}});
    EXPECT_EQ(s.secondEndpoint(), "http://127.0.0.1:1/index.php/App");
    // Drops the override and the merged endpoint, so later tests see the defaults again.
    s.load((dir.path() / "missing.json").string());
}

// Switches read as people write them in a file; anything unclear is off, as is a missing one.
TEST(SettingsTest, SwitchesAndWhetherTheFileNamesAServer) {
    test::TempDir dir;
    auto& s = Settings::shared();
    s.load((dir.path() / "missing.json").string());
    EXPECT_FALSE(s.flag("ask_all_outside_answers"));
    EXPECT_FALSE(s.namesServer());
    // The values are pasted into the file as raw JSON, so the escaped quotes make real strings. A
    // nonzero number or the text "true" switches on, but the text "yes" does not.
    for (auto [value, on] : {std::pair{"true", true}, {"1", true}, {"\"true\"", true}, {"2.5", true},
                             {"false", false}, {"0", false}, {"\"yes\"", false}, {"null", false}, {"[1]", false}}) {
        SCOPED_TRACE(value);
        std::ofstream(dir.path() / "s.json") << R"({"ask_all_outside_answers": )" << value << "}";
        // The load itself succeeds even for odd values, so an off switch is due to its value and
        // not to a refused file.
        EXPECT_TRUE(s.load((dir.path() / "s.json").string()));
        EXPECT_EQ(s.flag("ask_all_outside_answers"), on);
        EXPECT_FALSE(s.namesServer());
    }
    std::ofstream(dir.path() / "s.json", std::ios::trunc) << R"({"lines": ["http://127.0.0.1:1/index.php/Zrvapp"]})";
    EXPECT_TRUE(s.load((dir.path() / "s.json").string()));
    // Only a file that brings its own lines counts as naming a server; the default lines do not.
    EXPECT_TRUE(s.namesServer());
    s.load((dir.path() / "missing.json").string());
    EXPECT_FALSE(s.namesServer());
}

TEST(LogTest, RedactedKeepsOnlyTheLength) {
    std::vector<std::string> lines;
    setLogSink([&](const std::string& l) { lines.push_back(l); });
    // The caller wraps the secret before it reaches logf. "SECRET-TOKEN" has 12 characters, which
    // is the one thing the log may tell.
    logf("login token %s", redacted("SECRET-TOKEN").c_str());
    setLogSink({});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].find("SECRET"), std::string::npos);
    EXPECT_NE(lines[0].find("<redacted:12>"), std::string::npos);
}
