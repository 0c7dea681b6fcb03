// A rich-text label draws its pictures in the room its text left for them.
#include <gtest/gtest.h>

#include "Shot.h"
#include "platform/foundation/MainLoop.h"
#include "platform/ui/ImageSource.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/Utf16.h"
#include "platform/ui/View.h"

using pixeltest::Px;
using pixeltest::red;
using pixeltest::Shot;
using ui::Color;
using ui::Rect;

namespace {

// Every package picture is a red square of 16 points.
struct RedPictures : ui::ImageLoader {
    ui::ImagePtr named(const std::string& n) override {
        auto img = ui::Image::make(16, 16, 0xFFFF0000);
        img->name = n;
        return img;
    }
    ui::ImagePtr file(const std::string&) override { return nullptr; }
    void load(const std::string&, std::function<void(ui::ImagePtr)> done) override { done(nullptr); }
};

bool ink(const Px& p) { return p.a > 200 && p.r < 140 && p.g < 140 && p.b < 140; }

class RichLabelDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        foundation::MainLoop::main().reset(true);
        ui::ImageSource::setLoader(std::make_shared<RedPictures>());
    }
    void TearDown() override { ui::ImageSource::setLoader(nullptr); }
};

}  // namespace

TEST_F(RichLabelDrawingTest, PicturesAreDrawnInlineWhereTheLayoutLeftRoomAndLinksWhereTheyAreHit) {
    auto root = std::make_shared<ui::View>(Rect{0, 0, 220, 100});
    root->setBackgroundColor(Color::white());
    auto label = ui::RichLabel::create(Rect{10, 10, 200, 80}, true);
    label->setFont(ui::Font::system(14));
    label->setTextColor(Color::black());
    label->setMarkup("<img src='a.png'><font size=14> 第一行</font><br>第二行 <img src='b.png'> 尾");
    label->setFrame({10, 10, 200, label->sizeThatFits({200, 0}).height});
    root->addSubview(label);
    auto frames = label->pictureFrames();
    ASSERT_EQ(frames.size(), 2u);
    Shot s(*root, 2, true);
    for (const auto& f : frames) {
        ASSERT_FALSE(f.isEmpty());
        Rect on = f.offsetBy(10, 10).insetBy(1, 1);
        EXPECT_GT(s.count(on, red), int(on.width() * on.height() * 4 * 0.9)) << "picture at " << f.x() << "," << f.y();
        EXPECT_EQ(s.count(on, ink), 0);
    }
    // The second picture sits on the second line, after its words; text is drawn beside both.
    EXPECT_GT(frames[1].y(), frames[0].maxY() - 1);
    EXPECT_GT(frames[1].x(), 20);
    EXPECT_GT(s.count({10 + frames[0].maxX(), 10 + frames[0].y(), 60, 16}, ink), 10);
    EXPECT_GT(s.count({10, 10 + frames[1].y(), frames[1].x(), 16}, ink), 10);
    // A link after the second picture is hit where its text is drawn.
    label->setLinks({{{ui::Utf16::length(label->text()) - 1, 1}, 1}});
    auto at = label->pointOfLink(0);
    ASSERT_TRUE(at);
    EXPECT_GT(at->x, frames[1].maxX());
    EXPECT_EQ(label->linkAt(*at), std::optional<std::size_t>(0));
    EXPECT_GT(s.count({10 + at->x - 7, 10 + at->y - 7, 14, 14}, ink), 10);
    // Nothing red outside the two pictures.
    int redPixels = s.count({0, 0, 220, 100}, red);
    EXPECT_LT(redPixels, int(2 * 16 * 16 * 4 * 1.1));
}
