/*
 * Builds the views of a notice row once, in the constructor, and only refills them in setCellData,
 * so a reused cell costs no new layout.
 */
#include "welfare/AnnounceCell.h"

#include "data/ActModel.h"
#include "kit/Kit.h"
#include "platform/ui/Screen.h"
#include "welfare/ActCell.h"

AnnounceCell::AnnounceCell(const std::string& reuseIdentifier) : ui::TableViewCell(reuseIdentifier) {
    const double W = ui::Screen::width();
    auto content = contentView();
    content->setBackgroundColor(ui::Color::white());
    iconImg = Kit::imageView({10, 10, 50, 50});
    iconImg->setCornerRadius(5);
    iconImg->setClipsToBounds(true);
    content->addSubview(iconImg);
    // Text grows with the screen while the frames keep their heights: at a width of 414 the title
    // is 15 * 414 / 375 = 16.56 points.
    titleLab = Kit::label({70, 12, W - 110, 22}, 15 * W / 375, 0x333333, true);
    content->addSubview(titleLab);
    timeLab = Kit::label({70, 38, W - 110, 20}, 12 * W / 375, 0x999999);
    timeLab->setAdjustsFontSizeToFitWidth(true);
    content->addSubview(timeLab);
    content->addSubview(Kit::imageView({W - 30, 25, 20, 20}, "bt_more"));
    content->addSubview(Kit::line({0, 69.5, W, 0.5}));
}

// A null model leaves the row as it was, including what an earlier model put there.
void AnnounceCell::setCellData(const std::shared_ptr<ActModel>& model) {
    if (!model) return;
    iconImg->setImageURL(model->icon, "bt_place_head");
    titleLab->setText(model->title);
    timeLab->setText(ActCell::publishLine(model->fabutime));
}
