// The comment income list against scripted replies: the header, the review states of the rows,
// their heights, what a tap on a row or its game opens, paging, the like and its reply after a
// refresh, an expired login, the avatar's browser and the fading top bar.
#include "CommentFixture.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "account/LoginVC.h"
#include "community/CommentDetailVC.h"
#include "community/CommentIncomeCell.h"
#include "community/CommentIncomeVC.h"
#include "community/CommentRuleView.h"
#include "game/GameDetailVC.h"
#include "game/H5GameDetailVC.h"
#include "game/MobGameDetailVC.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/PhotoBrowser.h"
#include "shell/ZRVWebGameVC.h"

using namespace commenttest;
using ui::Automation;

namespace {

// The game id is "9" followed by the cid, so comment "301" belongs to game "9301" and a test can
// tell which of the two ids a screen was given. The cid also goes into the game name and the text,
// which ties a cell to its record.
Json incomeComment(const std::string& cid, int verify, int reward = 0, int gameType = 1, int pictureCount = 0) {
    return Json{{"cid", cid},
                {"gameid", "9" + cid},
                {"game_type", gameType},
                {"gameicon", "http://img.invalid/icon" + cid + ".png"},
                {"gamename", "游戏" + cid},
                {"genre_str", "角色扮演"},
                {"content", "点评" + cid},
                {"pic_list", pictures(pictureCount)},
                {"like_count", "7"},
                {"reply_count", "3"},
                {"me_like", "0"},
                {"verify_status", verify},
                {"reward_intergral_amount", reward}};
}
// The list and both counts are taken as Json rather than as fixed types, so a test can send text,
// a dictionary or null where the screen expects something else.
Json page(Json list, Json likes = "12", Json quality = 3) {
    return ok({{"uc", {{"user_icon", "http://img.invalid/avatar.png"}, {"user_nickname", "小明"}}},
               {"like_count", std::move(likes)},
               {"hq_comment_count", std::move(quality)},
               {"list", std::move(list)}});
}
// The cids run from 100 + from, so comments(10, 2) gives "110" and "111" and can follow
// comments(0, 10) as a second page without a repeated cid.
Json comments(int from, int count) {
    Json list = Json::array();
    for (int i = from; i < from + count; ++i) list.push_back(incomeComment(std::to_string(100 + i), 1));
    return list;
}

}  // namespace

class CommentIncomeVCTest : public CommentFixture {
protected:
    // The list is asked for while this runs, so its reply has to be scripted before the call. The
    // uid is set before the push because the first request carries it.
    std::shared_ptr<CommentIncomeVC> open(int uid = 31) {
        auto vc = std::make_shared<CommentIncomeVC>();
        vc->setUid(uid);
        nav()->push(vc, false);
        settle();
        return vc;
    }
    std::shared_ptr<CommentIncomeCell> row(CommentIncomeVC& vc, int r) {
        // In the middle: the top bar lies over the list's top.
        vc.tableView->scrollToRow({0, r}, ui::TableView::ScrollPosition::Middle, false);
        h.idle();
        // The cast gives null when the table has no cell of this class at that row, which is why
        // tests assert on the result before using it.
        return std::dynamic_pointer_cast<CommentIncomeCell>(vc.tableView->cellForRow({0, r}));
    }
    static bool shown(const ui::ViewPtr& v) { return v && !v->isHidden(); }
    std::vector<std::string> pagesAsked() {
        std::vector<std::string> out;
        // A request without a page shows as "-", so it can't be mistaken for a request for page 1.
        for (const auto& r : h.requests("user_comment_list")) out.push_back(r.value("page").value_or("-"));
        return out;
    }
    // Needs a visible footer; without one the ASSERT ends the helper and no page is asked for. It
    // settles by itself, so the new rows can be checked straight after the call.
    void pullUp(CommentIncomeVC& vc) {
        auto footer = vc.tableView->loadMoreFooter();
        ASSERT_TRUE(footer && !footer->isHidden());
        vc.tableView->setContentOffset({0, vc.tableView->maxContentOffset().y}, false);
        Automation::tap(footer);
        settle();
    }
    // The pull-down, below the top bar.
    void pullDown(CommentIncomeVC& vc) {
        vc.tableView->setContentOffset({0, vc.tableView->minContentOffset().y}, false);
        // Unlike pullUp this doesn't settle. The caller does, which lets a test have something
        // else in flight while the refresh starts.
        Automation::drag({187, 300}, {187, 550}, 0.6, 20);
    }
};

TEST_F(CommentIncomeVCTest, HeaderRequestAndTopBar) {
    signIn();
    h.reply("user_comment_list", page(comments(0, 3)));
    auto vc = open(31);
    EXPECT_TRUE(vc->hidesBottomBarWhenPushed);
    EXPECT_TRUE(nav()->isNavigationBarHidden());
    auto sent = h.requests("user_comment_list");
    // Exactly one request: opening the screen must not ask for the list twice. The ASSERT also
    // guards the sent[0] reads below.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value("uid"), "31");
    EXPECT_EQ(sent[0].value("page"), "1");
    EXPECT_EQ(sent[0].value("pagecount"), "10");
    EXPECT_EQ(sent[0].value("top_info"), "1");
    EXPECT_EQ(sent[0].value("username"), "alice");
    EXPECT_EQ(sent[0].value("token"), "tk1");

    EXPECT_EQ(vc->nameLab->text(), "小明");
    EXPECT_EQ(vc->navView->titleLab->text(), "小明");
    EXPECT_EQ(vc->zanNumLab->text(), "累计被赞12次");
    EXPECT_EQ(vc->commentNumLab->text(), "共有3个优质点评");
    EXPECT_EQ(vc->headImg->frame().size, (ui::Size{67, 67}));
    // The avatar's background is centred on a 375 wide screen: (375 - 67) / 2 = 154 on either
    // side.
    EXPECT_EQ(vc->headBg->frame(), (ui::Rect{(375 - 67) / 2.0, 69, 67, 67}));
    // The line is centred: icon, 5, text, 10, icon, 5, text.
    const double u = vc->zanNumLab->frame().width(), w = vc->commentNumLab->frame().width();
    EXPECT_GT(u, 0);
    // The fixed part of the line is 60: two icons of 20, two gaps of 5 after them and the gap of
    // 10 in the middle. What u, w and 60 leave of the 375 is split evenly between the two sides.
    EXPECT_DOUBLE_EQ(vc->zanImg->frame().x(), (375 - u - w - 60) / 2);
    EXPECT_DOUBLE_EQ(vc->zanNumLab->frame().x(), vc->zanImg->frame().x() + 25);
    EXPECT_DOUBLE_EQ(vc->commentImg->frame().x(), vc->zanNumLab->frame().maxX() + 10);
    EXPECT_DOUBLE_EQ(vc->commentNumLab->frame().x(), vc->commentImg->frame().x() + 25);
    EXPECT_DOUBLE_EQ(vc->commentNumLab->frame().maxX() + (375 - u - w - 60) / 2, 375);
    EXPECT_EQ(vc->tableView->tableHeaderView()->frame().height(), 210);

    // The top bar fades in with the scroll: the title only above 0.8 of 260.
    EXPECT_TRUE(vc->navView->shareBtn->isHidden());
    EXPECT_TRUE(vc->navView->downBtn->isHidden());
    EXPECT_TRUE(vc->navView->titleLab->isHidden());
    // 130 of 260 gives an alpha of 0.5, still below the title's limit. The limit lies at 0.8 * 260
    // = 208, so the 240 used next (about 0.92) is past it.
    vc->tableView->setContentOffset({0, 130}, false);
    EXPECT_DOUBLE_EQ(vc->navView->backgroundColor().a, 0.5);
    EXPECT_TRUE(vc->navView->titleLab->isHidden());
    vc->tableView->setContentOffset({0, 240}, false);
    EXPECT_FALSE(vc->navView->titleLab->isHidden());

    // Numbers as their decimal text; a header of the wrong kinds is empty; only page 1 fills it.
    h.reply("user_comment_list", ok({{"uc", "x"}, {"like_count", 4.5}, {"hq_comment_count", Json::array()},
                                     {"list", comments(0, 10)}}));
    // Asks for the first page again on the same screen, so the empty name below also shows that a
    // bad header clears the old one instead of leaving it.
    vc->getCommentIncome();
    settle();
    // "uc" is text here and holds no nickname. The count 4.5 is a number and is printed as it is,
    // while the array sent for the other count leaves its place in the sentence empty.
    EXPECT_EQ(vc->nameLab->text(), "");
    EXPECT_EQ(vc->zanNumLab->text(), "累计被赞4.5次");
    EXPECT_EQ(vc->commentNumLab->text(), "共有个优质点评");
    h.reply("user_comment_list", page(comments(10, 2), "99", "9"));
    pullUp(*vc);
    // Page 2 carried "99", yet the header still shows 4.5. Its two rows were appended to the ten
    // of page 1, which makes the 12 below.
    EXPECT_EQ(vc->zanNumLab->text(), "累计被赞4.5次");
    EXPECT_EQ(vc->commentAry.size(), 12u);
}

TEST_F(CommentIncomeVCTest, ReviewStatesAndRewards) {
    struct Case {
        int verify, reward;
        // What the cell should show: veiled covers the mask, its picture and the link button,
        // counts the like view, pending the state label, and rewarded both reward labels.
        bool veiled, counts, pending, rewarded;
    };
    // The rules behind the table: -1 veils the row and hides everything else, even a reward of
    // 200. Any other status shows the counts, 1 without the pending label and both 0 and 5 with
    // it. A reward then shows when it isn't zero, whether or not the review is finished.
    const std::vector<Case> cases = {
        {-1, 0, true, false, false, false}, {-1, 200, true, false, false, false},
        {1, 0, false, true, false, false},  {1, 200, false, true, false, true},
        {0, 0, false, true, true, false},   {0, 200, false, true, true, true},
        {5, 0, false, true, true, false},   {5, 200, false, true, true, true},
    };
    Json list = Json::array();
    for (std::size_t i = 0; i < cases.size(); ++i)
        list.push_back(incomeComment(std::to_string(200 + i), cases[i].verify, cases[i].reward));
    h.reply("user_comment_list", page(list));
    auto vc = open();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE("verify " + std::to_string(c.verify) + " reward " + std::to_string(c.reward));
        // Fetched anew for each case, because row scrolls the table and a cell may be reused for
        // another record. Checking hidden and shown parts alike catches state left over from the
        // previous one.
        auto cell = row(*vc, static_cast<int>(i));
        ASSERT_TRUE(cell);
        EXPECT_EQ(shown(cell->mask), c.veiled);
        EXPECT_EQ(shown(cell->notImg), c.veiled);
        EXPECT_EQ(shown(cell->desBtn), c.veiled);
        EXPECT_EQ(shown(cell->zanView), c.counts);
        EXPECT_EQ(shown(cell->stateLab), c.pending);
        EXPECT_EQ(shown(cell->pointLab), c.rewarded);
        EXPECT_EQ(shown(cell->youLab), c.rewarded);
        // Text and colour are checked in every case, also where the label is hidden; its
        // visibility alone depends on the status.
        EXPECT_EQ(cell->stateLab->text(), "审核中");
        EXPECT_EQ(cell->stateLab->textColor(), ui::Color::fromHex(0xFF0000));
        if (c.rewarded) { EXPECT_EQ(cell->pointLab->text(), "  积分+200"); }
        EXPECT_EQ(cell->nameLab->text(), "游戏" + std::to_string(200 + i));
        EXPECT_EQ(cell->timeLab->text(), "角色扮演");
        EXPECT_EQ(cell->msgLab->text(), "3");
        EXPECT_EQ(cell->zanLab2->text(), "7");
        if (c.veiled) { EXPECT_EQ(cell->desBtn->currentTitle(), "未通过审核"); }
    }
}

TEST_F(CommentIncomeVCTest, PicturesAddNinetyToTheRow) {
    // Row 0 has no pictures, row 1 has two, and row 2 is refused with five, so rows 0 and 1 differ
    // in height by their pictures alone.
    Json list = Json::array({incomeComment("1", 1), incomeComment("2", 1, 0, 1, 2), incomeComment("3", -1, 0, 1, 5)});
    // Long enough to wrap over several lines, so the third row's height has to come from its text;
    // the check for more than 40 further down confirms it did.
    list[2]["content"] = std::string(300, 'x');
    h.reply("user_comment_list", page(list));
    auto vc = open();
    const auto h0 = vc->tableView->rectForRow({0, 0}).height();
    const auto h1 = vc->tableView->rectForRow({0, 1}).height();
    EXPECT_DOUBLE_EQ(h1 - h0, 90);
    // A row without pictures is its text height plus 140. Pictures add 90, which gives the 230
    // expected of the third row.
    EXPECT_DOUBLE_EQ(h0, CommentIncomeCell::contentHeight(*vc->commentAry[0]) + 140);
    auto withPictures = row(*vc, 1);
    EXPECT_FALSE(withPictures->photoView->isHidden());
    // The picture strip starts at 70 and is 375 - 90 = 285 wide, which leaves 20 at the right
    // edge. It hangs 10 below the text, so it moves down as the text grows.
    EXPECT_EQ(withPictures->photoView->frame(),
              (ui::Rect{70, withPictures->contentLab->frame().maxY() + 10, 375 - 90, 180}));
    EXPECT_EQ(withPictures->photoView->buttons().size(), 2u);
    // The like view closes the row with a margin of 20. This ties the cell's layout to the height
    // the table was told; a change to one without the other fails here.
    EXPECT_DOUBLE_EQ(withPictures->zanView->frame().maxY() + 20, h1);
    // A long refused comment with five pictures: the veil covers it all, the link sits at the foot.
    auto refused = row(*vc, 2);
    const double h2 = vc->tableView->rectForRow({0, 2}).height();
    EXPECT_GT(CommentIncomeCell::contentHeight(*vc->commentAry[2]), 40);
    EXPECT_DOUBLE_EQ(h2, CommentIncomeCell::contentHeight(*vc->commentAry[2]) + 230);
    // The veil ends 20 above the row's foot, as the link does, so both follow the computed height
    // and not a fixed one.
    EXPECT_DOUBLE_EQ(refused->mask->frame().height() + 20, h2);
    EXPECT_DOUBLE_EQ(refused->desBtn->frame().maxY() + 20, h2);
    // Five pictures were sent, but the row makes buttons for three.
    EXPECT_EQ(refused->photoView->buttons().size(), 3u);
}

TEST_F(CommentIncomeVCTest, WhatRowAndGameTapsOpen) {
    struct Case {
        int verify, gameType;
        std::string row;   // class the row tap opens ("" nothing)
        std::string game;  // class the icon and the name open
    };
    // Game type 1 opens GameDetailVC and 2 MobGameDetailVC; the other types tried, 3, 7 and 0, all
    // go to H5GameDetailVC. The row itself opens its detail for status 1 and 0, and nothing for -1
    // and 5, although 5 looks pending just as 0 does.
    const std::vector<Case> cases = {
        {1, 1, "CommentDetailVC", "GameDetailVC"},  {0, 2, "CommentDetailVC", "MobGameDetailVC"},
        {-1, 3, "", "H5GameDetailVC"},              {5, 7, "", "H5GameDetailVC"},
        {1, 0, "CommentDetailVC", "H5GameDetailVC"},
    };
    Json list = Json::array();
    for (std::size_t i = 0; i < cases.size(); ++i)
        list.push_back(incomeComment(std::to_string(300 + i), cases[i].verify, 0, cases[i].gameType));
    h.reply("user_comment_list", page(list));
    // The same answer serves every detail page, always with cid "300". The cid check in the loop
    // therefore shows that the page keeps the id of the tapped row, not the one in the reply.
    h.reply("comment_info", ok(comment("300")));
    h.reply("reply_list", ok(Json::array()));
    auto vc = open();
    // Reads the stack at the time of the call, so it can be used again after each tap.
    auto topClass = [&] { return nav()->topViewController()->className(); };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(std::to_string(c.verify) + "/" + std::to_string(c.gameType));
        const std::string cid = std::to_string(300 + i);
        for (const std::string part : {"row", "icon", "name"}) {
            // Looked up again for each part, since the list was covered and uncovered in between
            // and the old cell may no longer be the one on screen.
            auto cell = row(*vc, static_cast<int>(i));
            ASSERT_TRUE(cell);
            ui::ViewPtr target = part == "row" ? ui::ViewPtr(cell->contentLab)
                                 : part == "icon" ? ui::ViewPtr(cell->headImg)
                                                  : ui::ViewPtr(cell->nameLab);
            Automation::tap(target);
            settle();
            // The veil over a refused row takes the taps on the name as taps on the row.
            const std::string want = part == "row" ? c.row : part == "name" && c.verify == -1 ? "" : c.game;
            // Nothing should have opened, so the list must still be on top, and there is nothing
            // to pop before the next tap.
            if (want.empty()) {
                EXPECT_EQ(top<CommentIncomeVC>(), vc) << part;
                continue;
            }
            EXPECT_EQ(topClass(), want) << part;
            if (auto detail = top<CommentDetailVC>()) { EXPECT_EQ(detail->cid, cid); }
            // Checked for this class alone; for the second case, cid "301", the game id has to be
            // "9301".
            if (auto game = top<MobGameDetailVC>()) { EXPECT_EQ(game->gameid, "9" + cid); }
            // Back to the same list screen without animation, so that the next row lookup works on
            // a table that is showing.
            nav()->popTo(vc, false);
            settle();
        }
    }
    // A refused row's link opens the rules page; a reward box lays the rules over the screen.
    Automation::tap(row(*vc, 2)->desBtn);
    settle();
    auto web = top<ZRVWebGameVC>();
    ASSERT_TRUE(web);
    // Compares the path alone, so the check doesn't depend on which host the app is set to use.
    EXPECT_NE(web->webURL.find("/index.php/gf/comment"), std::string::npos);
    nav()->popTo(vc, false);
    settle();
}

TEST_F(CommentIncomeVCTest, TheRewardBoxLaysTheRulesOverTheScreen) {
    // Status 1 with a reward of 200 is one of the combinations that show the reward label, so
    // there is something to tap.
    h.reply("user_comment_list", page(Json::array({incomeComment("1", 1, 200)})));
    auto vc = open();
    Automation::tap(row(*vc, 0)->pointLab);
    settle();
    auto rules = std::dynamic_pointer_cast<CommentRuleView>(Automation::first(Automation::findByClass("CommentRuleView")));
    ASSERT_TRUE(rules);
    // The rules are a subview filling the list's own view, not a pushed screen, so the list stays
    // on top of the navigation stack.
    EXPECT_EQ(rules->superview(), vc->view());
    EXPECT_EQ(rules->frame(), vc->view()->bounds());
}

TEST_F(CommentIncomeVCTest, Paging) {
    struct Case {
        std::string name;
        Json firstList;  // absent: no "list" key
        bool picture, footer;
    };
    // What counts as a list is an array, even an empty one: it keeps the footer and shows no
    // picture. Text, a dictionary or a missing key means there is no list, which shows the picture
    // and hides the footer.
    const std::vector<Case> cases = {
        {"empty text", "", true, false},
        {"absent", nullptr, true, false},
        {"empty list", Json::array(), false, true},
        {"a dictionary", Json::object(), true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json reply = page(c.firstList);
        // page would send "list" as null, which is not the same as leaving it out, so the key is
        // taken away again.
        if (c.firstList.is_null()) reply["data"].erase("list");
        h.reply("user_comment_list", reply);
        auto vc = open();
        EXPECT_TRUE(vc->commentAry.empty());
        // The header is filled even when the list can't be used.
        EXPECT_EQ(vc->nameLab->text(), "小明");
        auto footerView = vc->tableView->tableFooterView();
        auto picture = Automation::first(Automation::findByIdentifier("PagedList.empty"));
        EXPECT_EQ(static_cast<bool>(picture), c.picture);
        if (c.picture) {
            ASSERT_TRUE(footerView);
            EXPECT_EQ(footerView->frame().height(), 300);
            // The picture keeps its 750 to 271 proportions across the full width: 375 * 271 / 750
            // = 135.5. With 50 above it, it ends at 185.5, well inside the footer's 300.
            EXPECT_EQ(picture->frame(), (ui::Rect{0, 50, 375, 375 * 271.0 / 750}));
            EXPECT_EQ(picture->displayedImageNames(), std::vector<std::string>{"zrv_none1"});
        }
        auto more = vc->tableView->loadMoreFooter();
        EXPECT_EQ(more && !more->isHidden(), c.footer);
        nav()->popToRoot(false);
        settle();
    }

    // Page 2 without a list ends the list and keeps the rows; a pull-down starts again at page 1.
    h.server().clearRequests();
    h.reply("user_comment_list", [](const devserver::RecordedRequest& r) {
        // Answers by the page asked for, so the same script serves the first load, the pull-up and
        // the later refresh.
        const std::string p = r.value("page").value_or("1");
        if (p == "1") return page(comments(0, 10));
        return page("");
    });
    auto vc = open();
    EXPECT_EQ(vc->commentAry.size(), 10u);
    pullUp(*vc);
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(vc->commentAry.size(), 10u);
    EXPECT_TRUE(vc->tableView->loadMoreFooter()->isHidden());
    // The empty picture belongs to a first page without a list. When a later page has none, the
    // rows already loaded stay and the picture must not appear.
    EXPECT_TRUE(Automation::findByIdentifier("PagedList.empty").empty());
    pullDown(*vc);
    settle();
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "2", "1"}));
    // The footer hidden by the end of the list has to come back with the refresh, or the list
    // could never be paged again.
    EXPECT_FALSE(vc->tableView->loadMoreFooter()->isHidden());
    // Entries that are not dictionaries are skipped.
    h.reply("user_comment_list", page(Json::array({"x", 3, incomeComment("7", 1), nullptr})));
    pullDown(*vc);
    settle();
    // Four entries came, and the text, the number and the null are dropped without failing the
    // page. The new page 1 also replaces the ten old rows.
    ASSERT_EQ(vc->commentAry.size(), 1u);
    EXPECT_EQ(vc->commentAry[0]->cid, "7");
}

TEST_F(CommentIncomeVCTest, Likes) {
    enum class Answer { None, Shift1, Shift0, Refused };
    struct Case {
        std::string name;
        std::string meLike;
        bool signedIn;
        Answer answer;
        bool sent;
        std::string count;
        bool liked;
        bool hostTold;
    };
    // All cases start from "7". A shift of 1 adds one and gives "8"; a shift of 0 marks the
    // comment liked but leaves the count. A refusal changes neither, and no request goes out when
    // the comment is already liked or nobody is signed in.
    const std::vector<Case> cases = {
        {"liked already", "1", true, Answer::None, false, "7", true, false},
        {"signed out", "0", false, Answer::None, false, "7", false, false},
        {"counted now", "0", true, Answer::Shift1, true, "8", true, true},
        {"counted before", "0", true, Answer::Shift0, true, "7", true, true},
        {"refused", "0", true, Answer::Refused, true, "7", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case sets its own login state, because the user left by the case before would
        // otherwise carry over.
        if (c.signedIn) signIn();
        else TempData::setuserdata(nullptr);
        // Twelve rows give the table enough length to scroll the first one away and back later on.
        Json list = comments(0, 12);
        list[0]["me_like"] = c.meLike;
        h.reply("user_comment_list", page(list));
        switch (c.answer) {
            case Answer::Shift1: h.reply("comment_like", ok({{"like_shift", 1}})); break;
            case Answer::Shift0: h.reply("comment_like", ok({{"like_shift", 0}})); break;
            default: h.reply("comment_like", refused("操作太频繁"));
        }
        h.server().clearRequests();
        auto vc = open();
        auto cell = row(*vc, 0);
        // The last subview of zanView is the one that takes the tap, so adding another view after
        // it would send this tap to the wrong place.
        Automation::tap(cell->zanView->subviews().back());
        settle();
        auto sent = h.requests("comment_like");
        EXPECT_EQ(sent.size(), c.sent ? 1u : 0u);
        if (c.sent) { EXPECT_EQ(sent[0].value("cid"), "100"); }
        auto login = LoginVC::current();
        EXPECT_EQ(static_cast<bool>(login), !c.signedIn);
        if (login) {
            // This login screen was opened by a tap and has no delegate to report to, unlike the
            // one opened for an expired login, which reports to the list.
            EXPECT_TRUE(login->delegate.expired());
            login->back();
            settle();
        }
        if (c.answer == Answer::Refused) { EXPECT_TRUE(h.toastShown("操作太频繁")); }
        // Scrolled away and back: the row shows what the record holds.
        row(*vc, 11);
        // Takes the cell again, so count, colour and picture are drawn from the record and not
        // left over from the tap.
        cell = row(*vc, 0);
        EXPECT_EQ(cell->zanLab2->text(), c.count);
        EXPECT_EQ(cell->zanLab2->textColor(), ui::Color::fromHex(c.liked ? 0xFF982C : 0x999999));
        EXPECT_EQ(cell->zanBtn->displayedImageNames(),
                  std::vector<std::string>{c.liked ? "zrv_home_zanColor" : "zrv_home_zan"});
        EXPECT_EQ(vc->commentAry[0]->me_like, c.liked ? "1" : "0");
        nav()->popToRoot(false);
        settle(4);
    }
}

// The like's reply comes after a refresh that moved the comment: the comment is liked where it now
// is, and the comment that took its place is left alone.
TEST_F(CommentIncomeVCTest, ALikesReplyFindsItsCommentAfterARefresh) {
    signIn();
    // Atomic because the like's handler polls it while the list's handler raises it, and the test
    // body reads it as well.
    std::atomic<int> lists{0};
    h.reply("user_comment_list", [&lists](const devserver::RecordedRequest&) {
        if (++lists == 1) return page(Json::array({incomeComment("500", 1), incomeComment("501", 1)}));
        return page(Json::array({incomeComment("600", 1), incomeComment("501", 1), incomeComment("500", 1)}));
    });
    // Answered only once the refresh has been asked, and a little after its answer.
    h.reply("comment_like", [&lists](const devserver::RecordedRequest&) {
        // Waits for the second list request, at most 500 * 10 ms = 5 s, so a refresh that never
        // comes fails the check on lists instead of hanging. The further 300 ms let the list's
        // answer reach the screen first.
        for (int i = 0; i < 500 && lists < 2; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return ok({{"like_shift", 1}});
    });
    auto vc = open();
    auto cell = row(*vc, 0);
    // No settle between the tap and the pull-down: the like must still be unanswered when the
    // refresh goes out.
    Automation::tap(cell->zanView->subviews().back());
    pullDown(*vc);
    settle();
    ASSERT_EQ(lists.load(), 2);
    ASSERT_EQ(vc->commentAry.size(), 3u);
    EXPECT_EQ(vc->commentAry[0]->cid, "600");
    EXPECT_EQ(vc->commentAry[0]->me_like, "0");
    EXPECT_EQ(vc->commentAry[0]->like_count, "7");
    // Comment 500 moved from row 0 to row 2. The like has to find it by cid, because going by the
    // old index would have marked 600.
    EXPECT_EQ(vc->commentAry[2]->cid, "500");
    EXPECT_EQ(vc->commentAry[2]->me_like, "1");
    EXPECT_EQ(vc->commentAry[2]->like_count, "8");
    // The cells are checked as well as the records, since the right record could be changed while
    // the row on screen stays as it was.
    EXPECT_EQ(row(*vc, 0)->zanLab2->text(), "7");
    EXPECT_EQ(row(*vc, 2)->zanLab2->text(), "8");
}

TEST_F(CommentIncomeVCTest, AnExpiredLoginSignsInAndAsksPageOneAgain) {
    signIn();
    // The "no_login" code sets this apart from a plain refusal: beside the toast, the stored user
    // is dropped and the login screen comes up.
    h.reply("user_comment_list", refused("请先登录", "no_login"));
    auto vc = open();
    EXPECT_TRUE(h.toastShown("请先登录"));
    EXPECT_FALSE(TempData::getuserdata());
    auto login = LoginVC::current();
    ASSERT_TRUE(login);
    // The cast matters: a base class inside an object may sit at another address than the object,
    // so the list is turned into its LoginVCDelegate part before the pointers are compared.
    EXPECT_EQ(login->delegate.lock().get(), static_cast<LoginVCDelegate*>(vc.get()));
    h.server().clearRequests();
    // Scripted before signing in, because the list is asked for again as soon as the login
    // succeeds.
    h.reply("user_comment_list", page(comments(0, 2)));
    signInOnLoginScreen();
    EXPECT_FALSE(LoginVC::current());
    EXPECT_EQ(pagesAsked(), std::vector<std::string>{"1"});
    // The old user was cleared above, so this token comes from the login reply that
    // signInOnLoginScreen scripts.
    EXPECT_EQ(h.requests("user_comment_list")[0].value("token"), "tk1");
    EXPECT_EQ(vc->commentAry.size(), 2u);
    // A plain refusal: a toast, the rows stay.
    h.reply("user_comment_list", refused("服务器忙"));
    pullDown(*vc);
    settle();
    EXPECT_TRUE(h.toastShown("服务器忙"));
    // The failed refresh must not empty the list before a good answer has arrived.
    EXPECT_EQ(vc->commentAry.size(), 2u);
}

TEST_F(CommentIncomeVCTest, TheAvatarOpensInTheBrowser) {
    h.reply("user_comment_list", page(comments(0, 1)));
    auto vc = open();
    Automation::tap(vc->headImg);
    settle();
    auto browser = std::dynamic_pointer_cast<ui::PhotoBrowser>(Automation::first(Automation::findByClass("PhotoBrowser")));
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->imageCount, 1);
    EXPECT_EQ(browser->currentImageIndex, 0);
    // The browser holds its source view weakly, hence the lock. The source is headBg, the view
    // behind the avatar, and not the tapped image itself.
    EXPECT_EQ(browser->sourceImagesContainerView.lock(), vc->headBg);
    ASSERT_TRUE(browser->imageViewAt(0));
    // The same image object as the header's, so the browser has something to show without loading
    // it again.
    EXPECT_EQ(browser->imageViewAt(0)->image(), vc->headImg->image());
}
