#pragma once
// A server of the open-server calendar: icon, name with the discount badge, the type line, the day
// line "今日-HH:mm  <server>" and the round "下载" label; discount rows add the opening-day tag.
// H5ServerCell is the same row for H5 games, without the tag and with "开始".
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class GameModel;

class OpenServerCell : public ui::TableViewCell {
public:
    explicit OpenServerCell(const std::string& reuseIdentifier);

    std::shared_ptr<ui::ImageView> headImg;
    std::shared_ptr<ui::Label> nameLab;
    std::shared_ptr<ui::Label> typeLab;
    std::shared_ptr<ui::Label> platLab;
    std::shared_ptr<ui::View> disImg;
    std::shared_ptr<ui::View> disLayer;  // the gradient behind a limited-time discount
    std::shared_ptr<ui::Label> disLab;
    std::shared_ptr<ui::Label> firstLab;  // none in H5ServerCell
    std::shared_ptr<ui::Label> detailLab;

    // timeType: "today", "tomorrow" or anything else for an earlier day.
    void setCellData(const std::shared_ptr<GameModel>& model, const std::string& timeType);
    void setDiscountGameCellData(const std::shared_ptr<GameModel>& model, const std::string& timeType);

    // "今日-14:30", "明日-14:30" or "05月20日-14:30" of `begintime` (a text that is not a number reads
    // 0), in the device's time zone.
    static std::string dayText(const std::string& begintime, const std::string& timeType);

protected:
    OpenServerCell(const std::string& reuseIdentifier, bool withFirstLab, const std::string& button);
    // The parts every row kind binds alike: icon, name, day line, round label.
    void bindCommon(const GameModel& model, const std::string& timeType);
    // The badge: hidden unless `hide_discount_label` is "0"; the limited-time discount on the gradient,
    // else the plain one on red, none at full price or without discount texts.
    void bindDiscount(const GameModel& model);
};
