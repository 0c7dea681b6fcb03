// The rich-text label: its pictures take room on their line and in the fitting size.
#include <gtest/gtest.h>

#include <map>

#include "platform/ui/ImageSource.h"
#include "platform/ui/RichLabel.h"

namespace {

using ui::Font;
using ui::Image;
using ui::ImagePtr;
using ui::ImageSource;
using ui::RichLabel;
using ui::Rect;
using ui::Size;

// Package pictures of known sizes; any other name is missing from the package.
struct Pictures : ui::ImageLoader {
    std::map<std::string, Size> sizes{{"wen", {20, 20}}, {"tall", {10, 40}}};
    ImagePtr named(const std::string& n) override {
        auto it = sizes.find(n);
        if (it == sizes.end()) return nullptr;
        auto img = Image::make(int(it->second.width), int(it->second.height), 0xFFFF0000);
        img->name = n;
        return img;
    }
    ImagePtr file(const std::string&) override { return nullptr; }
    void load(const std::string&, std::function<void(ImagePtr)> done) override { done(nullptr); }
};

class RichLabelTest : public ::testing::Test {
protected:
    void SetUp() override { ImageSource::setLoader(std::make_shared<Pictures>()); }
    void TearDown() override { ImageSource::setLoader(nullptr); }

    static std::shared_ptr<RichLabel> label(const std::string& markup, double width = 300) {
        auto l = std::make_shared<RichLabel>(Rect{0, 0, width, 200});
        l->setFont(Font::system(12));
        l->setMarkup(markup);
        return l;
    }
    static Size fits(const std::string& markup, double width = 300) { return label(markup, width)->sizeThatFits({width, 0}); }
};

TEST_F(RichLabelTest, PicturesCountInTheFittingSize) {
    const Size plain = fits("abc");
    EXPECT_NEAR(fits("<img src='wen.png'>abc").width, plain.width + 20, 0.5);
    EXPECT_NEAR(fits("<img src='wen.png'><img src='wen.png'>abc").width, plain.width + 40, 0.5);
    // Taller than the line: the line grows to hold it.
    EXPECT_GE(fits("<img src='tall.png'>abc").height, 40);
    // A picture the package lacks takes no room.
    EXPECT_NEAR(fits("<img src='nowhere.png'>abc").width, plain.width, 0.5);
    // Sizes of the markup change the measure; the text shown is the markup's.
    EXPECT_GT(fits("<font size=30>abc</font>").height, plain.height + 10);
    EXPECT_EQ(label("&lt;b&gt;<br>x")->text(), "<b>\nx");
    // The first picture starts the line; the text follows it.
    auto l = label("<img src='wen.png'>abc");
    l->setFrame(Rect{0, 0, 300, l->sizeThatFits({300, 0}).height});
    EXPECT_NEAR(l->pictureFrames().at(0).x(), 0, 0.01);
}

TEST_F(RichLabelTest, APictureSitsOnItsLineAfterABreakOrAWrap) {
    // Top-aligned frames: the label's height is the text's, so nothing is centred away.
    struct Case {
        const char* name;
        std::string markup;
        double width;
    };
    const Case cases[] = {
        {"break", "<font size=12>first line<br><img src='wen.png'> second</font>", 300},
        {"wrap", "<font size=12>aaaa bbbb cccc dddd <img src='wen.png'> eeee</font>", 100},
    };
    for (const auto& c : cases) {
        auto l = label(c.markup, c.width);
        l->setFrame(Rect{0, 0, c.width, l->sizeThatFits({c.width, 0}).height});
        auto frames = l->pictureFrames();
        ASSERT_EQ(frames.size(), 1u) << c.name;
        EXPECT_EQ(frames[0].size, (Size{20, 20})) << c.name;
        EXPECT_GT(frames[0].y(), Font::system(12).lineHeight() - 1) << c.name << " lies below the first line";
        EXPECT_LE(frames[0].maxY(), l->bounds().height() + 0.5) << c.name;
        EXPECT_LE(frames[0].maxX(), c.width + 0.5) << c.name;
    }
    // A label one line high shows no picture of the second line.
    auto l = label(cases[0].markup);
    l->setFrame(Rect{0, 0, 300, 15});
    EXPECT_EQ(l->makeLayout()->lineCount(), 1);
    EXPECT_TRUE(l->pictureFrames().at(0).isEmpty());
}

TEST_F(RichLabelTest, PlainTextReplacesTheMarkup) {
    auto l = label("<img src='wen.png'>abc");
    l->setText("<img src='wen.png'>abc");
    EXPECT_EQ(l->text(), "<img src='wen.png'>abc");
    EXPECT_TRUE(l->pictureFrames().empty() || l->pictureFrames().at(0).isEmpty());
}

}  // namespace
