/*
 * Drives the script runner over a small hand-built window and checks script steps from both sides:
 * what they do to views, delegates and files when they succeed, and the error text when they fail.
 * The fixture builds the same labels and button for each test, and tests add further views before
 * passing script text to run(). One runner serves a whole test, so views, focus and page loads
 * carry over from one script to the next, while line numbers in errors begin again at 1.
 */
#include <gtest/gtest.h>

#include "app/HeadlessRunner.h"
#include "platform/foundation/MainLoop.h"
#include "platform/foundation/Paths.h"
#include "platform/render/ImageCodec.h"
#include "platform/services/PushClient.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "platform/web/HeadlessWebView.h"
#include "support/TempDir.h"

namespace {

class HeadlessRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The main loop and the application are shared by the whole process, so what an earlier
        // test left is cleared before this window and its timer exist.
        foundation::MainLoop::main().reset(true);
        ui::Screen::setProfile(ui::DeviceProfile::notched());
        ui::Application::shared().reset();
        window = ui::Window::create();
        window->setBackgroundColor(ui::Color::white());
        window->makeKeyAndVisible();
        auto welcome = std::make_shared<ui::Label>(ui::Rect{20, 100, 200, 30});
        welcome->setText("欢迎使用");
        status = std::make_shared<ui::Label>(ui::Rect{20, 140, 200, 30});
        status->setText("未提交");
        // A label that shows the button's title too, but takes no touches: the tap must go to the button.
        auto caption = std::make_shared<ui::Label>(ui::Rect{20, 300, 200, 30});
        caption->setText("提交");
        auto button = std::make_shared<ui::Button>(ui::Rect{20, 200, 120, 44});
        button->setTitle("提交");
        button->setIdentifier("submit");
        // The running number tells taps apart: "已提交 2" appears only if the second tap was
        // accepted, while an ignored one leaves "已提交 1" standing.
        button->addAction(ui::TouchUpInside, [this](ui::Control&) { status->setText("已提交 " + std::to_string(++taps)); });
        // The caption goes in ahead of the button, so a lookup that took the first view reading
        // "提交" would tap the label and count nothing.
        for (auto v : std::vector<ui::ViewPtr>{welcome, status, caption, button}) window->addSubview(v);
        // Something that happens later on the clock.
        foundation::MainLoop::main().after(5, [welcome] { welcome->setText("五秒后"); });
    }
    void TearDown() override {
        window.reset();
        ui::Application::shared().reset();
        foundation::MainLoop::main().reset(true);
    }
    // Failures are printed even where a test expects them, so runner lines in the output do not by
    // themselves mean a failed test.
    bool run(const std::string& text) {
        bool ok = runner.run(Script::parse(text));
        if (!ok) std::printf("runner: %s\n", runner.error().c_str());
        return ok;
    }

    test::TempDir out;
    // Must stay declared after out: members are built in declaration order and the runner is given
    // out's path. The 2 is the picture scale.
    HeadlessRunner runner{out.path(), 2};
    ui::WindowPtr window;
    std::shared_ptr<ui::Label> status;
    int taps = 0;
};

}  // namespace

TEST_F(HeadlessRunnerTest, RunsStepsAndWritesPicturesAndDumps) {
    // The first two waits bring the clock to about 4.2 s, short of the fixture's five-second
    // timer, and the last one passes it at about 5.2 s. The point 40,210 lies inside the button,
    // which covers x 20 to 140 and y 200 to 244.
    ASSERT_TRUE(run("expect \"欢迎使用\"\n"
                    "tap \"提交\"\n"
                    "expect \"已提交 1\"\n"
                    "expect-not \"未提交\"\n"
                    "wait 2.1\n"  // plain buttons ignore taps for 2 s after one
                    "tap-id submit\n"
                    "expect \"已提交 2\"\n"
                    "wait 2.1\n"
                    "tap-at 40 210\n"
                    "expect \"已提交 3\"\n"
                    "expect-not \"五秒后\"\n"
                    "wait 1\n"
                    "expect \"五秒后\"\n"
                    "shot screen\n"
                    "dump tree\n"))
        << runner.error();
    auto png = foundation::readFile(out.path() / "screen.png");
    ASSERT_TRUE(png);
    auto img = render::decodeImage(*png);
    ASSERT_TRUE(img);
    // The screen is 375 by 812 points, so scale 2 gives 750 by 1624 pixels.
    EXPECT_EQ(img->width, 750);
    EXPECT_EQ(img->height, 1624);
    auto dump = foundation::readFile(out.path() / "tree.json");
    ASSERT_TRUE(dump);
    EXPECT_NE(dump->find("五秒后"), std::string::npos);
}

TEST_F(HeadlessRunnerTest, TypesIntoAFieldFoundByItsPlaceholderDragsLongPressesAndPassesOutsideEvents) {
    // Links go to the app's open-URL entry; payloads come through the push client, as the push
    // service delivers them.
    struct Delegate : ui::AppDelegate, services::PushDelegate {
        std::vector<std::string> urls;
        std::vector<Json> pushes;
        bool openURL(const std::string& url, const Json&) override {
            urls.push_back(url);
            return true;
        }
        void onReceivePayload(const std::string& payload, const std::string&, const std::string&, bool,
                              const std::string&) override {
            pushes.push_back(Json::parse(payload));
        }
    };
    // One object plays both delegates, so links and pushes are recorded side by side. The push
    // client is shared, hence the reset before it starts here and again at the end.
    auto delegate = std::make_shared<Delegate>();
    ui::Application::shared().setDelegate(delegate);
    auto& push = services::PushClient::shared();
    push.reset();
    push.start("push-app", "push-key", "push-secret", delegate);
    auto field = ui::TextField::create({20, 360, 300, 40});
    field->setPlaceholder("请输入账号");
    window->addSubview(field);
    auto list = std::make_shared<ui::ScrollView>(ui::Rect{0, 420, 375, 300});
    list->setContentSize({375, 3000});
    window->addSubview(list);
    auto press = std::make_shared<ui::Label>(ui::Rect{20, 740, 200, 30});
    press->setText("按住我");
    // Labels take no touches by default; without this the long press would never reach the
    // recognizer.
    press->setUserInteractionEnabled(true);
    auto longPress = std::make_shared<ui::LongPressGestureRecognizer>();
    longPress->addAction([this](ui::GestureRecognizer& g) {
        if (g.state() == ui::GestureRecognizer::State::Began) status->setText("按住了");
    });
    press->addGestureRecognizer(longPress);
    window->addSubview(press);

    // The order matters: "type" needs the focus that the tap on the placeholder gives, and the
    // placeholder disappears once the field has text. The drag starts at y 700, inside the list
    // (420 to 720), and moves 200 points up; the wait gives the scrolling time to settle before
    // the next touch.
    ASSERT_TRUE(run("tap \"请输入账号\"\n"
                    "type \"quenzo01\"\n"
                    "expect \"quenzo01\"\n"
                    "expect-not \"请输入账号\"\n"
                    "drag 187 700 187 500 0.3\n"
                    "wait 3\n"
                    "long-press \"按住我\"\n"
                    "expect \"按住了\"\n"
                    "open-url \"vorlgame://pay?result=0\"\n"
                    "push '{\"page_type\":5,\"title\":\"新游\"}'\n"))
        << runner.error();
    EXPECT_EQ(field->text(), "quenzo01");
    // A lower bound rather than the full 200 points, so the check does not depend on exactly how
    // the scroll view turns a drag into an offset.
    EXPECT_GT(list->contentOffset().y, 150);
    ASSERT_EQ(delegate->urls.size(), 1u);
    EXPECT_EQ(delegate->urls[0], "vorlgame://pay?result=0");
    ASSERT_EQ(delegate->pushes.size(), 1u);
    EXPECT_EQ(delegate->pushes[0]["title"], "新游");

    // A tap on the status bar sends the list back to its top.
    ASSERT_TRUE(run("tap-at 187 20\nwait 1\n")) << runner.error();
    EXPECT_DOUBLE_EQ(list->contentOffset().y, 0);
    field->resignFirstResponder();
    push.reset();
}

TEST_F(HeadlessRunnerTest, StopsAtTheFirstFailingStepNamingItsLineAndWhy) {
    struct Case {
        const char* script;
        const char* error;
    } cases[] = {
        {"expect \"欢迎使用\"\n\nexpect \"没有这个\"\nshot never\n", "line 3: expect \"没有这个\": nothing visible shows \"没有这个\""},
        {"expect-not \"欢迎\"\n", "line 1: expect-not \"欢迎\": \"欢迎\" is shown"},
        {"tap \"不存在\"\n", "line 1: tap \"不存在\": no visible view shows \"不存在\""},
        {"tap-id nothing\n", "line 1: tap-id nothing: no visible view has the identifier nothing"},
        {"type \"abc\"\n", "line 1: type \"abc\": no field has the focus"},
        {"push 'not json'\n", "line 1: push 'not json': the push payload is not JSON"},
        {"wait 1\nbogus\n", "line 2: unknown command 'bogus': bogus"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(run(c.script)) << c.script;
        EXPECT_EQ(runner.error(), c.error);
    }
    // The first case asks for this picture after its failing step, so a file here would mean the
    // runner had carried on.
    EXPECT_FALSE(std::filesystem::exists(out.path() / "never.png"));
}

namespace {

TEST_F(HeadlessRunnerTest, LongPressByIdentifierAndOpenedLinksByPrefix) {
    auto press = std::make_shared<ui::Label>(ui::Rect{20, 400, 200, 40});
    press->setIdentifier("holder");
    press->setUserInteractionEnabled(true);
    auto longPress = std::make_shared<ui::LongPressGestureRecognizer>();
    longPress->addAction([this](ui::GestureRecognizer& g) {
        if (g.state() == ui::GestureRecognizer::State::Began) {
            status->setText("按住了");
            ui::Application::shared().openURL("gamescheme://back?token=secret-1");
        }
    });
    press->addGestureRecognizer(longPress);
    window->addSubview(press);

    ASSERT_TRUE(run("long-press-id holder\n"
                    "expect \"按住了\"\n"
                    "expect-opened \"gamescheme://\"\n"))
        << runner.error();
    // The error has to name the prefix that was wanted but must not repeat the opened link, whose
    // query carries a token.
    EXPECT_FALSE(run("expect-opened \"https://\"\n"));
    EXPECT_NE(runner.error().find("https://"), std::string::npos);
    EXPECT_EQ(runner.error().find("secret-1"), std::string::npos);
    EXPECT_FALSE(run("long-press-id nobody\n"));
}

}  // namespace

namespace {

TEST_F(HeadlessRunnerTest, PlaysThePageInTheFrontWebViewAndDumpsItsAddressAndCalls) {
    // Run before the web view is added, to get the error for a screen without one.
    EXPECT_FALSE(run("page-loaded\n"));
    EXPECT_EQ(runner.error(), "line 1: page-loaded: no web view is on screen");

    auto page = web::HeadlessWebView::make(ui::Rect{0, 400, 375, 300});
    window->addSubview(page);
    std::vector<std::string> heard;
    page->addScriptMessageHandler("wxPay", [&](const web::ScriptMessage& m) {
        heard.push_back(m.body.get<std::string>() + " from " + m.pageURL);
    });
    // The page's script call is made only when a load finishes, so finding getAppInfo in the dump
    // also shows that page-loaded fired this callback.
    page->onLoadFinished = [&](const std::string&) { page->evaluateJavaScript("getAppInfo('{appid:12}')", nullptr); };
    page->decidePolicy = [](const web::NavigationAction& a) {
        return a.url.rfind("https://", 0) == 0 ? web::NavigationPolicy::Allow : web::NavigationPolicy::Cancel;
    };
    // Only begins the load; the page-loaded step is what completes it.
    page->loadURL("https://game.example/play?token=tk-secret&level=1");

    // Inside a single-quoted argument \' stands for a plain quote, so the handler hears "It's".
    // The link passes the https policy and starts a second load that is left unfinished.
    ASSERT_TRUE(run("page-loaded\n"
                    "page-message wxPay '{\"data\":{\"out_trade_no\":\"It\\'s\"}}'\n"
                    "page-link \"https://game.example/next\"\n"
                    "dump page\n"))
        << runner.error();
    // The body arrives as text, not as a parsed object, and the handler sees the page address with
    // its token intact; masking applies to the dump.
    EXPECT_EQ(heard, std::vector<std::string>{
                         "{\"data\":{\"out_trade_no\":\"It's\"}} from https://game.example/play?token=tk-secret&level=1"});
    auto dump = foundation::readFile(out.path() / "page.json");
    ASSERT_TRUE(dump);
    // The address is still the first page while "loading" names the next one. Only the token's
    // value becomes ***, and level=1 stays readable.
    EXPECT_NE(dump->find("\"address\": \"https://game.example/play?token=***&level=1\""), std::string::npos) << *dump;
    EXPECT_NE(dump->find("\"loading\": \"https://game.example/next\""), std::string::npos);
    EXPECT_NE(dump->find("getAppInfo('{appid:12}')"), std::string::npos);
    EXPECT_EQ(dump->find("tk-secret"), std::string::npos);

    const std::pair<const char*, const char*> refused[] = {
        {"page-link \"weixin://x\"\n", "line 1: page-link \"weixin://x\": the page did not follow the link"},
        {"page-message aliPay '{}'\n", "line 1: page-message aliPay '{}': the page has no handler named aliPay"},
    };
    for (const auto& [script, error] : refused) {
        EXPECT_FALSE(run(script));
        EXPECT_EQ(runner.error(), error);
    }
    // The load of /next is still waiting, because the refused weixin link did not replace it. This
    // step finishes it, so the same step right after has nothing left to complete.
    ASSERT_TRUE(run("page-loaded\n"));
    EXPECT_FALSE(run("page-loaded\n"));
    EXPECT_EQ(runner.error(), "line 1: page-loaded: the page is not loading");
    // The page's callbacks capture locals of this test by reference, while the window lives on
    // until TearDown, so the page is taken out of it here.
    page->removeFromSuperview();
}

}  // namespace
