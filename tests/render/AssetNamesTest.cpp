#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>

#include "platform/foundation/Paths.h"
#include "platform/render/Assets.h"

namespace fs = std::filesystem;

// Every package picture the code names must be in resources/.
TEST(AssetNamesTest, EveryPictureNamedInTheSourceExists) {
    fs::path src = fs::path(foundation::Paths::sourceDir()) / "src";
    // Names of the package's own families, and any literal handed to a by-name image call.
    std::regex family(R"re("((?:bt|zrv)_[A-Za-z0-9_]+)(?:\.png)?")re");
    std::regex byName(R"re((?:named|imageNamed|imageName|setImageName|ImageNamed|assetNamed)\s*\(\s*"([^"%]+)")re");
    // The tab bar's items: a title, then the image and the selected image by name.
    std::regex tabItem(R"re(addChildController\([^;]*,\s*"([^"%]+)",\s*"([^"%]+)"\s*\))re");
    std::set<std::string> names;
    std::size_t files = 0;
    for (auto& entry : fs::recursive_directory_iterator(src)) {
        auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        ++files;
        auto text = foundation::readFile(entry.path());
        ASSERT_TRUE(text) << entry.path();
        for (const std::regex* re : {&family, &byName, &tabItem})
            for (std::sregex_iterator it(text->begin(), text->end(), *re), end; it != end; ++it)
                for (std::size_t g = 1; g < it->size(); ++g) names.insert((*it)[g].str());
    }
    EXPECT_GT(files, 10u);
    std::vector<std::string> missing;
    for (const auto& n : names)
        if (!render::Assets::exists(n)) missing.push_back(n);
    EXPECT_TRUE(missing.empty()) << "missing pictures (add them to resources/assets.txt and run "
                                    "scripts/make-assets.py): "
                                 << ::testing::PrintToString(missing);
}
