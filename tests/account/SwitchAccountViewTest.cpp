// The account-switch prompt of the in-game SDK jump: its texts, the coloured names, both buttons.
#include "AccountFixture.h"
#include "account/SwitchAccountView.h"
#include "platform/ui/Label.h"

namespace {
// Keeps the payload of each delegate call and, when a list is attached, writes the call's name
// into it, so that a test can compare the call's place with other events written to the same list.
struct Recorder : SwitchAccountViewDelegate {
    // Not owned: the list belongs to the test body, and null means that only `seen` is filled.
    std::vector<std::string>* order = nullptr;
    std::vector<Json> seen;
    void reloginSuccess(const Json& dict) override {
        seen.push_back(dict);
        if (order) order->push_back("reloginSuccess");
    }
};
}  // namespace

class SwitchAccountViewTest : public AccountFixture {
protected:
    // The payload brings only the incoming account, so a test signs the current user in before
    // calling this. The returned view lets a test that loops take the prompt down again.
    std::shared_ptr<SwitchAccountView> show(const Json& payload, const std::string& scheme = "gamex") {
        auto v = SwitchAccountView::create(ui::Screen::bounds(), payload, scheme);
        v->setDelegate(recorder);
        window->addSubview(v);
        return v;
    }
    // Shared by each view that show() makes within one test, so `seen` gathers over a whole loop.
    // GoogleTest builds a new fixture for each test, which therefore starts with an empty
    // recorder.
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    // The message label's accent-coloured ranges {location, length}, in UTF-16 units.
    std::vector<std::pair<std::size_t, std::size_t>> accentRanges() {
        auto v = ui::Automation::first(ui::Automation::findByIdentifier("SwitchAccountView.message"));
        auto label = std::dynamic_pointer_cast<ui::Label>(v);
        std::vector<std::pair<std::size_t, std::size_t>> out;
        // A missing label or one without attributed text gives an empty list rather than a failure
        // here; the caller's own comparison then fails if it wanted ranges.
        if (!label || !label->attributedText()) return out;
        for (const auto& run : label->attributedText()->runs()) {
            // The colour is optional, so a run without one is skipped before it is dereferenced.
            if (run.attributes.color && *run.attributes.color == ui::Color::fromHex(0xFF982C)) {
                out.emplace_back(run.location, run.length);
            }
        }
        return out;
    }
};

TEST_F(SwitchAccountViewTest, TextsAndNameRanges) {
    struct Case {
        std::string current, incoming;
        std::pair<std::size_t, std::size_t> first, second;
    };
    // The fixed text before the first name is 11 units long and the text between the names 8. For
    // "abc" the second range so starts at 11 + 3 + 8 = 22, for the name with the emoji at 11 + 4 +
    // 8 = 23, and for the empty name at 11 + 0 + 8 = 19. Changing the wording of the prompt moves
    // these numbers.
    std::vector<Case> cases = {
        {"abc", "xyz", {11, 3}, {22, 3}},
        {"玩家😀", "a", {11, 4}, {23, 1}},  // the emoji is two UTF-16 units
        {"", "xyz", {11, 0}, {19, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.current + "/" + c.incoming);
        signIn(c.current);
        auto v = show({{"username", c.incoming}, {"token", "tk"}});
        EXPECT_TRUE(ui::Automation::isTextShown("切换账号"));
        EXPECT_TRUE(ui::Automation::isTextShown("取消"));
        EXPECT_TRUE(ui::Automation::isTextShown("切换"));
        const std::string text =
            "App当前登录的账号（" + c.current + "）与游戏内账号（" + c.incoming + "）不一致，是否切换为游戏登录账号？";
        EXPECT_TRUE(ui::Automation::isTextShown(text));
        // The static builder is checked apart from the label: it reports a range even for an empty
        // name, here {11, 0}.
        auto m = SwitchAccountView::message(c.current, c.incoming);
        EXPECT_EQ(m.text, text);
        EXPECT_EQ(m.first, c.first);
        EXPECT_EQ(m.second, c.second);
        auto ranges = accentRanges();
        std::vector<std::pair<std::size_t, std::size_t>> want;
        // An empty range colours no characters, so the label has no run for it: the third case
        // leaves only {19, 3}.
        if (c.first.second) want.push_back(c.first);
        if (c.second.second) want.push_back(c.second);
        EXPECT_EQ(ranges, want);
        // accentRanges() reads the first label found by its identifier, so a prompt left in the
        // window could answer for the next case.
        v->removeFromSuperview();
    }
}

TEST_F(SwitchAccountViewTest, CancelReturnsToTheGame) {
    auto u = signIn("abc");
    ui::Application::shared().setInstalledSchemes({"gamex"});
    show({{"username", "xyz"}, {"token", "tk"}}, "gamex");
    ui::Automation::tapText("取消");
    idle();
    EXPECT_EQ(ui::Application::shared().openedURLs(), std::vector<std::string>{"gamex://"});
    EXPECT_TRUE(ui::Automation::findByClass("SwitchAccountView").empty());
    // Cancelling only opens the game's scheme: the user signed in at the start is still the
    // current one, no request went out and the delegate was not called.
    EXPECT_EQ(TempData::getuserdata(), u);
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(recorder->seen.empty());
}

TEST_F(SwitchAccountViewTest, SwitchSignsTheGameAccountIn) {
    signIn("abc");
    secrets = {"tk-game", "auth-x", "tok-x"};
    std::vector<std::string> order;
    recorder->order = &order;
    // Writes to the same list as the recorder, which makes the order of the delegate call and the
    // notification visible: the delegate has to come first.
    auto obs = foundation::NotificationCenter::defaultCenter().addObserver(
        "login", [&](const auto&) { order.push_back("login"); });
    reply("get_user_info", ok(user("xyz", "auth-x", "tok-x")));
    Json payload = {{"username", "xyz"}, {"token", "tk-game"}, {"action", "action_sdk_jump_pay_gold"}};
    show(payload);
    ui::Automation::tapText("切换");
    // Checked before idle(), so the prompt has to go at the tap itself and not when the reply is
    // handled.
    EXPECT_TRUE(ui::Automation::findByClass("SwitchAccountView").empty());
    idle();
    // The lambda refers to the local `order`, so it is unregistered before the first ASSERT, which
    // could leave the test early and end the life of that list.
    foundation::NotificationCenter::defaultCenter().removeObserver(obs);
    auto sent = server.requestsFor("get_user_info");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value("username"), "xyz");
    EXPECT_EQ(sent[0].value("token"), "tk-game");
    ASSERT_TRUE(TempData::getuserdata());
    EXPECT_EQ(TempData::getuserdata()->username, "xyz");
    EXPECT_EQ(TempData::getuserdata()->autologin, 1);
    // The stored token is the reply's "tok-x", not the "tk-game" that the request was sent with.
    EXPECT_EQ(userRow("xyz"), (Json{{"auth", "auth-x"}, {"token", "tok-x"}, {"autologin", 1}}));
    EXPECT_EQ(accounts(), std::vector<std::string>{"xyz"});
    EXPECT_EQ(recorder->seen, std::vector<Json>{payload});
    EXPECT_EQ(order, (std::vector<std::string>{"reloginSuccess", "login"}));
    EXPECT_TRUE(ui::Automation::isTextShown("切换账号成功"));
    EXPECT_FALSE(sdkItem());
}

TEST_F(SwitchAccountViewTest, RefusedSwitchEndsSilently) {
    // Refused, shapeless, or the record of another user than the game's.
    for (const Json& r : {refused("token 无效"), ok(""), ok(user("other", "auth-o", "tok-o"))}) {
        SCOPED_TRACE(r.dump());
        auto u = signIn("abc");
        reply("get_user_info", r);
        show({{"username", "xyz"}, {"token", "tk"}});
        ui::Automation::tapText("切换");
        idle();
        EXPECT_EQ(TempData::getuserdata(), u);
        // The recorder is not emptied between rounds, so a delegate call in one round fails the
        // later ones too.
        EXPECT_TRUE(recorder->seen.empty());
        EXPECT_TRUE(posted.empty());
        EXPECT_FALSE(ui::Automation::isTextShown("切换账号成功"));
        EXPECT_TRUE(accounts().empty());
        advance(2.1);
    }
}
