// The service centre and its question pages: each question opening its group at its row, the bar's
// two buttons signed out and in, the back arrow by the way the centre was opened, and the answer
// cards agreeing with their rows at two screen widths.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "account/LoginVC.h"
#include "data/TempData.h"
#include "data/UserModel.h"
#include "platform/ui/Automation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "service/QuestionCell.h"
#include "service/QuestionVC.h"
#include "service/ServiceVC.h"
#include "shell/AppDelegate.h"
#include "shell/BaseNavVC.h"
#include "shell/KBTabbarController.h"
#include "shell/StandIns.h"
#include "support/AppFixture.h"

namespace {

using test::AppFixture;
using test::AppHarness;

class ServiceVCTest : public AppFixture {
protected:
    std::shared_ptr<ServiceVC> openCentre() { return push(std::make_shared<ServiceVC>()); }
    void tapText(const std::string& text) { AppFixture::tapText(text, 0.8); }
};

TEST_F(ServiceVCTest, EachQuestionOpensItsGroupAtItsRow) {
    struct Case {
        std::string tap;
        int group, row;
        std::string title;
    };
    const Case cases[] = {
        {"如何申请返利", 1, 0, "返利帮助"},   {"如何查看角色ID", 1, 7, "返利帮助"}, {"返利未到怎么办", 1, 5, "返利帮助"},
        {"充值未到账", 2, 0, "充值帮助"},     {"提现多久到账", 2, 3, "充值帮助"},   {"如何换绑手机号", 3, 2, "账户安全"},
        {"账号被盗、交易专栏", 3, 3, "账户安全"}, {"电脑如何玩手游", 4, 2, "其他帮助"}, {"IOS设置信任", 4, 3, "其他帮助"},
        // The group icons open from the top.
        {"返利帮助", 1, 0, "返利帮助"},       {"充值帮助", 2, 0, "充值帮助"},       {"账户安全", 3, 0, "账户安全"},
        {"其他帮助", 4, 0, "其他帮助"},
    };
    auto centre = openCentre();
    const auto before = h.requests().size();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tap);
        EXPECT_TRUE(nav()->isNavigationBarHidden());
        tapText(c.tap);
        auto page = top<QuestionVC>();
        ASSERT_TRUE(page);
        EXPECT_EQ(page->questionType, c.group);
        EXPECT_EQ(page->row, c.row);
        EXPECT_EQ(page->title(), c.title);
        EXPECT_FALSE(nav()->isNavigationBarHidden());
        // The answer's title is in view, its card at the top where the list is long enough.
        const auto& entry = page->quesAry.at(static_cast<std::size_t>(c.row));
        EXPECT_TRUE(ui::Automation::isTextShown(foundation::str(entry, "title")));
        auto t = page->quesTable;
        const double wanted = std::min(t->rectForRow({0, c.row}).y(), t->maxContentOffset().y);
        EXPECT_NEAR(t->contentOffset().y, wanted, 0.5);
        nav()->pop(false);
        h.idle();
        h.advance(0.5);
        EXPECT_EQ(top<ServiceVC>(), centre);
    }
    // The centre and its pages ask the server nothing.
    EXPECT_EQ(h.requests().size(), before);
}

TEST_F(ServiceVCTest, BottomBarSignedOutAndIn) {
    TempData::setuserdata(nullptr);
    openCentre();
    tapText("建议反馈");
    auto login = LoginVC::current();
    ASSERT_TRUE(login);
    EXPECT_FALSE(login->delegate.lock());
    EXPECT_TRUE(top<ServiceVC>());
    login->dismiss(false);
    h.idle();
    h.advance(0.5);

    tapText("人工客服");
    EXPECT_TRUE(top<HumanServerVC>());
    EXPECT_FALSE(LoginVC::current());
    nav()->pop(false);
    h.idle();
    h.advance(0.5);

    signIn();
    tapText("建议反馈");
    EXPECT_TRUE(top<AppSuggestVC>());
    EXPECT_FALSE(LoginVC::current());
}

TEST_F(ServiceVCTest, BackDismissesWhenPresentedFromAGameAndPopsOtherwise) {
    auto pushed = openCentre();
    const auto depth = nav()->viewControllers().size();
    ASSERT_TRUE(ui::Automation::first(ui::Automation::findByIdentifier("ServiceVC.back")));
    ui::Automation::tap(ui::Automation::first(ui::Automation::findByIdentifier("ServiceVC.back")));
    h.idle();
    h.advance(0.8);
    EXPECT_EQ(nav()->viewControllers().size(), depth - 1);

    // As the game's link opens it: presented in its own container with backFlag "1".
    auto centre = std::make_shared<ServiceVC>();
    centre->setBackFlag("1");
    h.app()->kbVC->present(std::make_shared<BaseNavVC>(centre), false);
    h.idle();
    h.advance(0.5);
    ASSERT_TRUE(h.app()->kbVC->presentedViewController());
    auto back = ui::Automation::findByIdentifier("ServiceVC.back");
    ASSERT_FALSE(back.empty());
    ui::Automation::tap(back.back());
    h.idle();
    h.advance(0.8);
    EXPECT_FALSE(h.app()->kbVC->presentedViewController());
}

TEST_F(ServiceVCTest, PanelsAndBarFollowTheLayout) {
    auto centre = openCentre();
    const double W = ui::Screen::width();
    const double headerH = W * 720 / 1128;
    ASSERT_EQ(centre->quesViews.size(), 4u);
    EXPECT_NEAR(centre->quesViews[0]->frame().y(), headerH - 80, 1e-9);
    EXPECT_NEAR(centre->quesViews[0]->frame().height(), 27 * 4 + 40, 1e-9);
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_NEAR(centre->quesViews[i]->frame().y(), centre->quesViews[i - 1]->frame().maxY() + 6, 1e-9);
        EXPECT_NEAR(centre->quesViews[i]->frame().height(), 27 * 2 + 40, 1e-9);
    }
    // 812 points high: the bar grows by 34 and the page ends above it.
    auto bar = ui::Automation::first(ui::Automation::findByIdentifier("ServiceVC.bottomBar"));
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->frame().height(), 94);
    EXPECT_EQ(centre->mainScroll->frame().maxY(), ui::Screen::height() - 94);
    EXPECT_NEAR(centre->mainScroll->contentSize().height, 148 + 94 * 3 + 24 + headerH - 80, 1e-9);
}

// Each phone gets its own app: the answers are measured at the width of the screen.
struct Measured {
    double longRowH = 0, shortRowH = 0;
};

Measured measureGroupOneAt(const ui::DeviceProfile& profile) {
    AppHarness::Options o;
    o.profile = profile;
    AppHarness h(o);
    h.launchPastSplash();
    auto n = std::dynamic_pointer_cast<ui::NavigationController>(h.app()->kbVC->selectedViewController());
    auto page = std::make_shared<QuestionVC>();
    page->setTitle("返利帮助");
    page->setQuestionType(1);
    page->setRow(7);
    n->push(page, false);
    h.idle();
    h.advance(1);
    auto t = page->quesTable;
    EXPECT_EQ(t->numberOfRows(0), 8);
    for (int i = 0; i < 8; ++i) {
        const double rowH = foundation::number(page->quesAry[static_cast<std::size_t>(i)], "rowH");
        EXPECT_NEAR(t->rectForRow({0, i}).height(), rowH + 85, 1e-9) << i;
    }
    // The cards in view fill their rows exactly.
    for (const auto& cell : t->visibleCells()) {
        auto card = std::dynamic_pointer_cast<QuestionCell>(cell);
        if (!card) { ADD_FAILURE() << "not a question card"; continue; }
        EXPECT_NEAR(card->lineView->frame().maxY(), cell->frame().height(), 1e-9);
        EXPECT_NEAR(card->contentLab->frame().width(), profile.size.width - 30, 1e-9);
    }
    // The last row: as far as the list goes, the card in view.
    EXPECT_NEAR(t->contentOffset().y, std::min(t->rectForRow({0, 7}).y(), t->maxContentOffset().y), 0.5);
    EXPECT_TRUE(ui::Automation::isTextShown("如何查看角色ID"));
    return {foundation::number(page->quesAry[6], "rowH"), foundation::number(page->quesAry[7], "rowH")};
}

TEST(QuestionVCWidthTest, CardsAgreeWithTheirRowsAtBothWidths) {
    const Measured narrow = measureGroupOneAt(ui::DeviceProfile::compact());
    const Measured wide = measureGroupOneAt(ui::DeviceProfile::notched());
    EXPECT_GT(narrow.longRowH, wide.longRowH);
    // A long answer keeps its line breaks and makes a card several times a short one.
    EXPECT_GT(wide.longRowH, wide.shortRowH * 3);
}

TEST_F(ServiceVCTest, AGroupOutsideOneToFourListsNothing) {
    auto page = std::make_shared<QuestionVC>();
    page->setQuestionType(5);
    page->setRow(2);
    nav()->push(page, false);
    h.idle();
    h.advance(1);
    EXPECT_TRUE(page->quesAry.empty());
    EXPECT_EQ(page->quesTable->numberOfRows(0), 0);
    EXPECT_EQ(page->quesTable->contentOffset().y, page->quesTable->minContentOffset().y);
}

TEST_F(ServiceVCTest, EveryGroupMatchesTheCentresQuestions) {
    const std::vector<Json> pages[] = {QuestionVC::addQuestion1(), QuestionVC::addQuestion2(),
                                       QuestionVC::addQuestion3(), QuestionVC::addQuestion4()};
    const auto& cat = ServiceVC::catalogue();
    ASSERT_EQ(cat.size(), 4u);
    for (std::size_t g = 0; g < 4; ++g) {
        ASSERT_EQ(pages[g].size(), cat[g].questions.size()) << g;
        for (std::size_t i = 0; i < pages[g].size(); ++i) {
            EXPECT_EQ(foundation::str(pages[g][i], "title"), cat[g].questions[i]);
            EXPECT_FALSE(foundation::str(pages[g][i], "content").empty());
        }
    }
}

}  // namespace
