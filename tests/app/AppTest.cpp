#include <gtest/gtest.h>

#include <cstdlib>

#include "app/App.h"
#include "platform/foundation/Paths.h"
#include "platform/render/ImageCodec.h"
#include "DemoRun.h"
#include "support/TempDir.h"

TEST(AppOptionsTest, ReadsTheCommandLine) {
    auto o = AppOptions::parse({"--headless", "--script", "t.txt", "--out", "shots", "--scale", "1", "--device", "375x667"});
    EXPECT_TRUE(o.error.empty()) << o.error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "t.txt");
    EXPECT_EQ(o.out, "shots");
    EXPECT_EQ(o.scale, 1);
    EXPECT_EQ(o.device, "375x667");
    EXPECT_TRUE(AppOptions::parse({}).error.empty());
    struct Case {
        std::vector<std::string> args;
        const char* error;
    } bad[] = {
        {{"--headless"}, "--headless needs --script FILE and --out DIR"},
        {{"--script", "a"}, "--script and --out go with --headless"},
        {{"--scale", "9"}, "--scale wants a number from 0.5 to 4"},
        {{"--out"}, "--out needs a value"},
        {{"--fly"}, "unknown argument --fly"},
    };
    for (auto& c : bad) EXPECT_EQ(AppOptions::parse(c.args).error, c.error);
}

// The whole app headless, as `make run` does without a display: no settings file, so the demo
// server starts in-process; the tour runs to its end and leaves its screenshots.
TEST(AppTest, HeadlessTourAgainstTheDemoRunsToTheEndWithScreenshots) {
    DemoRun demo;
    auto& o = demo.options;
    auto& out = demo.out;
    EXPECT_EQ(demo.run("tour.txt"), 0);
    auto png = foundation::readFile(out.path() / "01-home.png");
    ASSERT_TRUE(png);
    auto img = render::decodeImage(*png);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 375);
    EXPECT_EQ(img->height, 812);

    // A failing step ends the run with 1.
    auto script = out.path() / "bad.txt";
    ASSERT_TRUE(foundation::writeFileAtomically(script, "wait 0.5\nexpect \"没有这样的文字\"\n"));
    o.script = script.string();
    EXPECT_EQ(runApp(o), 1);
    // A settings file that cannot be read stops the app.
    o.settings = (out.path() / "missing.json").string();
    EXPECT_EQ(runApp(o), 1);
}
