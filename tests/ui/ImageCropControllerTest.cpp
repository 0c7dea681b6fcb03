/*
 * Opens the crop screen over a host controller, moves or accepts the square by touch, and checks
 * the picture handed back. Two-coloured test pictures make the position of a crop visible in its
 * pixels. The fixture's callbacks store the answer and count finishes and cancels, so a test can
 * tell one answer from none or several. Crop rectangles are in picture pixels, while the square
 * found on screen is in points.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/ImageCropController.h"

using namespace ui;

namespace {

constexpr std::uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF;

// Left half red, right half blue (or top and bottom for a tall picture).
ImagePtr halves(int w, int h) {
    auto img = Image::make(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img->pixels[std::size_t(y) * w + x] = (w >= h ? x < w / 2 : y < h / 2) ? kRed : kBlue;
    img->name = "pick.png";
    return img;
}

}  // namespace

class ImageCropControllerTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        host = std::make_shared<ViewController>();
        window->setRootViewController(host);
    }
    std::shared_ptr<ImageCropController> open(ImagePtr image) {
        auto crop = ImageCropController::create(std::move(image));
        // The callbacks write into the fixture, which therefore has to outlive the screen.
        crop->onFinish = [this](ImagePtr img) { answered = std::move(img); ++finishes; };
        crop->onCancel = [this] { ++cancels; };
        host->present(crop, true);
        // Lets the animated presentation finish, so the square is at rest before it is measured or
        // dragged.
        advance(1);
        return crop;
    }
    Rect square() { return Automation::visibleRect(*Automation::first(Automation::findByIdentifier("ImageCropController.square"))); }
    static void advance(double s) { foundation::MainLoop::main().advance(s); }
    std::shared_ptr<ViewController> host;
    ImagePtr answered;
    int finishes = 0, cancels = 0;
};

TEST_F(ImageCropControllerTest, TheCentredSquareIsTheMiddleOfAWidePicture) {
    auto crop = open(halves(200, 100));
    const Rect s = square();
    EXPECT_DOUBLE_EQ(s.width(), s.height());
    // A 200-pixel width shown on 375 points gives a scale of 1.875, and 100 * 1.875 = 187.5.
    EXPECT_DOUBLE_EQ(s.width(), 187.5);  // the picture's shorter side on a 375-point screen
    EXPECT_EQ(crop->cropRect(), (Rect{50, 0, 100, 100}));
    ASSERT_TRUE(Automation::tapText("选取"));
    advance(1);
    ASSERT_EQ(finishes, 1);
    ASSERT_TRUE(answered);
    EXPECT_EQ(answered->width, 100);
    EXPECT_EQ(answered->height, 100);
    // The crop starts at x 50, in the red half, and its first row ends at x 149, in the blue half.
    EXPECT_EQ(answered->pixels[0], kRed);
    EXPECT_EQ(answered->pixels[99], kBlue);
    EXPECT_EQ(answered->name, "pick.png");
    EXPECT_FALSE(host->presentedViewController());
}

TEST_F(ImageCropControllerTest, ADragMovesTheSquareAndStopsAtTheEdges) {
    struct Case {
        const char* what;
        int w, h;
        Point by;
        Rect expected;
        std::uint32_t colour;
    } cases[] = {
        {"wide, far right", 200, 100, {300, 0}, {100, 0, 100, 100}, kBlue},
        {"wide, far left", 200, 100, {-300, 40}, {0, 0, 100, 100}, kRed},
        {"tall, far up", 60, 180, {0, -400}, {0, 0, 60, 60}, kRed},
        {"tall, far down", 60, 180, {50, 400}, {0, 120, 60, 60}, kBlue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one fixture, so the counter restarts for each.
        finishes = 0;
        auto crop = open(halves(c.w, c.h));
        const Rect before = square();
        const Point from{before.midX(), before.midY()};
        Automation::drag(from, {from.x + c.by.x, from.y + c.by.y}, 0.5);
        advance(0.5);
        EXPECT_EQ(crop->cropRect(), c.expected);
        ASSERT_TRUE(Automation::tapText("选取"));
        advance(1);
        ASSERT_EQ(finishes, 1);
        ASSERT_TRUE(answered);
        EXPECT_EQ(answered->width, int(c.expected.width()));
        for (auto p : answered->pixels) ASSERT_EQ(p, c.colour);
    }
}

TEST_F(ImageCropControllerTest, CancelAnswersNothing) {
    open(halves(40, 40));
    ASSERT_TRUE(Automation::tapText("取消"));
    advance(1);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(finishes, 0);
    EXPECT_FALSE(host->presentedViewController());
}

TEST_F(ImageCropControllerTest, APictureWithoutPixelsIsAnsweredAsItIs) {
    auto empty = std::make_shared<Image>();
    empty->name = "unread.png";
    open(empty);
    ASSERT_TRUE(Automation::tapText("选取"));
    advance(1);
    // The very same object comes back, not a copy or an empty crop.
    EXPECT_EQ(answered, empty);
    // Out-of-range requests are clamped, never read past the pixels.
    auto img = halves(10, 10);
    // Only 10 - 8 = 2 pixels remain in each direction from the starting corner.
    auto part = ImageCropController::crop(img, {8, 8, 50, 50});
    ASSERT_TRUE(part);
    EXPECT_EQ(part->width, 2);
    EXPECT_EQ(part->height, 2);
    // With no overlap there is nothing to cut, so the original picture is returned.
    EXPECT_EQ(ImageCropController::crop(img, {20, 20, 5, 5}), img);
}
