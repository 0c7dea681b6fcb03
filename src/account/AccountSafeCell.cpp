/*
 * Shows one settings row: a title, a right-aligned message and an optional arrow. Cells must come
 * from create, because setCellData and layoutSubviews use the subviews it makes. setCellData
 * decides whether the arrow shows, and layoutSubviews sizes the message from that, hence the
 * layout request after each fill.
 */
#include "account/AccountSafeCell.h"

#include "kit/Kit.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "shell/ToolClass.h"

namespace {
// Compared with the whole message, so the row's text must match it exactly, full-width brackets
// included.
const std::string kUnsafe = "未设置（不安全）";

// A value that is not a string reads as empty, so a numeric 0 as "type" hides the arrow.
std::string text(const Json& row, const char* key) {
    const Json& v = foundation::member(row, key);
    return v.is_string() ? v.get<std::string>() : std::string{};
}
}  // namespace

std::shared_ptr<AccountSafeCell> AccountSafeCell::create(const std::string& reuseIdentifier) {
    auto cell = std::make_shared<AccountSafeCell>(reuseIdentifier);
    cell->setSelectionStyle(SelectionStyle::None);
    cell->titleLabel_ = Kit::label({20, 0, 150, 48}, 15, 0x333333);
    cell->contentView()->addSubview(cell->titleLabel_);
    cell->msgLabel_ = Kit::label({170, 0, 100, 48}, 13, 0x999999);
    cell->msgLabel_->setTextAlignment(ui::TextAlignment::Right);
    cell->msgLabel_->setAdjustsFontSizeToFitWidth(true);
    cell->msgLabel_->setMinimumScaleFactor(0.5);
    cell->contentView()->addSubview(cell->msgLabel_);
    cell->arrow_ = Kit::imageView({0, 0, 7, 12}, "bt_right");
    cell->contentView()->addSubview(cell->arrow_);
    return cell;
}

void AccountSafeCell::setCellData(const Json& row) {
    titleLabel_->setText(text(row, "title"));
    arrow_->setHidden(text(row, "type") != "0");
    const std::string msg = text(row, "msg");
    msgLabel_->setHidden(msg.empty());
    if (msg == kUnsafe) {
        msgLabel_->setAttributedText(ToolClass::labelColor(msg, ui::Color::fromHex(0xFF0000), 5, 3));
    } else {
        msgLabel_->setText(msg);
    }
    setNeedsLayout();
}

void AccountSafeCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    const double w = contentView()->bounds().width();
    const double h = contentView()->bounds().height();
    arrow_->setFrame({w - 20 - 7, (h - 12) / 2, 7, 12});
    titleLabel_->setFrame({20, 0, 150, h});
    // At width 320 the message ends at 285 beside the arrow, or at 300 without it.
    const double right = arrow_->isHidden() ? w - 20 : w - 20 - 7 - 8;
    msgLabel_->setFrame({170, 0, std::max(0.0, right - 170), h});
}
