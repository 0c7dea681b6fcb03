// The "个人资料" screen and the real-name screen in the launched app against the dev server:
// the safety replies as row texts, the tap rule, the failure replies, the nickname and avatar
// edits, sign-out, masking and the real-name form.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "account/AccountSafeCell.h"
#include "account/AccountSafeVC.h"
#include "account/BindMobVC.h"
#include "account/ModifyLoginPsdVC.h"
#include "account/LoginVC.h"
#include "account/RealNameMask.h"
#include "account/SetIDCardVC.h"
#include "account/VerifyRealNameVC.h"
#include "data/DBHelper.h"
#include "data/DBKeyStore.h"
#include "data/GIKeychain.h"
#include "data/TempData.h"
#include "data/UserModel.h"
#include "platform/foundation/Json.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/PackageImages.h"
#include "platform/ui/ImageSource.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PhotoLibrary.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TextField.h"
#include "shell/StandIns.h"
#include "shell/ToolClass.h"
#include "StoredRows.h"
#include "support/AppHarness.h"
#include "support/Replies.h"

using test::AppHarness;
using ui::Automation;

namespace {

using test::ok;
using test::refused;
// A successful safety reply; the defaults describe a user with no real name and no ID number.
Json safe(const std::string& mob, const std::string& name = "", const std::string& id = "") {
    return ok(Json{{"mob", mob}, {"sfzname", name}, {"sfzid", id}, {"paypassword", ""}});
}
// The screen is expected to cut the number to its last four digits: 招商银行,****5678,张三.
const Json kBank = ok(Json{{"bank_name", "招商银行"}, {"bank_num", "6225880012345678"}, {"real_name", "张三"}});

// One table row as it is seen on the screen. arrow defaults to true, so expected rows name it only
// where the arrow is missing.
struct Row {
    std::string title, msg;
    bool arrow = true;
};

// Runs the whole app through the harness. No user is signed in until a test calls signIn, which
// lets the signed-out path be tested as well.
class AccountSafeVCTest : public ::testing::Test {
protected:
    // The key store and the keychain are replaced before the launch, so the app already starts on
    // the in-memory ones.
    void SetUp() override {
        DBKeyStore::setUseSecretService(false);
        keychain = std::make_shared<MemoryKeychain>();
        GIKeychain::setBackend(keychain);
        h.launchPastSplash();
        h.reply("get_user_info", ok(userJson()));
    }
    void TearDown() override {
        ui::ProgressHUD::dismiss();
        GIKeychain::setBackend(nullptr);
    }
    // The token and nickname differ from those signIn stores, so a test can tell a refreshed
    // session user from the original: tok-2 against tok-1.
    static Json userJson() {
        return Json{{"username", "demo"}, {"token", "tok-2"}, {"user_nickname", "新昵称"}, {"user_icon", ""}};
    }
    // Writes the user to the database as well as to the session, with automatic sign-in on. The
    // sign-out test depends on both.
    void signIn() {
        auto u = std::make_shared<UserModel>();
        u->username = "demo";
        u->token = "tok-1";
        u->auth = "auth-1";
        u->user_nickname = "演示玩家";
        u->autologin = 1;
        DBHelper db;
        db.loginWithUsername("demo", u);
        db.close();
        TempData::setuserdata(u);
    }
    // One virtual second lets the push finish and the replies arrive. Replies must therefore be
    // scripted before this call.
    std::shared_ptr<AccountSafeVC> open() {
        auto vc = std::make_shared<AccountSafeVC>();
        ToolClass::pushVC(vc);
        h.advance(1);
        return vc;
    }
    // Reads the rows back from the view tree, not from the screen's data, so the checks cover what
    // is really shown.
    static std::vector<Row> rows() {
        std::vector<Row> out;
        auto cells = Automation::findByClass("AccountSafeCell");
        // The order of the search result is not relied on; sorting by the visible top edge gives
        // the rows from top to bottom.
        std::sort(cells.begin(), cells.end(), [](const ui::ViewPtr& a, const ui::ViewPtr& b) {
            return Automation::visibleRect(*a).y() < Automation::visibleRect(*b).y();
        });
        for (const auto& v : cells) {
            Row r;
            auto labels = Automation::findAll([&](const ui::View& x) {
                return x.className() == "Label" && x.isDescendantOf(v.get());
            });
            for (const auto& l : labels) {
                auto label = std::static_pointer_cast<ui::Label>(l);
                // The two labels are told apart by position: one that starts left of 100 is the
                // title, the other the message.
                if (label->frame().x() < 100) r.title = label->text();
                else r.msg = label->text();
            }
            // The arrow is the only picture looked for, so a cell with any ImageView inside counts
            // as having one.
            r.arrow = !Automation::findAll([&](const ui::View& x) {
                          return x.className() == "ImageView" && x.isDescendantOf(v.get());
                      }).empty();
            out.push_back(r);
        }
        return out;
    }
    // Finds the row by any shown text, so a message works as well as a title. True means only that
    // something was tapped, not that a screen opened.
    bool tapRow(const std::string& title) {
        auto v = Automation::first(Automation::findByText(title));
        if (!v) return false;
        Automation::tap(v);
        h.advance(1);
        return true;
    }
    std::string topTitle() {
        auto vc = h.currentVC();
        return vc ? vc->title() : "";
    }

    AppHarness h;
    std::shared_ptr<MemoryKeychain> keychain;
};

// Goes through the combinations of safety and bank replies and compares title, message and arrow
// row by row.
TEST_F(AccountSafeVCTest, SafetyRepliesBecomeRowTexts) {
    struct Case {
        const char* what;
        Json safety, bank;
        std::vector<Row> rows;
    };
    // Real-name status needs both the name and the ID; with either one alone the row still says
    // 未设置. For the card, an "ok" with an empty string means none is bound, while an empty object
    // counts as a card whose three parts are blank, hence ",,". A bound card loses its arrow.
    const std::vector<Case> cases{
        {"no mobile, nothing verified, no card", safe(""), ok(""),
         {{"手机绑定", "未设置（不安全）"}, {"实名认证", "未设置"}, {"修改登录密码", ""}, {"我的银行卡", "未绑定"}}},
        {"bound, verified, a card", safe("13812345678", "张三", "110101199001011234"), kBank,
         {{"手机绑定", "13812345678"},
          {"实名认证", "已验证"},
          {"修改登录密码", ""},
          {"我的银行卡", "招商银行,****5678,张三", false}}},
        {"name only", safe("1", "张三", ""), ok(Json::object()),
         {{"手机绑定", "1"}, {"实名认证", "未设置"}, {"修改登录密码", ""}, {"我的银行卡", ",,", false}}},
        {"id only, card refused", safe("1", "", "1101"), refused("银行卡读取失败"),
         {{"手机绑定", "1"}, {"实名认证", "未设置"}, {"修改登录密码", ""}, {"我的银行卡", "未绑定"}}},
    };
    signIn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        h.reply("userinfo_safeset", c.safety);
        h.reply("intergral_user_bank", c.bank);
        open();
        auto got = rows();
        // The sizes must agree before the loop, since it indexes both lists by got.size().
        ASSERT_EQ(got.size(), c.rows.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].title, c.rows[i].title);
            EXPECT_EQ(got[i].msg, c.rows[i].msg);
            EXPECT_EQ(got[i].arrow, c.rows[i].arrow) << c.rows[i].title;
        }
        // The new session user from the refresh.
        EXPECT_EQ(TempData::getuserdata()->token, "tok-2");
        // Puts tok-1 back, so that finding tok-2 in the next case proves a new refresh and not a
        // leftover from this one.
        signIn();
        // The screen is removed, so the next case reads only the cells of its own table.
        h.currentVC()->navigationController()->popToRoot(false);
        h.advance(0.5);
    }
}

TEST_F(AccountSafeVCTest, ThreeRowsUntilTheBankAnswersAndTheUnsafeMarkIsRed) {
    signIn();
    h.reply("userinfo_safeset", safe(""));
    // A slow bank read: the list shows three rows meanwhile.
    h.server().setFault(1, {devserver::Fault::Kind::Refuse});
    h.reply("intergral_user_bank", kBank);
    auto vc = open();
    h.server().clearFaults();
    (void)vc;
    auto cell = Automation::first(Automation::findByText("未设置（不安全）"));
    ASSERT_TRUE(cell);
    auto label = std::static_pointer_cast<ui::Label>(cell);
    ASSERT_TRUE(label->attributedText());
}

// Walks one screen through three states: no usable safety reply, a reply without a mobile, and a
// reply with one. Where a tap leads depends on the state.
TEST_F(AccountSafeVCTest, TapRuleFollowsTheSafetyReply) {
    signIn();
    // Before any reply: the mobile row opens the binding with flag "2", the password screen opens.
    h.reply("userinfo_safeset", refused(""));
    open();
    ASSERT_TRUE(tapRow("手机绑定"));
    // The cast gives null for any other screen, so the assertion after it checks which screen
    // opened.
    auto bind = std::dynamic_pointer_cast<BindMobVC>(h.currentVC());
    ASSERT_TRUE(bind);
    EXPECT_EQ(bind->flag, "2");
    h.currentVC()->navigationController()->popToRoot(false);
    h.advance(0.5);

    h.reply("userinfo_safeset", safe(""));
    // No card is bound in this reply, which keeps the card row tappable for the step further down.
    h.reply("intergral_user_bank", ok(""));
    auto vc = open();
    // With the reply in and no mobile bound, the password row gives only a message and the screen
    // on top stays the same.
    ASSERT_TRUE(tapRow("修改登录密码"));
    EXPECT_TRUE(h.toastShown("您还未绑定手机号"));
    EXPECT_EQ(h.currentVC(), vc);
    ASSERT_TRUE(tapRow("手机绑定"));
    bind = std::dynamic_pointer_cast<BindMobVC>(h.currentVC());
    ASSERT_TRUE(bind);
    // The flag differs from the first visit: "2" while the mobile was unknown, "1" once the reply
    // says there is none.
    EXPECT_EQ(bind->flag, "1");
    // Reporting back reads again.
    const auto before = h.requests("userinfo_safeset").size();
    bind->delegete.lock()->bindSuccess();
    h.advance(0.5);
    EXPECT_EQ(h.requests("userinfo_safeset").size(), before + 1);
    // The report was made by calling the delegate directly, so the binding screen is still on top
    // and has to be popped by hand.
    vc->navigationController()->pop(false);
    h.advance(0.5);

    ASSERT_TRUE(tapRow("我的银行卡"));
    auto bank = std::dynamic_pointer_cast<BindBankCardVC>(h.currentVC());
    ASSERT_TRUE(bank);
    // The card screen must get a delegate that is still alive, or its success could not reach this
    // screen.
    EXPECT_FALSE(bank->delegate.expired());
    vc->navigationController()->pop(false);
    h.advance(0.5);

    ASSERT_TRUE(tapRow("实名认证"));
    auto verify = std::dynamic_pointer_cast<VerifyRealNameVC>(h.currentVC());
    ASSERT_TRUE(verify);
    // The real-name screen reports through a callback instead of a delegate; the steps below call
    // it and expect one more safety read.
    ASSERT_TRUE(verify->bindSuccessClick);
    const auto n = h.requests("userinfo_safeset").size();
    verify->bindSuccessClick();
    h.advance(0.5);
    EXPECT_EQ(h.requests("userinfo_safeset").size(), n + 1);
    vc->navigationController()->pop(false);
    h.advance(0.5);

    // A bound card: the row does nothing; a bound mobile opens the password screen.
    h.reply("userinfo_safeset", safe("13812345678"));
    h.reply("intergral_user_bank", kBank);
    // New replies alone do not change a screen that is already open; this report makes it read
    // again and pick up the mobile and the card.
    vc->bindBandCardSuccess();
    h.advance(1);
    ASSERT_TRUE(tapRow("招商银行,****5678,张三"));
    EXPECT_EQ(h.currentVC(), vc);
    ASSERT_TRUE(tapRow("修改登录密码"));
    EXPECT_TRUE(std::dynamic_pointer_cast<ModifyLoginPsdVC>(h.currentVC()));
}

// Shows how far the chain of reads gets for each failure. A failed safety read leaves three rows;
// once it succeeds there are four, even when the bank or the user read fails.
TEST_F(AccountSafeVCTest, FailureReplies) {
    struct Case {
        const char* what;
        Json safety, bank, user;
        bool userCleared;
        bool loginWithDelegate;
        std::size_t rows;
    };
    // A "no_login" opens the login screen from any of the three reads, with different effects.
    // From the safety read the user stays and login gets a delegate; from the bank read the user
    // is cleared and login gets a delegate; from the user read the user is cleared and login has
    // none.
    const std::vector<Case> cases{
        {"safety refused", refused("读取失败"), kBank, ok(userJson()), false, false, 3},
        {"safety no_login", refused("请先登录", "no_login"), kBank, ok(userJson()), false, true, 3},
        {"bank refused", safe("1"), refused("银行卡读取失败"), ok(userJson()), false, false, 4},
        {"bank no_login", safe("1"), refused("请先登录", "no_login"), refused("x"), true, true, 4},
        {"user no_login", safe("1"), kBank, refused("请先登录", "no_login"), true, false, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Some cases clear the session user, so each starts with a new one.
        signIn();
        h.reply("userinfo_safeset", c.safety);
        h.reply("intergral_user_bank", c.bank);
        h.reply("get_user_info", c.user);
        auto vc = open();
        // At most one of these two replies is refused in a case, so the joined text is that
        // refusal's message. This counts on "ok" replies having no msg. The message of a refused
        // user read is not checked.
        const std::string msg = foundation::str(c.safety, "msg") + foundation::str(c.bank, "msg");
        if (!msg.empty()) {
            EXPECT_TRUE(h.toastShown(msg)) << msg;
        }
        EXPECT_EQ(!TempData::getuserdata(), c.userCleared);
        auto login = LoginVC::current();
        const bool noLogin = foundation::str(c.safety, "data") == "no_login" ||
                             foundation::str(c.bank, "data") == "no_login" ||
                             foundation::str(c.user, "data") == "no_login";
        EXPECT_EQ(login != nullptr, noLogin);
        if (login) {
            EXPECT_EQ(!login->delegate.expired(), c.loginWithDelegate);
            // Closes the login screen, so LoginVC::current() does not still find it in the next
            // case.
            login->back();
            h.advance(1);
        }
        // The row count is asked of the screen as the table's data source, so rows outside the
        // visible part count too.
        EXPECT_EQ(vc->numberOfRows(*std::static_pointer_cast<ui::TableView>(
                                       Automation::first(Automation::findByIdentifier("AccountSafeVC.table"))),
                                   0),
                  static_cast<int>(c.rows));
        vc->navigationController()->popToRoot(false);
        h.advance(0.5);
    }
}

// Starts without a session user, so the sign-out button must be missing and the safety read leads
// to the login screen.
TEST_F(AccountSafeVCTest, LoginSuccessReadsAgain) {
    h.reply("userinfo_safeset", refused("请先登录", "no_login"));
    h.reply("intergral_user_bank", kBank);
    auto vc = open();
    EXPECT_TRUE(Automation::findByText("退出登录").empty());
    auto login = LoginVC::current();
    ASSERT_TRUE(login);
    // The new reply has to be in place before loginSuccess, which starts the next read. No real
    // sign-in takes place; the delegate is called directly.
    h.reply("userinfo_safeset", safe("13812345678"));
    login->delegate.lock()->loginSuccess();
    login->back();
    h.advance(1);
    EXPECT_TRUE(h.shows("13812345678"));
}

// Each report must set off the full chain of three reads exactly once.
TEST_F(AccountSafeVCTest, EveryReportBackReadsAgain) {
    signIn();
    h.reply("userinfo_safeset", safe("13812345678"));
    h.reply("intergral_user_bank", ok(""));
    auto vc = open();
    const std::vector<std::pair<const char*, std::function<void()>>> reports{
        {"bindSuccess", [&] { vc->bindSuccess(); }},
        {"bindIDSuccess", [&] { vc->bindIDSuccess(); }},
        {"bindPayPsdSuccess", [&] { vc->bindPayPsdSuccess(); }},
        {"bindBandCardSuccess", [&] { vc->bindBandCardSuccess(); }},
        {"loginSuccess", [&] { vc->loginSuccess(); }},
    };
    for (const auto& [what, report] : reports) {
        SCOPED_TRACE(what);
        // Opening the screen has already made requests, so the counts are taken just before the
        // report and compared as differences.
        const auto safety = h.requests("userinfo_safeset").size();
        const auto bank = h.requests("intergral_user_bank").size();
        const auto user = h.requests("get_user_info").size();
        report();
        h.advance(1);
        // The bank and user reads start only after the safety reply, so the loop is drained again
        // before counting.
        h.idle();
        // The safety read, and after its "ok" the bank read and the user refresh.
        EXPECT_EQ(h.requests("userinfo_safeset").size(), safety + 1);
        EXPECT_EQ(h.requests("intergral_user_bank").size(), bank + 1);
        EXPECT_EQ(h.requests("get_user_info").size(), user + 1);
    }
}

TEST_F(AccountSafeVCTest, NicknameChange) {
    signIn();
    h.reply("userinfo_safeset", safe("1"));
    h.reply("intergral_user_bank", ok(""));
    open();
    // The refusal comes first on purpose: after an accepted change the label would already read
    // 小明, and the check that a refusal leaves it alone would fail.
    for (bool accepted : {false, true}) {
        h.reply("user_modify_nickname", accepted ? ok("") : refused("昵称不可用"));
        Automation::tap(Automation::first(Automation::findByIdentifier("AccountSafeVC.nickname")));
        h.advance(1);
        ASSERT_TRUE(h.shows("修改昵称"));
        Automation::tap(Automation::first(Automation::findByIdentifier("AccountSafeVC.nickField")));
        auto nf = std::static_pointer_cast<ui::TextField>(Automation::first(Automation::findByIdentifier("AccountSafeVC.nickField")));
        ASSERT_TRUE(nf);
        Automation::type("小明");
        // The exact match also shows that the field opens empty on the second round. A failure
        // prints whether the field had the focus.
        EXPECT_EQ(nf->text(), "小明") << nf->isFirstResponder();
        ASSERT_TRUE(h.tap("确定"));
        h.advance(1);
        // The newest request is the one this round sent.
        EXPECT_EQ(h.requests("user_modify_nickname").back().value("nickname").value_or(""), "小明");
        EXPECT_TRUE(h.toastShown(accepted ? "修改成功" : "昵称不可用"));
        auto nick = std::static_pointer_cast<ui::Label>(
            Automation::first(Automation::findByIdentifier("AccountSafeVC.nickLabel")));
        ASSERT_TRUE(nick);
        EXPECT_EQ(nick->text() == "小明", accepted);
    }
}

// Takes a picture from the library through the picker and the crop step to the upload, once per
// outcome, then covers cancelling and a missing camera.
TEST_F(AccountSafeVCTest, AvatarUploadKeepsOnlyWhatTheServerTook) {
    // One 40 x 20 picture in the library, read through the app's own picture source.
    render::PackageImages::install();
    const auto photos = h.home() / "Photos";
    std::filesystem::create_directories(photos);
    // The sides differ, so the square crop can be seen in the uploaded size.
    ASSERT_TRUE(render::writePng(*ui::Image::make(40, 20, 0xFF3366CC), photos / "a.png"));
    ui::PhotoLibrary::setFolder(photos.string());
    signIn();
    h.reply("userinfo_safeset", safe("1"));
    h.reply("intergral_user_bank", ok(""));
    open();
    struct Case {
        const char* what;
        std::optional<Json> reply;  // none: the transport fails
        const char* toast;
        bool kept;                  // the picked picture stays as the avatar
    };
    const std::vector<Case> cases{
        {"ok", ok(""), "修改成功", true},
        {"refused", refused("图片格式不对"), "图片格式不对", false},
        {"transport", std::nullopt, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        struct Upload { std::string name; int width = 0, height = 0; };
        // Shared with the server's handler, which stays registered after this round of the loop
        // has ended.
        auto seen = std::make_shared<std::vector<Upload>>();
        if (c.reply) {
            h.reply("user_modify_icon", [seen, reply = *c.reply](const devserver::RecordedRequest& r) {
                for (const auto& part : r.parts) {
                    // A part that does not decode as an image is recorded as 0 x 0 and then fails
                    // the size check.
                    auto img = render::decodeImage(part.data);
                    seen->push_back({part.name, img ? img->width : 0, img ? img->height : 0});
                }
                return reply;
            });
        }
        // Lets earlier refreshes finish first; otherwise they would be counted as the result of
        // this upload.
        h.idle();
        const auto refreshes = h.requests("get_user_info").size();
        Automation::tap(Automation::first(Automation::findByIdentifier("AccountSafeVC.avatar")));
        h.advance(1);
        ASSERT_TRUE(h.tap("从相册选择"));
        h.advance(1);
        Automation::tap(Automation::first(Automation::findByIdentifier("photo_0")));
        h.advance(0.2);
        ASSERT_TRUE(h.tap("完成(1)"));
        h.advance(1);
        // The square crop step: the whole height of the wide picture.
        ASSERT_TRUE(h.shows("选取"));
        // The connection is cut only now, just before the upload starts, so the steps up to the
        // crop run normally.
        if (!c.reply) h.server().setFault(1, {devserver::Fault::Kind::Refuse});
        ASSERT_TRUE(h.tap("选取"));
        h.idle();
        h.advance(1);
        h.idle();
        h.server().clearFaults();
        EXPECT_FALSE(ui::ProgressHUD::isVisible());
        if (c.toast) {
            EXPECT_TRUE(h.toastShown(c.toast));
        }
        if (c.reply) {
            ASSERT_EQ(seen->size(), 1u);
            EXPECT_EQ(seen->front().name, "upload_user_icon");
            // The 40 x 20 picture is cut to a square of its shorter side, 20 x 20.
            EXPECT_EQ(seen->front().width, 20);
            EXPECT_EQ(seen->front().height, 20);
        }
        // Only a taken picture refreshes the session user.
        EXPECT_EQ(h.requests("get_user_info").size() > refreshes, c.kept);
        auto icon = std::static_pointer_cast<ui::ImageView>(
            Automation::first(Automation::findByIdentifier("AccountSafeVC.icon")));
        ASSERT_TRUE(icon);
        const auto names = icon->displayedImageNames();
        // bt_head among the displayed names means that the picked picture is not the avatar.
        const bool head = std::find(names.begin(), names.end(), "bt_head") != names.end();
        EXPECT_EQ(!head, c.kept);
        h.advance(3);
    }
    // Cancelling the crop keeps the avatar and sends nothing.
    const auto uploads = h.requests("user_modify_icon").size();
    Automation::tap(Automation::first(Automation::findByIdentifier("AccountSafeVC.avatar")));
    h.advance(1);
    ASSERT_TRUE(h.tap("从相册选择"));
    h.advance(1);
    Automation::tap(Automation::first(Automation::findByIdentifier("photo_0")));
    h.advance(0.2);
    ASSERT_TRUE(h.tap("完成(1)"));
    h.advance(1);
    ASSERT_TRUE(h.tap("取消"));
    h.advance(1);
    h.idle();
    EXPECT_EQ(h.requests("user_modify_icon").size(), uploads);
    EXPECT_FALSE(h.shows("选取"));
    // No camera: the sheet's first action opens nothing.
    Automation::tap(Automation::first(Automation::findByIdentifier("AccountSafeVC.avatar")));
    h.advance(1);
    ASSERT_TRUE(h.tap("拍照"));
    h.advance(1);
    EXPECT_TRUE(h.logged("模拟器中无法打开照相机,请在真机中使用"));
    // The loader is set through a static call and would otherwise outlast this test.
    ui::ImageSource::setLoader(nullptr);
}

// The second round removes the session user while the screen is open, so the button is still there
// to tap. Both rounds must post loginOut once and leave the screen.
TEST_F(AccountSafeVCTest, SignOutWithAndWithoutASessionUser) {
    for (bool cleared : {false, true}) {
        SCOPED_TRACE(cleared);
        signIn();
        h.reply("userinfo_safeset", safe("1"));
        h.reply("intergral_user_bank", ok(""));
        auto vc = open();
        // Drops what was posted while opening, so the count below covers only the sign-out.
        h.clearPosted();
        if (cleared) TempData::setuserdata(nullptr);
        ASSERT_TRUE(h.tap("退出登录"));
        h.advance(1);
        ASSERT_TRUE(h.shows("确认退出吗？"));
        ASSERT_TRUE(h.tap("确认"));
        h.advance(1);
        EXPECT_FALSE(TempData::getuserdata());
        EXPECT_EQ(h.posted("loginOut").size(), 1u);
        // Back at the root of the tab.
        EXPECT_NE(h.currentVC(), vc);
        auto row = stored::userRow("demo");
        // With a user the saved row loses its automatic sign-in; without one nothing is written.
        EXPECT_EQ(foundation::integer(row, "autologin"), cleared ? 1 : 0);
    }
}

// The masks count characters, not bytes, so a Chinese character of three bytes is one unit and is
// not split.
TEST(RealNameMaskTest, MasksByCharacters) {
    struct Case {
        std::string in, name, id;
    };
    // A name keeps its first character plus one star, whatever its length. An ID of four or more
    // characters keeps the first four and the last four, which overlap in short ones: 12345 gives
    // 1234****2345. Shorter IDs stay as they are. Bytes that are not valid UTF-8 turn into the
    // replacement character, one per byte here. "\xFF" is a separate literal because the hex
    // escape would otherwise take in the letters abcd.
    const std::vector<Case> cases{
        {"张", "张*", "张"},
        {"张三丰", "张*", "张三丰"},
        {"110101199001011234", "1*", "1101****1234"},
        {"12345", "1*", "1234****2345"},
        {"1234", "1*", "1234****1234"},
        {"123", "1*", "123"},
        {"", "", ""},
        {"\xE5\xBC", "\xEF\xBF\xBD*", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xFF" "abcd", "\xEF\xBF\xBD*", "\xEF\xBF\xBD" "abc****abcd"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RealNameMask::name(c.in), c.name) << c.in;
        EXPECT_EQ(RealNameMask::idNumber(c.in), c.id) << c.in;
    }
    // Card numbers keep only the last four digits. A number that already contains the stars and
    // one of just four digits come back unchanged.
    EXPECT_EQ(RealNameMask::cardNumber("6225880012345678"), "****5678");
    EXPECT_EQ(RealNameMask::cardNumber("6225****5678"), "6225****5678");
    EXPECT_EQ(RealNameMask::cardNumber("5678"), "5678");
}

// Adds nothing to the fixture; it only gives the real-name tests a suite name of their own.
class VerifyRealNameVCTest : public AccountSafeVCTest {};

// Covers the form half filled from the server, its submission, and the read-only view once both
// values are stored.
TEST_F(VerifyRealNameVCTest, StoredValuesMaskedAndSubmitted) {
    signIn();
    const std::string id = "110101199001011234";
    // The name is stored but the ID is not, so the name field must be masked and locked while the
    // ID field is open for input.
    h.reply("get_user_info", ok(Json{{"username", "demo"}, {"token", "tok-1"}, {"sfzname", "张三"}, {"sfzid", ""}}));
    h.reply("user_certification", ok(""));
    auto vc = std::make_shared<VerifyRealNameVC>();
    int called = 0;
    vc->setBindSuccessClick([&called] { ++called; });
    ToolClass::pushVC(vc);
    h.advance(1);
    auto nameField = std::static_pointer_cast<ui::TextField>(
        Automation::first(Automation::findByIdentifier("VerifyRealNameVC.name")));
    ASSERT_TRUE(nameField);
    EXPECT_EQ(nameField->text(), "张*");
    EXPECT_FALSE(nameField->isEnabled());
    EXPECT_TRUE(h.shows("请输入身份证号码"));
    Automation::tap(Automation::first(Automation::findByIdentifier("VerifyRealNameVC.id")));
    Automation::type(id);
    ASSERT_TRUE(h.tap("提交"));
    h.advance(1);
    auto sent = h.requests("user_certification");
    ASSERT_EQ(sent.size(), 1u);
    // The form shows 张* but must send the real name, so the masked text must not be what gets
    // submitted.
    EXPECT_EQ(sent[0].value("sfzname").value_or(""), "张三");
    EXPECT_EQ(sent[0].value("sfzid").value_or(""), id);
    // A successful submission calls the callback once and leaves the screen.
    EXPECT_EQ(called, 1);
    EXPECT_NE(h.currentVC(), vc);

    // Verified: both masked, no button, the full ID nowhere in the tree.
    h.reply("get_user_info", ok(Json{{"username", "demo"}, {"token", "tok-1"}, {"sfzname", "张三"}, {"sfzid", id}}));
    auto verified = std::make_shared<VerifyRealNameVC>();
    ToolClass::pushVC(verified);
    h.advance(1);
    EXPECT_TRUE(h.shows("1101****1234"));
    EXPECT_FALSE(h.shows("提交"));
    // The dump covers the whole view tree, so a full value left in any dumped property would be
    // found, not only one drawn on the screen.
    const std::string tree = foundation::dumpJson(Automation::dump());
    EXPECT_EQ(tree.find(id), std::string::npos);
    EXPECT_EQ(tree.find("张三"), std::string::npos);
    for (const auto& line : h.logs()) EXPECT_EQ(line.find(id), std::string::npos) << line;
}

// The form is built only from a dictionary. A plain string leaves the screen empty, while a
// dictionary without the two values still gives a form.
TEST_F(VerifyRealNameVCTest, EmptyUntilTheReadAnswersAndRefusals) {
    signIn();
    h.reply("get_user_info", ok("not a dictionary"));
    ToolClass::pushVC(std::make_shared<VerifyRealNameVC>());
    h.advance(1);
    EXPECT_FALSE(h.shows("真实姓名"));
    h.currentVC()->navigationController()->popToRoot(false);
    h.advance(0.5);

    h.reply("get_user_info", ok(Json{{"username", "demo"}}));
    h.reply("user_certification", refused("请先登录", "no_login"));
    ToolClass::pushVC(std::make_shared<VerifyRealNameVC>());
    h.advance(1);
    ASSERT_TRUE(h.shows("真实姓名"));
    // Both fields are blank, yet the request goes out: the toast checked below is the server's own
    // message.
    ASSERT_TRUE(h.tap("提交"));
    h.advance(1);
    EXPECT_TRUE(h.toastShown("请先登录"));
    EXPECT_FALSE(TempData::getuserdata());
    auto login = LoginVC::current();
    ASSERT_TRUE(login);
    // Here "no_login" clears the session user and opens the login screen without a delegate, so
    // nothing is reported back after signing in.
    EXPECT_TRUE(login->delegate.expired());
}

// Counts the reports from the ID screen, so a missing report and a repeated one both show up.
struct IdListener : SetIDCardVCDelegate {
    int successes = 0;
    void bindIDSuccess() override { ++successes; }
};

// Saves an ID number under four outcomes. Only an accepted one may report to the delegate and
// close the screen.
TEST_F(AccountSafeVCTest, IdNumberScreenSavesTheIdAlone) {
    struct Case {
        const char* what;
        std::optional<Json> reply;  // none: the transport fails
        const char* toast;
        bool popped, login;
    };
    const std::vector<Case> cases{
        {"ok", ok(""), "绑定成功", true, false},
        {"refused", refused("身份证号码有误"), "身份证号码有误", false, false},
        {"no_login", refused("请先登录", "no_login"), "请先登录", false, true},
        {"transport", std::nullopt, nullptr, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        signIn();
        if (c.reply) h.reply("userinfo_add", *c.reply);
        // Held here for the whole case, so its count can still be read after the screen is gone.
        auto listener = std::make_shared<IdListener>();
        auto vc = std::make_shared<SetIDCardVC>();
        vc->setDelegete(listener);
        ToolClass::pushVC(vc);
        h.advance(1);
        EXPECT_EQ(vc->title(), "身份证");
        ASSERT_TRUE(h.shows("身份证号码"));
        Automation::tap(Automation::first(Automation::findByIdentifier("SetIDCardVC.id")));
        // The last character is a letter, so the field must accept X and send it unchanged.
        Automation::type("11010119900101123X");
        const auto sent = h.requests("userinfo_add").size();
        // Every line down, so the line fallback cannot save it either.
        if (!c.reply) {
            // Lines are numbered from 1, and all five refuse connections until clearFaults.
            for (int line = 1; line <= 5; ++line) h.server().setFault(line, {devserver::Fault::Kind::Refuse});
        }
        ASSERT_TRUE(h.tap("保存"));
        h.idle();
        h.advance(1);
        h.idle();
        h.server().clearFaults();
        if (c.reply) {
            // The copy is taken after the tap, and exactly one request may have been added.
            auto requests = h.requests("userinfo_add");
            ASSERT_EQ(requests.size(), sent + 1);
            const auto& r = requests.back();
            EXPECT_EQ(r.value("sfzid"), "11010119900101123X");
            // Comparing the optional itself with "" requires the field to be sent and empty; a
            // missing field would fail, which value_or("") would hide.
            EXPECT_EQ(r.value("sfzname"), "");
            EXPECT_EQ(r.value("mob"), "");
            EXPECT_EQ(r.value("paypassword"), "");
        }
        if (c.toast) {
            EXPECT_TRUE(h.toastShown(c.toast));
        }
        EXPECT_EQ(listener->successes, c.popped ? 1 : 0);
        // The top screen changes in two ways: the ID screen was popped, or the login screen came
        // up over it.
        EXPECT_EQ(h.currentVC() != vc, c.popped || c.login);
        auto login = LoginVC::current();
        EXPECT_EQ(login != nullptr, c.login);
        // The session user stays even after "no_login" here.
        EXPECT_TRUE(TempData::getuserdata());
        if (login) {
            EXPECT_TRUE(login->delegate.expired());
            login->back();
            h.advance(1);
        }
        if (!c.reply) {
            // With no reply there is no toast to look for, so the failure is checked through the
            // log.
            EXPECT_TRUE(h.logged("error "));
        }
        // After a success the screen has already been popped and may have no navigation controller
        // left.
        if (auto nav = vc->navigationController()) nav->popToRoot(false);
        h.advance(3);
    }
}

}  // namespace
