#include <gtest/gtest.h>

#include "app/HeadlessRunner.h"
#include "platform/foundation/MainLoop.h"
#include "platform/foundation/Paths.h"
#include "platform/render/ImageCodec.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "support/TempDir.h"

namespace {

class HeadlessRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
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
        button->addAction(ui::TouchUpInside, [this](ui::Control&) { status->setText("已提交 " + std::to_string(++taps)); });
        for (auto v : std::vector<ui::ViewPtr>{welcome, status, caption, button}) window->addSubview(v);
        // Something that happens later on the clock.
        foundation::MainLoop::main().after(5, [welcome] { welcome->setText("五秒后"); });
    }
    void TearDown() override {
        window.reset();
        ui::Application::shared().reset();
        foundation::MainLoop::main().reset(true);
    }
    bool run(const std::string& text) {
        bool ok = runner.run(Script::parse(text));
        if (!ok) std::printf("runner: %s\n", runner.error().c_str());
        return ok;
    }

    test::TempDir out;
    HeadlessRunner runner{out.path(), 2};
    ui::WindowPtr window;
    std::shared_ptr<ui::Label> status;
    int taps = 0;
};

}  // namespace

TEST_F(HeadlessRunnerTest, RunsStepsAndWritesPicturesAndDumps) {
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
    EXPECT_EQ(img->width, 750);
    EXPECT_EQ(img->height, 1624);
    auto dump = foundation::readFile(out.path() / "tree.json");
    ASSERT_TRUE(dump);
    EXPECT_NE(dump->find("五秒后"), std::string::npos);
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
    EXPECT_FALSE(std::filesystem::exists(out.path() / "never.png"));
}
