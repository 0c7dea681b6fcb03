#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "DemoRun.h"
#include "platform/foundation/Json.h"

namespace {

// Every package picture of a dumped tree shown larger than it was drawn (so scaled up, blurred).
void collectScaledUp(const Json& node, const std::string& screen, std::set<std::string>& out) {
    if (node.value("hidden", false)) return;
    if (auto p = node.find("picture"); p != node.end()) {
        const std::string name = p->value("name", "");
        const double w = (*p)["size"][0].get<double>(), h = (*p)["size"][1].get<double>();
        const double sw = (*p)["shown"][0].get<double>(), sh = (*p)["shown"][1].get<double>();
        if (name.rfind("http", 0) != 0 && (sw > w * 1.01 + 0.01 || sh > h * 1.01 + 0.01))
            out.insert(name + " (" + std::to_string(w) + "x" + std::to_string(h) + " shown " + std::to_string(sw) + "x" +
                       std::to_string(sh) + " on " + screen + ")");
    }
    if (auto subs = node.find("subviews"); subs != node.end())
        for (const auto& s : *subs) collectScaledUp(s, screen, out);
}

}  // namespace

// The gallery walks every screen that shows the package's drawings at the scale the README's pictures
// are taken at; on none of them is a package picture shown larger than it is drawn.
TEST(GalleryScriptTest, NoPackagePictureIsShownLargerThanItIsDrawn) {
    DemoRun demo;
    demo.options.scale = 2;
    ASSERT_EQ(demo.run("gallery.txt"), 0);
    std::set<std::string> scaledUp;
    int dumps = 0, pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(demo.out.path())) {
        if (entry.path().extension() != ".json") continue;
        ++dumps;
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(entry.path()).replace_extension(".png")))
            << entry.path();
        auto text = foundation::readFile(entry.path());
        ASSERT_TRUE(text);
        auto tree = foundation::parseJson(*text);
        ASSERT_TRUE(tree) << entry.path();
        pictures += text->find("\"picture\"") != std::string::npos;
        for (const auto& window : *tree) collectScaledUp(window, entry.path().stem().string(), scaledUp);
    }
    EXPECT_GE(dumps, 30);
    EXPECT_EQ(pictures, dumps);
    EXPECT_TRUE(scaledUp.empty()) << ::testing::PrintToString(scaledUp);
}
