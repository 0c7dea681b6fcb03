/*
 * Checks how command-line arguments become options, and how a headless run turns options into
 * pictures and an exit code. Parsing is tested alone, by the error text it returns. The runs go
 * through DemoRun, which gives them a fresh container and output folder; their screenshots are
 * then decoded and measured against the phone's size. A finished script gives 0, a failed step or
 * unreadable settings file 1, and an unknown device 2. The screen profile belongs to the whole
 * process, so the test that changes it sets it back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/App.h"
#include "platform/foundation/Paths.h"
#include "platform/render/ImageCodec.h"
#include "platform/ui/Screen.h"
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
    // No arguments at all is a valid command line.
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
        {{"--device", "414x897"}, "--device wants one of 320x480, 320x568, 375x667, 375x812, 390x844, 414x736, "
                                  "414x896, 428x926 (width x height in points)"},
        {{"--device", "iphone"}, "--device wants one of 320x480, 320x568, 375x667, 375x812, 390x844, 414x736, "
                                 "414x896, 428x926 (width x height in points)"},
    };
    // The first two cases show that --headless and its script and output folder need each other in
    // both directions. "414x897" has the right form but is refused, since a size must match a
    // listed phone exactly.
    for (auto& c : bad) EXPECT_EQ(AppOptions::parse(c.args).error, c.error);
    // A phone added to the list is covered here without an edit, while the expected errors above
    // spell the eight sizes out.
    for (const auto& phone : ui::DeviceProfile::all()) {
        auto o = AppOptions::parse({"--device", phone.name});
        EXPECT_TRUE(o.error.empty()) << phone.name << ": " << o.error;
    }
}

// Each phone a person may name runs at its own size; a size it does not know stops the run.
TEST(AppTest, AHeadlessRunTakesThePhoneItIsNamed) {
    DemoRun demo;
    auto& o = demo.options;
    auto script = demo.out.path() / "one-shot.txt";
    ASSERT_TRUE(foundation::writeFileAtomically(script, "wait 1\nshot first\n"));
    struct Case {
        const char* device;
        int code;
        int width, height;
    };
    // The capital X in "390X844" is accepted. DemoRun draws at scale 1, so the size in points is
    // also the picture's size in pixels.
    const Case cases[] = {{"414x896", 0, 414, 896}, {"390X844", 0, 390, 844}, {"414x897", 2, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        // The cases share one file name; an earlier picture would otherwise pass for this run's,
        // or break the check that a refused run leaves none.
        std::filesystem::remove(demo.out.path() / "first.png");
        // Set directly, without AppOptions::parse, so the refusal of an unknown size comes from
        // the run itself.
        o.device = c.device;
        EXPECT_EQ(demo.runFile(script.string()), c.code);
        if (c.code != 0) {
            EXPECT_FALSE(std::filesystem::exists(demo.out.path() / "first.png"));
            continue;
        }
        auto png = foundation::readFile(demo.out.path() / "first.png");
        ASSERT_TRUE(png);
        auto img = render::decodeImage(*png);
        ASSERT_TRUE(img);
        EXPECT_EQ(img->width, c.width);
        EXPECT_EQ(img->height, c.height);
    }
    ui::Screen::setProfile(ui::DeviceProfile::notched());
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
    // No device was named, so this is the default phone at scale 1.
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
