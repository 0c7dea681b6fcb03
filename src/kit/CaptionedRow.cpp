/*
 * Assembles the row in one pass from its options: the box, the caption and then, if wanted, the
 * field, which by default takes the width the caption leaves.
 */
#include "kit/CaptionedRow.h"

#include "kit/Kit.h"
#include "kit/TapField.h"

std::shared_ptr<CaptionedRow> CaptionedRow::create(ui::Rect frame, const std::string& caption, const Options& o) {
    auto row = std::make_shared<CaptionedRow>(frame);
    const double W = frame.width(), H = frame.height();
    row->setBackgroundColor(ui::Color::fromHex(o.ground));
    if (o.cornerRadius > 0) row->setCornerRadius(o.cornerRadius);
    if (o.borderWidth > 0) row->setBorder(o.borderWidth, ui::Color::fromHex(o.borderColour));
    row->caption_ = Kit::label({o.captionX, 0, o.captionWidth, H}, o.captionSize, o.captionColour, o.captionBold);
    row->caption_->setText(caption);
    row->caption_->setTextAlignment(o.captionAlignment);
    row->addSubview(row->caption_);
    // field() stays empty for such a row, and the field options are not read.
    if (!o.withField) return row;

    const double fx = o.captionX + o.captionWidth + 5;
    // With the default options and a row 300 wide, the field starts at 5 + 70 + 5 = 80 and is 300
    // - 80 - 5 = 215 wide.
    ui::Rect ff = o.fieldFrame.value_or(ui::Rect{fx, 0, W - fx - 5, H});
    std::shared_ptr<ui::TextField> field;
    if (o.tap) field = TapField::create(ff, o.tap);
    else field = ui::TextField::create(ff);
    field->setFont(ui::Font::system(o.fieldSize));
    field->setTextColor(ui::Color::fromHex(o.fieldColour));
    if (!o.placeholder.empty()) field->setPlaceholder(o.placeholder);
    row->field_ = field;
    row->addSubview(field);
    return row;
}
