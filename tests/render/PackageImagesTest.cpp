#include <gtest/gtest.h>

#include "platform/foundation/MainLoop.h"
#include "platform/foundation/Paths.h"
#include "platform/render/Assets.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/ImageLoader.h"
#include "platform/render/PackageImages.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageSource.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Window.h"
#include "support/TempDir.h"

using namespace render;

// Image views get the package's pictures, the placeholder while a URL loads, then the picture.
TEST(PackageImagesTest, ImageViewsShowThePlaceholderFirstThenThePicture) {
    foundation::MainLoop::main().reset(true);
    test::TempDir dir;
    foundation::Paths::setHome(dir.path());
    auto& loader = ImageLoader::shared();
    loader.reset();
    std::function<void(bool, std::string)> pending;
    loader.setFetcher([&](const std::string&, std::function<void(bool, std::string)> done) { pending = std::move(done); });
    PackageImages::install();

    auto view = std::make_shared<ui::ImageView>(ui::Rect{0, 0, 60, 60});
    view->setImageURL("http://127.0.0.1:1/icon.png", "bt_place_head");
    ASSERT_TRUE(view->image());
    EXPECT_EQ(view->image()->name, "bt_place_head");
    ASSERT_TRUE(pending);
    pending(true, encodePng(*ui::Image::make(8, 8, 0xff336699u)));
    EXPECT_EQ(view->image()->name, "http://127.0.0.1:1/icon.png");
    EXPECT_EQ(view->image()->pixels[0], 0xff336699u);

    // Cached now: a second view gets the picture at once, without a fetch.
    pending = nullptr;
    auto again = std::make_shared<ui::ImageView>(ui::Rect{0, 0, 60, 60});
    again->setImageURL("http://127.0.0.1:1/icon.png", "bt_place_head");
    EXPECT_FALSE(pending);
    EXPECT_EQ(again->image()->pixels[0], 0xff336699u);

    // A package name without a picture still draws something neutral.
    auto missing = std::make_shared<ui::ImageView>();
    missing->setImageNamed("no_such_asset_anywhere");
    ASSERT_TRUE(missing->image());
    EXPECT_FALSE(missing->image()->empty());

    ui::ImageSource::setLoader(nullptr);
    loader.reset();
    loader.setFetcher({});
    foundation::Paths::setHome({});
}

// A large package picture is let go while its view is out of the window (a tab not shown) and made
// again, the same, when it is asked for; a small one stays. The asset cache keeps neither alive.
TEST(PackageImagesTest, LargePicturesGoWhileTheirViewIsOutOfTheWindow) {
    foundation::MainLoop::main().reset(true);
    Assets::clearCache();
    Assets::setDefaultScale(2);
    PackageImages::install();
    auto window = ui::Window::create();
    struct Case {
        const char* asset;
        ui::Rect frame;
        bool released;
    };
    for (const Case& c : {Case{"zrv_user_bg1", {0, 0, 375, 166}, true}, Case{"bt_back", {0, 0, 24, 24}, false}}) {
        SCOPED_TRACE(c.asset);
        auto view = std::make_shared<ui::ImageView>(c.frame);
        view->setImageNamed(c.asset);
        window->addSubview(view);
        std::weak_ptr<ui::Image> shown = view->image();
        const auto pixels = view->image()->pixels;
        EXPECT_EQ(pixels.size() * 4 >= ui::ImageView::kReleasedBytes, c.released);

        view->removeFromSuperview();
        EXPECT_EQ(shown.expired(), c.released);
        window->addSubview(view);
        ASSERT_TRUE(view->image());
        EXPECT_EQ(view->image()->name, c.asset);
        EXPECT_TRUE(view->image()->pixels == pixels);
        EXPECT_EQ(view->displayedImageNames(), std::vector<std::string>{c.asset});
        view->removeFromSuperview();
    }
    // A view never in a window keeps its picture.
    auto loose = std::make_shared<ui::ImageView>(ui::Rect{0, 0, 375, 166});
    loose->setImageNamed("zrv_user_bg1");
    std::weak_ptr<ui::Image> kept = loose->image();
    auto box = std::make_shared<ui::View>(ui::Rect{0, 0, 375, 166});
    box->addSubview(loose);
    loose->removeFromSuperview();
    EXPECT_FALSE(kept.expired());
    ui::ImageSource::setLoader(nullptr);
    Assets::clearCache();
}
