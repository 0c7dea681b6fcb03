/*
 * Builds comment records as JSON, puts them on screen as rows in the running app and notes what
 * the rows call back. showRows turns each record into a CommentModel, fills the screen's rows and
 * only then pushes it, so the table finds its data when it asks. RowsScreen is data source, table
 * delegate and cell delegate at once, and every cell callback ends as a Call appended to calls.
 * The sign-in helpers either set the user's fields directly or work through the login screen.
 */
#pragma once
// The launched app against scripted replies, with a screen of comment rows on the home tab whose
// host records what the rows ask for.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "community/CommentCell.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "shell/BaseVC.h"
#include "support/AppFixture.h"

namespace commenttest {

using test::ok;
using test::refused;
inline Json reply(const std::string& who, const std::string& to, const std::string& text, int uid = 0, int touid = 0) {
    return Json{{"user_nickname", who}, {"tonickname", to}, {"content", text}, {"uid", uid}, {"touid", touid}};
}
// replyCount is passed apart from replies, so a record can claim more replies than it carries.
// Counts are text here, and "7" likes with me_like "0" is the state the like tests start from.
inline Json comment(const std::string& cid, Json replies = Json::array(), const std::string& replyCount = "0") {
    return Json{{"cid", cid},           {"uid", 31},          {"user_nickname", "玩家" + cid},
                {"content", "评论" + cid}, {"release_time", "1765000000"}, {"like_count", "7"},
                {"me_like", "0"},       {"reply_count", replyCount},  {"reply_list", std::move(replies)},
                {"pic_list", Json::array()}};
}
inline Json pictures(int n) {
    Json list = Json::array();
    for (int i = 0; i < n; ++i)
        list.push_back({{"pic_path", "http://img.invalid/t" + std::to_string(i) + ".png"},
                        {"high_pic_path", "http://img.invalid/h" + std::to_string(i) + ".png"}});
    return list;
}

// What a row asked its host for, in order.
struct Call {
    std::string what;
    std::shared_ptr<CommentModel> model;
    // The row index for "success", the type for "income", the move for "detail", otherwise 0. The
    // model is null for "login".
    int arg = 0;
};

class RowsScreen : public BaseVC,
                   public ui::TableViewDataSource,
                   public ui::TableViewDelegate,
                   public CommentCellDelegate {
public:
    // Fill this before the table loads: cellForRow and heightForRow index it without a range
    // check, relying on numberOfRows to bound the row.
    std::vector<std::shared_ptr<CommentModel>> rows;
    std::vector<Call> calls;
    std::shared_ptr<ui::TableView> table;

    void viewDidLoad() override {
        BaseVC::viewDidLoad();
        table = ui::TableView::create({0, navHeight, ui::Screen::width(), ui::Screen::height() - navHeight});
        // shared_from_this needs a shared_ptr that already owns the screen, so the screen has to
        // be made with make_shared, as showRows does.
        auto self = std::static_pointer_cast<RowsScreen>(shared_from_this());
        table->setDataSource(self);
        table->setDelegate(self);
        view()->addSubview(table);
    }
    int numberOfRows(ui::TableView&, int) override { return static_cast<int>(rows.size()); }
    ui::TableViewCellPtr cellForRow(ui::TableView& tv, ui::IndexPath p) override {
        auto cell = tv.dequeueReusableCell<CommentCell>("CommentCell");
        if (!cell) {
            cell = std::make_shared<CommentCell>("CommentCell");
            // Set when the cell is made, as a reused cell keeps its host; the index path and the
            // model belong to the row and are set again on every pass.
            cell->setDelegate(std::static_pointer_cast<RowsScreen>(shared_from_this()));
        }
        cell->setIndexPath(p);
        cell->setCommentModel(rows[static_cast<std::size_t>(p.row)]);
        return cell;
    }
    double heightForRow(ui::TableView&, ui::IndexPath p) override {
        return CommentCell::rowHeight(*rows[static_cast<std::size_t>(p.row)]);
    }
    void commentCell_login() override { calls.push_back({"login", nullptr, 0}); }
    void commentCell_success(std::shared_ptr<CommentModel> m, ui::IndexPath i) override {
        calls.push_back({"success", std::move(m), i.row});
    }
    void commentCell_toCommentIncome(std::shared_ptr<CommentModel> m, std::int32_t type) override {
        calls.push_back({"income", std::move(m), type});
    }
    void commentCell_toCommentDetail(std::shared_ptr<CommentModel> m, std::int32_t move) override {
        calls.push_back({"detail", std::move(m), move});
    }
    void commentCell_addComment(std::shared_ptr<CommentModel> m) override { calls.push_back({"reply", std::move(m), 0}); }
};

class CommentFixture : public test::AppFixture {
protected:
    // Hides the base signIn and overwrites three fields of the user it returns, so that tests can
    // expect known values such as "alice" and "tk1" in the requests.
    std::shared_ptr<UserModel> signIn(const std::string& name = "alice", const std::string& token = "tk1", int uid = 7) {
        auto user = AppFixture::signIn();
        user->username = name;
        user->token = token;
        user->uid = uid;
        return user;
    }
    void settle(double s = 1) { AppFixture::settle(s); }
    // A screen of rows made from these comments.
    std::shared_ptr<RowsScreen> showRows(const Json& comments) {
        auto screen = std::make_shared<RowsScreen>();
        for (const Json& c : comments) screen->rows.push_back(CommentModel::modelWithDict(c));
        nav()->push(screen, false);
        settle();
        return screen;
    }
    // Tries the navigation controller first and kbVC second, and unwraps a presented navigation
    // controller to its top screen. Gives null when neither presents anything.
    std::shared_ptr<ui::ViewController> presented() {
        auto n = nav();
        std::shared_ptr<ui::ViewController> p = n ? n->presentedViewController() : nullptr;
        if (!p) p = h.app()->kbVC->presentedViewController();
        if (auto pn = std::dynamic_pointer_cast<ui::NavigationController>(p)) p = pn->topViewController();
        return p;
    }
    static std::vector<ui::ViewPtr> byId(const std::string& id) { return ui::Automation::findByIdentifier(id); }
    // Signs in on the login screen that is up, as a person would (the login reply scripted here).
    void signInOnLoginScreen() {
        h.reply("login", ok({{"username", "alice"}, {"auth", "auth-1"}, {"token", "tk1"}, {"uid", 7}, {"mob", ""}}));
        // A failed ASSERT leaves this helper but not the test that called it, so the caller runs
        // on and fails at its own checks.
        for (auto [id, text] : {std::pair{"LoginVC.account", "alice"}, std::pair{"LoginVC.password", "secret1"}}) {
            auto f = ui::Automation::first(byId(id));
            ASSERT_TRUE(f) << id;
            ui::Automation::tap(f);
            ui::Automation::type(text);
            h.idle();
        }
        ASSERT_TRUE(h.tap("登录"));
        settle(1);
    }
};

}  // namespace commenttest
