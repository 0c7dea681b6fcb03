// One table of likes for the three places a like is given: the comment row, the comment detail's
// bottom bar and the detail's reply row.
#include "CommentFixture.h"

#include "account/LoginVC.h"
#include "community/CommentDetailVC.h"
#include "community/ReplyCommentCell.h"
#include "game/GameDetailCommentTable.h"

using namespace commenttest;
using ui::Automation;

namespace {

enum class Place { Row, Detail, ReplyRow };
// None means that no reply is scripted for the case. The shifts are the values the server sends
// back as like_shift.
enum class Answer { None, Shift0, Shift1, Shift2, Refused, Failed };

struct Case {
    const char* name;
    Place place;
    std::string meLike;
    bool signedIn;
    Answer answer;
    bool sent;
    std::string count;  // what the place shows afterwards
    bool liked;         // the liked picture
    std::string call;   // the row's delegate call, the reply row's callback ("zan"), or "login" shown
};

// Anything but the three shifts becomes a refusal. The test doesn't call this for None.
Json answer(Answer a) {
    switch (a) {
        case Answer::Shift0: return ok(Json{{"like_shift", 0}});
        case Answer::Shift1: return ok(Json{{"like_shift", 1}});
        case Answer::Shift2: return ok(Json{{"like_shift", 2}});
        default: return refused("今日点赞已达上限");
    }
}

}  // namespace

class CommentLikeTest : public CommentFixture {};

TEST_F(CommentLikeTest, LikesEverywhere) {
    // The places differ on purpose in this table. For a shift of 0 the detail goes to 8 while the
    // row and the reply row stay at 7. The reply row sends its request even when already liked or
    // signed out, where the others send nothing. The comment row reports "success" for a shift of
    // 2 although nothing was liked, and asks its host for a login when refused.
    const Case cases[] = {
        {"row liked", Place::Row, "1", true, Answer::None, false, "7", true, ""},
        {"row signed out", Place::Row, "0", false, Answer::None, false, "7", false, "login"},
        {"row shift 1", Place::Row, "0", true, Answer::Shift1, true, "8", true, "success"},
        {"row shift 0", Place::Row, "0", true, Answer::Shift0, true, "7", true, "success"},
        {"row shift 2", Place::Row, "0", true, Answer::Shift2, true, "7", false, "success"},
        {"row refused", Place::Row, "0", true, Answer::Refused, true, "7", false, "login"},
        {"detail liked", Place::Detail, "1", true, Answer::None, false, "赞 7", true, ""},
        {"detail signed out", Place::Detail, "0", false, Answer::None, false, "赞 7", false, "login"},
        {"detail shift 1", Place::Detail, "0", true, Answer::Shift1, true, "赞 8", true, ""},
        {"detail shift 0", Place::Detail, "0", true, Answer::Shift0, true, "赞 8", true, ""},
        {"detail shift 2", Place::Detail, "0", true, Answer::Shift2, true, "赞 7", false, ""},
        {"detail refused", Place::Detail, "0", true, Answer::Refused, true, "赞 7", false, ""},
        {"reply liked", Place::ReplyRow, "1", true, Answer::Shift0, true, "7", true, ""},
        {"reply signed out", Place::ReplyRow, "0", false, Answer::Shift1, true, "8", true, "zan"},
        {"reply shift 1", Place::ReplyRow, "0", true, Answer::Shift1, true, "8", true, "zan"},
        {"reply shift 0", Place::ReplyRow, "0", true, Answer::Shift0, true, "7", true, ""},
        {"reply shift 2", Place::ReplyRow, "0", true, Answer::Shift2, true, "7", false, ""},
        {"reply refused", Place::ReplyRow, "0", true, Answer::Refused, true, "7", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        h.server().clearRequests();
        // Signs out first and then in again where the case wants it, so no user carries over from
        // the case before.
        TempData::setuserdata(nullptr);
        if (c.signedIn) signIn();
        const std::string api = c.place == Place::ReplyRow ? "reply_like" : "comment_like";
        if (c.answer != Answer::None) h.reply(api, answer(c.answer));

        Json record = comment("500");
        record["me_like"] = c.meLike;
        // Each place fills in these readers for its own views, and the checks at the end are the
        // same for all three. They run after the tap has settled, so they must read the views then
        // and not keep a value from before.
        std::function<std::string()> shownCount;
        std::function<bool()> shownLiked;
        std::function<std::string()> call;
        std::shared_ptr<ui::ViewController> screen;
        if (c.place == Place::Row) {
            auto rows = showRows(Json::array({record}));
            screen = rows;
            // The readers below capture this pointer by value, which keeps the cell alive until
            // the checks have run.
            auto cell = std::dynamic_pointer_cast<CommentCell>(rows->table->cellForRow({0, 0}));
            Automation::tap(cell->zanBtn);
            shownCount = [cell] { return cell->zanLab2->text(); };
            shownLiked = [cell] { return cell->zanLab2->textColor() == ui::Color::fromHex(0xFF982C); };
            // Reports the last call alone, or empty text when the row asked for nothing.
            call = [rows] { return rows->calls.empty() ? std::string() : rows->calls.back().what; };
        } else {
            Json info = record;
            info["gamename"] = "剑影江湖";
            // The detail page loads its comment by cid, so the record with this case's me_like has
            // to come from this reply and not from a model handed over.
            h.reply("comment_info", ok(info));
            Json r = reply("阿狸", "", "同感", 41);
            r["rid"] = "900";
            r["like_count"] = "7";
            r["me_like"] = c.meLike;
            h.reply("reply_list", ok(Json::array({r})));
            auto vc = std::make_shared<CommentDetailVC>();
            vc->setCid("500");
            nav()->push(vc, false);
            settle();
            screen = vc;
            if (c.place == Place::Detail) {
                Automation::tap(vc->zanBtn);
                shownCount = [vc] { return vc->zanLab2->text(); };
                shownLiked = [vc] { return vc->zanBtn->currentImage() && vc->zanBtn->currentImage()->name == "zrv_home_zanColor"; };
                call = [] { return std::string(); };
            } else {
                // The first reply is row 1 of the section.
                auto cell = std::dynamic_pointer_cast<ReplyCommentCell>(vc->tableView->cellForRow({0, 1}));
                auto zans = std::make_shared<int>(0);
                // Set after the page has loaded and before the tap, in place of the cell's own
                // callback, so the count holds this tap's calls. The counter is shared because the
                // lambdas outlive this block.
                cell->zanSuccessClick = [zans](std::shared_ptr<CommentModel>) { ++*zans; };
                Automation::tap(cell->zanBtn);
                shownCount = [cell] { return cell->zanLab->text(); };
                shownLiked = [cell] { return cell->zanBtn->currentImage() && cell->zanBtn->currentImage()->name == "zrv_home_zanColor"; };
                call = [zans] { return *zans ? std::string("zan") : std::string(); };
            }
        }
        settle();
        EXPECT_EQ(h.requests(api).size(), c.sent ? 1u : 0u);
        EXPECT_EQ(shownCount(), c.count);
        EXPECT_EQ(shownLiked(), c.liked);
        // For the comment row "login" is a call to its host, and RowsScreen merely notes it. The
        // detail page and its reply row are expected to put up a real login screen, so there the
        // screen itself is looked for.
        if (c.call == "login" && c.place != Place::Row) {
            EXPECT_NE(std::dynamic_pointer_cast<LoginVC>(presented()), nullptr);
        } else {
            EXPECT_EQ(call(), c.call);
        }
        if (c.answer == Answer::Refused) {
            EXPECT_TRUE(h.toastShown("今日点赞已达上限"));
        }
        // A login screen still up would cover the next case, so it is closed before the stack is
        // popped.
        if (auto login = LoginVC::current()) login->back();
        settle();
        nav()->popToRoot(false);
        settle();
    }
}

TEST_F(CommentLikeTest, ATransportFailureChangesNothing) {
    signIn();
    auto rows = showRows(Json::array({comment("500")}));
    // Stopped after the rows are up, so the like is the request that fails.
    h.server().stop();
    auto cell = std::dynamic_pointer_cast<CommentCell>(rows->table->cellForRow({0, 0}));
    Automation::tap(cell->zanBtn);
    h.idle();
    // Moves the clock well ahead between the two idles, so that a pending timeout can run out and
    // its handler can finish before the checks.
    h.advance(60);
    h.idle();
    EXPECT_EQ(cell->zanLab2->text(), "7");
    EXPECT_EQ(cell->commentModel->me_like, "0");
    // Neither "success" nor "login" is reported. A refusal does ask for a login, so the row has to
    // tell a failed transport from an answer that says no.
    EXPECT_TRUE(rows->calls.empty());
}

TEST_F(CommentLikeTest, TheTabReplacesOnlyTheSameCommentAfterARefresh) {
    auto tab = GameDetailCommentTable::create({0, 0, 375, 600});
    h.reply("game_comment_list", ok(Json::array({comment("500"), comment("501")})));
    tab->getData();
    settle();
    ASSERT_EQ(tab->commentAry.size(), 2u);
    // Keeps the record from before the refresh, as a like still in flight would.
    auto liked = tab->commentAry[0];
    // The list was refreshed meanwhile: row 0 is another comment now.
    h.reply("game_comment_list", ok(Json::array({comment("600"), comment("500")})));
    tab->tableRefresh();
    settle();
    // A separate object, so the pointer comparison at the end proves that the tab put in the very
    // model it was given and didn't just change its own.
    auto copy = std::make_shared<CommentModel>(*liked);
    copy->me_like = "1";
    // The index alone would point at comment 600. As its cid differs from the copy's "500", the
    // call is ignored.
    tab->commentCell_success(copy, {0, 0});
    EXPECT_EQ(tab->commentAry[0]->cid, "600");
    EXPECT_EQ(tab->commentAry[0]->me_like, "0");
    // Row 1 holds "500" after the refresh, so index and cid agree and the record is replaced.
    tab->commentCell_success(copy, {0, 1});
    EXPECT_EQ(tab->commentAry[1], copy);
}
