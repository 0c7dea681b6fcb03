/*
 * Shows either a plain text or the review of a comment, chosen by msgType when the view loads, so
 * the type and its content or ids must be set before that. The plain text is laid out at once from
 * content. A review is requested first; checkStateReply stores its data in infoData, and
 * initCheckView builds the page and its buttons from it. The button actions read infoData again
 * when tapped. A login repeats the request, so the review page can be built more than once.
 */
#include "community/MsgDetailVC.h"

#include <algorithm>

#include "community/CommentRuleView.h"
#include "data/TempData.h"
#include "data/UserModel.h"
#include "game/GameDetailVC.h"
#include "game/H5GameDetailVC.h"
#include "game/MobGameDetailVC.h"
#include "kit/Kit.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Utf16.h"
#include "shell/BaseNavVC.h"
#include "shell/ToolClass.h"

namespace {
// A caption line: the first four characters grey, the rest in the line's colour.
std::shared_ptr<ui::Label> captionLine(ui::Rect frame, std::uint32_t colour, const std::string& text) {
    auto l = Kit::label(frame, 14, colour);
    // The range of 4 fits the captions used here, each four characters long and followed by
    // spaces; a caption of another length would be coloured wrongly.
    l->setAttributedText(ToolClass::labelColor(text, ui::Color::fromHex(0x999999), 4, 0));
    return l;
}

// No user gives no value at all, which the request can tell apart from an empty name.
std::optional<std::string> signedInName() {
    auto u = TempData::getuserdata();
    return u ? std::optional<std::string>(u->username) : std::nullopt;
}
std::optional<std::string> signedInToken() {
    auto u = TempData::getuserdata();
    return u ? std::optional<std::string>(u->token) : std::nullopt;
}
}  // namespace

MsgDetailVC::MsgDetailVC() { setTitle("系统消息"); }

void MsgDetailVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white());
    if (msgType == 1) {
        initPlainView();
    } else {
        getCheckState();
    }
}

std::shared_ptr<ui::ScrollView> MsgDetailVC::makeScroll() {
    const double W = ui::Screen::width();
    auto sv = std::make_shared<ui::ScrollView>(ui::Rect{0, navHeight, W, ui::Screen::height() - navHeight});
    sv->setIdentifier("MsgDetailVC.scroll");
    view()->addSubview(sv);
    return sv;
}

void MsgDetailVC::initPlainView() {
    const double W = ui::Screen::width();
    scrollView = makeScroll();
    const auto font = ui::Font::system(13);
    // The height is measured with the same font, width and spacings as the label is drawn with; if
    // they differ, the text is cut or leaves a gap. The text is inset by 10 in a box of W - 40,
    // hence W - 60.
    const double h = ToolClass::getSpaceLabelHeight(content, font, W - 60, 0.5, 1).height;
    auto box = std::make_shared<ui::View>(ui::Rect{20, 20, W - 40, h + 20});
    box->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    auto text = Kit::label({10, 10, W - 60, h}, 13, 0x999999);
    text->setNumberOfLines(0);
    text->setAttributedText(ToolClass::getAttributedStringWithLineSpace(1, 0.5, font, content));
    text->setIdentifier("MsgDetailVC.content");
    box->addSubview(text);
    scrollView->addSubview(box);
    // Adds 20 above the box, 20 inside it and 20 below: a text 100 high gives a box from 20 to 140
    // and a content height of 160.
    scrollView->setContentSize({W, h + 60});
}

// ---- the review

void MsgDetailVC::getCheckState() {
    // Held weakly, so a page closed before the reply is freed and the reply is ignored.
    std::weak_ptr<MsgDetailVC> weak = self<MsgDetailVC>();
    ServerController::getCommentCheckState(signedInName(), signedInToken(), comment_id, verify_status,
                                           [weak](const Json& reply) {
                                               if (auto s = weak.lock()) s->checkStateReply(reply);
                                           },
                                           {});
}

void MsgDetailVC::checkStateReply(const Json& reply) {
    ReplyCheck::Options o;
    o.toastNoLogin = true;
    // A refused reply, or one whose data is not an object, leaves the page as it stood; infoData
    // is replaced only by a usable one.
    if (ReplyCheck::check(reply, self<MsgDetailVC>(), o) != ReplyCheck::Outcome::Ok) return;
    const Json& data = foundation::member(reply, "data");
    if (!data.is_object()) return;
    infoData = data;
    initCheckView();
}

// Any status other than -1 and 1 reads as still under review, which matches initCheckView giving
// such a status no buttons.
std::string MsgDetailVC::resultText(std::int64_t verifyStatus) {
    if (verifyStatus == -1) return "审核结果    未通过";
    if (verifyStatus == 1) return "审核结果    已通过";
    return "审核结果    审核中";
}

void MsgDetailVC::initCheckView() {
    const double W = ui::Screen::width();
    const double H = ui::Screen::height();
    // Clears what an earlier reply built, as otherwise a second one would stack its views on top.
    // The buttons are also reset, because a new status may not create them again.
    if (scrollView) scrollView->removeFromSuperview();
    if (actionBtn) actionBtn->removeFromSuperview();
    if (ruleBtn) ruleBtn->removeFromSuperview();
    actionBtn.reset();
    ruleBtn.reset();
    scrollView = makeScroll();
    scrollView->addSubview(Kit::imageView({20, 20, 30, 30}, "bt_msg_xt"));
    const double x0 = 60;
    auto game = captionLine({x0, 20, W - 60, 30}, 0x666666, "点评游戏    " + foundation::str(infoData, "gamename"));
    game->setIdentifier("MsgDetailVC.game");
    const auto time = static_cast<std::int32_t>(foundation::integer(infoData, "release_time"));
    auto when = captionLine({x0, game->frame().maxY() + 10, W - 60, 30}, 0x666666,
                            "点评时间    " + ToolClass::getDateFromTimestamp(time, "yyyy-MM-dd HH:mm"));
    when->setIdentifier("MsgDetailVC.time");
    const auto status = foundation::integer(infoData, "verify_status");
    auto result = captionLine({x0, when->frame().maxY() + 10, W - 60, 30}, 0x009BF8, resultText(status));
    result->setIdentifier("MsgDetailVC.result");
    auto caption = Kit::label({x0, result->frame().maxY() + 13, 60, 16}, 14, 0x999999);
    caption->setText("具体原因");
    const auto font = ui::Font::system(14);
    const std::string reasonText = foundation::str(infoData, "reason");
    const double h = ToolClass::getSpaceLabelHeight(reasonText, font, W - 130, 0.5, 0).height;
    auto reason = Kit::label({x0 + 70, caption->frame().minY(), W - 130, h}, 14, 0x999999);
    reason->setNumberOfLines(0);
    reason->setAttributedText(ToolClass::getAttributedStringWithLineSpace(0, 0.5, font, reasonText));
    reason->setIdentifier("MsgDetailVC.reason");
    for (const ui::ViewPtr& v : {ui::ViewPtr(game), ui::ViewPtr(when), ui::ViewPtr(result), ui::ViewPtr(caption),
                                 ui::ViewPtr(reason)})
        scrollView->addSubview(v);
    // A short or empty reason can end above the bottom of its caption, so the lower of the two
    // counts. With the caption from 143 to 159, a reason 100 high ends at 243 and gives 263, an
    // empty one at least 179.
    scrollView->setContentSize({W, std::max(reason->frame().maxY(), caption->frame().maxY()) + 20});

    // A review still under way has nothing to act on yet.
    if (status != 1 && status != -1) return;
    std::weak_ptr<MsgDetailVC> weak = self<MsgDetailVC>();
    actionBtn = Kit::button({20, H - 60, W - 40, 40}, status == 1 ? "查看游戏" : "马上修改", 14, 0xFFFFFF, 0xFF982C, 20);
    actionBtn->setIdentifier("MsgDetailVC.action");
    // The status is captured by value, so the action fits the title the button was given.
    actionBtn->addAction(ui::TouchUpInside, [weak, status](ui::Control&) {
        auto s = weak.lock();
        if (!s) return;
        if (status == 1) {
            s->to_gameDetail();
        } else {
            s->modifyComment();
        }
    });
    view()->addSubview(actionBtn);
    // The texts scroll above the buttons, never under them (a long reason).
    auto endAbove = [&](double y) {
        ui::Rect f = scrollView->frame();
        scrollView->setFrame({f.x(), f.y(), f.width(), std::max(0.0, y - 10 - f.y())});
    };
    // On a screen of 667 an accepted review has its button at 607 and the texts end at 597. A
    // refused one also has the rules line at 567, so there they end at 557.
    if (status == 1) return endAbove(H - 60);
    endAbove(H - 100);
    ruleBtn = std::make_shared<ui::Button>(ui::Rect{20, H - 100, W - 40, 30});
    ui::AttributedString title("请仔细阅读点评规则，修改后重新发布");
    title.setFont(ui::Font::system(13), 0, ui::Utf16::length(title.text()));
    title.setColor(ui::Color::fromHex(0x999999), 0, ui::Utf16::length(title.text()));
    // Units 5 to 8 are the four characters \"点评规则\"; they are coloured after the whole title, so
    // the blue replaces the grey there. Rewording the title means moving both ranges.
    title.setColor(ui::Color::fromHex(0x009BF8), 5, 4);
    title.setUnderline(5, 4);
    ruleBtn->setAttributedTitle(title);
    ruleBtn->setIdentifier("MsgDetailVC.rule");
    ruleBtn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->to_rule();
    });
    view()->addSubview(ruleBtn);
}

void MsgDetailVC::loginSuccess() { getCheckState(); }

// ---- the actions

void MsgDetailVC::to_gameDetail() {
    // Type 2 and type 1 have their own pages and any other value opens the H5 one. All three are
    // held through MobGameDetailVC, so the id is set and the page pushed in one place.
    const auto type = foundation::integer(infoData, "game_type");
    const std::string gameid = foundation::str(infoData, "gameid");
    std::shared_ptr<MobGameDetailVC> detail;
    if (type == 2) {
        detail = std::make_shared<MobGameDetailVC>();
    } else if (type == 1) {
        detail = std::make_shared<GameDetailVC>();
    } else {
        detail = std::make_shared<H5GameDetailVC>();
    }
    detail->setGameid(gameid);
    if (auto nav = navigationController()) nav->push(detail, true);
}

void MsgDetailVC::modifyComment() {
    // Only 1 opens the editor, 0 says the limit of changes is reached, and any other value says a
    // change was already submitted.
    const auto modify = foundation::integer(infoData, "is_modify");
    if (modify == 1) {
        auto writer = std::make_shared<WriteCommentVC>();
        writer->setCid(comment_id);
        // As the delegate this page hears of the new text through publishSuccess.
        writer->setDelegate(self<MsgDetailVC>());
        present(std::make_shared<BaseNavVC>(writer), true);
    } else if (modify == 0) {
        ToolClass::showMessage("该点评修改次数过多！");
    } else {
        ToolClass::showMessage("已提交修改，不可重复提交");
    }
}

void MsgDetailVC::publishSuccess() {
    // Goes back to the root and not just one step; infoData here still describes the review from
    // before the change.
    if (auto nav = navigationController()) nav->popToRoot(true);
}

void MsgDetailVC::to_rule() {
    // The comment rules pop-up lies over the whole container.
    auto nav = navigationController();
    // Without a navigation controller the pop-up covers only the page's own view.
    CommentRuleView::showOver(nav ? nav->view() : view());
}
