// The transfer points record: paging, failed and null pages, the colours of points, where a row's
// tap leads and the remark bubble.
#include <algorithm>

#include "MoveFixture.h"
#include "shell/ToolClass.h"
#include "kit/RemarkBubble.h"
#include "platform/ui/ImageView.h"
#include "rebate/ApplyMoveSuccessVC.h"
#include "rebate/MovePointDetailCell.h"
#include "rebate/MovePointDetailVC.h"

using move::ok;
using move::refused;

namespace {

// The index is worked into the values so that a row can be recognised. Row 2 has the time
// 1765007200, the balance "4998" and the apply_id "702".
Json row(int i, const std::string& points = "-100", int type = 1, const std::string& remark = "") {
    return Json{{"add_time", std::to_string(1765000000 + i * 3600)}, {"points", points}, {"balance", std::to_string(5000 - i)},
                {"gamename", "游戏" + std::to_string(i)}, {"type", type}, {"apply_id", "70" + std::to_string(i)},
                {"remark", remark}};
}

// 23 rows served ten a page; a page past them is the empty list.
Json pageOf(const devserver::RecordedRequest& r) {
    // A request without a page counts as page 1.
    const int page = std::stoi(r.value("page").value_or("1"));
    Json list = Json::array();
    // Page 3 gives rows 20 to 22. Page 4 would start at 30, already past 23, so the loop does not
    // run and the list stays empty.
    for (int i = (page - 1) * 10; i < std::min(23, page * 10); ++i) list.push_back(row(i, "-100", 1, "备注" + std::to_string(i)));
    return ok(list);
}

class MovePointDetailVCTest : public MoveFixture {
protected:
    std::shared_ptr<MovePointDetailVC> open() { return push(std::make_shared<MovePointDetailVC>()); }
    // Calls the loader directly in place of scrolling to the end, then waits for the reply and the
    // layout.
    void more(const std::shared_ptr<MovePointDetailVC>& vc) {
        vc->getPointDetail();
        h.idle();
        h.advance(0.5);
    }
    // Looks at the latest request only, so at least one must have been sent. A request without a
    // page gives an empty text.
    std::string lastPage() const { return h.requests("points_record").back().value("page").value_or(""); }
};

TEST_F(MovePointDetailVCTest, PagesAppendAndNeverEnd) {
    signIn();
    h.reply("points_record", pageOf);
    auto vc = open();
    snap("move-points");
    for (const char* t : {"点数明细", "时间", "收/支", "余额", "详情"}) EXPECT_TRUE(h.shows(t)) << t;
    EXPECT_EQ(h.requests("points_record").back().value("pagecount"), "10");
    EXPECT_EQ(vc->pointAry.size(), 10u);
    more(vc);
    more(vc);
    // Ten rows from each of the first two pages and three from the last.
    EXPECT_EQ(vc->pointAry.size(), 23u);
    EXPECT_EQ(lastPage(), "3");
    more(vc);
    EXPECT_EQ(lastPage(), "4");
    more(vc);
    // An empty page counts as a success, so the page number moves on from 4 to 5 although no row
    // was added.
    EXPECT_EQ(lastPage(), "5");
    EXPECT_EQ(vc->pointAry.size(), 23u);
    // Date over time, the balance and the game as sent.
    auto cell = std::dynamic_pointer_cast<MovePointDetailCell>(vc->pointTable->cellForRow({0, 0}));
    // When the table hands back no such cell, the screen is asked to build the row itself, so the
    // texts can still be checked.
    if (!cell) cell = std::dynamic_pointer_cast<MovePointDetailCell>(vc->cellForRow(*vc->pointTable, {0, 0}));
    ASSERT_TRUE(cell);
    const std::string when = ToolClass::getDateFromTimestamp(1765000000, "yyyy-MM-dd HH:mm:ss");
    // The date and the time sit in two labels; joined by a space they must give the full formatted
    // text.
    EXPECT_EQ(cell->dateLab->text() + " " + cell->timeLab->text(), when);
    EXPECT_EQ(cell->balanceLab->text(), "5000");
    EXPECT_EQ(cell->gameLab->text(), "游戏0");
}

TEST_F(MovePointDetailVCTest, AFailedPageIsAskedAgainAndNullPagesChangeWhatTheyShould) {
    signIn();
    h.reply("points_record", pageOf);
    auto vc = open();
    h.reply("points_record", refused("服务繁忙"));
    more(vc);
    EXPECT_TRUE(h.toastShown("服务繁忙"));
    EXPECT_EQ(vc->pointAry.size(), 10u);
    h.reply("points_record", pageOf);
    more(vc);
    // The refused request had asked for page 2 too. The number must not move on after a failure,
    // or rows 10 to 19 would be skipped.
    EXPECT_EQ(lastPage(), "2");
    EXPECT_EQ(vc->pointAry.size(), 20u);
    // A null later page changes nothing.
    h.reply("points_record", ok(nullptr));
    more(vc);
    // This was the request for page 3. Null there neither clears the 20 rows nor hides the table.
    EXPECT_EQ(vc->pointAry.size(), 20u);
    EXPECT_FALSE(vc->pointTable->isHidden());
    nav()->popToRoot(false);
    h.advance(0.5);

    // A null first page: the empty picture instead of the list.
    h.reply("points_record", ok(nullptr));
    // A new screen is needed, since null has its special effect on the first page only.
    vc = open();
    EXPECT_TRUE(vc->pointAry.empty());
    bool picture = false;
    for (auto& v : ui::Automation::findByClass("ImageView")) {
        auto img = std::dynamic_pointer_cast<ui::ImageView>(v);
        // A view that fails the cast gives an empty list of names and is passed over.
        const auto names = img ? img->displayedImageNames() : std::vector<std::string>{};
        if (std::find(names.begin(), names.end(), "bt_none2") != names.end()) {
            picture = true;
            // The picture's top lies 90 points below navHeight.
            EXPECT_NEAR(ui::Automation::visibleRect(*img).y(), vc->navHeight + 40 + 50, 0.5);
        }
    }
    EXPECT_TRUE(picture);
}

TEST_F(MovePointDetailVCTest, PointsColourByTheirSign) {
    signIn();
    // Only values below zero are red. "-0.5" must not be cut to a whole number first, as that
    // would give 0 and the other colour. Text that is no number, and an empty one, take the colour
    // of zero.
    const std::pair<const char*, std::uint32_t> cases[] = {
        {"-5", 0xFF0000}, {"0", 0x009BF8}, {"+3", 0x009BF8}, {"abc", 0x009BF8}, {"-0.5", 0xFF0000}, {"", 0x009BF8}};
    Json list = Json::array();
    // Row i holds case i, so the index serves for both further down.
    for (std::size_t i = 0; i < std::size(cases); ++i) list.push_back(row(static_cast<int>(i), cases[i].first));
    h.reply("points_record", ok(list));
    auto vc = open();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].first);
        auto cell = std::dynamic_pointer_cast<MovePointDetailCell>(vc->pointTable->cellForRow({0, static_cast<int>(i)}));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->pointLab->text(), cases[i].first);
        EXPECT_EQ(cell->pointLab->textColor(), ui::Color::fromHex(cases[i].second));
    }
}

TEST_F(MovePointDetailVCTest, TapsOpenTheApplicationOrTheRemark) {
    signIn();
    Json list = Json::array();
    // Row 1 is the one without a remark. Row 2 is then replaced by one of type 2 that does have a
    // remark, so that the type has to win over it.
    for (int i = 0; i < 10; ++i) list.push_back(row(i, "-100", 1, i == 1 ? "" : "兑换奖励扣除点数"));
    list[2] = row(2, "-600", 2, "有备注也打开申请");
    h.reply("points_record", ok(list));
    auto vc = open();
    auto rowView = [&](int i) { return vc->pointTable->cellForRow({0, i}); };

    // Type 2 opens its application, remark or not.
    tapView(rowView(2));
    auto result = top<ApplyMoveSuccessVC>();
    ASSERT_TRUE(result);
    // The row's apply_id, "70" followed by its index, is what the application screen receives.
    EXPECT_EQ(result->index_id, "702");
    nav()->pop(false);
    h.advance(0.5);

    // No remark: nothing.
    tapView(rowView(1));
    EXPECT_FALSE(byId("RemarkBubble"));

    // Near the top: under the row; its mask closes it.
    tapView(rowView(0));
    auto bubble = std::dynamic_pointer_cast<RemarkBubble>(byId("RemarkBubble"));
    ASSERT_TRUE(bubble);
    EXPECT_FALSE(bubble->isAbove());
    EXPECT_TRUE(h.shows("兑换奖励扣除点数"));
    tapPoint(30, 400);
    EXPECT_FALSE(byId("RemarkBubble"));

    // A row whose top lies in the lowest 250 points: above it.
    const double H = ui::Screen::height();
    for (int i : {8, 9}) {
        auto cell = rowView(i);
        ASSERT_TRUE(cell);
        // The row's place is measured before the tap, while no bubble is on screen.
        const double top = ui::Automation::visibleRect(*cell).y();
        tapView(cell);
        bubble = std::dynamic_pointer_cast<RemarkBubble>(byId("RemarkBubble"));
        ASSERT_TRUE(bubble);
        // The expected side is worked out from the real screen height. With a height of 800 the
        // limit would be 550: a row whose top is at 560 gets its bubble above, one at exactly 550
        // gets it below.
        EXPECT_EQ(bubble->isAbove(), top > H - 250) << i;
        // Mask and bubble are separate views and both are removed by hand, so the next turn finds
        // the new bubble and its tap reaches the row.
        bubble->mask()->removeFromSuperview();
        bubble->removeFromSuperview();
    }
}

TEST_F(MovePointDetailVCTest, AnExpiredSignInLoadsTheFirstPageAgain) {
    signIn();
    h.reply("points_record", refused("请先登录", "no_login"));
    auto vc = open();
    EXPECT_FALSE(TempData::getuserdata());
    auto login = LoginVC::current();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->delegate.lock().get(), static_cast<LoginVCDelegate*>(vc.get()));
    signIn();
    h.reply("points_record", pageOf);
    vc->loginSuccess();
    h.idle();
    // The refused load did not use up the first page, so the load after the sign-in asks for page
    // 1 again.
    EXPECT_EQ(lastPage(), "1");
    EXPECT_EQ(vc->pointAry.size(), 10u);
}

}  // namespace
