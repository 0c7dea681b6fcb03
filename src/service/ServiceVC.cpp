/*
 * Builds a help page from one fixed table of question groups and turns taps into pushed pages.
 * viewDidLoad fixes the size of a question cell and then calls initSubview, which lays out the
 * bottom bar, the scrolling header and one panel per group. The buttons of a panel hand btnClick a
 * group number and a tag, and it turns that pair back into a row for QuestionVC. The table is thus
 * read once to draw and again on each tap, so both sides must agree on how tags are formed.
 */
#include "service/ServiceVC.h"

#include "account/LoginVC.h"
#include "data/TempData.h"
#include "kit/Kit.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "service/QuestionVC.h"
#include "shell/StandIns.h"
#include "shell/ToolClass.h"

const std::vector<ServiceVC::Group>& ServiceVC::catalogue() {
    // Built on the first call and kept for the rest of the run, so the reference handed out stays
    // valid. The order here is the order of the panels. On a tap the number tells the groups
    // apart, so numbers must stay distinct.
    static const std::vector<Group> groups = {
        {1, "返利帮助", "zrv_ser_ques1", 0,
         {"如何申请返利", "无法申请返利", "返利到账时间", "返利到账方式", "道具申请方式", "返利未到怎么办",
          "返利到账不符", "如何查看角色ID"}},
        {2, "充值帮助", "zrv_ser_ques2", 10, {"充值未到账", "充值如何打折", "支付限额怎么办", "提现多久到账"}},
        {3, "账户安全", "zrv_ser_ques3", 100, {"忘记账号", "忘记密码", "如何换绑手机号", "账号被盗、交易专栏"}},
        {4, "其他帮助", "zrv_ser_ques4", 1000, {"下载登录异常", "游戏内悬浮球", "电脑如何玩手游", "IOS设置信任"}},
    };
    return groups;
}

void ServiceVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    view()->setBackgroundColor(ToolClass::colorWithHex(0xDEE1EC));
    // Both sizes must be set before initSubview, since addQuesView and createBtn1 read them. A
    // 375-point screen gives (375 - 125) / 2 = 125 per column.
    btnw = (ui::Screen::width() - 125) / 2;
    btnh = 27;
    initSubview();
}

void ServiceVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    // Done at each appearance rather than once, because another page on the same stack may have
    // brought the bar back.
    if (auto nav = navigationController()) nav->setNavigationBarHidden(true, animated);
}

void ServiceVC::initSubview() {
    const double W = ui::Screen::width();
    const double H = ui::Screen::height();
    // Either side counts, so the test holds in both orientations. With a side of 812 the bar is 94
    // points high, otherwise 60.
    const bool notched = W == 812 || H == 812;
    const double barH = 60 + (notched ? 34 : 0);

    // Bottom bar.
    auto bar = std::make_shared<ui::View>(ui::Rect{0, H - barH, W, barH});
    bar->setBackgroundColor(ui::Color::white());
    bar->setIdentifier("ServiceVC.bottomBar");
    // Two equal buttons share what the 37-point margins and the 22-point gap leave: at 375 points
    // each is 139.5 wide, and the second runs from 198.5 to 338.
    const double bw = (W - 37 * 2 - 22) / 2;
    // The page owns its views and the views own their handlers, so a strong pointer in a handler
    // would close a cycle and keep the page alive.
    std::weak_ptr<ServiceVC> weak = self<ServiceVC>();
    auto makeBarBtn = [&](double x, const std::string& title, void (ServiceVC::*action)()) {
        auto b = Kit::button({x, 10, bw, 40}, title, 15, 0x666666);
        b->setCornerRadius(5);
        b->setBorder(1, ToolClass::colorWithHex(0xEEEEEE));
        b->addAction(ui::TouchUpInside, [weak, action](ui::Control&) {
            if (auto s = weak.lock()) ((*s).*action)();
        });
        bar->addSubview(b);
    };
    makeBarBtn(37, "建议反馈", &ServiceVC::to_suggest);
    makeBarBtn(37 + bw + 22, "人工客服", &ServiceVC::to_humanService);
    view()->addSubview(bar);

    // Ends where the bar begins, so the last panel can scroll clear of it.
    mainScroll = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, W, H - barH});
    mainScroll->setIdentifier("ServiceVC.scroll");
    view()->addSubview(mainScroll);

    // Header.
    const double headerH = W * 720 / 1128;
    auto header = Kit::imageView({0, 0, W, headerH}, "zrv_ser_bg");
    header->setContentMode(ui::ContentMode::ScaleToFill);
    mainScroll->addSubview(header);
    // With the navigation bar hidden the page needs its own way back. The button sits inside
    // mainScroll and so moves with the header.
    auto backBtn = std::make_shared<ui::Button>(ui::Rect{0, statusHeight, 44, 44});
    backBtn->setImageNamed("bt_back_white");
    backBtn->setIdentifier("ServiceVC.back");
    backBtn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->back();
    });
    mainScroll->addSubview(backBtn);
    const std::string greeting = "Hi，我是澜澜";
    const double lineH = 17;
    // Three lines of 17 and two gaps of 6 make 63 points, centred in the header.
    const double textTop = (headerH - lineH * 3 - 12) / 2;
    auto hi = Kit::label({150, textTop, W - 160, lineH}, 14, 0xFFFFFF);
    // The persona's name, from the sixth character on, in bold.
    hi->setAttributedText(ToolClass::labelFont(greeting, ui::Font::boldSystem(14), 2, 5));
    mainScroll->addSubview(hi);
    auto l2 = Kit::label({150, textTop + lineH + 6, W - 160, lineH}, 14, 0xFFFFFF);
    l2->setText("遇到问题请莫慌，常见问题看");
    mainScroll->addSubview(l2);
    auto l3 = Kit::label({150, textTop + (lineH + 6) * 2, W - 160, lineH}, 14, 0xFFFFFF);
    l3->setText("下方！嘻嘻~~(#^.^#)......");
    mainScroll->addSubview(l3);

    // Group panels: the first overlaps the header's lower 80 points.
    double top = headerH - 80;
    double sum = 0;
    for (const auto& g : catalogue()) {
        // Rounds up, so an odd last question still gets a line: 8 questions make 4 lines, 5 would
        // make 3.
        const int lines = static_cast<int>((g.questions.size() + 1) / 2);
        auto panel = addQuesView(g, top, lines);
        quesViews.push_back(panel);
        sum += panel->frame().height();
        top = panel->frame().maxY() + 6;
    }
    // The 24 is the 6-point gap after each of the four panels, and headerH - 80 is where the first
    // one starts. A fifth group would need 6 more here.
    mainScroll->setContentSize({W, sum + 24 + (headerH - 80)});
}

std::shared_ptr<ui::View> ServiceVC::addQuesView(const Group& g, double top, int lines) {
    const double W = ui::Screen::width();
    // Leaves 20 points above and below the questions: 4 lines give 27 * 4 + 40 = 148, 2 lines give
    // 94.
    const double h = btnh * lines + 40;
    auto panel = std::make_shared<ui::View>(ui::Rect{10, top, W - 20, h});
    panel->setBackgroundColor(ToolClass::colorWithHex(0xF5F5F5));
    panel->setCornerRadius(5);
    panel->setIdentifier("ServiceVC.group" + std::to_string(g.number));
    mainScroll->addSubview(panel);

    std::weak_ptr<ServiceVC> weak = self<ServiceVC>();
    const int number = g.number;
    // One handler serves the icon and the questions. The number is captured by value, while the
    // tag is read from the control at tap time.
    auto wire = [weak, number](const std::shared_ptr<ui::Button>& b) {
        b->addAction(ui::TouchUpInside, [weak, number](ui::Control& c) {
            if (auto s = weak.lock()) s->btnClick(number, c.tag());
        });
    };
    auto icon = createBtn(g.icon, g.name);
    icon->setFrame({25, (h - 58) / 2, 60, 58});
    icon->setTag(0);
    wire(icon);
    panel->addSubview(icon);
    for (std::size_t i = 0; i < g.questions.size(); ++i) {
        auto q = createBtn1(g.questions[i]);
        // Fills left to right, then down: i = 5 lands in the second column of the third line, at y
        // = 20 + 27 * 2 = 74.
        q->setFrame({25 + 60 + 25 + btnw * static_cast<double>(i % 2), 20 + btnh * static_cast<double>(i / 2), btnw,
                     btnh});
        q->setTag(g.tagBase + static_cast<int>(i));
        wire(q);
        panel->addSubview(q);
    }
    return panel;
}

std::shared_ptr<ui::Button> ServiceVC::createBtn(const std::string& image, const std::string& name) {
    auto b = std::make_shared<ui::Button>(ui::Rect{0, 0, 60, 58});
    auto img = Kit::imageView({11.5, 0, 37, 37}, image);
    // The picture and the caption ignore touches, so that a tap on them reaches the button.
    img->setUserInteractionEnabled(false);
    b->addSubview(img);
    auto lab = Kit::label({0, 40, 60, 18}, 14, 0x333333);
    lab->setText(name);
    lab->setTextAlignment(ui::TextAlignment::Center);
    lab->setUserInteractionEnabled(false);
    b->addSubview(lab);
    return b;
}

std::shared_ptr<ui::Button> ServiceVC::createBtn1(const std::string& title) {
    auto b = std::make_shared<ui::Button>(ui::Rect{0, 0, btnw, btnh});
    auto dot = Kit::line({0, (btnh - 4) / 2, 4, 4}, 0xF2F2F2);
    dot->setCornerRadius(2);
    dot->setUserInteractionEnabled(false);
    b->addSubview(dot);
    auto lab = Kit::label({10, 0, btnw - 10, btnh}, 13, 0x333333);
    lab->setText(title);
    lab->setUserInteractionEnabled(false);
    b->addSubview(lab);
    return b;
}

void ServiceVC::btnClick(int group, int tag) {
    for (const auto& g : catalogue()) {
        if (g.number != group) continue;
        auto vc = std::make_shared<QuestionVC>();
        vc->setTitle(g.name);
        vc->setQuestionType(g.number);
        // Tag 0 is caught first, because the icon of group 2 would otherwise give 0 - 10 = -10.
        // Tag 12 there gives row 2. In group 1, whose base is 0, the icon and the first question
        // both give row 0.
        vc->setRow(tag == 0 ? 0 : tag - g.tagBase);
        if (auto nav = navigationController()) nav->push(vc, true);
        return;
    }
}

void ServiceVC::to_suggest() {
    if (TempData::getuserdata()) {
        if (auto nav = navigationController()) nav->push(std::make_shared<AppSuggestVC>(), true);
        return;
    }
    // No delegate: after signing in the user is back here and taps again.
    LoginVC::presentFrom(self<ServiceVC>(), false);
}

void ServiceVC::to_humanService() {
    if (auto nav = navigationController()) nav->push(std::make_shared<HumanServerVC>(), true);
}
