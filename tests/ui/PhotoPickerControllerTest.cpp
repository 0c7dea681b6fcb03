/*
 * Runs the photo library, the picker and the full-screen browser against a small temporary folder
 * and a host controller to present from. The library's folder is a global setting, so SetUp points
 * it at the temporary folder before a picker exists and TearDown clears it. The picker tests tap
 * photos and buttons, let the transitions finish with advance(), and then read what the delegate
 * recorded. The browser test needs no folder: its delegate supplies the images and addresses.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "UiFixture.h"
#include "platform/ui/PhotoBrowser.h"
#include "platform/ui/PhotoPickerController.h"
#include "support/TempDir.h"

using namespace ui;
namespace fs = std::filesystem;

namespace {

// Records what the picker reports, so a test can tell a finished choice from a cancelled one.
struct Answers : PhotoPickerDelegate {
    std::vector<std::string> names;
    std::vector<std::string> assets;
    int cancels = 0;
    void didFinishPicking(PhotoPickerController&, const std::vector<ImagePtr>& photos,
                          const std::vector<PhotoAsset>& a) override {
        // A null photo is noted as an empty name, so the number of names still equals the number
        // of photos handed over.
        for (auto& p : photos) names.push_back(p ? p->name : "");
        for (auto& x : a) assets.push_back(x.identifier);
    }
    void didCancel(PhotoPickerController&) override { ++cancels; }
};

}  // namespace

class PhotoPickerControllerTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Three pictures, a.png the newest; b.jpg also sits in an album of its own.
        auto touch = [&](const fs::path& p, int age) {
            fs::create_directories(p.parent_path());
            std::ofstream(p) << "x";
            // The age is set after the write, since writing would bring the time back to now. The
            // library sorts by it: 1, 2 and 3 hours give a, b, c.
            fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::hours(age));
        };
        touch(dir.path() / "a.png", 1);
        touch(dir.path() / "c.png", 3);
        touch(dir.path() / "相册" / "b.jpg", 2);
        // Must be left out of the library, or the camera roll would count four assets instead of
        // three.
        std::ofstream(dir.path() / "notes.txt") << "not a picture";
        PhotoLibrary::setFolder(dir.path());
        host = std::make_shared<ViewController>();
        window->setRootViewController(host);
    }
    void TearDown() override {
        // Runs before the temporary folder member is destroyed, so the library does not keep
        // pointing at a removed folder.
        PhotoLibrary::setFolder({});
        UiFixture::TearDown();
    }
    static void advance(double s) { foundation::MainLoop::main().advance(s); }
    // The index is zero-based and follows the newest-first order: 0 is a.png, 1 is b.jpg, 2 is
    // c.png.
    void tapPhoto(int i) { Automation::tap(Automation::first(Automation::findByIdentifier("photo_" + std::to_string(i)))); }
    test::TempDir dir;
    std::shared_ptr<ViewController> host;
};

TEST_F(PhotoPickerControllerTest, TheLibraryIsTheFolder) {
    auto albums = PhotoLibrary::albums();
    ASSERT_EQ(albums.size(), 2u);
    EXPECT_EQ(albums[0].name, "相机胶卷");
    ASSERT_EQ(albums[0].assets.size(), 3u);
    EXPECT_EQ(albums[0].assets[0].identifier, "a.png");  // newest first
    EXPECT_EQ(albums[0].assets[1].identifier, "相册/b.jpg");
    EXPECT_EQ(albums[1].name, "相册");
}

TEST_F(PhotoPickerControllerTest, AnswersTheChosenSetInOrder) {
    auto answers = std::make_shared<Answers>();
    auto picker = PhotoPickerController::create(2, 4, answers);
    host->present(picker, true);
    advance(1);
    // The oldest is tapped first, so the order of tapping (c, a) differs from the library's (a, c)
    // and the answer shows which one counts.
    tapPhoto(2);
    tapPhoto(0);
    tapPhoto(1);  // a third is over the maximum
    EXPECT_EQ(picker->selectedAssets().size(), 2u);
    EXPECT_TRUE(Automation::isTextShown("完成(2)"));
    // The count is part of the button's title, so the tap finds it only while exactly two are
    // chosen.
    ASSERT_TRUE(Automation::tapText("完成(2)"));
    advance(1);
    EXPECT_EQ(answers->assets, (std::vector<std::string>{"c.png", "a.png"}));
    // Only the number is checked, as the files hold a single letter and no image data.
    EXPECT_EQ(answers->names.size(), 2u);
    EXPECT_EQ(host->presentedViewController(), nullptr);
}

TEST_F(PhotoPickerControllerTest, PreselectedItemsAndCancel) {
    auto answers = std::make_shared<Answers>();
    auto picker = PhotoPickerController::create(6, 4, answers);
    picker->setSelectedAssets(PhotoLibrary::cameraRoll().assets);
    host->present(picker, true);
    advance(1);
    EXPECT_TRUE(Automation::isTextShown("完成(3)"));
    // All three start out chosen, so tapping one takes it away and the count drops from 3 to 2.
    tapPhoto(1);  // lets one go
    EXPECT_TRUE(Automation::isTextShown("完成(2)"));
    ASSERT_TRUE(Automation::tapText("取消"));
    advance(1);
    EXPECT_EQ(answers->cancels, 1);
    // Two photos were still chosen at this point; cancelling must not hand them over.
    EXPECT_TRUE(answers->assets.empty());
}

TEST_F(PhotoPickerControllerTest, BrowserOpensAtTheIndexWithPlaceholders) {
    // Only index 1 has a large image; the empty address leaves the other pages with their
    // placeholder.
    struct Source : PhotoBrowserDelegate {
        ImagePtr placeholderImageForIndex(PhotoBrowser&, int i) override {
            auto img = Image::make(10, 10);
            img->name = "thumb" + std::to_string(i);
            return img;
        }
        std::string highQualityImageURLForIndex(PhotoBrowser&, int i) override {
            return i == 1 ? "http://img/large1.jpg" : "";
        }
    };
    auto strip = std::make_shared<View>(Rect(0, 300, 375, 100));
    window->addSubview(strip);
    // One thumbnail for each index from 0 to 2, so the browser has a source view to zoom from.
    for (int i = 0; i < 3; ++i) strip->addSubview(std::make_shared<ImageView>(Rect(i * 100, 0, 90, 100)));
    auto src = std::make_shared<Source>();
    auto browser = PhotoBrowser::create();
    browser->imageCount = 3;
    browser->currentImageIndex = 1;
    browser->sourceImagesContainerView = strip;
    browser->setDelegate(src);
    browser->show();
    // The counter is one-based, so index 1 reads as 2.
    EXPECT_TRUE(Automation::isTextShown("2/3"));
    EXPECT_EQ(browser->imageViewAt(0)->image()->name, "thumb0");
    EXPECT_EQ(browser->imageViewAt(1)->imageURL(), "http://img/large1.jpg");
    advance(1);
    EXPECT_EQ(browser->imageViewAt(1)->frame(), Rect(375, 0, 375, 812));  // zoomed from the strip
    // The finger travels 250 points to the left, over half of the 375-point page, so the browser
    // moves on by one page.
    Automation::drag({300, 400}, {50, 400}, 0.5);
    advance(1);
    EXPECT_TRUE(Automation::isTextShown("3/3"));
    Automation::tapAt({187, 400});
    advance(1);
    EXPECT_EQ(browser->superview(), nullptr);
}
