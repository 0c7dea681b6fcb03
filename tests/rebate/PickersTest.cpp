// The role history picker, the sub-account picker and the withdrawal sheet over a navigation
// container: their cards, ticking, confirming and closing, driven by taps.
#include "BTFormFixture.h"
#include "kit/TickListView.h"
#include "rebate/CancelApplyView.h"
#include "rebate/CancelReasonView.h"
#include "rebate/HistoryView.h"
#include "rebate/HistoryViewCell.h"
#include "rebate/TrumpetView.h"

using btform::entry;

namespace {

// Keeps every call in order, so a test can check both what was handed over and how often. A
// confirm with nothing ticked is recorded as a null entry.
struct HistoryReceiver : HistoryViewDelegate {
    std::vector<Json> got;
    void chooseHistoryAcc(const Json& e) override { got.push_back(e); }
};
struct TrumpetReceiver : TrumpetViewDelegate {
    std::vector<Json> got;
    void chooseTrumpet(const Json& e) override { got.push_back(e); }
};

// entries(2) gives S1 with R1 and S2 with R2, both with an empty role id, so the rows read "S1，R1"
// and "S2，R2".
Json entries(int n) {
    Json list = Json::array();
    for (int i = 0; i < n; ++i) list.push_back(entry("S" + std::to_string(i + 1), "R" + std::to_string(i + 1), ""));
    return list;
}

class PickersTest : public BTFormFixture {
protected:
    // Puts the picker over the whole host and lets a moment pass so that it is laid out before it
    // is measured or tapped. The test keeps its own pointer to the receiver.
    std::shared_ptr<HistoryView> showHistory(const Json& list, const std::shared_ptr<HistoryReceiver>& rx) {
        auto v = HistoryView::create(host()->bounds(), list, "剑影江湖");
        v->setDelegate(rx);
        host()->addSubview(v);
        h.advance(0.1);
        return v;
    }
    // The cells come in the order in which the finder meets them, and the ticking test relies on
    // that matching the order of the entries.
    static std::vector<std::shared_ptr<HistoryViewCell>> cells() {
        std::vector<std::shared_ptr<HistoryViewCell>> out;
        for (auto& v : ui::Automation::findAll([](const ui::View& x) { return x.className() == "HistoryViewCell"; }))
            out.push_back(std::dynamic_pointer_cast<HistoryViewCell>(v));
        return out;
    }
};

TEST_F(PickersTest, HistoryCardFollowsTheEntriesAndTheEighthRowIsReachable) {
    auto rx = std::make_shared<HistoryReceiver>();
    struct Case {
        int n;
        double cardH;
        double listH;
    };
    // A row is 72 high and the card adds 96 around the list: four rows give 288 and 384. From five
    // rows on the list stays at 360 and the card at 456, so eight rows, 576 in all, have to
    // scroll.
    for (const Case& c : std::vector<Case>{{0, 96, 0}, {1, 168, 72}, {4, 384, 288}, {5, 456, 360}, {8, 456, 360}}) {
        SCOPED_TRACE(c.n);
        auto v = showHistory(entries(c.n), rx);
        EXPECT_DOUBLE_EQ(v->card()->frame().height(), c.cardH);
        EXPECT_DOUBLE_EQ(v->mainScroll->frame().height(), c.listH);
        EXPECT_DOUBLE_EQ(v->mainScroll->contentSize().height, 72.0 * c.n);
        EXPECT_TRUE(h.shows("请选择"));
        EXPECT_TRUE(h.shows("确定"));
        // Centred on the screen.
        auto card = ui::Automation::visibleRect(*v->card());
        EXPECT_NEAR(card.midY(), ui::Screen::height() / 2, 0.5);
        if (c.n == 8) {
            snap("history8");
            EXPECT_FALSE(h.shows("S8，R8"));
            auto list = ui::Automation::visibleRect(*v->mainScroll);
            // The drag covers 340 points, more than the 216 that eight rows reach beyond the
            // window, so it ends at the last row.
            ui::Automation::drag({list.midX(), list.maxY() - 10}, {list.midX(), list.y() + 10}, 0.5);
            // The list must have come to rest before the row is tapped.
            h.advance(3);
            EXPECT_TRUE(h.shows("S8，R8"));
            // The last row can be ticked where it now is.
            tapText("S8，R8");
            tapText("确定");
            ASSERT_FALSE(rx->got.empty());
            EXPECT_EQ(rx->got.back(), entry("S8", "R8", ""));
        } else {
            // The other sizes close the picker themselves; with eight rows the confirm has already
            // done so.
            v->closeView();
        }
        h.advance(0.1);
    }
}

TEST_F(PickersTest, HistoryRowsTickOneAtATimeAndConfirmHandsOverTheTicked) {
    auto rx = std::make_shared<HistoryReceiver>();
    // The last two entries are incomplete: one has only a role name, the other a number for the
    // zone and a null role id. They must still give rows, read as "，王五" and "12，".
    Json list = Json::array({entry("一区", "张三", ""), entry("二区", "李四", "9527"),
                             Json{{"jueseming", "王五"}}, Json{{"youxiqufu", 12}, {"jueseid", nullptr}}});
    auto v = showHistory(list, rx);
    tapText("二区，李四，9527");
    snap("history4");
    // The first picker served only for the picture with a ticked row. It is replaced by a new one
    // so that the checks start with nothing ticked.
    v->closeView();
    v = showHistory(list, rx);
    // Summaries: two parts without a role id, three with one; missing keys read as empty texts.
    EXPECT_TRUE(h.shows("一区，张三"));
    EXPECT_TRUE(h.shows("二区，李四，9527"));
    EXPECT_TRUE(h.shows("，王五"));
    EXPECT_TRUE(h.shows("12，"));
    // The game's name is repeated on each of the four rows.
    EXPECT_EQ(ui::Automation::findByText("剑影江湖").size(), 4u);

    auto rows = cells();
    ASSERT_EQ(rows.size(), 4u);
    // Reads the state of the rows afresh on each call; a ticked row holds the text "1", not a
    // number.
    auto ticked = [&] {
        std::vector<std::string> out;
        for (auto& r : rows) out.push_back(r->chosed);
        return out;
    };
    EXPECT_EQ(ticked(), (std::vector<std::string>{"0", "0", "0", "0"}));
    // The mask covers a row that is not ticked and is hidden on the ticked one.
    for (auto& r : rows) EXPECT_FALSE(r->mask->isHidden());
    tapText("一区，张三");
    EXPECT_EQ(ticked(), (std::vector<std::string>{"1", "0", "0", "0"}));
    EXPECT_TRUE(rows[0]->mask->isHidden());
    tapText("二区，李四，9527");
    EXPECT_EQ(ticked(), (std::vector<std::string>{"0", "1", "0", "0"}));
    tapText("二区，李四，9527");
    // Tapping the ticked row again does not untick it.
    EXPECT_EQ(ticked(), (std::vector<std::string>{"0", "1", "0", "0"}));
    // Ticking alone reports nothing; the receiver hears of it on confirming.
    EXPECT_TRUE(rx->got.empty());

    tapText("确定");
    ASSERT_EQ(rx->got.size(), 1u);
    EXPECT_EQ(rx->got[0], entry("二区", "李四", "9527"));
    EXPECT_FALSE(v->superview());
    EXPECT_FALSE(h.shows("请选择"));
}

TEST_F(PickersTest, HistoryConfirmWithoutTickSendsNothingChosenAndTheDimAreaJustCloses) {
    auto rx = std::make_shared<HistoryReceiver>();
    showHistory(entries(2), rx);
    tapText("确定");
    ASSERT_EQ(rx->got.size(), 1u);
    // The receiver is called even when nothing is ticked, so it has to cope with a null entry.
    EXPECT_TRUE(rx->got[0].is_null());

    auto v = showHistory(entries(2), rx);
    tapText("S1，R1");
    // Above the card: the dim area.
    tapPoint(ui::Screen::width() / 2, 60);
    EXPECT_FALSE(v->superview());
    // A row was ticked, yet closing by the dim area hands nothing over: the one call is that of
    // the first picker.
    EXPECT_EQ(rx->got.size(), 1u);

    // A receiver that went away is not called.
    auto gone = std::make_shared<HistoryReceiver>();
    showHistory(entries(1), gone);
    // Dropped after the picker is shown and before the confirm, which must then close the picker
    // without a receiver.
    gone.reset();
    tapText("确定");
    EXPECT_FALSE(h.shows("请选择"));
}

TEST_F(PickersTest, TrumpetLineClosesAndHandsOverTheSubAccount) {
    auto rx = std::make_shared<TrumpetReceiver>();
    // The third sub-account has no name but still takes up a line, as the card's height below
    // shows.
    Json subs = Json::array({Json{{"username", "xh_one"}, {"uid", 1}}, Json{{"username", "xh_two"}}, Json{{"x", 1}}});
    auto open = [&] {
        auto v = TrumpetView::create(host()->bounds(), subs);
        v->setDelegate(rx);
        host()->addSubview(v);
        h.advance(0.1);
        return v;
    };
    auto v = open();
    EXPECT_TRUE(h.shows("请选择账号"));
    auto card = byId("OverlayView.card");
    ASSERT_TRUE(card);
    // Three lines of 40 and another 40 make 160.
    EXPECT_DOUBLE_EQ(card->frame().height(), 3 * 40 + 40);
    tapText("xh_two");
    EXPECT_FALSE(v->superview());
    ASSERT_EQ(rx->got.size(), 1u);
    // There is no confirm step here: one tap closes the card and hands over the whole entry, not
    // just the name.
    EXPECT_EQ(rx->got[0], subs[1]);

    v = open();
    tapPoint(ui::Screen::width() / 2, 60);
    EXPECT_FALSE(v->superview());
    EXPECT_FALSE(h.shows("请选择账号"));
    EXPECT_EQ(rx->got.size(), 1u);
}

TEST_F(PickersTest, WithdrawalSheetTicksOneReasonAndConfirmsWithItOrNothing) {
    Json reasons = Json::array();
    for (int i = 1; i <= 5; ++i) reasons.push_back(Json{{"rmk_id", std::to_string(i)}, {"rmk_content", "原因" + std::to_string(i)}});
    // The callback writes into this list by reference, so it is declared before the sheets and
    // outlives their use.
    std::vector<Json> confirmed;
    auto open = [&](const Json& list) {
        auto v = CancelApplyView::create(host()->bounds(), list);
        v->setCantainCancelClick([&confirmed](const Json& r) { confirmed.push_back(r); });
        host()->addSubview(v);
        h.advance(0.1);
        return v;
    };
    auto v = open(reasons);
    snap("cancel");
    EXPECT_TRUE(h.shows("撤回原因"));
    EXPECT_TRUE(h.shows("※请选择撤回原因"));
    EXPECT_TRUE(h.shows("撤回后请在申请失败记录中修改重新提交！"));
    EXPECT_DOUBLE_EQ(v->card()->frame().height(), 320);
    EXPECT_DOUBLE_EQ(v->list()->frame().height(), 150);
    // Five reasons of 50 each make 250 in a window of 150, so three are in view.
    EXPECT_DOUBLE_EQ(v->list()->contentSize().height, 250);
    // Three in view, the rest below the window.
    EXPECT_TRUE(h.shows("原因1"));
    EXPECT_FALSE(h.shows("原因5"));

    // The dim area is inert.
    tapPoint(ui::Screen::width() / 2, 60);
    EXPECT_TRUE(v->superview());

    // Confirming with nothing ticked passes nothing; the sheet stays.
    tapText("确定撤回");
    ASSERT_EQ(confirmed.size(), 1u);
    EXPECT_TRUE(confirmed[0].is_null());
    // Unlike the history picker, the sheet does not close itself on confirming; the test closes it
    // further down.
    EXPECT_TRUE(v->superview());

    // Collects the states of the reason rows the finder returns. With five reasons it gives three
    // values here, those of the rows in view.
    auto chosen = [] {
        std::vector<int> out;
        for (auto& x : ui::Automation::findByClass("CancelReasonView"))
            out.push_back(std::dynamic_pointer_cast<CancelReasonView>(x)->is_choosed);
        return out;
    };
    tapText("原因1");
    tapText("原因2");
    // Ticking the second reason clears the first.
    EXPECT_EQ(chosen(), (std::vector<int>{0, 1, 0}));
    auto img = std::dynamic_pointer_cast<CancelReasonView>(ui::Automation::findByClass("CancelReasonView")[1])->tickImg;
    ASSERT_TRUE(img->currentImage());
    EXPECT_EQ(img->currentImage()->name, "zrv_mob_tick2");
    auto list = ui::Automation::visibleRect(*v->list());
    // The drag covers 140 points, more than the 100 hidden below the window, which brings the
    // fifth reason into view.
    ui::Automation::drag({list.midX(), list.maxY() - 5}, {list.midX(), list.y() + 5}, 0.5);
    h.advance(3);
    tapText("原因5");
    throttle();
    tapText("确定撤回");
    ASSERT_EQ(confirmed.size(), 2u);
    // The reason is handed over as the whole entry, id and text, and replaces the earlier tick on
    // the second one.
    EXPECT_EQ(confirmed[1], reasons[4]);

    tapText("不撤回");
    EXPECT_FALSE(v->superview());
    // Keeping the application closes the sheet without calling back.
    EXPECT_EQ(confirmed.size(), 2u);

    // An empty list: no rows; confirming passes nothing.
    v = open(Json::array());
    EXPECT_TRUE(ui::Automation::findByClass("CancelReasonView").empty());
    tapText("确定撤回");
    ASSERT_EQ(confirmed.size(), 3u);
    // With no reasons there is nothing to tick, but the confirm still calls back with null.
    EXPECT_TRUE(confirmed[2].is_null());
}

}  // namespace
