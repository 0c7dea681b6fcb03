/*
 * Shows a verification request already sent, read-only: its description, contact e-mail and, for
 * most states, how far it has got. The description is measured first because the card's height
 * depends on it; the parts are then placed downwards, each starting where the one before ended.
 */
#include "rebate/ApplyCheckedView.h"

#include "kit/Kit.h"
#include "platform/ui/Utf16.h"
#include "rebate/ApplyModel.h"
#include "shell/ToolClass.h"

namespace {

// "联系邮箱：" and "核实状态：" are bold, what follows them is not.
std::shared_ptr<ui::Label> captionedLine(ui::Rect frame, const std::string& caption, const std::string& value) {
    auto label = Kit::label(frame, 14, 0x666666);
    // The bold length is counted in UTF-16 units, not bytes: "联系邮箱：" is 5 units but 15 bytes in
    // UTF-8.
    label->setAttributedText(
        ToolClass::labelFont(caption + value, ui::Font::boldSystem(14), ui::Utf16::length(caption), 0));
    return label;
}

}  // namespace

// An empty model stands in for a null one, since initSubview dereferences it at once.
std::shared_ptr<ApplyCheckedView> ApplyCheckedView::create(ui::Rect frame, std::shared_ptr<ApplyModel> applyModel) {
    auto v = std::make_shared<ApplyCheckedView>(frame);
    v->applyModel = applyModel ? std::move(applyModel) : std::make_shared<ApplyModel>();
    v->initSubview();
    return v;
}

std::string ApplyCheckedView::stateText(const std::string& fankuiType) {
    if (fankuiType == "1") return "核实中";
    if (fankuiType == "2") return "已核实处理，请邮件查看详情";
    return "";
}

void ApplyCheckedView::initSubview() {
    const ApplyModel& m = *applyModel;
    // Worked out from the frame because the card does not exist yet. A form 375 wide gives 335 and
    // a text width of 277; the label below takes the card's real width less the same 58, and both
    // must agree for the height to fit.
    const double cardW = frame().width() - 40;
    const double descH =
        ToolClass::getSpaceLabelHeight(m.fankui_shuoming, scaledFont(), cardW - 58, 0, 0).height;
    // 310 covers everything but the description, so the card grows point for point with the text.
    buildCard(310 + descH, "返利核实", "bt_mine_check");
    const double w = card()->frame().width();
    std::weak_ptr<ApplyCheckedView> weak = std::static_pointer_cast<ApplyCheckedView>(sharedView());

    double y = contentTop() + 15;
    for (const char* text : {"请于此具体描述您遇到的返利问题", "①若提交的角色信息于游戏内不符，请提供最新角色信息",
                             "②返利确定未有收到/返利金额有疑问/返利道具问题等请具体描述"}) {
        auto l = line(y, 20, text, 0x999999);
        l->setNumberOfLines(1);
        l->setAdjustsFontSizeToFitWidth(true);
        y += 20;
    }
    y = drawDashLine(y + 10);

    y = createPoint(y, "问题描述", true)->frame().maxY() + 5;
    // Uses the font the height was measured with; another one could wrap differently and overrun
    // descH.
    auto desc = Kit::label({captionLeft, y, w - 58, descH}, scaledFont(), 0x999999);
    desc->setNumberOfLines(0);
    desc->setText(m.fankui_shuoming);
    desc->setIdentifier("ApplyCheckedView.description");
    card()->addSubview(desc);
    y += descH;

    auto emailLine = captionedLine(createPoint(y), "联系邮箱：", m.fankui_email);
    card()->addSubview(emailLine);
    y = emailLine->frame().maxY();

    // A request of state "3" has no state line; one of a state without a text shows the caption alone.
    if (m.fankui_type != "3") {
        card()->addSubview(captionedLine(createPoint(y), "核实状态：", stateText(m.fankui_type)));
    }

    setActions({{"我知道了", 0x999999, [weak] {
                     if (auto s = weak.lock()) s->close();
                 }, false}},
               buttonHeight, 15);
}

void ApplyCheckedView::close() { OverlayView::close(); }
