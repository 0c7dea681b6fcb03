// The top and the bottom of a user home page on their own: frames by phone, the buttons by mode,
// the badge, the flow of the style labels with the height it reports, the medals, the counters,
// what each tap reports, and a second model that rebuilds without leftovers.
#include <algorithm>
#include <string>
#include <vector>

#include "community/UserFooterView.h"
#include "community/UserHeaderView.h"
#include "data/UserModel.h"
#include "kit/KitViewsFixture.h"
#include "kit/LevelBadge.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PhotoBrowser.h"
#include "platform/ui/TextLayout.h"

using ui::Automation;

namespace {

// One delegate for both views. Heights are kept apart from the taps, because setting a model
// reports a height and would otherwise mix with the calls a tap makes.
struct Recorder : UserHeaderViewDelegate, UserFooterViewDelegate {
    std::vector<double> heights;
    std::vector<std::string> calls;
    void userHeaderView_bgHeight(double h) override { heights.push_back(h); }
    void userHeaderView_toMine() override { calls.push_back("mine"); }
    void userHeaderView_toShare() override { calls.push_back("share"); }
    void userHeaderView_toShop() override { calls.push_back("shop"); }
    void userHeaderView_toTask() override { calls.push_back("task"); }
    void userHeaderView_addBq() override { calls.push_back("add"); }
    // The index is written into the entry, so a tap on the wrong medal or counter fails by name.
    void userHeaderView_btnClick(std::int32_t i) override { calls.push_back("medal" + std::to_string(i)); }
    void userFooterView_btnClick(std::int32_t i) override { calls.push_back("counter" + std::to_string(i)); }
};

// A delegate that answers only the required call.
struct HeightOnly : UserHeaderViewDelegate {
    int heights = 0;
    // Overriding this one call is enough to make the struct usable, so the other calls of the
    // interface have bodies of their own.
    void userHeaderView_bgHeight(double) override { ++heights; }
};

// The four medal levels and the four counters all differ within their group, so two values shown
// in each other's place would be noticed. Both groups include a 0.
std::shared_ptr<UserModel> model(std::vector<Json> labels = {}, int level = 3) {
    auto m = std::make_shared<UserModel>();
    m->uid = 42;
    m->user_nickname = "阿飞";
    // The .invalid domain is reserved and never resolves, so no avatar arrives over the network.
    m->user_icon = "http://img.invalid/a.png";
    m->user_level = level;
    m->pay_level = 3;
    m->sign_level = 0;
    m->comment_level = 5;
    m->answer_level = 1;
    m->labels = std::move(labels);
    m->history_count = 7;
    m->comment_verify_count = 0;
    m->answer_verify_count = 12;
    m->like_total_count = 305;
    return m;
}

// n CJK letters: 12 points each in the 12-point system font.
std::string letters(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "字";
    return s;
}

std::string imageName(const std::shared_ptr<ui::View>& v) {
    auto iv = std::dynamic_pointer_cast<ui::ImageView>(v);
    // An empty name covers three cases: another kind of view, an image view without an image, and
    // an image without a name. pictures leaves all of them out.
    return iv && iv->image() ? iv->image()->name : "";
}

// What a counter or a medal holds besides a button's own parts: its pictures and its texts.
std::vector<std::string> pictures(const ui::View& v) {
    std::vector<std::string> out;
    for (const auto& s : v.subviews())
        if (auto name = imageName(s); !name.empty()) out.push_back(name);
    return out;
}
// Reads only the direct subviews and keeps their order; empty labels are left out. Tests that pick
// a text by position rely on this order.
std::vector<std::string> texts(const ui::View& v) {
    std::vector<std::string> out;
    for (const auto& s : v.subviews())
        if (auto l = std::dynamic_pointer_cast<ui::Label>(s); l && !l->text().empty()) out.push_back(l->text());
    return out;
}

}  // namespace

class UserHeaderViewTest : public KitViewsFixture {
protected:
    // Adds the view without a model, so a test can look at the bare state first. The delegate is
    // set before any model, so the first height report is not lost.
    std::shared_ptr<UserHeaderView> header(int mode) {
        // The page hides the bar; its top buttons lie under it.
        nav->setNavigationBarHidden(true, false);
        auto v = UserHeaderView::create({0, 0, ui::Screen::width(), 400}, mode);
        v->setDelegate(rec);
        screen->view()->addSubview(v);
        return v;
    }
    std::shared_ptr<UserFooterView> footer() {
        auto v = UserFooterView::create({0, 300, ui::Screen::width(), 180});
        v->setDelegate(rec);
        screen->view()->addSubview(v);
        return v;
    }
    // Past the 2 s tap throttle of plain buttons.
    void tap(const std::shared_ptr<ui::View>& v) {
        advance(2.1);
        Automation::tap(v);
        advance(0.1);
    }
    // Held by the fixture, so the recorder lives through the whole test whatever kind of reference
    // the views keep to it.
    std::shared_ptr<Recorder> rec = std::make_shared<Recorder>();
};

TEST_F(UserHeaderViewTest, FramesFollowThePhoneAndButtonsTheMode) {
    struct Case {
        ui::DeviceProfile phone;
        double top, mineY, buttonsY, headY;
    };
    // The two phones differ by 24 points at the top, and all four positions move by that much: 166
    // to 142, 44 to 20, 53.5 to 29.5 and 111 to 87.
    for (const Case& c : {Case{ui::DeviceProfile::notched(), 166, 44, 53.5, 111},
                          Case{ui::DeviceProfile::standard(), 142, 20, 29.5, 87}}) {
        // Set before the width is read, since the expected frames are worked out from the screen
        // of this phone.
        setUpPhone(c.phone);
        SCOPED_TRACE(c.top);
        const double W = ui::Screen::width();
        for (int mode : {0, 1, 2}) {
            auto v = header(mode);
            EXPECT_EQ(v->bgImg1->frame(), (ui::Rect{0, 0, W, c.top}));
            EXPECT_EQ(v->bgImg2->frame().y(), c.top);
            EXPECT_EQ(v->mineBtn->frame(), (ui::Rect{0, c.mineY, 40, 44}));
            // Counted from the right edge: share ends 15 points from it, then come shop and task
            // with 5 points between neighbours. The frames are the same in every mode, even where
            // the buttons are not shown.
            EXPECT_EQ(v->shareBtn->frame(), (ui::Rect{W - 85, c.buttonsY, 70, 25}));
            EXPECT_EQ(v->shopBtn->frame(), (ui::Rect{W - 140, c.buttonsY, 50, 25}));
            EXPECT_EQ(v->taskBtn->frame(), (ui::Rect{W - 215, c.buttonsY, 70, 25}));
            EXPECT_EQ(v->headBg->frame(), (ui::Rect{(W - 88) / 2, c.headY, 88, 88}));
            // The badge starts 76 points below the top of the 88-point head, so it covers its
            // lowest 12 points.
            EXPECT_EQ(v->levelImg->frame(), (ui::Rect{(W - 65) / 2, c.headY + 76, 65, 22}));
            for (const char* title : {"分享主页", "商城", "任务中心"})
                EXPECT_EQ(Automation::isTextShown(title), mode == 0) << mode << title;
            // isTextShown searches the screen, so a header left over from mode 0 would make its
            // titles appear in the other modes.
            v->removeFromSuperview();
        }
    }
}

TEST_F(UserHeaderViewTest, TapsReachTheDelegate) {
    auto v = header(0);
    // The model comes first, because it builds the add button that the table below looks up.
    v->setUserModel(model());
    struct Case {
        std::shared_ptr<ui::View> view;
        std::string call;
    };
    // The medals carry the tags 100 to 103 and report the index 0 to 3, the tag less 100.
    const Case cases[] = {
        {v->mineBtn, "mine"},
        {v->shareBtn, "share"},
        {v->shopBtn, "shop"},
        {v->taskBtn, "task"},
        {Automation::first(Automation::findByIdentifier("UserHeaderView.add")), "add"},
        {v->btnView->viewWithTag(100), "medal0"},
        {v->btnView->viewWithTag(101), "medal1"},
        {v->btnView->viewWithTag(102), "medal2"},
        {v->btnView->viewWithTag(103), "medal3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        ASSERT_TRUE(c.view);
        rec->calls.clear();
        tap(c.view);
        EXPECT_EQ(rec->calls, std::vector<std::string>{c.call});
    }
    // A chip does nothing.
    v->setUserModel(model({"剑客"}));
    rec->calls.clear();
    tap(Automation::first(Automation::findByText("剑客")));
    EXPECT_TRUE(rec->calls.empty());
    // A delegate without the optional calls is not asked them.
    auto quiet = std::make_shared<HeightOnly>();
    v->setDelegate(quiet);
    for (const auto& c : cases) tap(c.view);
    v->setUserModel(model());
    // One report, from the model set just above; neither the taps nor the change of delegate
    // reports a height.
    EXPECT_EQ(quiet->heights, 1);
}

TEST_F(UserHeaderViewTest, BadgeByLevel) {
    // One view takes the levels in turn, so their order matters: level 0 hides the badge and keeps
    // the text of level 2, and level 6 shows the badge with the text of level 5.
    auto v = header(0);
    struct Case {
        int level;
        bool hidden;
        std::string text;
    };
    // Another level keeps the text it had.
    for (const Case& c : {Case{2, false, "白银"}, Case{0, true, "白银"}, Case{1, false, "青铜"}, Case{3, false, "黄金"},
                          Case{4, false, "白金"}, Case{5, false, "钻石"}, Case{6, false, "钻石"}}) {
        SCOPED_TRACE(c.level);
        v->setUserModel(model({}, c.level));
        EXPECT_EQ(v->levelImg->isHidden(), c.hidden);
        EXPECT_EQ(v->levelLab->text(), c.text);
    }
    EXPECT_EQ(v->nameLab->text(), "阿飞");
}

TEST_F(UserHeaderViewTest, LabelsFlowAndTheHeightIsReported) {
    // The expected chip widths rest on 12 points a letter, so the test stops here if the font
    // measures differently.
    ASSERT_EQ(ui::TextLayout::measure(letters(4), ui::Font::system(12), {200, 1000}).width, 48);
    // Inside bgImg2 the labels start at 100, the medals follow and are 105 high, so its height is
    // 205 plus the label rows. With one row of 35 that gives 240 and a whole view of 406; with two
    // rows it gives 275 and 441.
    const double top = 166, base = 20 + 60 + 20 + 105 + 100;  // bgImg1; bgImg2 without the label rows
    using R = std::vector<ui::Rect>;
    struct Case {
        std::string name;
        int mode;
        std::vector<Json> labels;
        R chips;
        std::optional<ui::Rect> add;
        bool tip;
        double rows;
    };
    // A chip is its text plus 20 points wide, the first starts at 15, and 7 points separate
    // neighbours: four letters give 68, so the next chip starts at 90. With 12 and 11 letters the
    // second chip ends at 338 and fits, but the add button would run from 345 to 370 and moves to
    // the next row, 35 points lower. Another user's page has no add button, yet keeps the height
    // of one row when empty.
    const Case cases[] = {
        {"own page without labels", 0, {}, {}, ui::Rect{15, 0, 25, 25}, true, 35},
        {"pushed own page without labels", 1, {}, {}, ui::Rect{15, 0, 25, 25}, true, 35},
        {"another user without labels", 2, {}, {}, std::nullopt, false, 35},
        {"a row break", 0,
         {letters(4), letters(4), letters(4), letters(4), letters(4)},
         {{15, 0, 68, 25}, {90, 0, 68, 25}, {165, 0, 68, 25}, {240, 0, 68, 25}, {15, 35, 68, 25}},
         ui::Rect{90, 35, 25, 25}, false, 70},
        {"the add button moves", 0,
         {letters(12), letters(11)},
         {{15, 0, 164, 25}, {186, 0, 152, 25}},
         ui::Rect{15, 35, 25, 25}, false, 70},
        {"another user with a break", 2,
         {letters(12), letters(11), letters(4)},
         {{15, 0, 164, 25}, {186, 0, 152, 25}, {15, 35, 68, 25}},
         std::nullopt, false, 70},
        {"entries of another kind are skipped", 0,
         {Json(5), letters(4), Json::object()},
         {{15, 0, 68, 25}},
         ui::Rect{90, 0, 25, 25}, false, 35},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rec->heights.clear();
        auto v = header(c.mode);
        v->setUserModel(model(c.labels));
        R chips;
        std::optional<ui::Rect> add;
        bool tip = false;
        for (const auto& s : v->labView->subviews()) {
            // The order of the checks sorts the subviews: the add button is known by its
            // identifier, a bare label is the tip, and what is left is a chip.
            if (s->identifier() == "UserHeaderView.add") add = s->frame();
            else if (auto l = std::dynamic_pointer_cast<ui::Label>(s)) tip = l->text() == "点击添加个性标签";
            else chips.push_back(s->frame());
        }
        EXPECT_EQ(chips, c.chips);
        EXPECT_EQ(add, c.add);
        EXPECT_EQ(tip, c.tip);
        EXPECT_EQ(v->labView->frame(), (ui::Rect{0, 100, ui::Screen::width(), c.rows}));
        EXPECT_EQ(v->btnView->frame(), (ui::Rect{0, 100 + c.rows, ui::Screen::width(), 105}));
        EXPECT_EQ(v->bgImg2->frame().height(), base - 100 + c.rows);
        EXPECT_EQ(v->viewHeight, top + base - 100 + c.rows);
        // The whole vector is compared, so one model must give exactly one report, equal to the
        // height the view keeps.
        EXPECT_EQ(rec->heights, std::vector<double>{v->viewHeight});
        v->removeFromSuperview();
    }
}

TEST_F(UserHeaderViewTest, ALongLabelStaysWithin220) {
    auto v = header(0);
    v->setUserModel(model({letters(30)}));
    auto chip = v->labView->subviews().at(0);
    // Thirty letters would need 360 points and the padding. The lower bound shows that the chip
    // uses the room it is allowed and does not collapse.
    EXPECT_GT(chip->frame().width(), 200);
    EXPECT_LE(chip->frame().width(), 220);
    EXPECT_EQ(chip->alpha(), 0.46);
}

TEST_F(UserHeaderViewTest, MedalsShowTheirLevelsAndASecondModelRebuilds) {
    auto v = header(0);
    const double W = ui::Screen::width();
    // Goes two levels down, from button to part to picture, because the medal's image does not lie
    // directly on the button.
    auto medalImages = [&] {
        std::vector<std::string> out;
        for (const auto& b : v->btnView->subviews())
            for (const auto& part : b->subviews())
                for (const auto& name : pictures(*part)) out.push_back(name);
        return out;
    };
    // Before any model the four medals already stand there, at level 0.
    EXPECT_EQ(medalImages(), (std::vector<std::string>{"hao_0", "qian_0", "ping_0", "zhu_0"}));
    v->setUserModel(model({letters(4), letters(4), letters(4), letters(4), letters(4)}));
    // The order is pay, sign, comment and answer level, so the model's 3, 0, 5 and 1 must appear
    // in that order.
    EXPECT_EQ(medalImages(), (std::vector<std::string>{"hao_3", "qian_0", "ping_5", "zhu_1"}));
    const char* titles[] = {"壕气冲天", "签到达人", "点评达人", "乐于助人"};
    for (int i = 0; i < 4; ++i) {
        auto b = v->btnView->subviews().at(static_cast<std::size_t>(i));
        // The 310 are four medals of 65 and a margin of 25 on each side. What remains is split
        // into three gaps, so the last medal ends 25 points from the right edge.
        EXPECT_EQ(b->frame(), (ui::Rect{25 + i * ((W - 310) / 3 + 65), 10, 65, 85}));
        EXPECT_EQ(b->tag(), 100 + i);
        EXPECT_EQ(texts(*b), std::vector<std::string>{titles[i]});
    }
    auto second = model({letters(2)});
    second->pay_level = 4;
    v->setUserModel(second);
    // The same model once more: setting it must replace the medals and chips, not add to them.
    v->setUserModel(second);
    EXPECT_EQ(v->btnView->subviews().size(), 4u);
    EXPECT_EQ(v->labView->subviews().size(), 2u);  // the chip and the add button
    EXPECT_EQ(medalImages()[0], "hao_4");
    // Back to one row after the first model's two, so the height shrinks as well as grows.
    EXPECT_EQ(v->labView->frame().height(), 35);
}

TEST_F(UserHeaderViewTest, TheAvatarOpensTheBrowser) {
    auto v = header(2);
    v->setUserModel(model());
    tap(v->headImg);
    // Gives the browser time to open before it is looked up.
    advance(1);
    auto browsers = Automation::findByClass("PhotoBrowser");
    ASSERT_EQ(browsers.size(), 1u);
    auto b = std::static_pointer_cast<ui::PhotoBrowser>(browsers[0]);
    EXPECT_EQ(b->imageCount, 1);
    EXPECT_EQ(b->currentIndex(), 0);
    // The browser holds the view it opened from only weakly, hence the lock.
    EXPECT_EQ(b->sourceImagesContainerView.lock(), v->headBg);
    // The browser starts with the image the avatar already shows.
    EXPECT_EQ(v->placeholderImageForIndex(*b, 0), v->headImg->image());
}

TEST_F(UserHeaderViewTest, FooterCountersAndTaps) {
    auto f = footer();
    const double W = ui::Screen::width();
    // The 82 are a margin of 20 on each side and three gaps of 14 between the four counters.
    const double m = (W - 82) / 4;
    auto numbers = [&] {
        std::vector<std::string> out;
        // Within a counter the title is the first text and the number the second, so at(1) throws
        // if the number is missing.
        for (const auto& b : f->btnView->subviews()) out.push_back(texts(*b).at(1));
        return out;
    };
    EXPECT_EQ(f->nameLab->text(), "我的游戏人生");
    EXPECT_EQ(f->btnView->frame(), (ui::Rect{0, 65, W, 97}));
    EXPECT_EQ(numbers(), (std::vector<std::string>{"0", "0", "0", "0"}));
    f->setUserModel(model());
    // Set twice on purpose: the counters must be replaced, since a second set would make the list
    // of numbers longer than four.
    f->setUserModel(model());
    EXPECT_EQ(numbers(), (std::vector<std::string>{"7", "0", "12", "305"}));
    const char* titles[] = {"足迹", "点评", "回答", "被赞"};
    const char* icons[] = {"zrv_user_zj", "zrv_user_dp", "zrv_user_hd", "zrv_user_dz"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        auto b = f->btnView->subviews().at(static_cast<std::size_t>(i));
        EXPECT_EQ(b->frame(), (ui::Rect{(m + 14) * i + 20, 0, m, 97}));
        EXPECT_EQ(b->tag(), 200 + i);
        EXPECT_EQ(pictures(*b), std::vector<std::string>{icons[i]});
        EXPECT_EQ(texts(*b).at(0), titles[i]);
        rec->calls.clear();
        tap(b);
        EXPECT_EQ(rec->calls, std::vector<std::string>{"counter" + std::to_string(i)});
    }
    // Missing counters read 0.
    f->setUserModel(UserModel::modelWithDict(Json{{"history_count", "x"}}));
    EXPECT_EQ(numbers(), (std::vector<std::string>{"0", "0", "0", "0"}));
}
