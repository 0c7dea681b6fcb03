// The comment writer in the launched app: the gate and the length before anything is sent, the text
// limit, the pictures of the upload, the outcomes of a submission, the modify road with its stored
// pictures deleted as they are removed, one submission per tap, and leaving.
#include <filesystem>
#include <future>

#include "community/WriteCommentVC.h"
#include "net/ServerController.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/PackageImages.h"
#include "platform/ui/PhotoLibrary.h"
#include "platform/ui/ProgressHUD.h"
#include "points/PointsFixture.h"
#include "shell/BaseNavVC.h"
#include "shell/StandIns.h"
#include "shell/ZRVWebGameVC.h"
#include "welfare/MobGetGiftTipView.h"

using points::ok;
using points::refused;
using ui::Automation;

namespace {

// `n` counts copies, not bytes. "好" takes three bytes in UTF-8 but one UTF-16 unit, and units are
// what the writer's limits count.
std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Ids start at p1 while the grid's delete buttons start at 0, so button 1 belongs to "p2".
Json stored(int count) {
    Json list = Json::array();
    for (int i = 0; i < count; ++i)
        list.push_back({{"pic_id", "p" + std::to_string(i + 1)}, {"pic_path", "http://img.invalid/" + std::to_string(i) + ".png"},
                        {"high_pic_path", ""}});
    return list;
}

// The game name differs from the one open() sets for a new comment, so a title shows where it came
// from. `pictures` may also be null, which stands for a comment without any.
Json modifyInfo(Json pictures) {
    return ok({{"gamename", "服务器的游戏名"}, {"content", "原来的点评内容写得不够好，这次想重新写一遍。"}, {"gameid", "1002"}, {"pic_list", std::move(pictures)}});
}

// Stands in for the screen below the writer. It counts the calls instead of setting a flag, so
// being told twice would show up.
class Opener : public ui::ViewController, public WriteCommentVCDelegate {
public:
    void publishSuccess() override { ++told; }
    int told = 0;
};

// The writer is presented inside its own navigation controller on top of an Opener. Both are kept
// as members, so a test can still look at them after the writer has closed.
class WriteCommentVCTest : public PointsFixture {
protected:
    void SetUp() override {
        PointsFixture::SetUp();
        auto user = signIn();
        // Without a mobile number publishing stops at the gate, so the tests that send something
        // rely on this or set their own.
        user->mob = "13800138000";
        render::PackageImages::install();
        const auto photos = h.home() / "Photos";
        std::filesystem::create_directories(photos);
        // Three pictures told apart by their widths.
        for (int i = 0; i < 3; ++i)
            render::writePng(*ui::Image::make(20 + 10 * i, 20, 0xFF3366CCu), photos / (std::string(1, char('a' + i)) + ".png"));
        ui::PhotoLibrary::setFolder(photos.string());
        // Default answers for the three requests; a test overrides one by scripting the same name
        // again before the request is sent.
        h.reply("comment_add", ok(""));
        h.reply("del_pic", ok(""));
        h.reply("comment_info", modifyInfo(stored(2)));
    }
    // The folder is set through a static function and would otherwise stay set for whichever test
    // runs next.
    void TearDown() override { ui::PhotoLibrary::setFolder({}); }

    // The presence of `cid` chooses the road: with it the form is loaded from the server, without
    // it the game's name and id have to be given. Everything is set before presenting, since the
    // modify road sends its request then.
    std::shared_ptr<WriteCommentVC> open(std::optional<std::string> cid = std::nullopt) {
        // A new opener for each call, so `told` starts at zero in every round of a table.
        opener = std::make_shared<Opener>();
        push(opener);
        writer = std::make_shared<WriteCommentVC>();
        if (cid) {
            writer->setCid(*cid);
        } else {
            writer->setGamename("剑影江湖");
            writer->setGameid("1002");
        }
        writer->setDelegate(opener);
        opener->present(std::make_shared<BaseNavVC>(writer), false);
        settle(1);
        return writer;
    }
    bool shown() { return opener->presentedViewController() != nullptr; }
    // Does nothing if the writer has already closed itself, so loops can call it after any
    // outcome.
    void closeWriter() {
        if (auto up = opener->presentedViewController()) up->dismiss(false, {});
        settle(1);
    }
    void typeText(const std::string& text) {
        // The tap gives the field the keyboard focus; typed text goes to whatever holds it.
        tapView(writer->contentText, 0.3);
        Automation::type(text);
        settle(0.3);
    }
    // Takes the first `n` pictures of the picker. The title of the confirm button contains the
    // count, so finding it also proves that each tap selected one.
    void pick(int n) {
        auto add = Automation::first(Automation::findByIdentifier("LPDQuote.add"));
        ASSERT_TRUE(add);
        tapView(add, 1);
        for (int i = 0; i < n; ++i) {
            Automation::tap(Automation::first(Automation::findByIdentifier("photo_" + std::to_string(i))));
            h.advance(0.2);
        }
        ASSERT_TRUE(h.tap("完成(" + std::to_string(n) + ")"));
        settle(1);
    }
    void publish() {
        // Waits out the button's own tap interval, so a second call within one test is not
        // swallowed.
        throttle();
        tapId("WriteCommentVC.publish", 1);
    }
    // Counts the add cell too while there is one: two pictures give 3, and a full grid of six
    // gives 6.
    int cells() { return writer->pickerView->collectionView->numberOfItems(0); }
    bool hasAdd() { return !Automation::findByIdentifier("LPDQuote.add").empty(); }
    // Merges deletions and submissions into one list in order of arrival, which separate lists per
    // request could not show. Other requests are left out.
    std::vector<std::string> sequence() {
        std::vector<std::string> out;
        for (auto& r : h.requests()) {
            if (r.api() == "del_pic") out.push_back("del:" + r.value("pic_id").value_or("?"));
            if (r.api() == "comment_add") out.push_back("add");
        }
        return out;
    }
    std::shared_ptr<Opener> opener;
    std::shared_ptr<WriteCommentVC> writer;
};

TEST_F(WriteCommentVCTest, BuildsTheNewForm) {
    open();
    EXPECT_EQ(writer->title(), "剑影江湖");
    EXPECT_TRUE(h.shows("发表"));
    EXPECT_TRUE(h.shows(WriteCommentVC::placeholderText));
    EXPECT_TRUE(h.shows("点评审核规范"));
    EXPECT_TRUE(h.shows("规则详情"));
    Automation::tap(byId("WriteCommentVC.rule"));
    settle(0.5);
    EXPECT_TRUE(h.shows("优质点评规范"));
    ASSERT_TRUE(Automation::tapText("关闭"));
    settle(0.5);
    EXPECT_FALSE(h.shows("优质点评规范"));
    // A new comment ends up with an empty id, not an absent one, although open() set none.
    EXPECT_EQ(writer->cid, std::optional<std::string>(""));
    // Twenty points of margin on both sides make the width 40 less than the screen's, and the top
    // lies ten points below the bar.
    EXPECT_EQ(writer->backView->frame(), (ui::Rect{20, writer->navHeight + 10, ui::Screen::width() - 40, 320}));
    EXPECT_EQ(cells(), 1);
    EXPECT_TRUE(hasAdd());
    EXPECT_EQ(writer->contentText->keyboardType(), ui::KeyboardType::NamePhonePad);
    // A new form has nothing to load, so opening it must not ask for a comment.
    EXPECT_TRUE(h.requests("comment_info").empty());
    // The placeholder shows exactly while the text is empty.
    typeText("好");
    EXPECT_TRUE(writer->placeLab->isHidden());
    Automation::backspace(1);
    settle(0.3);
    EXPECT_FALSE(writer->placeLab->isHidden());
}

TEST_F(WriteCommentVCTest, PublishingGatesAndLength) {
    struct Case {
        const char* what;
        bool signedIn;
        std::string mob;
        std::string text;
        const char* outcome;  // "gate", a toast, or "sent"
    };
    // The first case has neither mobile nor text and still meets the gate, so the gate comes
    // before the length. An emoji is a pair of two units, so 13 and a pair make 15 and pass
    // although they are 14 characters. Blanks count like other text.
    const std::vector<Case> cases{
        {"no mobile, empty text", true, "", "", "gate"},
        {"signed out", false, "", repeat("好", 20), "gate"},
        {"14 units", true, "138", repeat("好", 14), "点评内容不能少于15字"},
        {"13 and a pair", true, "138", repeat("好", 13) + "😀", "sent"},
        {"15 units", true, "138", repeat("好", 15), "sent"},
        {"whitespace", true, "138", repeat(" ", 15), "sent"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        h.server().clearRequests();
        // Signed in again in each round, because a case may have signed the user out or left
        // another number behind.
        auto user = signIn();
        user->mob = c.mob;
        open();
        if (!c.text.empty()) typeText(c.text);
        // Done after the form is open and filled, so that the tap on publish is what meets the
        // missing user.
        if (!c.signedIn) TempData::setuserdata(nullptr);
        publish();
        const std::string outcome = c.outcome;
        EXPECT_EQ(h.requests("comment_add").size(), outcome == "sent" ? 1u : 0u);
        auto gate = Automation::first(Automation::findByClass("MobGetGiftTipView"));
        EXPECT_EQ(gate != nullptr, outcome == "gate");
        if (outcome == "gate") {
            EXPECT_TRUE(h.shows("温馨提示"));
            EXPECT_TRUE(h.shows("请先绑定手机号码哦！"));
            // The gate hangs on the navigation controller's view, not on the writer's, so it
            // covers the bar with the publish button as well.
            EXPECT_EQ(gate->superview(), writer->navigationController()->view());
            EXPECT_EQ(gate->frame(), writer->navigationController()->view()->bounds());
            EXPECT_FALSE(h.toastShown("点评内容不能少于15字"));
            ASSERT_TRUE(h.tap("前往绑定"));
            settle(1);
            EXPECT_EQ(writer->navigationController()->topViewController()->className(), "BindMobVC");
        } else if (outcome == "sent") {
            auto r = h.requests("comment_add").back();
            // The text travels encoded, and the expected value comes from the same function; this
            // checks that it is applied once to the whole text, not how it encodes.
            EXPECT_EQ(r.value("content"), ServerController::communityBase64(c.text));
            EXPECT_EQ(r.value("gameid"), "1002");
            // The writer's id is an empty string here, but the request must leave the field out
            // rather than send it empty.
            EXPECT_FALSE(r.value("cid"));
            // No picture was added, and the request is multipart all the same.
            EXPECT_EQ(r.transport, "multipart");
        } else {
            EXPECT_TRUE(h.toastShown(outcome));
        }
        closeWriter();
        nav()->popToRoot(false);
        settle(1);
    }
}

TEST_F(WriteCommentVCTest, TheTextIsCutAt500Units) {
    open();
    // 498 letters and a pair make exactly 500 units, so the pair stays whole and the "b" is the
    // first to go. Counted in UTF-8 bytes the same text would already be 502.
    typeText(repeat("a", 498) + "😀" + "b");
    EXPECT_EQ(writer->contentText->text(), repeat("a", 498) + "😀");
    // The field is full now, so none of these may get in.
    Automation::type(repeat("c", 20));
    settle(0.3);
    EXPECT_EQ(ui::Utf16::length(writer->contentText->text()), 500u);
}

TEST_F(WriteCommentVCTest, TheUploadCarriesTheNewPicturesInGridOrder) {
    struct Part {
        std::string name, filename, type;
        int width = 0;
        bool jpeg = false;
    };
    // Shared with the handler, which stays registered on the server and so must not refer to a
    // local variable.
    auto parts = std::make_shared<std::vector<Part>>();
    h.reply("comment_add", [parts](const devserver::RecordedRequest& r) {
        for (const auto& p : r.parts) {
            auto img = render::decodeImage(p.data);
            // JPEG data begins with the bytes FF D8; the size is tested first so that short data
            // is not read past its end. A part that cannot be decoded is recorded with width 0 and
            // fails the comparison below.
            parts->push_back({p.name, p.filename, p.contentType, img ? img->width : 0,
                              p.data.size() > 2 && p.data[0] == '\xFF' && p.data[1] == '\xD8'});
        }
        return ok("");
    });
    open();
    typeText(repeat("好", 20));
    pick(3);
    EXPECT_EQ(cells(), 4);
    // Read from the grid before anything is removed, so the test does not depend on the order in
    // which the picker lists the files.
    std::vector<int> widths;
    for (auto& img : writer->pickerView->selectedPhotos) widths.push_back(img->width);
    ASSERT_EQ(widths.size(), 3u);
    // The second new picture goes before sending.
    tapId("LPDQuote.delete.1", 1);
    EXPECT_EQ(writer->pickerView->selectedPhotos.size(), 2u);
    // The server does not know a picture that was only chosen, so removing it stays local.
    EXPECT_TRUE(h.requests("del_pic").empty());
    publish();
    ASSERT_EQ(parts->size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // The numbers are given out on sending, without gaps: with the middle picture gone, the
        // third one, index 2 of the recorded widths, goes out as upload_pic2.
        EXPECT_EQ((*parts)[i].name, "upload_pic" + std::to_string(i + 1));
        EXPECT_EQ((*parts)[i].filename, "upload_pic" + std::to_string(i + 1) + ".jpg");
        EXPECT_TRUE((*parts)[i].jpeg);
        EXPECT_EQ((*parts)[i].width, widths[i == 0 ? 0 : 2]);
    }
}

TEST_F(WriteCommentVCTest, OutcomesOfTheSubmission) {
    struct Case {
        const char* what;
        std::optional<Json> reply;  // none: the transport fails
        const char* error;          // the indicator's error, "" none
        bool closes;
        bool signsOut;
    };
    const std::vector<Case> cases{
        {"ok", ok(""), "", true, false},
        {"refused", refused("内容含有敏感词"), "内容含有敏感词", false, false},
        {"no_login", refused("请先登录", "no_login"), "请先登录", false, true},
        {"transport", std::nullopt, "上传失败", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto user = signIn();
        user->mob = "138";
        if (c.reply) {
            h.reply("comment_add", *c.reply);
        } else {
            h.server().setFault(1, devserver::Fault{devserver::Fault::Kind::Refuse});
        }
        open();
        typeText(repeat("好", 16));
        pick(1);
        // Not publish(), which lets a second pass after the tap; the indicator and the running
        // state have to be read before the reply can arrive.
        throttle();
        Automation::tap(byId("WriteCommentVC.publish"));
        EXPECT_EQ(ui::ProgressHUD::status(), "上传中...");
        EXPECT_TRUE(writer->isPublishing());
        settle(0.5);
        if (c.closes) {
            EXPECT_TRUE(h.toastShown("已提交，请等待审核！"));
            // The opener is told within the first half second, and the writer is checked to be
            // gone a second later.
            EXPECT_EQ(opener->told, 1);
            settle(1);
            EXPECT_FALSE(shown());
        } else {
            EXPECT_EQ(opener->told, 0);
            EXPECT_TRUE(ui::ProgressHUD::isVisible());
            EXPECT_EQ(ui::ProgressHUD::status(), c.error);
            // The error is up at half a second and gone at two. The form keeps its text and
            // picture, so the user can try again without entering them anew.
            settle(1.5);
            EXPECT_FALSE(ui::ProgressHUD::isVisible());
            EXPECT_EQ(writer->contentText->text(), repeat("好", 16));
            EXPECT_EQ(writer->pickerView->selectedPhotos.size(), 1u);
            EXPECT_EQ(TempData::getuserdata() == nullptr, c.signsOut);
            if (c.signsOut) {
                auto login = LoginVC::current();
                ASSERT_TRUE(login);
                // Unlike the login brought up by loading a comment, this one has no delegate, so
                // signing in does not send the comment again by itself.
                EXPECT_TRUE(login->delegate.expired());
                login->dismiss(false, {});
                settle(1);
            }
            closeWriter();
            settle(1);
        }
        // A fault left in place would reach the requests of a following round.
        h.server().clearFaults();
        nav()->popToRoot(false);
        settle(1);
    }
}

TEST_F(WriteCommentVCTest, TheModifyRoad) {
    struct Case {
        const char* what;
        Json pictures;
        int cells;
        bool add;
    };
    // Six stored pictures fill the grid, so there is no add cell. Null is taken as no pictures and
    // leaves the add cell alone, and two give three cells.
    for (const auto& c : std::vector<Case>{{"six stored", stored(6), 6, false}, {"null", nullptr, 1, true},
                                           {"two", stored(2), 3, true}}) {
        SCOPED_TRACE(c.what);
        h.reply("comment_info", modifyInfo(c.pictures));
        open("88");
        // Requests are not cleared between rounds, so the last one belongs to this form.
        auto r = h.requests("comment_info").back();
        EXPECT_EQ(r.value("cid"), "88");
        EXPECT_EQ(r.value("modify"), "1");
        // open() sets no name when it gets a cid, so title and game id can only come from the
        // reply.
        EXPECT_EQ(writer->title(), "服务器的游戏名");
        EXPECT_EQ(writer->gameid, "1002");
        EXPECT_EQ(writer->contentText->text(), "原来的点评内容写得不够好，这次想重新写一遍。");
        EXPECT_TRUE(writer->placeLab->isHidden());
        ASSERT_TRUE(writer->pickerView);
        EXPECT_EQ(writer->pickerView->cid, std::optional<std::string>("88"));
        EXPECT_EQ(cells(), c.cells);
        EXPECT_EQ(hasAdd(), c.add);
        closeWriter();
        nav()->popToRoot(false);
        settle(1);
    }
}

TEST_F(WriteCommentVCTest, TheModifyRoadRefusedAndSignedOut) {
    h.reply("comment_info", refused("点评不存在"));
    open("88");
    EXPECT_TRUE(h.toastShown("点评不存在"));
    // The picture grid is built from a good reply. After a refusal it does not exist, so cells()
    // must not be called here.
    EXPECT_FALSE(writer->pickerView);
    EXPECT_EQ(writer->contentText->text(), "");
    closeWriter();
    nav()->popToRoot(false);
    settle(1);
    // The state is "ok" but the data has the wrong shape; the form must stay as empty as after a
    // refusal.
    h.reply("comment_info", ok("not a dictionary"));
    open("88");
    EXPECT_FALSE(writer->pickerView);
    closeWriter();
    nav()->popToRoot(false);
    settle(1);
    // Signed out on the server: the login with the writer as delegate; signing in loads again.
    h.reply("comment_info", refused("请先登录", "no_login"));
    open("88");
    EXPECT_FALSE(TempData::getuserdata());
    auto login = LoginVC::current();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->delegate.lock(), writer);
    // The new answer has to be in place first, because loginSuccess() loads at once.
    h.reply("comment_info", modifyInfo(stored(2)));
    signIn();
    // Called directly, in place of the login screen's own callback, so this part tests what the
    // writer does with it and not the login form.
    writer->loginSuccess();
    settle(1);
    EXPECT_EQ(writer->title(), "服务器的游戏名");
    EXPECT_EQ(cells(), 3);
}

// A stored picture is deleted on the server as it is removed: "ok" takes it out of the grid (a
// full grid gets its add cell back), a refusal is shown and keeps it, "no_login" signs out; what
// was deleted stays deleted when the form is left, and "发表" sends no deletion.
TEST_F(WriteCommentVCTest, StoredPicturesAreDeletedAtOnce) {
    struct Case {
        const char* what;
        Json answer;
        int stored;
        int cellsAfter;
        std::string toast;
        bool signedIn;
    };
    // Three stored pictures and the add cell make 4, and a deletion leaves 3. On the full grid one
    // picture goes and the add cell returns, so the count stays 6 and only hasAdd() tells the
    // difference. An answer of the wrong shape keeps the picture and shows no message.
    const Case cases[] = {
        {"ok", ok(""), 3, 3, "", true},
        {"ok on a full grid", ok(""), 6, 6, "", true},
        {"refused", refused("图片删除失败"), 3, 4, "图片删除失败", true},
        {"no_login", refused("请先登录", "no_login"), 3, 4, "请先登录", false},
        {"not an object", Json::array({1, 2}), 3, 4, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The "no_login" case leaves no user behind, and the round after it needs one.
        if (!TempData::getuserdata()) signIn()->mob = "13800138000";
        h.server().clearRequests();
        h.reply("comment_info", modifyInfo(stored(c.stored)));
        h.reply("del_pic", c.answer);
        open("88");
        ASSERT_EQ(cells(), std::min(c.stored + 1, 6));
        tapId("LPDQuote.delete.1", 1);
        // The request goes out on the removal itself, before anything is published.
        ASSERT_EQ(h.requests("del_pic").size(), 1u);
        auto sentDel = h.requests("del_pic").front();
        EXPECT_EQ(sentDel.value("cid"), "88");
        EXPECT_EQ(sentDel.value("pic_id"), "p2");
        EXPECT_EQ(cells(), c.cellsAfter);
        if (c.signedIn) EXPECT_TRUE(hasAdd());  // the login screen covers the form
        if (!c.toast.empty()) EXPECT_TRUE(h.toastShown(c.toast));
        EXPECT_EQ(TempData::getuserdata() != nullptr, c.signedIn);
        if (!c.signedIn) {
            ASSERT_TRUE(LoginVC::current());
            LoginVC::current()->dismiss(false, {});
            settle(1);
        }
        closeWriter();
        nav()->popToRoot(false);
        settle(1);
    }
    // The remaining pictures stay in order; publishing sends the comment alone.
    h.server().clearRequests();
    h.reply("comment_info", modifyInfo(stored(3)));
    // The table's last case left an answer that deletes nothing, so the normal one is scripted
    // again.
    h.reply("del_pic", ok(""));
    open("88");
    tapId("LPDQuote.delete.0", 1);
    std::vector<std::string> left;
    for (const auto& p : *writer->pickerView->selectedNetPhotos) left.push_back(p->pic_id);
    EXPECT_EQ(left, (std::vector<std::string>{"p2", "p3"}));
    publish();
    settle(1);
    // One deletion, sent before the comment. A second "del:p1" here would mean that publishing
    // repeats what was already done.
    EXPECT_EQ(sequence(), (std::vector<std::string>{"del:p1", "add"}));
    EXPECT_FALSE(shown());
}

TEST_F(WriteCommentVCTest, OneSubmissionPerTapWhileItRuns) {
    auto release = std::make_shared<std::promise<void>>();
    // A shared future can be copied along with the handler, and waiting on it more than once is
    // allowed, so a second request would show up as a count and not as an error.
    auto released = release->get_future().share();
    h.reply("comment_add", [released](const devserver::RecordedRequest&) {
        released.wait();
        return ok("");
    });
    open();
    typeText(repeat("好", 16));
    // The button's own 2 s throttle is shorter than an upload; with it off, the screen alone must
    // hold back the taps while the server holds the first request.
    auto publish = std::dynamic_pointer_cast<ui::Button>(byId("WriteCommentVC.publish"));
    ASSERT_TRUE(publish);
    // A negative interval turns the throttle off.
    publish->setTimeInterval(-1);
    for (int i = 0; i < 3; ++i) Automation::tap(publish);
    // Has to come before the settle: the server is blocked in the handler until then, and the
    // reply could not arrive.
    release->set_value();
    settle(1);
    EXPECT_EQ(h.requests("comment_add").size(), 1u);
    // The count of requests alone would miss a single reply being handled twice.
    EXPECT_EQ(opener->told, 1);
}

TEST_F(WriteCommentVCTest, LeavingAndTheRules) {
    open();
    // Empty: leaves at once.
    tapId("WriteCommentVC.back", 1);
    EXPECT_FALSE(shown());
    nav()->popToRoot(false);
    settle();
    // Only whitespace still asks.
    open();
    // As in publishing, blanks count as text, so leaving would lose something and the question
    // appears.
    typeText("  ");
    tapId("WriteCommentVC.back", 1);
    EXPECT_TRUE(h.shows("退出此次编辑？"));
    ASSERT_TRUE(h.tap("取消"));
    settle(1);
    EXPECT_TRUE(shown());
    // The back button was tapped a moment ago, so its tap interval must pass before it reacts
    // again.
    throttle();
    tapId("WriteCommentVC.back", 1);
    ASSERT_TRUE(h.tap("退出"));
    settle(1);
    EXPECT_FALSE(shown());
    nav()->popToRoot(false);
    settle();
    // The review rules page on the web host.
    open();
    tapId("WriteCommentVC.verifyRule", 1);
    // The page is pushed inside the writer's own navigation controller, so the form stays
    // underneath it.
    auto web = std::dynamic_pointer_cast<ZRVWebGameVC>(writer->navigationController()->topViewController());
    ASSERT_TRUE(web);
    EXPECT_EQ(web->webURL, "http://www.quenzo.test/index.php/gf/comment");
}

}  // namespace
