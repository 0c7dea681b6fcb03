/*
 * Shows one group of built-in answers in a table and can scroll to a chosen one. viewDidLoad fills
 * quesAry from the builder that questionType selects, then creates the table, whose row count,
 * cells and heights are read from that same vector. The answers are literals in the code, so
 * nothing is loaded from a server. questionType and row are read while the view loads, so they
 * must be set before that; a later change has no effect on the list shown.
 */
#include "service/QuestionVC.h"

#include "platform/foundation/MainLoop.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "service/QuestionCell.h"

// The position of an entry is its row number, so reordering or inserting entries changes which
// answer a given row scrolls to. The texts are measured on each call, at the screen width of that
// moment.
std::vector<Json> QuestionVC::addQuestion1() {
    return {
        QuestionCell::entry(
            "如何申请返利",
            "① 什么是游戏返利：\n游戏返利是指当充值达到返利活动要求后，可以获得的游戏货币或道具的奖励。一般为BT游戏标配活动，部分折扣/H5游戏也有此类活动；\n② 如何申请返利：\n方法一：APP首页，底部导航栏“十字键”内“奖励申请”处申请；\n方法二：在APP内搜索当前游戏，在游戏详情页里的“充值返利”栏处也可以申请；\n注：道具申请可以在申请时，将道具内容填写在返利申请备注栏（部分自选道具需要注明详细道具名称）"),
        QuestionCell::entry(
            "无法申请返利",
            "① 请确保当前APP登录账号和游戏充值账号一致；\n② 请核对您单日充值总额是否满足返利活动要求；\n③ 部分游戏返利仅限充值后48小时内申请，逾期无法申请，请联系客服；\n④ 请核对是否已通过其他方式申请过返利，可在申请记录查看；"),
        QuestionCell::entry(
            "返利到账时间",
            "返利一般会在申请后，24小时内完成发放；\n部分游戏周末或节假日返利会稍有延迟，如有延迟一般会在工作日尽快安排发放，无需担心；\n注意：当日的返利申请，建议在确认总金额后再提交，避免申请后继续充值错过更高的返还奖励；\n如若延期，确定返利依然未收到，可联系客服协助核实；"),
        QuestionCell::entry(
            "返利到账方式",
            "返利到账形式一般有以下几种：\n① 发放在游戏内邮件中，注意查收领取；\n② 直接发放在背包中，需要使用后才可获得奖励（如元宝卡、礼包等）\n③ 在游戏界面某个【领奖】图标中进行领取；\n④ 激活码形式发放，可以在APP消息中进行领取，然后在游戏内激活；\n⑤ 直接发放到角色，需要自己留意金额道具相关变化；"),
        QuestionCell::entry(
            "道具申请方式",
            "① 申请返利时，在备注栏填写活动对应的道具名称和数量；\n② 自选道具请注明所选道具的详细名称，多选一的奖励只填写一项；\n③ 道具与元宝奖励一般一同发放，部分游戏道具会稍晚到账；"),
        QuestionCell::entry(
            "返利未到怎么办",
            "① 在申请记录中查看申请状态，显示“审核中”时请耐心等待；\n② 显示“申请失败”时，查看失败原因，修改后重新提交；\n③ 显示已发放但游戏内未收到，请联系客服并提供账号、区服和角色名；"),
        QuestionCell::entry(
            "返利到账不符",
            "一般原因如下：\n① 检查活动日期与充值时段是否匹配，如果不是活动期间的充值，那么是无法获得对应奖励的；\n② 检查返利申请时是否忘记在备注栏填写道具奖励，以及道具名称是否详细，或特殊返利活动比例；\n③ 其他原因导致的发放错误；\n④ 根据活动返利比例和下方返利计算方法，核实是否计算有误；\n以上问题，如发现返利内容和应得内容不符，可及时联系客服反馈，协助补齐奖励或了解原因。\n返利计算方式：【充值金额】x【返利比例】x【游戏充值比例】=最终获取元宝数量\n举例：A游戏充值比例为1：300；您充值100元后，活动返利为10%，那么应得返利元宝：100x10%x300=3000元宝"),
        QuestionCell::entry(
            "如何查看角色ID",
            "① 进入游戏后点击左上角角色头像，在角色信息中查看；\n② 部分游戏在【设置】界面中显示角色ID；"),
    };
}

// With four entries here, rows 0 to 3 can be scrolled to; row 4 fails the range test in
// initSubview and the list stays at its top.
std::vector<Json> QuestionVC::addQuestion2() {
    return {
        QuestionCell::entry(
            "充值未到账",
            "① 【账号登录错误】请确认登录账号和充值账号是否一致；\n② 【未支付成功】请确认是否正常通过支付宝或微信付款成功；\n③ 【其他故障】支付成功，但游戏未到账，可退出游戏后重新登录查看，如果依然存在问题，请联系客服协助。（另外每笔订单支付间隔不要过短，低于一分钟的多笔支付可能存在充值异常导致无法到账）"),
        QuestionCell::entry(
            "充值如何打折",
            "① 【折扣/H5/单机游戏】即不含变态元素的常规游戏，均为游戏内自动打折，充值时只需支付打折后金额即可。可在APP内搜索游戏，查看折扣攻略。\n② 【变态服游戏】即BT游戏，游戏内直充即可，上线自带免费VIP和高比例充值福利，不支持折扣充值。"),
        QuestionCell::entry(
            "支付限额怎么办",
            "① 【银行卡限额】可更换其他银行卡，或改用余额支付；\n② 【单笔限额】可将金额拆分为多笔支付，每笔间隔一分钟以上；\n③ 仍无法支付，请联系客服协助；"),
        QuestionCell::entry(
            "提现多久到账",
            "提现一般于每周四进行汇款，范围为当周周三之前的提现申请。到账情况可在周四18点后进行查询，如未到账可在次日查询到账情况或APP提示。"),
    };
}

// The \n in an answer starts a new line in the card. entry measures the finished text, so an
// answer can be edited without adjusting a height by hand.
std::vector<Json> QuestionVC::addQuestion3() {
    return {
        QuestionCell::entry(
            "忘记账号",
            "【有绑定手机】，可在登录页使用手机号加验证码登录，登录后在个人资料中查看账号；\n【未绑定手机】，可向客服提供充值记录截图或注册时间、注册所在地，协助核实找回；"),
        QuestionCell::entry(
            "忘记密码",
            "【有绑定手机-号码可用】，可通过忘记密码选项自助进行找回修改密码；\n【有绑定手机-号码无用】，可向客服提供账号和支付宝、微信支付方式的历史支付记录截图，核实；如未涉及账号交易或账号共享，且充值记录核实无误则可以找回；\n【未绑定手机-有充值过】，可向客服提供账号和支付宝、微信支付方式的历史支付记录截图，核实找回。\n【未绑定手机-没有充值】，可向客服提供账号和注册时间、注册所在地等协助核实找回。"),
        QuestionCell::entry(
            "如何换绑手机号",
            "① 在APP内（我的--个人资料--手机绑定），通过当前绑定手机短信验证后即可解绑换绑；\n② 如果之前绑定手机不可用，可向客服提供账号和支付宝、微信支付方式的历史支付记录截图，进行核实，未涉及账号交易或账号共享，且充值记录核实无误才可以协助换绑；"),
        QuestionCell::entry(
            "账号被盗、交易专栏",
            "① 发现账号异常请立即修改密码，并联系客服冻结账号；\n② 请勿私下交易账号，平台只保障通过账号交易栏目完成的交易；\n③ 交易中遇到问题，请保留聊天和支付记录截图，联系客服处理；"),
    };
}

// A further group needs its own builder and its own case in viewDidLoad, since the group number is
// mapped to a builder there and nowhere else in this class.
std::vector<Json> QuestionVC::addQuestion4() {
    return {
        QuestionCell::entry(
            "下载登录异常",
            "① 【下载缓慢或失败】请检查网络，切换WiFi或移动网络后重试；\n② 【登录异常】请确认账号密码正确，并将APP和游戏更新到最新版本；\n③ 仍有问题，请截图联系客服；"),
        QuestionCell::entry(
            "游戏内悬浮球",
            "① 悬浮球可在游戏内打开账号、礼包和客服等功能；\n② 悬浮球可拖动到屏幕边缘，点击后展开菜单；"),
        QuestionCell::entry(
            "电脑如何玩手游",
            "① 在电脑上安装安卓模拟器；\n② 在模拟器中下载安装APP，搜索游戏下载；\n③ 使用与手机相同的账号登录即可；"),
        QuestionCell::entry(
            "IOS设置信任",
            "安装游戏后，点击游戏提示”未受信任的企业级开发者“，可进行如下操作：\n【设置】--【通用】--【设备管理/描述文件】--选择要信任的企业级证书--点击信任即可"),
    };
}

void QuestionVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    // The list has to be filled before initSubview, which compares row with its size and hands the
    // table a data source that reads it.
    switch (questionType) {
        case 1: quesAry = addQuestion1(); break;
        case 2: quesAry = addQuestion2(); break;
        case 3: quesAry = addQuestion3(); break;
        case 4: quesAry = addQuestion4(); break;
        default: break;
    }
    initSubview();
}

// Runs at each appearance and not once at load, so the bar also comes back after a return from a
// screen that hid it.
void QuestionVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    // The centre hides the bar.
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

void QuestionVC::initSubview() {
    const double W = ui::Screen::width();
    const double H = ui::Screen::height();
    auto self = this->self<QuestionVC>();
    // The table starts below the navigation bar and takes the rest of the screen: its top is
    // navHeight and its height is reduced by the same amount.
    quesTable = ui::TableView::create({0, navHeight, W, H - navHeight});
    quesTable->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    quesTable->setIdentifier("QuestionVC.table");
    quesTable->setDataSource(self);
    quesTable->setDelegate(self);
    view()->addSubview(quesTable);
    // Once the table has its rows; a row it does not have scrolls nowhere.
    if (row < 0 || row >= static_cast<int>(quesAry.size())) return;
    // The posted task can run after the screen has been closed. The weak pointer keeps the task
    // from prolonging its life, and the lock then fails and nothing scrolls.
    std::weak_ptr<QuestionVC> weak = self;
    const int r = row;
    // Posting puts the scroll off to a later turn of the main loop instead of scrolling inside
    // viewDidLoad, before the view is on screen.
    foundation::MainLoop::main().post([weak, r] {
        if (auto s = weak.lock()) s->quesTable->scrollToRow({0, r}, ui::TableView::ScrollPosition::Top, true);
    });
}

int QuestionVC::numberOfRows(ui::TableView&, int) { return static_cast<int>(quesAry.size()); }

ui::TableViewCellPtr QuestionVC::cellForRow(ui::TableView& tv, ui::IndexPath path) {
    auto cell = tv.dequeueReusableCell<QuestionCell>("QuestionCell");
    // A new cell is made when none is free for reuse. A reused one still holds another answer,
    // which setCellData replaces together with the frames that depend on its height.
    if (!cell) cell = std::make_shared<QuestionCell>("QuestionCell");
    cell->setCellData(quesAry.at(static_cast<std::size_t>(path.row)));
    return cell;
}

// Uses the height stored in the entry, so the text is not measured again while the table scrolls.
double QuestionVC::heightForRow(ui::TableView&, ui::IndexPath path) {
    return QuestionCell::rowHeight(quesAry.at(static_cast<std::size_t>(path.row)));
}

// Drops the selection at once, so a tapped card does not stay selected; a tap has no other effect.
void QuestionVC::didSelectRow(ui::TableView& tv, ui::IndexPath path) { tv.deselectRow(path, true); }
