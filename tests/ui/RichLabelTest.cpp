// The rich-text label: its pictures take room on their line and in the fitting size.
#include <gtest/gtest.h>

#include <map>

#include "platform/ui/ImageSource.h"
#include "UiFixture.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextLayout.h"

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
    // At 16 points the line's text is taller than the 20-point picture: it keeps its size.
    const Size plain16 = fits("<font size=16>abc</font>");
    EXPECT_NEAR(fits("<img src='wen.png'><font size=16>abc</font>").width, plain16.width + 20, 0.5);
    EXPECT_NEAR(fits("<img src='wen.png'><img src='wen.png'><font size=16>abc</font>").width, plain16.width + 40, 0.5);
    EXPECT_NEAR(fits("<img src='wen.png'><font size=16>abc</font>").height, plain16.height, 0.01);
    // Taller than the line: it is scaled down to the line, keeping its shape, and the line keeps its
    // height.
    const double line = Font::system(12).lineHeight();
    EXPECT_NEAR(fits("<img src='tall.png'>abc").height, plain.height, 0.01);
    EXPECT_NEAR(fits("<img src='tall.png'>abc").width, plain.width + 10 * line / 40, 0.5);
    EXPECT_LE(fits("<img src='wen.png'>abc").width, plain.width + line + 0.01);
    EXPECT_GT(fits("<img src='wen.png'>abc").width, plain.width + line - 1);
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
        {"break", "<font size=16>first line<br><img src='wen.png'> second</font>", 300},
        {"wrap", "<font size=16>aaaa bbbb cccc dddd <img src='wen.png'> eeee</font>", 140},
    };
    for (const auto& c : cases) {
        auto l = label(c.markup, c.width);
        l->setFrame(Rect{0, 0, c.width, l->sizeThatFits({c.width, 0}).height});
        auto frames = l->pictureFrames();
        ASSERT_EQ(frames.size(), 1u) << c.name;
        EXPECT_EQ(frames[0].size, (Size{20, 20})) << c.name;
        EXPECT_GT(frames[0].y(), Font::system(16).lineHeight() - 1) << c.name << " lies below the first line";
        EXPECT_LE(frames[0].maxY(), l->bounds().height() + 0.5) << c.name;
        EXPECT_LE(frames[0].maxX(), c.width + 0.5) << c.name;
    }
    // A label one line high shows no picture of the second line.
    auto l = label(cases[0].markup);
    l->setFrame(Rect{0, 0, 300, 15});
    EXPECT_EQ(l->makeLayout()->lineCount(), 1);
    EXPECT_TRUE(l->pictureFrames().at(0).isEmpty());
}

// A picture sits in its line as a picture does in text: within the line's height, its middle on the
// text's, so a picture taller than a 14-point line (the Q&A rows' question mark) leaves two lines in
// the height of two lines of text.
TEST_F(RichLabelTest, APictureLiesWithinItsLinesHeight) {
    struct Case {
        const char* name;
        std::string markup;
        double lineSize;
        Size shown;  // the picture as drawn; 0 for "scaled down to the line"
    };
    const Case cases[] = {
        {"taller square", "<img src='wen.png'><font size=12> 问题问题问题问题问题问题问题问题</font>", 12, {0, 0}},
        {"taller narrow", "<img src='tall.png'><font size=14> 问题问题问题问题问题问题问题问题</font>", 14, {0, 0}},
        {"lower", "<img src='wen.png'><font size=18> 问题问题问题问题问题问题问题问题</font>", 18, {20, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto l = std::make_shared<RichLabel>(Rect{0, 0, 120, 200});
        l->setFont(Font::system(c.lineSize));
        l->setMarkup(c.markup);
        // A line of the text alone.
        const double line = ui::TextLayout::measure("问", Font::system(c.lineSize), {0, 0}).height;
        const Size fit = l->sizeThatFits({120, 0});
        const int lines = l->makeLayout()->lineCount();
        ASSERT_GE(lines, 2);
        EXPECT_NEAR(fit.height, lines * line, 0.05);
        // Two lines' height shows two lines (centred in the frame: 0.25 under its top).
        l->setFrame({0, 0, 120, 2 * line + 0.5});
        EXPECT_EQ(l->makeLayout()->lineCount(), 2);
        auto frames = l->pictureFrames();
        ASSERT_EQ(frames.size(), 1u);
        const auto& img = l->pictures()[0];
        if (c.shown.width > 0) {
            EXPECT_NEAR(frames[0].width(), c.shown.width, 0.01);
            EXPECT_NEAR(frames[0].height(), c.shown.height, 0.01);
        } else {
            EXPECT_GT(frames[0].height(), line - 2);
            EXPECT_NEAR(frames[0].width() / frames[0].height(), img->pointWidth() / img->pointHeight(), 0.01);
        }
        EXPECT_GE(frames[0].y(), 0.25 - 0.01);
        EXPECT_LE(frames[0].maxY(), 0.25 + line + 0.01);
        EXPECT_NEAR(frames[0].midY(), 0.25 + line / 2, 1.0);
    }
}

TEST_F(RichLabelTest, PlainTextReplacesTheMarkup) {
    auto l = label("<img src='wen.png'>abc");
    l->setText("<img src='wen.png'>abc");
    EXPECT_EQ(l->text(), "<img src='wen.png'>abc");
    EXPECT_TRUE(l->pictureFrames().empty() || l->pictureFrames().at(0).isEmpty());
}

}  // namespace

namespace {

// A rich label made to take touches, in a window, with its taps recorded.
class RichLabelLinksTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        ImageSource::setLoader(std::make_shared<Pictures>());
    }
    void TearDown() override {
        ImageSource::setLoader(nullptr);
        UiFixture::TearDown();
    }
    std::vector<int> tapped;
};

TEST_F(RichLabelLinksTest, LinksAreHitWherePicturesAndWrapsPutThem) {
    // "[wen] 小明 回复 小红：小明你好 …" — the first name after a picture, the second one long
    // enough to wrap onto the next line at the narrow width.
    const std::string markup = "<img src='wen.png'> 小明 回复 小红小红小红小红小红小红：小明你好";
    for (double width : {330.0, 90.0}) {
        SCOPED_TRACE(width);
        tapped.clear();
        auto l = RichLabel::create({20, 100, width, 10}, true);
        l->setFont(Font::system(15));
        l->setMarkup(markup);
        l->setFrame({20, 100, width, l->sizeThatFits({width, 0}).height});
        // UTF-16 units of the shown text: the picture is one.
        l->setLinks({{{2, 2}, 1}, {{8, 12}, 2}});
        l->setLinkTapped([this, raw = l.get()](std::size_t i) { tapped.push_back(raw->links()[i].type); });
        l->setOutsideTapped([this] { tapped.push_back(0); });
        window->addSubview(l);
        ASSERT_EQ(l->linkTexts(), (std::vector<std::string>{"小明", "小红小红小红小红小红小红"}));
        ASSERT_TRUE(ui::Automation::tapLink("小明"));
        ASSERT_TRUE(ui::Automation::tapLink("小红小红小红小红小红小红"));
        // The picture itself and the name's second place are outside every range.
        ui::Automation::tapAt(l->convertPointTo({l->pictureFrames()[0].midX(), l->pictureFrames()[0].midY()}, nullptr));
        EXPECT_EQ(tapped, (std::vector<int>{1, 2, 0}));
        if (width < 100) {
            // The long name runs over a wrap: its last character, on a later line, is still the link.
            auto layout = l->makeLayout();
            ASSERT_GE(layout->lineCount(), 3);
            l->setLinks({{{19, 1}, 3}});
            auto tail = l->pointOfLink(0);
            auto head = std::optional<ui::Point>();
            l->setLinks({{{8, 1}, 3}});
            head = l->pointOfLink(0);
            ASSERT_TRUE(tail && head);
            EXPECT_GT(tail->y, head->y);
            l->setLinks({{{8, 12}, 2}});
            tapped.clear();
            ui::Automation::tapAt(l->convertPointTo(*tail, nullptr));
            ui::Automation::tapAt(l->convertPointTo(*head, nullptr));
            EXPECT_EQ(tapped, (std::vector<int>{2, 2}));
        }
        l->removeFromSuperview();
    }
}

TEST_F(RichLabelLinksTest, WithoutLinksTouchesPassToWhatIsBelow) {
    auto below = std::make_shared<ui::View>(Rect{0, 0, 375, 300});
    bool hit = false;
    auto tap = std::make_shared<ui::TapGestureRecognizer>();
    tap->addAction([&](ui::GestureRecognizer&) { hit = true; });
    below->addGestureRecognizer(tap);
    window->addSubview(below);
    auto l = RichLabel::create({20, 100, 300, 40});
    l->setMarkup("<img src='wen.png'>问");
    below->addSubview(l);
    ui::Automation::tapAt({40, 120});
    EXPECT_TRUE(hit);
}

}  // namespace
