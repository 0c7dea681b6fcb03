/*
 * Fills the questions first, then builds the strip and the two pages, and last picks the page to
 * open on. The strip_ object ties the two tab buttons, the orange bar and the pager together, and
 * to_lesson and to_question change the page through it by index. The table takes its row count,
 * heights and texts from quesAry, which is filled once during loading.
 */
#include "rebate/BTRebateHelpVC.h"

#include "kit/Kit.h"
#include "kit/TabStrip.h"
#include "platform/foundation/MainLoop.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "service/QuestionCell.h"
#include "shell/StandIns.h"

namespace {
constexpr double kStripHeight = 37;
}

void BTRebateHelpVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    // Has to be done before initSubview gives the table its data source, and before showRow is
    // checked against the number of questions.
    addQuestion();
    initSubview();
    if (showType == 0) {
        to_lesson();
        return;
    }
    to_question();
    // After the table has its rows. Openers pass 0 to 7; anything else starts at the top.
    const int row = showRow >= 0 && showRow < static_cast<int>(quesAry.size()) ? showRow : 0;
    std::weak_ptr<BTRebateHelpVC> weak = self<BTRebateHelpVC>();
    // Put off to a later turn of the main loop, when viewDidLoad has returned; the lock fails if
    // the screen has gone by then.
    foundation::MainLoop::main().post([weak, row] {
        if (auto s = weak.lock()) s->quesTable->scrollToRow({0, row}, ui::TableView::ScrollPosition::Top, true);
    });
}

void BTRebateHelpVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

void BTRebateHelpVC::initSubview() {
    const double W = ui::Screen::width();
    const double H = ui::Screen::height();
    auto strip = Kit::line({0, navHeight, W, kStripHeight}, 0xF2F2F2);
    strip->setUserInteractionEnabled(true);
    lessonBtn = Kit::button({0, 0, W / 2, kStripHeight}, "图文教学", 15, 0xFF982C);
    lessonBtn->setIdentifier("BTRebateHelpVC.lesson");
    questionBtn = Kit::button({W / 2, 0, W / 2, kStripHeight}, "常见问题", 15, 0x666666);
    questionBtn->setIdentifier("BTRebateHelpVC.questions");
    // Sits at the bottom of the strip (33 + 4 = 37) under the middle of the first tab, matching
    // the page at offset 0: on a 400 wide screen it runs from 90 to 110.
    auto bar = Kit::line({(W / 2 - 20) / 2, 33, 20, 4}, 0xFF982C);
    bar->setIdentifier("BTRebateHelpVC.bar");
    strip->addSubview(lessonBtn);
    strip->addSubview(questionBtn);
    strip->addSubview(bar);
    view()->addSubview(strip);

    const double top = navHeight + kStripHeight;
    const double pageH = H - top;
    mainScroll = std::make_shared<ui::ScrollView>(ui::Rect{0, top, W, pageH});
    mainScroll->setPagingEnabled(true);
    mainScroll->setShowsHorizontalScrollIndicator(false);
    // Two pages side by side, the lesson at x 0 and the questions at x W; with paging on, a drag
    // comes to rest on one of them.
    mainScroll->setContentSize({W * 2, pageH});
    mainScroll->setIdentifier("BTRebateHelpVC.pager");
    view()->addSubview(mainScroll);

    auto lesson = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, W, pageH});
    lesson->setIdentifier("BTRebateHelpVC.lessonPage");
    // Evaluated from left to right in doubles, so W = 375 gives about 822.7. Written as 2468 /
    // 1125 first, it would be an integer division giving 2, and the picture would be squashed.
    const double picH = W * 2468 / 1125;
    auto pic = Kit::imageView({0, 0, W, picH}, "zrv_rebate_des");
    pic->setContentMode(ui::ContentMode::ScaleToFill);
    lesson->addSubview(pic);
    lesson->setContentSize({W, picH});
    mainScroll->addSubview(lesson);

    // The local name hides the member function self, hence the this-> in its own initializer.
    auto self = this->self<BTRebateHelpVC>();
    quesTable = ui::TableView::create({W, 0, W, pageH});
    quesTable->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    quesTable->setIdentifier("BTRebateHelpVC.table");
    quesTable->setDataSource(self);
    quesTable->setDelegate(self);
    // 84 high: the 44 high button with 20 above and below it.
    auto footer = std::make_shared<ui::View>(ui::Rect{0, 0, W, 84});
    footer->setBackgroundColor(ui::Color::white());
    auto service = Kit::button({30, 20, W - 60, 44}, "仍有疑问，马上咨询客服", 15, 0xFFFFFF, 0xFF982C, 3);
    std::weak_ptr<BTRebateHelpVC> weak = self;
    service->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->to_service();
    });
    footer->addSubview(service);
    quesTable->setTableFooterView(footer);
    mainScroll->addSubview(quesTable);

    // The drag's target decides: anything but the first page is the questions.
    TabStrip::Options o;
    o.glide = 0.15;
    o.swipeAt = TabStrip::SwipeAt::DragEnd;
    o.outside = TabStrip::Outside::LastTab;
    // The order of the buttons gives the tab index and must match the order of the pages in
    // mainScroll. to_lesson and to_question use strip_ without a null check, so they may only be
    // called after this.
    strip_ = TabStrip::attach({lessonBtn, questionBtn}, bar, mainScroll, o, {});
}

void BTRebateHelpVC::addQuestion() {
    // showRow is an index into this list, counted from 0, so 6 brings up the seventh question;
    // inserting or moving an entry changes what an opener's number leads to.
    quesAry = {
        QuestionCell::entry("一、为什么充值后没有可申请的返利？",
                            "①请确保APP登录的账号就是在游戏内充值的账号；\n"
                            "②请确认充值金额达到了该游戏返利活动的要求；\n"
                            "③部分游戏只接受充值后48小时内的返利申请，逾期无法申请，请联系客服；\n"
                            "④申请失败的，请在申请记录中查看，并重新提交申请。"),
        QuestionCell::entry("二、返利多久会到？",
                            "信息填写正确的申请，提交后一个工作日内发放；\n"
                            "信息有误的申请会被退回修改，重新提交后再次审核，所以提交时请确保信息准确。"),
        QuestionCell::entry("三、返利是返还到哪里？",
                            "一般来说，分以下几种：\n"
                            "1、直接发放到游戏角色上，请留意金额的变化；\n"
                            "2、以道具形式发放到背包，需要使用后才能获得元宝（元宝卡、钻石卡等）；\n"
                            "3、在游戏内的【领奖】图标处领取；\n"
                            "4、通过游戏内邮件发放【常见方式】；\n"
                            "5、以激活码形式发放，一般在APP内以消息通知的方式送达。"),
        QuestionCell::entry("四、节假日延迟说明",
                            "①返利由游戏运营方发放；\n"
                            "②部分运营方节假日无法处理返利，会顺延到下一个工作日发放；\n"
                            "③长假期间运营方每2-3天集中发放一次，未发放的最迟在假期后第一个工作日补齐。"),
        QuestionCell::entry("五、为什么会申请失败",
                            "①角色信息填写错误（区服、角色名、申请期间改过名、角色ID）；\n"
                            "②活动有道具奖励，但道具一栏没有填写；\n"
                            "③道具奖励为多选一，申请时没有注明所选的道具；\n"
                            "④填写的道具与实际活动奖励不符。"),
        QuestionCell::entry("六、申请失败后如何重新提交",
                            "查看【申请记录】-【申请失败】-【详情】-查看失败原因并修改重新提交。"),
        QuestionCell::entry("七、没有收到怎么办？",
                            "①状态还未显示“已发放”时，返利仍在发放中，请耐心等待；\n"
                            "②状态已显示发放但没有收到，请联系客服并提供详细信息；\n"
                            "③部分游戏先发放元宝返利，道具奖励稍后发放，一个工作日内到账。"),
        QuestionCell::entry("八、发放奖励不对",
                            "①返利计算公式：充值金额*游戏实际充值比例（非首充比例）*游戏返还比例\n②请联系客服咨询。"),
    };
}

// ---- pages

void BTRebateHelpVC::to_lesson() { strip_->select(0); }
void BTRebateHelpVC::to_question() { strip_->select(1); }

void BTRebateHelpVC::to_service() {
    if (auto nav = navigationController()) nav->push(std::make_shared<ServiceVC>(), true);
}

// ---- questions

int BTRebateHelpVC::numberOfRows(ui::TableView&, int) { return static_cast<int>(quesAry.size()); }

ui::TableViewCellPtr BTRebateHelpVC::cellForRow(ui::TableView& tv, ui::IndexPath path) {
    auto cell = tv.dequeueReusableCell<QuestionCell>("QuestionCell");
    if (!cell) cell = std::make_shared<QuestionCell>("QuestionCell");
    cell->setCellData(quesAry.at(static_cast<std::size_t>(path.row)));
    return cell;
}

double BTRebateHelpVC::heightForRow(ui::TableView&, ui::IndexPath path) {
    // Takes the same entry as cellForRow, so height and text belong together; at() throws for a
    // row outside the list.
    return QuestionCell::rowHeight(quesAry.at(static_cast<std::size_t>(path.row)));
}

void BTRebateHelpVC::didSelectRow(ui::TableView& tv, ui::IndexPath path) { tv.deselectRow(path, true); }
