#include "shell/StandIns.h"

#include "account/LoginVC.h"
#include "data/TempData.h"
#include "game/DownloadTool/LocalPortRule.h"
#include "kit/Kit.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "shell/ToolClass.h"

void StandInVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

void StandInVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    auto label = std::make_shared<ui::Label>(ui::Rect{0, navHeight + 40, view()->frame().width(), 30});
    label->setText(title());
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setTextColor(ToolClass::colorWithHex(0x666666));
    view()->addSubview(label);
    // Presented modally as its container's root: its own back button, which dismisses it.
    auto nav = navigationController();
    if (backFlag == "1" && nav && !nav->viewControllers().empty() && nav->viewControllers().front().get() == this) {
        auto btn = std::make_shared<ui::Button>(ui::Rect{0, 0, 20, 20});
        btn->setImageNamed("bt_back");
        btn->setIdentifier("own-back");
        std::weak_ptr<StandInVC> weak = self<StandInVC>();
        btn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
            if (auto vc = weak.lock()) vc->back();
        });
        navigationItem().setLeftItem(ui::BarButtonItem::withView(btn));
    }
}


std::shared_ptr<SendReplyView> SendReplyView::create(ui::Rect frame) {
    auto v = std::make_shared<SendReplyView>(frame);
    v->replyText = std::make_shared<ui::TextView>(ui::Rect{10, frame.height() - 45, frame.width() - 20, 35});
    v->replyText->setIdentifier("SendReplyView.text");
    v->addSubview(v->replyText);
    return v;
}

void SendReplyView::setCommentModel(std::shared_ptr<CommentModel> model) {
    if (model != commentModel) replyText->setText("");
    commentModel = std::move(model);
}

CommentCell::CommentCell(const std::string& reuseIdentifier) : ui::TableViewCell(reuseIdentifier) {
    setSelectionStyle(SelectionStyle::None);
}

double CommentCell::contentWidth() { return ui::Screen::width() - 85; }
double CommentCell::replyWidth() { return ui::Screen::width() - 105; }

double CommentCell::contentHeight(const CommentModel& model) {
    return ToolClass::getSpaceLabelHeight(model.content, ui::Font::system(15), contentWidth(), 0.5, 1).height;
}

std::vector<std::string> CommentCell::replyLines(const CommentModel& model) {
    std::vector<std::string> lines;
    const bool more = foundation::toInt(Json(model.reply_count)) > 3;
    for (const Json& r : model.reply_list) {
        if (more && lines.size() == 3) break;
        auto reply = CommentModel::modelWithDict(r);
        if (reply->tonickname.empty()) lines.push_back(reply->user_nickname + "：" + reply->content);
        else lines.push_back(reply->user_nickname + "回复" + reply->tonickname + "：" + reply->content);
    }
    if (more && !model.reply_list.empty()) lines.push_back("查看全部" + model.reply_count + "条回复>");
    return lines;
}

double CommentCell::replyLineHeight(const std::string& line) {
    return ToolClass::getSpaceLabelHeight(line, ui::Font::system(14), replyWidth(), 0, 0).height + 10;
}

double CommentCell::rowHeight(const CommentModel& model) {
    double h = contentHeight(model);
    if (!model.pic_list.empty()) h += 90;
    for (const auto& line : replyLines(model)) h += replyLineHeight(line);
    return h + 145;
}

void CommentCell::setCommentModel(std::shared_ptr<CommentModel> model) {
    commentModel = std::move(model);
    if (body_) body_->removeFromSuperview();
    body_ = std::make_shared<ui::View>(ui::Rect{0, 0, ui::Screen::width(), rowHeight(*commentModel)});
    contentView()->addSubview(body_);
    std::weak_ptr<CommentCell> weak = std::static_pointer_cast<CommentCell>(sharedView());
    auto call = [weak](auto fn) {
        return [weak, fn](ui::Control&) {
            auto cell = weak.lock();
            if (!cell) return;
            if (auto d = cell->delegate.lock()) fn(*cell, *d);
        };
    };
    auto author = Kit::button({15, 15, 200, 40}, commentModel->user_nickname, 14, 0x333333);
    author->setTimeInterval(-1);
    author->addAction(ui::TouchUpInside, call([](CommentCell& c, CommentCellDelegate& d) {
                          d.commentCell_toCommentIncome(c.commentModel, 1);
                      }));
    body_->addSubview(author);
    const double cw = contentWidth();
    const double ch = contentHeight(*commentModel);
    auto content = Kit::label({70, 60, cw, ch}, 15, 0x333333);
    content->setNumberOfLines(0);
    content->setAttributedText(
        ToolClass::getAttributedStringWithLineSpace(1, 0.5, ui::Font::system(15), commentModel->content));
    body_->addSubview(content);
    double y = 60 + ch + (commentModel->pic_list.empty() ? 0 : 90) + 10;
    for (const auto& line : replyLines(*commentModel)) {
        double lh = replyLineHeight(line);
        auto row = std::make_shared<ui::View>(ui::Rect{80, y, replyWidth(), lh});
        auto label = Kit::label({0, 5, replyWidth(), lh - 10}, 14, 0x666666);
        label->setNumberOfLines(0);
        label->setText(line);
        row->addSubview(label);
        row->onTap([weak] {
            auto cell = weak.lock();
            if (!cell) return;
            if (auto d = cell->delegate.lock()) d->commentCell_toCommentDetail(cell->commentModel, 1);
        });
        body_->addSubview(row);
        y += lh;
    }
    auto reply = Kit::button({ui::Screen::width() - 75, y + 15, 60, 30}, "回复", 13, 0x999999);
    reply->setTimeInterval(-1);
    reply->addAction(ui::TouchUpInside, call([](CommentCell& c, CommentCellDelegate& d) {
                         if (TempData::getuserdata()) d.commentCell_addComment(c.commentModel);
                         else d.commentCell_login();
                     }));
    body_->addSubview(reply);
}


