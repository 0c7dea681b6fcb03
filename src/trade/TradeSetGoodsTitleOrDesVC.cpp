/*
 * Runs a one-field text editor whose title, hint and length limits come from one table row picked
 * by type. Loading stores the maximum and builds the text view, each edit cuts the text to that
 * maximum, and saving checks the minimum before it calls saveClick and pops. type and content are
 * read while the view loads, so set them first; saveClick is read only on save.
 */
#include "trade/TradeSetGoodsTitleOrDesVC.h"

#include "kit/Kit.h"
#include "kit/TextLimit.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Utf16.h"
#include "shell/ToolClass.h"

const TradeSetGoodsTitleOrDesVC::Kind& TradeSetGoodsTitleOrDesVC::kind(int type) {
    static const Kind kinds[] = {
        {"标题", "说说账号亮点，6-20字", 20, 6, "标题不少于6个字"},
        {"描述", "可以按照角色等级，装备，道具等，10到100字以内，填写描述，可以更快速的完成交易喔！", 100, 10,
         "商品描述不少于10个字"},
        {"二级密码", "若有二级密码必须填写。填写规范：仓库密码 123456。该密码仅审核人员及最终买家可见", 100, 4,
         "二级密码不少于4位"},
    };
    // Types count from 1 and rows from 0, so type 2 reads row 1. 0, 4 or a negative type falls
    // back to row 0 instead of indexing outside the table.
    return kinds[(type >= 1 && type <= 3) ? type - 1 : 0];
}

void TradeSetGoodsTitleOrDesVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    view()->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    const Kind& k = kind(type);
    setTitle(k.title);
    // limitNum starts at 0, so it must hold the maximum before the first edit reaches
    // textViewDidChange.
    limitNum = k.maximum;

    saveBtn = Kit::button({0, 0, 60, 26}, "保存", 13, 0xFFFFFF, 0xFF982C, 13);
    saveBtn->setIdentifier("TradeSetGoodsTitleOrDesVC.save");
    saveBtn->addTarget(self<TradeSetGoodsTitleOrDesVC>(), &TradeSetGoodsTitleOrDesVC::saveContent, ui::TouchUpInside);
    navigationItem().setRightItem(ui::BarButtonItem::withView(saveBtn));
    if (auto nav = navigationController()) nav->updateNavigationBar();

    initSubview();
}

void TradeSetGoodsTitleOrDesVC::initSubview() {
    const double W = ui::Screen::width();
    const Kind& k = kind(type);
    auto box = std::make_shared<ui::View>(ui::Rect{20, navHeight + 20, W - 40, 200});
    box->setBackgroundColor(ui::Color::white());
    box->setCornerRadius(5);
    view()->addSubview(box);

    contentText = ui::TextView::create({10, 10, W - 60, 180});
    contentText->setFont(ui::Font::system(14));
    contentText->setTextColor(ui::Color::fromHex(0x333333));
    contentText->setIdentifier("TradeSetGoodsTitleOrDesVC.text");
    contentText->setDelegate(self<TradeSetGoodsTitleOrDesVC>());
    box->addSubview(contentText);
    placeLab = PlaceholderLabel::create(contentText, k.hint, ui::Rect{3, 0, W - 66, type == 1 ? 30.0 : 50.0});
    placeLab->setIdentifier("TradeSetGoodsTitleOrDesVC.hint");
    if (!content.empty()) contentText->setText(content);
    // Brings the hint in line with the starting text, be it empty or given.
    placeLab->update();
    contentText->becomeFirstResponder();
}

void TradeSetGoodsTitleOrDesVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
    // Paired with the release in viewWillDisappear, so avoidance_ is engaged only while this
    // screen shows.
    avoidance_.engage();
}

void TradeSetGoodsTitleOrDesVC::viewWillDisappear(bool animated) {
    BaseVC::viewWillDisappear(animated);
    avoidance_.release();
}

void TradeSetGoodsTitleOrDesVC::textViewDidChange(ui::TextView& tv) {
    TextLimit::cut(tv, limitNum);
    placeLab->update();
}

void TradeSetGoodsTitleOrDesVC::saveContent() {
    view()->endEditing();
    const std::string text = contentText->text();
    const Kind& k = kind(type);
    // Counted in UTF-16 units: a common Chinese character is 1, most emoji are 2. A title of five
    // such characters is refused, six pass.
    if (ui::Utf16::length(text) < k.minimum) {
        ToolClass::showMessage(k.tooShort);
        return;
    }
    // Keeps the screen alive to the end of the method, since the callback or the pop may drop its
    // last other owner.
    auto keep = self<TradeSetGoodsTitleOrDesVC>();
    if (saveClick) saveClick(text);
    if (auto nav = navigationController()) nav->pop(true);
}
