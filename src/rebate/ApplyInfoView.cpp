/*
 * Builds the block of application rows in one pass. The remark is measured first because its
 * height fixes the frame of the whole view; then eight rows of equal height are stacked and the
 * remark goes last. Nothing is laid out again later, so a changed model needs a new view.
 */
#include "rebate/ApplyInfoView.h"

#include <algorithm>

#include "kit/Kit.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Utf16.h"
#include "rebate/ApplyModel.h"
#include "rebate/ApplyTime.h"
#include "shell/ToolClass.h"

namespace {
constexpr double kCaptionW = 60;
constexpr double kValueX = kCaptionW + 10;
}  // namespace

double ApplyInfoView::remarkHeight(const std::string& remark) {
    // 80 is the value column's left edge of 70 plus a margin of 10. It has to equal the width
    // createLab1 draws with, or the text would wrap differently from what was measured.
    const double width = ui::Screen::width() - 80;
    return std::max(h, ToolClass::getSpaceLabelHeight(remark, ui::Font::system(13), width, 0.5, 0).height);
}

std::string ApplyInfoView::timeText(const std::string& addtime) {
    return ToolClass::getDateFromTimestamp(ApplyTime::seconds(addtime), "yyyy-MM-dd HH:mm:ss");
}

std::shared_ptr<ApplyInfoView> ApplyInfoView::create(double y, const ApplyModel& m) {
    const double R = remarkHeight(m.user_beizhu);
    // A remark of one line gives 8 * 30 + 30 = 270.
    auto v = std::make_shared<ApplyInfoView>(ui::Rect{0, y, ui::Screen::width(), 8 * h + R});
    v->remarkH = R;
    v->setIdentifier("ApplyInfoView");

    const std::pair<const char*, std::string> rows[] = {
        {"活动名称", m.gamename},      {"申请账号", m.username_appshow}, {"充值金额", ""},
        {"充值时间", m.chongzhiriqi},  {"游戏区服", m.youxiqufu},        {"角色名", m.jueseming},
        {"角色ID", m.jueseid},          {"申请时间", timeText(m.addtime)},
    };
    double top = 0;
    for (const auto& [caption, value] : rows) {
        v->createLab(top, caption);
        auto valueLab = v->createLab1(top, h);
        // The amount is left empty in the table and filled in here, found by its caption: a change
        // to that caption has to be made in both places.
        if (std::string(caption) == "充值金额") {
            // Colours only the digits: for 648 that is 3 units from 0, and the unit after them
            // keeps the label's grey.
            valueLab->setAttributedText(ToolClass::labelColor(m.chongzhijine + "元", ui::Color::fromHex(0xFF0000),
                                                              ui::Utf16::length(m.chongzhijine), 0));
        } else {
            valueLab->setText(value);
        }
        top += h;
    }
    v->createLab(top, "我的备注");
    // A remark of one line sits level with its caption, a longer one a little lower.
    auto remark = v->createLab1(top + (R == h ? 0 : 8), R);
    remark->setNumberOfLines(0);
    remark->setAttributedText(ToolClass::getAttributedStringWithLineSpace(0, 0.5, ui::Font::system(13), m.user_beizhu));
    remark->setIdentifier("ApplyInfoView.remark");
    return v;
}

std::shared_ptr<ui::Label> ApplyInfoView::createLab(double y, const std::string& caption) {
    auto l = Kit::label({0, y, kCaptionW, h}, 13, 0x999999);
    l->setTextAlignment(ui::TextAlignment::Right);
    l->setText(caption);
    addSubview(l);
    return l;
}

std::shared_ptr<ui::Label> ApplyInfoView::createLab1(double y, double height) {
    auto l = Kit::label({kValueX, y, ui::Screen::width() - 80, height}, 13, 0x666666);
    addSubview(l);
    return l;
}
