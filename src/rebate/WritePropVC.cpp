/*
 * Lets the user type the prop reward text and hands it back through saveClick. The constructor
 * puts the save button in the navigation bar, and viewDidLoad connects it and builds the numbered
 * tips, the text box and its placeholder. Each edit is cut to maxLength, and saving reports the
 * text before leaving the screen.
 */
#include "rebate/WritePropVC.h"

#include "kit/Kit.h"
#include "kit/TextLimit.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"

namespace {

const char* const kTips[] = {"有道具奖励时，必须填写；", "道具奖励需要选择时，请填写您选择的奖励内容；",
                             "不填、错填、瞎填，均会导致返利发放失败！"};

}  // namespace

WritePropVC::WritePropVC() {
    setTitle("道具奖励");
    saveBtn_ = Kit::button({0, 0, 60, 26}, "确定", 13, 0xFFFFFF, 0xFF982C, 13);
    saveBtn_->setIdentifier("WritePropVC.save");
    navigationItem().setRightItem(ui::BarButtonItem::withView(saveBtn_));
}

void WritePropVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    const double W = ui::Screen::width();
    view()->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    auto self = this->self<WritePropVC>();
    std::weak_ptr<WritePropVC> weak = self;
    // Connected here and not in the constructor, where no shared_ptr owns the screen yet to take a
    // weak one from. The weak pointer also keeps the button, which the screen owns, from holding
    // the screen.
    saveBtn_->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->saveContent();
    });

    double y = navHeight + 20;
    int number = 1;
    for (const char* tip : kTips) {
        auto badge = Kit::label({20, y + 2, 15, 15}, 12, 0xFFFFFF);
        badge->setText(std::to_string(number++));
        badge->setTextAlignment(ui::TextAlignment::Center);
        badge->setBackgroundColor(ui::Color::fromHex(0x3478F6));
        badge->setCornerRadius(7.5);
        badge->setClipsToBounds(true);
        view()->addSubview(badge);
        auto text = Kit::label({42, y, W - 62, 20}, 14, 0x3478F6);
        text->setText(tip);
        text->setAdjustsFontSizeToFitWidth(true);
        text->setMinimumScaleFactor(0.7);
        view()->addSubview(text);
        y += 24;
    }

    // Each tip is 20 high in a step of 24, so y - 4 is the bottom of the last one and the box
    // starts 20 below it. After three tips that is navHeight + 108.
    auto box = std::make_shared<ui::View>(ui::Rect{20, y - 4 + 20, W - 40, 160});
    box->setBackgroundColor(ui::Color::white());
    box->setCornerRadius(5);
    view()->addSubview(box);
    textView = ui::TextView::create({5, 5, W - 50, 150});
    textView->setFont(ui::Font::system(14));
    textView->setTextColor(ui::Color::fromHex(0x333333));
    textView->setBackgroundColor(ui::Color::clear());
    textView->setIdentifier("WritePropVC.text");
    // Text set in content before the view loads is shown for editing.
    textView->setText(content);
    textView->setDelegate(self);
    box->addSubview(textView);
    placeLab = PlaceholderLabel::create(textView, "有则必填，不填则视为放弃该奖励", ui::Rect{5, 8, W - 60, 17});
}

void WritePropVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

void WritePropVC::viewDidAppear(bool animated) {
    BaseVC::viewDidAppear(animated);
    textView->becomeFirstResponder();
}

void WritePropVC::textViewDidChange(ui::TextView& tv) {
    // The cut comes first so that the placeholder is updated against the text that remains.
    TextLimit::cut(tv, maxLength);
    placeLab->update();
}

void WritePropVC::saveContent() {
    // The callback or the pop may release the screen, so keep holds it to the end. The callback is
    // copied before the call, so it may replace saveClick while it runs.
    auto keep = shared_from_this();
    if (auto f = saveClick) f(textView->text());
    if (auto nav = navigationController()) nav->pop(true);
}
