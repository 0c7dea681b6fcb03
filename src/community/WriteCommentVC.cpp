/*
 * Builds the comment editor and carries a comment from typing to submission. viewDidLoad lays out
 * the text box and rule buttons, then either loads an earlier comment by its id or goes straight
 * to an empty picture grid. Stored pictures are kept in photoAry, which is handed to the grid;
 * newly picked ones are held by the grid, and publishing reads only those. Server answers reach
 * the screen through weak references, so one arriving after the screen has gone does nothing.
 * publishing_ is set when an upload starts and cleared by success, refusal and network failure
 * alike.
 */
#include "community/WriteCommentVC.h"

#include <algorithm>

#include "community/CommentRuleView.h"
#include "data/TempData.h"
#include "data/UserModel.h"
#include "kit/Kit.h"
#include "kit/TextLimit.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Utf16.h"
#include "shell/ToolClass.h"
#include "shell/ZRVWebGameVC.h"
#include "welfare/MobGetGiftTipView.h"

namespace {
// How long the message of a failed upload stays up before it is dismissed.
constexpr double kErrorShown = 1.5;

// Read at the moment of the call, so a request carries whoever is signed in then; with nobody
// signed in the result is nullopt, not an empty name.
std::optional<std::string> signedInName() {
    auto u = TempData::getuserdata();
    return u ? std::optional<std::string>(u->username) : std::nullopt;
}
std::optional<std::string> signedInToken() {
    auto u = TempData::getuserdata();
    return u ? std::optional<std::string>(u->token) : std::nullopt;
}

// A refusal that says the sign-in has gone: the user is cleared and the login shown, no one told.
void signOutOnNoLogin(const Json& reply, const std::shared_ptr<ui::ViewController>& screen) {
    // Other refusals leave the user signed in, so callers can pass any failed reply here without
    // sorting it first.
    if (!ReplyCheck::isNoLogin(reply)) return;
    TempData::setuserdata(nullptr);
    LoginVC::presentFrom(screen, false);
}
}  // namespace

// The list exists from construction on, so modifyInfoReply can clear and fill it, and buildGrid
// can pass it on, without a null test.
WriteCommentVC::WriteCommentVC() { photoAry = std::make_shared<std::vector<std::shared_ptr<ImageModel>>>(); }

void WriteCommentVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    view()->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    setTitle(gamename);
    // The screen owns these buttons through its navigation item, so a strong capture in their
    // actions would keep it alive for good.
    std::weak_ptr<WriteCommentVC> weak = self<WriteCommentVC>();

    auto backBtn = std::make_shared<ui::Button>(ui::Rect{0, 0, 50, 44});
    backBtn->addSubview(Kit::imageView({0, 12, 20, 20}, "bt_back"));
    backBtn->setIdentifier("WriteCommentVC.back");
    backBtn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->back();
    });
    navigationItem().setLeftItem(ui::BarButtonItem::withView(backBtn));
    auto publish = Kit::button({0, 0, 60, 25}, "发表", 13, 0xFFFFFF, 0xFF982C, 12.5);
    publish->setIdentifier("WriteCommentVC.publish");
    publish->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->publistComment();
    });
    navigationItem().setRightItem(ui::BarButtonItem::withView(publish));
    if (auto nav = navigationController()) nav->updateNavigationBar();

    // Must run before the branch below: buildGrid adds the grid to backView, and a modify reply
    // writes to contentText and placeLab.
    initSubview();
    if (cid) {
        getModifyInfo();
    } else {
        // From here on cid holds a value, so sendComment passes an empty id for a new comment,
        // while buildGrid, which tests for emptiness, hands none to the grid.
        cid = "";
        buildGrid();
    }
}

void WriteCommentVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
    // Paired with the release in viewWillDisappear, so the effect lasts only while this screen is
    // showing.
    avoidance_.engage();
}

void WriteCommentVC::viewWillDisappear(bool animated) {
    BaseVC::viewWillDisappear(animated);
    avoidance_.release();
}

void WriteCommentVC::initSubview() {
    const double W = ui::Screen::width();
    std::weak_ptr<WriteCommentVC> weak = self<WriteCommentVC>();
    // On a screen 375 wide the panel is 335 wide and the text box inside it 305, which leaves 15
    // on either side.
    backView = std::make_shared<ui::View>(ui::Rect{20, navHeight + 10, W - 40, 320});
    backView->setBackgroundColor(ui::Color::white());
    backView->setCornerRadius(5);
    view()->addSubview(backView);

    contentText = ui::TextView::create({15, 10, W - 70, 130});
    contentText->setBackgroundColor(ui::Color::white());
    contentText->setFont(ui::Font::system(13));
    contentText->setTextColor(ui::Color::fromHex(0x666666));
    contentText->setKeyboardType(ui::KeyboardType::NamePhonePad);
    contentText->setIdentifier("WriteCommentVC.text");
    contentText->setDelegate(self<WriteCommentVC>());
    backView->addSubview(contentText);
    // 35 high (50 on narrow phones), or as tall as its lines need: both sentences show.
    const double placeW = contentText->frame().width();
    placeLab = PlaceholderLabel::create(contentText, placeholderText, ui::Rect{3, 5, placeW, W < 375 ? 50.0 : 35.0});
    // The maximum lets the label grow but not shrink: a text that needs 48 turns 35 into 48, while
    // a starting height of 50 stays 50.
    placeLab->setFrame({3, 5, placeW, std::max(placeLab->frame().height(), placeLab->sizeThatFits({placeW, 0}).height)});
    placeLab->setIdentifier("WriteCommentVC.placeholder");

    // The panel starts 10 below the bar and is 320 high, so both links sit at navHeight + 340.
    const double y = backView->frame().maxY() + 10;
    auto verify = std::make_shared<ui::Button>(ui::Rect{20, y, 80, 30});
    ui::AttributedString verifyTitle("点评审核规范");
    // The range covers the whole title, six characters long; a title of another length needs all
    // three ranges changed with it.
    verifyTitle.setFont(ui::Font::system(13), 0, 6);
    verifyTitle.setColor(ui::Color::fromHex(0x009BF8), 0, 6);
    verifyTitle.setUnderline(0, 6);
    verify->setAttributedTitle(verifyTitle);
    verify->setIdentifier("WriteCommentVC.verifyRule");
    verify->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->to_verifyRule();
    });
    view()->addSubview(verify);
    auto rule = Kit::button({W - 100, y, 80, 30}, "规则详情", 13, 0x009BF8);
    // The left inset of 20 keeps the title clear of the 16-wide icon placed at the button's left
    // edge.
    rule->titleEdgeInsets = {0, 20, 0, 0};
    rule->addSubview(Kit::imageView({0, 7, 16, 16}, "zrv_home_rule"));
    rule->setIdentifier("WriteCommentVC.rule");
    rule->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->to_rule();
    });
    view()->addSubview(rule);
}

void WriteCommentVC::buildGrid() {
    const double W = ui::Screen::width();
    // This method runs again after a repeated load, and without this step the old grid would stay
    // in the panel beneath the new one.
    if (pickerView) pickerView->removeFromSuperview();
    // The text box ends at 140, so the grid starts 10 below it and ends at 310, inside the panel's
    // 320.
    pickerView = LPDQuoteImagesView::create({15, 150, W - 70, 160}, 4, 10, photoAry);
    pickerView->maxSelectedCount = kMaxPictures;
    pickerView->setNavcDelegate(self<WriteCommentVC>());
    pickerView->setIdentifier("WriteCommentVC.grid");
    if (cid && !cid->empty()) pickerView->cid = *cid;
    backView->addSubview(pickerView);
}

// ---- loading a comment to rework

void WriteCommentVC::getModifyInfo() {
    // Runs on opening and again from loginSuccess, so the reply handler has to replace what an
    // earlier load put on the screen, not add to it.
    std::weak_ptr<WriteCommentVC> weak = self<WriteCommentVC>();
    ServerController::getModifyCommentInfo(signedInName(), signedInToken(), cid,
                                           [weak](const Json& reply) {
                                               if (auto s = weak.lock()) s->modifyInfoReply(reply);
                                           },
                                           {});
}

// Checks the reply before touching the screen: after a refusal, or when data is not an object, the
// title, text and grid stay as they were.
void WriteCommentVC::modifyInfoReply(const Json& reply) {
    ReplyCheck::Options o;
    o.toastNoLogin = true;
    if (ReplyCheck::check(reply, self<WriteCommentVC>(), o) != ReplyCheck::Outcome::Ok) return;
    const Json& data = foundation::member(reply, "data");
    if (!data.is_object()) return;
    gamename = foundation::str(data, "gamename");
    setTitle(gamename);
    if (auto nav = navigationController()) nav->updateNavigationBar();
    contentText->setText(foundation::str(data, "content"));
    gameid = foundation::str(data, "gameid");
    // Hidden directly, since the loaded text takes its place; later edits go through
    // textViewDidChange.
    placeLab->setHidden(true);
    // Without this a second load, after a login for instance, would list the same pictures twice.
    photoAry->clear();
    const Json& pictures = foundation::member(data, "pic_list");
    // A missing or malformed list means no stored pictures, and entries that are not objects are
    // skipped; the grid is built either way.
    if (pictures.is_array()) {
        for (const Json& p : pictures)
            if (p.is_object()) photoAry->push_back(ImageModel::modelWithDict(p));
    }
    buildGrid();
}

// Repeats the load with the name and token of the user who has just signed in.
void WriteCommentVC::loginSuccess() { getModifyInfo(); }

// ---- the text and the pictures

void WriteCommentVC::textViewDidChange(ui::TextView& tv) {
    // The cut comes first, so the placeholder is updated for the text that remains.
    TextLimit::cut(tv, kMaxLength);
    placeLab->update();
}

void WriteCommentVC::LPDQuoteImagesViewClick() { contentText->resignFirstResponder(); }

// A stored picture is deleted on the server at once; only its "ok" takes it out of the grid.
void WriteCommentVC::LPDQuoteDeleteImage(const std::shared_ptr<ImageModel>& model, int tag) {
    if (!model) return;
    (void)tag;  // the index may have moved by the answer: the picture is found again then
    std::weak_ptr<WriteCommentVC> weak = self<WriteCommentVC>();
    ServerController::deleteCommentImage(
        signedInName(), signedInToken(), cid, model->pic_id,
        [weak, model](const Json& reply) {
            auto s = weak.lock();
            if (!s) return;
            if (!ReplyCheck::isOk(reply)) {
                ReplyCheck::showToast(ReplyCheck::msg(reply));
                signOutOnNoLogin(reply, s);
                return;
            }
            // The grid is reached through the screen when the answer comes, because a reload may
            // have put a new one in place since the request.
            if (!s->pickerView || !s->pickerView->selectedNetPhotos) return;
            const auto& stored = *s->pickerView->selectedNetPhotos;
            // If the picture was at index 2 when tapped and the one at 0 has gone since, it is
            // found here at 1.
            for (std::size_t i = 0; i < stored.size(); ++i) {
                // Compared by pointer, not by pic_id: once a reload has replaced the models,
                // nothing matches and nothing is removed.
                if (stored[i] == model) {
                    s->pickerView->removeNetPhoto(model, static_cast<int>(i));
                    return;
                }
            }
        },
        {});
}

// ---- publishing

void WriteCommentVC::publistComment() {
    // One submission at a time: the indicator lets taps through.
    if (publishing_) return;
    contentText->resignFirstResponder();
    // The grid is null until a comment being reworked has loaded, and then no pictures are sent.
    // Otherwise this is a copy of the selection as it stands at the tap.
    auto pictures = pickerView ? pickerView->selectedPhotos : std::vector<ui::ImagePtr>{};
    auto user = TempData::getuserdata();
    // Comes before the length test, so a user with no bound number hears of that first, whatever
    // the text. Nobody signed in meets the same pop-up.
    if (!user || user->mob.empty()) {
        auto nav = navigationController();
        auto host = nav ? nav->view() : view();
        auto gate = MobGetGiftTipView::showOver(*host, self<WriteCommentVC>());
        gate->titleLabel->setText("温馨提示");
        gate->tipLab->setText("请先绑定手机号码哦！");
        return;
    }
    // Counted in UTF-16 units, not bytes: 13 Chinese characters and one emoji of two units make 15
    // and pass, while 14 Chinese characters do not.
    if (ui::Utf16::length(contentText->text()) < kMinLength) {
        ToolClass::showMessage("点评内容不能少于15字");
        return;
    }
    // Set only once the checks have passed; set earlier, their returns would leave it on and block
    // later taps.
    publishing_ = true;
    ui::ProgressHUD::show("上传中...");
    sendComment(std::move(pictures));
}

void WriteCommentVC::sendComment(std::vector<ui::ImagePtr> pictures) {
    std::weak_ptr<WriteCommentVC> weak = self<WriteCommentVC>();
    ServerController::addComment(
        signedInName(), signedInToken(), contentText->text(), gameid, std::move(pictures), cid,
        [weak](const Json& reply) {
            auto s = weak.lock();
            if (!s) return;
            if (!ReplyCheck::isOk(reply)) {
                // Clears publishing_ and shows the refusal before the login screen can come up.
                s->failed(ReplyCheck::msg(reply));
                signOutOnNoLogin(reply, s);
                return;
            }
            s->publishing_ = false;
            ui::ProgressHUD::dismiss();
            ToolClass::showMessage("已提交，请等待审核！");
            // Told while the screen is still in place, before the dismissal starts; a delegate
            // that has gone is skipped.
            if (auto d = s->delegate.lock()) d->publishSuccess();
            s->dismiss(true, {});
        },
        [weak](const NetError&) {
            if (auto s = weak.lock()) s->failed("上传失败");
        });
}

// The common end of refused and broken uploads. Clearing the flag lets the user try again, and the
// text and pictures are left as they were.
void WriteCommentVC::failed(const std::string& error) {
    publishing_ = false;
    ui::ProgressHUD::showError(error);
    ui::ProgressHUD::dismissAfter(kErrorShown);
}

// ---- leaving and the rules

void WriteCommentVC::back() {
    // Only the text decides whether to ask; an empty box leaves at once.
    if (contentText->text().empty()) {
        dismiss(true, {});
        return;
    }
    auto alert = ui::AlertController::create("", "退出此次编辑？", ui::AlertController::Style::Alert);
    alert->addAction("取消", ui::AlertAction::Style::Cancel, {});
    std::weak_ptr<WriteCommentVC> weak = self<WriteCommentVC>();
    alert->addAction("退出", ui::AlertAction::Style::Default, [weak](const ui::AlertAction&) {
        if (auto s = weak.lock()) s->dismiss(true, {});
    });
    present(alert, true);
}

void WriteCommentVC::to_verifyRule() {
    auto web = std::make_shared<ZRVWebGameVC>();
    web->setWebURL("http://" + foundation::Settings::shared().text("maker_web_host") + "/index.php/gf/comment");
    if (auto nav = navigationController()) nav->push(web, true);
}

void WriteCommentVC::to_rule() {
    // The comment rules pop-up comes over the whole container.
    auto nav = navigationController();
    CommentRuleView::showOver(nav ? nav->view() : view());
}
