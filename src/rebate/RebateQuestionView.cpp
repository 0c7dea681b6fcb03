/*
 * Builds the question pop-up and passes the chosen index on. showFor creates it over the screen's
 * overlay host and sets a callback that pushes the help screen. initSubview fills the card with
 * one button per question. Each button's tag carries its index to btnClick, which calls the
 * callback and then closes the pop-up.
 */
#include "rebate/RebateQuestionView.h"

#include <string>
#include <vector>

#include "kit/Kit.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"
#include "rebate/BTRebateHelpVC.h"
#include "shell/ToolClass.h"

namespace {
// The questions as the pop-up asks them (the help screen's titles, some without their "？").
const std::vector<std::string>& popupQuestions() {
    // The position in this list is the index reported to questionClick, so reordering the entries
    // changes which help row each one opens. The scroll height follows the number of entries.
    static const std::vector<std::string> q{
        "一、为什么充值后没有可申请的返利", "二、返利多久会到", "三、返利是返还到哪里", "四、节假日延迟说明",
        "五、为什么会申请失败",         "六、申请失败后如何重新提交", "七、没有收到怎么办", "八、发放奖励不对怎么办",
    };
    return q;
}
}  // namespace

// The layout runs here and not in the constructor because initSubview calls sharedView(), which
// needs the object to be owned by a shared_ptr already.
std::shared_ptr<RebateQuestionView> RebateQuestionView::create(ui::Rect frame) {
    auto v = std::make_shared<RebateQuestionView>(frame);
    v->initSubview();
    return v;
}

std::shared_ptr<RebateQuestionView> RebateQuestionView::showFor(ui::ViewController& screen) {
    auto host = OverlayView::hostFor(screen);
    auto pop = create(host->bounds());
    host->addSubview(pop);
    // The screen is held weakly. If it is gone or has no navigation controller, nothing is pushed,
    // but the pop-up still closes.
    std::weak_ptr<ui::ViewController> weak = screen.self<ui::ViewController>();
    pop->setQuestionClick([weak](int index) {
        auto s = weak.lock();
        auto nav = s ? s->navigationController() : nullptr;
        if (!nav) return;
        auto help = std::make_shared<BTRebateHelpVC>();
        help->setShowType(1);
        help->setShowRow(index);
        nav->push(help, true);
    });
    return pop;
}

void RebateQuestionView::initSubview() {
    OverlayView::Options o;
    o.cardHeight = 410;
    o.title = "常见问题";
    o.titleSize = 16;
    o.titleBold = false;
    o.titleIcon = "zrv_msg_rule";
    build(o);
    auto box = card();
    const double w = box->frame().width(), h = box->frame().height();
    std::weak_ptr<RebateQuestionView> weak = std::static_pointer_cast<RebateQuestionView>(sharedView());

    const std::string hint = "※请点击下面的问题，查看相关解决办法";
    auto hintLab = Kit::label({0, 40 + 20, w, 20}, 14, 0x333333);
    hintLab->setTextAlignment(ui::TextAlignment::Center);
    hintLab->setAttributedText(ToolClass::labelColor(hint, ui::Color::fromHex(0xFF0000), 1, 0));
    box->addSubview(hintLab);

    const auto& questions = popupQuestions();
    // The list begins at 100, below the title and the hint, and leaves 40 free under it. In a card
    // 410 high it is 270 tall, while eight questions at 50 each need 400, so it scrolls.
    auto list = std::make_shared<ui::ScrollView>(ui::Rect{0, 40 + 20 + 20 + 20, w, h - 140});
    list->setIdentifier("RebateQuestionView.list");
    list->setContentSize({w, 50.0 * static_cast<double>(questions.size())});
    for (std::size_t i = 0; i < questions.size(); ++i) {
        auto b = Kit::button({22, 50.0 * static_cast<double>(i), w - 44, 40}, "", 13, 0x666666, 0xF2F2F2, 3);
        // Tags start at 100 and btnClick takes the 100 off again: the third question has tag 102
        // and reports 2.
        const int tag = 100 + static_cast<int>(i);
        b->setTag(tag);
        // The 25 kept free at the right clears the arrow, which is 13 wide and ends 10 from the
        // button's edge.
        auto title = Kit::label({15, 0, w - 44 - 15 - 25, 40}, 13, 0x666666);
        title->setText(questions[i]);
        b->addSubview(title);
        b->addSubview(Kit::imageView({w - 44 - 13 - 10, 13.5, 13, 13}, "bt_right"));
        b->addAction(ui::TouchUpInside, [weak, tag](ui::Control&) {
            if (auto s = weak.lock()) s->btnClick(tag);
        });
        list->addSubview(b);
    }
    box->addSubview(list);

    setActions({{"我知道了", 0x999999, {}, true},
                {"查看全部", 0xFF982C, [weak] {
                     if (auto s = weak.lock()) s->check();
                 }, false}});
}

void RebateQuestionView::btnClick(int tag) {
    // Closing may drop the last outside reference to this view, so keep holds it until the method
    // returns.
    auto keep = sharedView();
    if (questionClick) questionClick(tag - 100);
    close();
}

void RebateQuestionView::check() {
    auto keep = sharedView();
    if (questionClick) questionClick(0);
    close();
}
