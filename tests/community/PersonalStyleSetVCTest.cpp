// The style labels screen as a person meets it: the offered groups by the shape of the reply, the
// length limit counted in UTF-16 units, choosing and removing in both areas, the pager's dots, and
// saving ("保存" in the bar) with its replies.
#include "QuestionFixture.h"
#include "community/PersonalStyleSetVC.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"

using qa::ok;
using qa::refused;
using ui::Automation;

namespace {

Json lab(int id, const std::string& name, Json type) {
    return {{"label_id", id}, {"label_name", name}, {"label_type", std::move(type)}};
}
Json mine(int id, const std::string& name) { return {{"label_id", id}, {"label_name", name}}; }

// Offered: groups 1, 2 and 6 with labels, 3 to 5 empty, and two that no group takes.
Json page(int max, int current, Json chosen) {
    return ok({{"label_max_length", max},
               {"labels_length", current},
               {"user_labels", std::move(chosen)},
               {"labels_list", Json::array({lab(1, "白羊座", 1), lab(2, "金牛座", 1), lab(3, "双子座", 1),
                                            lab(4, "巨蟹座", 1), lab(10, "吃货", 2), lab(11, "夜猫子", "2"),
                                            lab(60, "中二病", 6), lab(70, "没有组", 7), lab(71, "零组", 0),
                                            "坏的", 5})}});
}

}  // namespace

class PersonalStyleSetVCTest : public QuestionFixture {
protected:
    std::shared_ptr<PersonalStyleSetVC> open(Json reply) {
        h.reply("community_label_page", std::move(reply));
        nav()->push(std::make_shared<PersonalStyleSetVC>(), false);
        settle();
        vc = std::dynamic_pointer_cast<PersonalStyleSetVC>(h.currentVC());
        return vc;
    }
    std::shared_ptr<ui::Button> offer(int id) {
        return std::dynamic_pointer_cast<ui::Button>(byId("PersonalStyleSetVC.offer." + std::to_string(id)));
    }
    std::shared_ptr<ui::Button> chip(int id) {
        return std::dynamic_pointer_cast<ui::Button>(byId("PersonalStyleSetVC.chip." + std::to_string(id)));
    }
    // The chips as their titles, in order.
    std::vector<std::string> chips() {
        std::vector<std::string> out;
        for (const auto& v : vc->getLabView->subviews())
            if (auto b = std::dynamic_pointer_cast<ui::Button>(v)) out.push_back(b->currentTitle());
        return out;
    }
    bool chosenLook(int id) {
        auto b = offer(id);
        return b && b->isSelected() && b->currentTitleColor() == ui::Color::fromHex(0xFF982C) &&
               b->border().color == ui::Color::fromHex(0xFF982C);
    }
    void tapButton(const std::shared_ptr<ui::Button>& b) {
        ASSERT_TRUE(b);
        Automation::tap(b);
        settle();
        throttle();
    }
    std::string counter() { return vc->lab_maxLab->text(); }
    std::shared_ptr<PersonalStyleSetVC> vc;
};

TEST_F(PersonalStyleSetVCTest, GroupsByTypeWithTheChosenMarked) {
    signIn();
    open(page(10, 3, Json::array({mine(1, "白羊座"), mine(99, "不在列表"), "坏的"})));
    ASSERT_TRUE(vc);
    EXPECT_EQ(vc->title(), "个性设置");
    EXPECT_EQ(sent("community_label_page"), 1u);
    // The six headings, each on its own page; groups 3 to 5 have no buttons.
    const char* headings[] = {"从星座开始认识", "这就是我呀",   "我喜欢这些，你呢",
                              "现在的我，emmm", "我真的信了哒", "这是个二次元的形容"};
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        ASSERT_LT(static_cast<std::size_t>(k), vc->labScroll->subviews().size());
        auto card = vc->labScroll->subviews()[static_cast<std::size_t>(k)];
        EXPECT_EQ(card->identifier(), "PersonalStyleSetVC.group" + std::to_string(k + 1));
        auto texts = qa::textsIn(card);
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.front(), headings[k]);
        EXPECT_EQ(card->frame().x(), k * ui::Screen::width() + 15);
    }
    EXPECT_EQ(vc->labAry[0].size(), 4u);
    EXPECT_EQ(vc->labAry[1].size(), 2u);
    EXPECT_TRUE(vc->labAry[2].empty() && vc->labAry[3].empty() && vc->labAry[4].empty());
    EXPECT_EQ(vc->labAry[5].size(), 1u);
    EXPECT_FALSE(offer(70));
    EXPECT_FALSE(offer(71));
    // Only the first group is in view; no group takes types 7 and 0.
    EXPECT_TRUE(offer(1));
    EXPECT_FALSE(offer(10));
    // The chosen ones: a chip each (one the offers lack too), and the chosen look on its offer.
    EXPECT_EQ(chips(), (std::vector<std::string>{"白羊座", "不在列表"}));
    EXPECT_TRUE(chosenLook(1));
    EXPECT_FALSE(chosenLook(2));
    EXPECT_EQ(counter(), "(3/10)");
    EXPECT_TRUE(h.shows("已添加标签"));
    EXPECT_TRUE(h.shows("可添加标签"));
    // Offer buttons three to a row.
    const double W = ui::Screen::width(), b = (W - 90) / 3;
    EXPECT_EQ(offer(4)->frame(), (ui::Rect{15, 46 + 34, b, 27}));
    EXPECT_EQ(offer(3)->frame(), (ui::Rect{(b + 15) * 2 + 15, 46, b, 27}));
    // The bar's "保存" button is where a person taps it.
    auto save = byId("PersonalStyleSetVC.save");
    ASSERT_TRUE(save);
    EXPECT_TRUE(Automation::isVisible(*save));
}

TEST_F(PersonalStyleSetVCTest, RepliesOfAnotherShapeLeaveTheAreasEmpty) {
    signIn();
    struct Case {
        const char* what;
        Json reply;
        const char* toast;
    };
    const Case cases[] = {
        {"lists of another shape", ok({{"label_max_length", "8"}, {"labels_length", "x"}, {"user_labels", "a"},
                                       {"labels_list", {{"a", 1}}}}),
         nullptr},
        {"data a text", ok(""), nullptr},
        {"refused", refused("标签加载失败"), "标签加载失败"},
        {"no_login only tells", qa::noLogin(), "请先登录"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.reply);
        EXPECT_TRUE(chips().empty());
        for (const auto& group : vc->labAry) EXPECT_TRUE(group.empty());
        if (c.toast) {
            EXPECT_TRUE(h.toastShown(c.toast));
        }
        EXPECT_TRUE(TempData::getuserdata());
        EXPECT_FALSE(loginShown());
        nav()->popToRoot(false);
        settle();
    }
    // A number in a text still counts.
    open(ok({{"label_max_length", "8"}, {"labels_length", 2}}));
    EXPECT_EQ(counter(), "(2/8)");
}

TEST_F(PersonalStyleSetVCTest, TheLimitCountsUtf16Units) {
    signIn();
    struct Case {
        const char* what;
        int max, current, id;  // tap offer id
        bool taken;
        const char* counter;
    };
    // 巨蟹座 and 白羊座 are 3 units each.
    const Case cases[] = {
        {"exactly to the limit", 10, 7, 4, true, "(10/10)"},
        {"one over", 9, 7, 4, false, "(7/9)"},
        {"well under", 10, 0, 1, true, "(3/10)"},
        {"nothing left", 0, 0, 1, false, "(0/0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        h.server().clearRequests();
        open(page(c.max, c.current, Json::array()));
        tapButton(offer(c.id));
        EXPECT_EQ(chosenLook(c.id), c.taken);
        EXPECT_EQ(chips().size(), c.taken ? 1u : 0u);
        EXPECT_EQ(counter(), c.counter);
        EXPECT_EQ(h.toastShown("超过可添加字数，无法添加"), !c.taken);
        nav()->popToRoot(false);
        settle(3.5);  // the toast goes
    }
    // A label of surrogate pairs counts two units each.
    open(ok({{"label_max_length", 3},
             {"labels_length", 0},
             {"labels_list", Json::array({lab(5, "😀😀", 1), lab(6, "😀", 1)})}}));
    tapButton(offer(5));
    EXPECT_EQ(counter(), "(0/3)");
    EXPECT_TRUE(h.toastShown("超过可添加字数，无法添加"));
    tapButton(offer(6));
    EXPECT_EQ(counter(), "(2/3)");
}

TEST_F(PersonalStyleSetVCTest, ChoosingAndRemovingInBothAreas) {
    signIn();
    open(page(20, 3, Json::array({mine(1, "白羊座")})));
    const double W = ui::Screen::width(), c = (W - 60) / 3;
    // Choosing appends a chip; a fourth chip starts a second row and pushes the offers down.
    for (int id : {2, 3, 4}) tapButton(offer(id));
    EXPECT_EQ(chips(), (std::vector<std::string>{"白羊座", "金牛座", "双子座", "巨蟹座"}));
    EXPECT_EQ(counter(), "(12/20)");
    EXPECT_EQ(chip(4)->frame(), (ui::Rect{15, 37, c, 27}));
    EXPECT_EQ(vc->getLabView->frame().height(), 37 + 47);
    EXPECT_EQ(vc->allLabView->frame().y(), 180 + 84);
    EXPECT_EQ(vc->mainScroll->contentSize().height, 290 + 84 + 170);
    // The chip's close icon.
    bool icon = false;
    for (const auto& v : chip(4)->subviews())
        if (auto img = std::dynamic_pointer_cast<ui::ImageView>(v))
            icon = icon || (img->displayedImageNames() == std::vector<std::string>{"zrv_close_gray"} &&
                               img->frame() == ui::Rect{82, 7.5, 12, 12});
    EXPECT_TRUE(icon);

    // Removing in the chosen area: the counter goes back and the offer loses its look.
    tapButton(chip(1));
    EXPECT_EQ(chips(), (std::vector<std::string>{"金牛座", "双子座", "巨蟹座"}));
    EXPECT_EQ(counter(), "(9/20)");
    EXPECT_FALSE(chosenLook(1));
    EXPECT_EQ(vc->getLabView->frame().height(), 47);
    // Removing in the offer area: a tap on a chosen offer.
    tapButton(offer(3));
    EXPECT_EQ(chips(), (std::vector<std::string>{"金牛座", "巨蟹座"}));
    EXPECT_EQ(counter(), "(6/20)");
    EXPECT_FALSE(chosenLook(3));
    // And chosen again, at the end.
    tapButton(offer(1));
    EXPECT_EQ(chips(), (std::vector<std::string>{"金牛座", "巨蟹座", "白羊座"}));
    EXPECT_TRUE(chosenLook(1));

    // Group 6 lies on the sixth page: swiped to, its dot is current, and its label can be chosen.
    for (int i = 0; i < 5; ++i) {
        const double y = vc->labScroll->convertPointTo({0, 100}, nullptr).y;
        Automation::drag({W * 0.9, y}, {W * 0.1, y}, 0.2, 10);
        settle(1);
    }
    EXPECT_EQ(vc->labScroll->contentOffset().x, 5 * W);
    EXPECT_EQ(vc->pageControl->currentPage(), 5);
    tapButton(offer(60));
    EXPECT_TRUE(chosenLook(60));
    EXPECT_EQ(counter(), "(12/20)");
}

TEST_F(PersonalStyleSetVCTest, SavingSendsTheChosenIdsInOrder) {
    auto user = signIn();
    struct Case {
        const char* what;
        std::vector<int> removeChips;
        std::vector<int> add;
        std::string ids;
    };
    const Case cases[] = {
        {"as loaded, one the offers lack", {}, {}, "1,99,"},
        {"one removed, two added", {1}, {4, 2}, "99,4,2,"},
        {"nothing chosen", {1, 99}, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        h.server().clearRequests();
        h.reply("community_add_label", ok(""));
        open(page(30, 6, Json::array({mine(1, "白羊座"), mine(99, "不在列表")})));
        for (int id : c.removeChips) tapButton(chip(id));
        for (int id : c.add) tapButton(offer(id));
        tapId("PersonalStyleSetVC.save");
        auto saved = h.requests("community_add_label");
        ASSERT_EQ(saved.size(), 1u);
        EXPECT_EQ(saved[0].value("label_ids"), c.ids);
        EXPECT_TRUE(h.toastShown("保存成功"));
        // Back where it was opened from.
        EXPECT_FALSE(std::dynamic_pointer_cast<PersonalStyleSetVC>(h.currentVC()));
        nav()->popToRoot(false);
        settle();
    }
    EXPECT_EQ(TempData::getuserdata(), user);
}

TEST_F(PersonalStyleSetVCTest, RefusedSavesStay) {
    signIn();
    // A plain refusal: its msg, and the screen stays.
    h.reply("community_add_label", refused("标签有误"));
    open(page(30, 0, Json::array()));
    tapId("PersonalStyleSetVC.save");
    EXPECT_TRUE(h.toastShown("标签有误"));
    EXPECT_EQ(h.currentVC(), vc);
    EXPECT_TRUE(TempData::getuserdata());
    // A lost sign-in: its msg, the user signed out, the login screen without a delegate.
    throttle();
    h.reply("community_add_label", qa::noLogin());
    tapId("PersonalStyleSetVC.save", 1);
    EXPECT_TRUE(h.toastShown("请先登录"));
    EXPECT_FALSE(TempData::getuserdata());
    auto login = LoginVC::current();
    ASSERT_TRUE(login);
    EXPECT_FALSE(login->delegate.lock());
    EXPECT_NE(login->flag, "1");
    closeLogin();
    EXPECT_EQ(h.currentVC(), vc);
}
