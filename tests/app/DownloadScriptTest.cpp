#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "DemoRun.h"
#include "devserver/PackageHost.h"

// The headless download against the demo server's packages runs to its end: paused at the cut,
// continued with a Range request (shot while it runs), installed; the package on disk is the host's bytes.
TEST(DownloadScriptTest, DownloadsContinuesAndInstallsTheDiscountGame) {
    DemoRun demo;
    EXPECT_EQ(demo.run("download.txt"), 0);
    EXPECT_TRUE(std::filesystem::exists(demo.out.path() / "02-button-paused.png"));
    EXPECT_TRUE(std::filesystem::exists(demo.out.path() / "03-button-progress.png"));
    EXPECT_TRUE(std::filesystem::exists(demo.out.path() / "05-manager.png"));
    std::ifstream in(demo.home.path() / "Caches" / "1002.ipa", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    EXPECT_TRUE(bytes.str() == devserver::PackageHost::bytes(0, 3000000));
}
