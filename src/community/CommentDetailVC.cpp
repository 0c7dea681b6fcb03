/*
 * Shows one comment as the table's header, its replies as rows, a bottom bar, and a reply panel
 * made on first use. Opening the screen and pulling down load in two steps: getCommentDetail
 * fetches the comment, then commentReceived builds or updates the header and starts the replies at
 * page 1. Once page 1 has arrived replyAry holds a null at index 0 for the title row, so table
 * rows and indices agree. rid links the list to the panel: empty means the text answers the
 * comment itself, otherwise the reply with that id. The header's labels exist only after the first
 * accepted detail reply.
 */
#include "community/CommentDetailVC.h"

#include <cmath>

#include "community/CommentRuleView.h"
#include "community/ReplyCommentCell.h"
#include "data/TempData.h"
#include "data/UserModel.h"
#include "kit/Kit.h"
#include "kit/LevelBadge.h"
#include "kit/Like.h"
#include "kit/TextLimit.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "platform/foundation/MainLoop.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "shell/StandIns.h"
#include "shell/ToolClass.h"

namespace {

// 34 on the phones whose long side is 812 points.
double bottomInset() { return ui::Screen::height() == 812 || ui::Screen::width() == 812 ? 34 : 0; }

std::string date(const std::string& unixSeconds) {
    return ToolClass::getDateFromTimestamp(static_cast<std::int32_t>(foundation::toInt(Json(unixSeconds))),
                                           "MM-dd HH:mm");
}

// Must keep the font, width and spacing that buildHeader gives contentLab, since the header's
// total height is fixed from this figure.
double contentHeight(const std::string& text) {
    return ToolClass::getSpaceLabelHeight(text, ui::Font::system(14), ui::Screen::width() - 40, 0.5, 1).height;
}

}  // namespace

// The mask may have been added to the navigation controller's view, which can outlive this screen,
// so it would stay on display if it were not taken down here.
CommentDetailVC::~CommentDetailVC() {
    if (mask_) mask_->removeFromSuperview();
}

// Height of a grid with three pictures to a row and 90 points per row: 1 to 3 pictures give 90, 5
// give 180, 7 give 270. Four give 180, which is two rows.
double CommentDetailVC::picturesHeight(std::size_t count) {
    if (count == 0) return 0;
    if (count == 4) return 180;
    // The cast matters: whole-number division would turn 5 / 3 into 1 before rounding up and lose
    // the second row.
    return 90 * std::ceil(static_cast<double>(count) / 3);
}

// Gives at least 1, including before paging_ is attached and while its own page is still 0.
int CommentDetailVC::page() const { return paging_ ? std::max(paging_->page(), 1) : 1; }

// ---- building

void CommentDetailVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    const double W = ui::Screen::width(), H = ui::Screen::height();
    view()->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    setOwnBackButton();
    auto self = std::static_pointer_cast<CommentDetailVC>(shared_from_this());
    std::weak_ptr<CommentDetailVC> weak = self;

    tableView = ui::TableView::create({0, navHeight, W, H - navHeight - 50 - bottomInset()},
                                      ui::TableView::Style::Plain);
    tableView->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    tableView->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    tableView->setScrollsToTop(true);
    tableView->setTableFooterView(std::make_shared<ui::View>(ui::Rect{0, 0, W, 0}));
    tableView->setIdentifier("CommentDetailVC.table");
    tableView->setDataSource(self);
    tableView->setDelegate(self);
    view()->addSubview(tableView);

    // The pull-down asks for the comment again, which then asks for page 1 of the replies.
    tableView->setRefreshHeader(ui::RefreshHeader::create([weak] {
        auto s = weak.lock();
        if (!s) return;
        // Closed at once and not when the answer comes, so no outcome of the request can leave the
        // header spinning.
        s->tableView->refreshHeader()->endRefreshing();
        s->getCommentDetail();
    }));
    PagedList::Options o;
    // The table already has its own pull-down, set above, which loads the comment before the
    // replies.
    o.pullDown = false;
    o.end = PagedList::EndRule::OnlyNull;
    o.atEnd = PagedList::AtEnd::HideFooter;
    o.emptyPicture = "bt_none14";
    o.pictureTop = 20;
    // The reply handler below shows the refusal message itself.
    o.quietRefusals = true;
    paging_ = PagedList::attach(
        tableView,
        {.request =
             [weak](int page, int count, const std::string&, Success ok, Failure fail) {
                 auto s = weak.lock();
                 if (!s) return;
                 // Looked up for each request and not once at load, so a sign-in between two pages
                 // counts from the next page on. A signed-out user sends empty strings.
                 auto user = TempData::getuserdata();
                 ServerController::getReplyList(user ? user->username : "", user ? user->token : "", s->cid, page,
                                                count, std::move(ok), std::move(fail));
             },
         .rows =
             [weak](const Json& list, bool replace) {
                 if (auto s = weak.lock()) s->addReplies(list, replace);
             },
         .count = [weak]() -> std::size_t {
             // The title row is counted too, so after a first page without replies this gives 1
             // and not 0.
             auto s = weak.lock();
             return s ? s->replyAry.size() : 0;
         },
         .reply =
             [](const Json& reply, int) {
                 if (!ReplyCheck::isOk(reply)) ReplyCheck::showToast(ReplyCheck::msg(reply));
             },
         .ended = {},
         .received = {}},
        o);

    // Comes last because the answer leads to paging_->refresh(), which needs the list attached.
    getCommentDetail();
}

// Needs newCommentmodel. Text and pictures are measured first, because the header's height and the
// position of the lower labels depend on both.
void CommentDetailVC::buildHeader() {
    const double W = ui::Screen::width();
    const CommentModel& m = *newCommentmodel;
    std::weak_ptr<CommentDetailVC> weak = std::static_pointer_cast<CommentDetailVC>(shared_from_this());
    const double h = contentHeight(m.content);
    const double p = picturesHeight(m.pic_list.size());

    // The 125 is 80 above the text, 10 and 5 around the pictures, the 25 point row of date and
    // counts, and 5 at the bottom. Text of 40 with four pictures gives 40 + 180 + 125 = 345.
    header_ = std::make_shared<ui::View>(ui::Rect{0, 0, W, h + p + 125});
    header_->setBackgroundColor(ui::Color::white());

    auto headBg = std::make_shared<ui::View>(ui::Rect{20, 20, 40, 40});
    headImg = Kit::imageView({0, 0, 40, 40}, "", 20);
    headImg->setTag(10001);
    headImg->setIdentifier("CommentDetailVC.head");
    headImg->setImageURL(m.user_icon, "bt_head");
    headImg->onTap([weak] {
        auto s = weak.lock();
        if (s && s->newCommentmodel) s->openUser(s->newCommentmodel->uid);
    });
    headBg->addSubview(headImg);
    header_->addSubview(headBg);

    // Measured in the label's own font so that the level badge can follow the name directly. On a
    // 375 point screen a name of the full 165 points ends at 235, the badge spans 240 to 277, and
    // the "优" mark starts at 277.
    const double nameW = ToolClass::getSpaceLabelHeight(m.user_nickname, ui::Font::system(14), W - 210, 0.5, 0).width;
    nameLab = Kit::label({70, 20, nameW, 20}, 14, 0x666666);
    nameLab->setText(m.user_nickname);
    header_->addSubview(nameLab);

    if (m.user_level != 0) {
        auto badge = LevelBadge::create({nameLab->frame().maxX() + 5, 22, 37, 16}, {.otherLevelEmpties = true});
        badge->setLevel(m.user_level);
        header_->addSubview(badge);
    }
    const auto medals = LevelBadge::medalImages(m.pay_level, m.sign_level, m.comment_level, m.answer_level);
    for (int i = 0; i < 4; ++i) header_->addSubview(Kit::imageView({70 + 22.0 * i, 42, 20, 22.6}, medals[i]));

    if (m.reward_intergral_amount != 0) {
        auto point = Kit::label({W - 90, 27.5, 70, 25}, 12, 0xFF982C);
        point->setText("  积分+" + std::to_string(m.reward_intergral_amount));
        point->setTextAlignment(ui::TextAlignment::Center);
        point->setBorder(1, ui::Color::fromHex(0xFF982C));
        point->setCornerRadius(3);
        point->setIdentifier("CommentDetailVC.reward");
        point->onTap([weak] {
            if (auto s = weak.lock()) s->showRules();
        });
        header_->addSubview(point);
        auto you = Kit::label({W - 98, 31.5, 17, 17}, 13, 0xFFFFFF);
        you->setText("优");
        you->setTextAlignment(ui::TextAlignment::Center);
        you->setBackgroundColor(ui::Color::fromHex(0xFF982C));
        you->setCornerRadius(8.5);
        you->setClipsToBounds(true);
        header_->addSubview(you);
    }

    contentLab = Kit::label({20, 80, W - 40, h}, 14, 0x333333);
    contentLab->setNumberOfLines(0);
    contentLab->setAttributedText(ToolClass::getAttributedStringWithLineSpace(1, 0.5, ui::Font::system(14), m.content));
    header_->addSubview(contentLab);

    photoView = CommentPhotoView::create();
    photoView->setPhotoItemArray(m.pic_list);
    photoView->setFrame({20, contentLab->frame().maxY() + 10, W - 70, p});
    header_->addSubview(photoView);

    // The picture view is added even without pictures, with height 0, so the lower row can hang
    // from its bottom edge in both cases.
    const double y = photoView->frame().maxY() + 5;
    // Left empty here: cellForRow writes the date when it draws the title row, and updateCounts
    // fills the two labels beside it.
    timeLab = Kit::label({20, y, 100, 25}, 12, 0x999999);
    header_->addSubview(timeLab);
    msgLab = Kit::label({W - 145, y, 50, 25}, 12, 0x666666);
    header_->addSubview(msgLab);
    zanLab2 = Kit::label({W - 90, y, 50, 25}, 12, 0x666666);
    header_->addSubview(zanLab2);
    tableView->setTableHeaderView(header_);
}

// Called from commentReceived and not from viewDidLoad, because the first like icon depends on the
// loaded comment.
void CommentDetailVC::buildBottomBar() {
    const double W = ui::Screen::width(), H = ui::Screen::height();
    std::weak_ptr<CommentDetailVC> weak = std::static_pointer_cast<CommentDetailVC>(shared_from_this());
    bottom_ = std::make_shared<ui::View>(ui::Rect{0, H - 50, W, 50});
    bottom_->setBackgroundColor(ui::Color::white());
    bottom_->setIdentifier("CommentDetailVC.bar");

    zanBtn = std::make_shared<ui::Button>(ui::Rect{W - 43, 12.5, 25, 25});
    zanBtn->setImageNamed(Like::isLiked(*newCommentmodel) ? "zrv_home_zanColor" : "zrv_home_zanblack");
    zanBtn->setTimeInterval(-1);
    zanBtn->setIdentifier("CommentDetailVC.like");
    zanBtn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->giveZan();
    });
    bottom_->addSubview(zanBtn);

    auto replies = std::make_shared<ui::Button>(ui::Rect{W - 83, 12.5, 25, 25});
    replies->setImageNamed("zrv_home_msgblack");
    replies->setTimeInterval(-1);
    replies->setIdentifier("CommentDetailVC.replies");
    replies->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->toReplies();
    });
    bottom_->addSubview(replies);

    // Added after the replies button so that it lies on top of it: the button spans W - 83 to W -
    // 58, and this red counter starts at W - 73, over its upper right part.
    commentNumLab = Kit::label({W - 73, 10, 22, 12}, 8, 0xFFFFFF);
    commentNumLab->setTextAlignment(ui::TextAlignment::Center);
    commentNumLab->setBackgroundColor(ui::Color::fromHex(0xFF3B30));
    commentNumLab->setCornerRadius(6);
    commentNumLab->setClipsToBounds(true);
    bottom_->addSubview(commentNumLab);

    auto pill = std::make_shared<ui::View>(ui::Rect{20, 7.5, W - 135, 35});
    pill->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    pill->setCornerRadius(17.5);
    pill->setIdentifier("CommentDetailVC.pill");
    pill->addSubview(Kit::imageView({20, 8, 19, 19}, "zrv_home_pen"));
    auto write = Kit::label({50, 0, 100, 35}, 13, 0x333333);
    write->setText("写评论...");
    pill->addSubview(write);
    pill->onTap([weak] {
        if (auto s = weak.lock()) s->writeComment();
    });
    bottom_->addSubview(pill);
    view()->addSubview(bottom_);
}

std::shared_ptr<ui::TableViewCell> CommentDetailVC::titleCell() {
    // One cell is made and kept outside the table's reuse pool, so scanLab stays the label on
    // display and cellForRow can write the view count straight into it.
    if (titleCell_) return titleCell_;
    const double W = ui::Screen::width();
    titleCell_ = std::make_shared<ui::TableViewCell>("CommentDetailVC.title");
    titleCell_->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    auto content = titleCell_->contentView();
    content->setBackgroundColor(ui::Color::white());
    content->addSubview(Kit::line({0, 0, W, 5}, 0xF2F2F2));
    auto title = Kit::label({20, 10, 70, 25}, 15, 0x333333, true);
    title->setText("精彩回复");
    content->addSubview(title);
    scanLab = Kit::label({title->frame().maxX(), 10, 200, 25}, 12, 0x999999, true);
    content->addSubview(scanLab);
    // Ends at 50, the height heightForRow gives the title row.
    content->addSubview(Kit::imageView({30, 35, 15, 15}, "zrv_home_sj"));
    return titleCell_;
}

// ---- loading

void CommentDetailVC::getCommentDetail() {
    auto user = TempData::getuserdata();
    std::weak_ptr<CommentDetailVC> weak = std::static_pointer_cast<CommentDetailVC>(shared_from_this());
    ServerController::getCommentDetail(
        user ? user->username : "", user ? user->token : "", cid, "1", "1", page(), 10,
        [weak](const Json& reply) {
            if (auto s = weak.lock()) s->commentReceived(reply);
        },
        [weak](const NetError&) {
            // The comment and replies already on display are kept when the connection fails.
            if (auto s = weak.lock()) s->tableView->reloadData();
        });
}

// Both early returns come before anything is cleared, so a refused reply or one without an object
// in data leaves the current comment and replies in place.
void CommentDetailVC::commentReceived(const Json& reply) {
    if (!ReplyCheck::isOk(reply)) {
        ReplyCheck::showToast(ReplyCheck::msg(reply));
        tableView->reloadData();
        return;
    }
    const Json& data = foundation::member(reply, "data");
    if (!data.is_object()) {
        tableView->reloadData();
        return;
    }
    // Emptied together with the change of comment, so old replies never stand under a new one. The
    // reload further down has to follow before the table asks for rows again, as its old row count
    // no longer fits the list. The title row returns with page 1.
    replyAry.clear();
    setTitle(foundation::str(data, "gamename"));
    newCommentmodel = CommentModel::modelWithDict(data);
    // Builds the labels that updateCounts writes to, so it has to run first. The check keeps a
    // later pull-down from adding a second header and bar.
    if (!header_) {
        buildHeader();
        buildBottomBar();
    }
    updateCounts();
    tableView->reloadData();
    // The second loading step: page 1 of the replies is asked once the comment is in place.
    paging_->refresh();
}

// Needs the header and bottom bar to exist. The red counter is hidden when the count is exactly
// the text "0".
void CommentDetailVC::updateCounts() {
    const CommentModel& m = *newCommentmodel;
    zanLab2->setText("赞 " + m.like_count);
    msgLab->setText("回复 " + m.reply_count);
    commentNumLab->setText(m.reply_count);
    commentNumLab->setHidden(m.reply_count == "0");
}

void CommentDetailVC::addReplies(const Json& list, bool replace) {
    if (replace) {
        // The null goes in just when the list starts over. Ten replies on page 1 give 11 entries
        // with replies at 1 to 10, and page 2 continues at 11 without a second title.
        replyAry.clear();
        replyAry.push_back(nullptr);  // the title row
    }
    for (const Json& item : list) {
        if (item.is_object()) replyAry.push_back(CommentModel::modelWithDict(item));
    }
}

// ---- the list

int CommentDetailVC::numberOfRows(ui::TableView&, int) { return static_cast<int>(replyAry.size()); }

double CommentDetailVC::heightForRow(ui::TableView&, ui::IndexPath p) {
    // The null check backs up the row test: an entry without a model gets the title's height and,
    // in cellForRow, the title cell.
    if (p.row == 0 || !replyAry[static_cast<std::size_t>(p.row)]) return 50;
    return ReplyCommentCell::rowHeight(*replyAry[static_cast<std::size_t>(p.row)]);
}

ui::TableViewCellPtr CommentDetailVC::cellForRow(ui::TableView& tv, ui::IndexPath p) {
    const auto& reply = replyAry[static_cast<std::size_t>(p.row)];
    if (p.row == 0 || !reply) {
        auto cell = titleCell();
        // Drawing the title row also refreshes the header's date and counts. Those labels exist by
        // then, because commentReceived builds the header right after setting newCommentmodel and
        // before it reloads the table.
        if (newCommentmodel) {
            timeLab->setText(date(newCommentmodel->release_time));
            updateCounts();
            scanLab->setText("（阅读 " + std::to_string(newCommentmodel->view_count) + "）");
        }
        return cell;
    }
    auto cell = tv.dequeueReusableCell<ReplyCommentCell>("ReplyCommentCell");
    if (!cell) cell = std::make_shared<ReplyCommentCell>("ReplyCommentCell");
    std::weak_ptr<CommentDetailVC> weak = std::static_pointer_cast<CommentDetailVC>(shared_from_this());
    // The callbacks below capture this row, so they are set again each time a cell is handed out;
    // a reused cell would otherwise act for the row it had before.
    const int row = p.row;
    cell->zanSuccessClick = [weak, row](std::shared_ptr<CommentModel> model) {
        auto s = weak.lock();
        if (!s || !model || row >= static_cast<int>(s->replyAry.size())) return;
        // After a refresh the position may hold another reply: only the same one is replaced.
        auto& entry = s->replyAry[static_cast<std::size_t>(row)];
        if (entry && entry->rid == model->rid) entry = std::move(model);
    };
    // Taps reported by the cell go through didSelectRow, so they get the same range and sign-in
    // checks as the table's own selection.
    cell->rowTapped = [weak, row] {
        if (auto s = weak.lock()) s->didSelectRow(*s->tableView, {0, row});
    };
    cell->toIncome = [weak](std::shared_ptr<CommentModel> model, std::int32_t type) {
        if (auto s = weak.lock()) s->openUser(type == 1 ? model->uid : model->touid);
    };
    cell->setCommentModel(reply);
    return cell;
}

void CommentDetailVC::didSelectRow(ui::TableView&, ui::IndexPath p) {
    // Row 0 is the title and cannot be answered. The upper bound covers a tap that arrives after
    // the list has become shorter.
    if (p.row <= 0 || p.row >= static_cast<int>(replyAry.size())) return;
    // A copy of the pointer and not a reference, so the reply stays alive even if replyAry changes
    // while the steps below run.
    const auto reply = replyAry[static_cast<std::size_t>(p.row)];
    if (!reply) return;
    if (!TempData::getuserdata()) {
        LoginVC::presentFrom(std::static_pointer_cast<ui::ViewController>(shared_from_this()), true);
        return;
    }
    // A draft survives when the same reply is tapped again and is dropped when the target changes,
    // so text meant for one person is not sent to another. Before the first use of the panel there
    // is no replyText to clear.
    if (reply->rid != rid) {
        if (replyText) replyText->setText("");
    }
    rid = reply->rid;
    showInput("回复：" + reply->user_nickname);
}

// ---- the input bar

void CommentDetailVC::showInput(const std::string& placeholder) {
    const double H = ui::Screen::height();
    // The panel is built on first use and afterwards just hidden and shown again, which is why an
    // unsent draft is still there later.
    if (!mask_) {
        auto nav = navigationController();
        // The navigation controller's view is preferred so that the mask can cover the navigation
        // bar as well; the screen's own view is the fallback.
        auto host = nav ? nav->view() : view();
        auto self = std::static_pointer_cast<CommentDetailVC>(shared_from_this());
        std::weak_ptr<CommentDetailVC> weak = self;
        auto bar = KeyboardBar::makeReplyPanel(H - 70 - bottomInset(), "CommentDetailVC.input", "CommentDetailVC.text",
                                               self, [weak] {
                                                   if (auto s = weak.lock()) s->sendReply();
                                               });
        std::tie(downView, textBg, replyText, placeLab, sendBtn) = bar.parts();
        mask_ = KeyboardBar::show(host, downView);
        mask_->setIdentifier("CommentDetailVC.mask");
    }
    mask_->reveal();
    // Views added to the host since the last showing would otherwise lie over the panel.
    if (auto host = mask_->superview()) host->bringSubviewToFront(mask_);
    placeLab->setText(placeholder);
    // The field may hold an old draft or have just been emptied, so the placeholder is brought
    // into line with it by hand.
    placeLab->update();
    replyText->becomeFirstResponder();
}

void CommentDetailVC::hideInput() {
    if (mask_) mask_->hide();
}

void CommentDetailVC::writeComment() {
    // An empty rid makes sendReply address the comment itself and not the reply tapped last.
    rid.clear();
    showInput("向Ta请教...");
}

bool CommentDetailVC::shouldChangeText(ui::TextView& tv, ui::TextRange range, const std::string& replacement) {
    return TextLimit::refuse(tv, range, replacement, maxLength);
}

void CommentDetailVC::textViewDidChange(ui::TextView&) {
    // The panel's views are used without null checks: the field that reports the change belongs to
    // that panel, so showInput has already created them.
    placeLab->update();
    KeyboardBar::growReplyPanel(*downView, *textBg, *replyText, *sendBtn);
}

void CommentDetailVC::sendReply() {
    // Hides the panel before any check but leaves its text, which is emptied only after the server
    // accepts it. A refusal or a detour through the login screen therefore does not lose the
    // draft.
    hideInput();
    auto self = std::static_pointer_cast<CommentDetailVC>(shared_from_this());
    auto user = TempData::getuserdata();
    if (!user) {
        LoginVC::presentFrom(self, false);
        return;
    }
    std::weak_ptr<CommentDetailVC> weak = self;
    ServerController::replyToCommentOrReply(
        user->username, user->token, replyText->text(), cid, rid,
        [weak](const Json& reply) {
            auto s = weak.lock();
            // The refusal message is shown even if the screen has gone by now. When the server no
            // longer accepts the sign-in, the stored user is dropped first and the login screen
            // opens if this screen still exists.
            if (!ReplyCheck::isOk(reply)) {
                ReplyCheck::showToast(ReplyCheck::msg(reply));
                if (s && ReplyCheck::isNoLogin(reply)) {
                    TempData::setuserdata(nullptr);
                    LoginVC::presentFrom(s, false);
                }
                return;
            }
            if (!s) return;
            s->replyText->setText("");
            s->placeLab->setText("向Ta请教...");
            s->placeLab->update();
            s->sendBtn->setTitleColor(ui::Color::fromHex(0x999999));
            // Starts over at page 1, so what is shown after sending is the server's list and not a
            // reply added locally.
            s->paging_->refresh();
            // The answered reply is forgotten once its text has been accepted, so the empty field
            // has no old target left.
            s->rid.clear();
            // Posted to a later turn of the main loop, so this return to a single 30 point line
            // comes after any resizing that emptying the field sets off.
            foundation::MainLoop::main().post([weak] {
                auto v = weak.lock();
                if (!v) return;
                const double W = ui::Screen::width();
                v->textBg->setFrame({20, 20, W - 110, 30});
                v->replyText->setFrame({10, 0, v->textBg->frame().width() - 20, 30});
            });
            ReplyCheck::showToast("回复成功");
        },
        {});
}

// ---- the bottom bar

void CommentDetailVC::giveZan() {
    // Tested before sign-in: a comment already liked, or not loaded yet, makes the tap do nothing,
    // even for a signed-out user.
    if (!newCommentmodel || newCommentmodel->me_like != "0") return;
    auto self = std::static_pointer_cast<CommentDetailVC>(shared_from_this());
    if (!TempData::getuserdata()) {
        LoginVC::presentFrom(self, true);
        return;
    }
    std::weak_ptr<CommentDetailVC> weak = self;
    // Remembers which comment was liked, as a pull-down can put a new record in newCommentmodel
    // before the answer arrives.
    auto record = newCommentmodel;
    // Here a like counted before still raises the count.
    Like::Options options;
    options.raiseWhenCountedBefore = true;
    Like::send(record, Like::Target::Comment, [weak, record](Like::Outcome outcome, const Json& reply) {
        auto s = weak.lock();
        if (outcome == Like::Outcome::Refused) {
            ReplyCheck::showToast(ReplyCheck::msg(reply));
            if (s && ReplyCheck::isNoLogin(reply)) {
                TempData::setuserdata(nullptr);
                LoginVC::presentFrom(s, false);
            }
            return;
        }
        // If the comment was loaded again meanwhile, the header shows the new record's count, and
        // writing the old record's figure over it would be wrong.
        if (!s || s->newCommentmodel != record) return;
        // A failed send falls through without a message, and icon and count stay as they were.
        if (outcome == Like::Outcome::CountedNow || outcome == Like::Outcome::CountedBefore) {
            s->zanBtn->setImageNamed("zrv_home_zanColor");
            s->zanLab2->setText("赞 " + record->like_count);
        }
    }, options);
}

void CommentDetailVC::toReplies() {
    // Without entries there is no row 0 to scroll to.
    if (replyAry.empty()) return;
    // Works as a toggle: from any scrolled position it returns to the top of the comment, and from
    // the top it jumps to the "精彩回复" row.
    if (tableView->contentOffset().y > 0) tableView->setContentOffset({0, 0}, true);
    else tableView->scrollToRow({0, 0}, ui::TableView::ScrollPosition::Top, true);
}

void CommentDetailVC::showRules() {
    auto nav = navigationController();
    CommentRuleView::showOver(nav ? nav->view() : view());
}

void CommentDetailVC::openUser(std::int32_t uid) {
    auto user = TempData::getuserdata();
    auto vc = std::make_shared<UserHomeVC>();
    vc->setUid(uid);
    // 1 stands for the user's own page and 2 for someone else's. Signed in as 5, opening 5 gives 1
    // and opening 7 gives 2; a signed-out user always gets 2.
    vc->setOtherUser(user && user->uid == uid ? 1 : 2);
    if (auto nav = navigationController()) nav->push(vc, true);
}

// ---- appearing

void CommentDetailVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false);
    avoidance_.engage();
    // The mask can hang in the navigation controller's view and so does not leave with this
    // screen; hiding it here keeps an open panel from showing on return.
    hideInput();
}

void CommentDetailVC::viewDidAppear(bool animated) {
    BaseVC::viewDidAppear(animated);
    std::weak_ptr<CommentDetailVC> weak = std::static_pointer_cast<CommentDetailVC>(shared_from_this());
    // Posted so that the scroll runs after the current turn of the main loop. It is skipped while
    // the list has no rows, since row 0 would not exist yet.
    foundation::MainLoop::main().post([weak] {
        auto s = weak.lock();
        if (s && s->is_move == 1 && !s->replyAry.empty())
            s->tableView->scrollToRow({0, 0}, ui::TableView::ScrollPosition::Top, true);
    });
}

void CommentDetailVC::viewWillDisappear(bool animated) {
    BaseVC::viewWillDisappear(animated);
    // Ends what viewWillAppear engaged, so the two stay paired over each visit to the screen.
    avoidance_.release();
}

void CommentDetailVC::loginSuccess() {
    // From page 1: asking the page the list is on again would append it a second time.
    paging_->refresh();
}
