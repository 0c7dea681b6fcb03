/*
 * Turns a fixed list of questions into models and shows them in a table whose rows open and close
 * on a tap. The open state lives in the shared MsgModel objects, not in the cells, so it survives
 * cell reuse: didSelectRow() flips it, then heightForRow() and the cell both read it. The
 * constructor fills msgAry; the table follows in initSubview(), reached from create() or when the
 * view joins a parent.
 */
#include "rebate/FLGuideView.h"

#include "rebate/FLGuideCell.h"
#include "rebate/H5FLGuideView.h"

namespace {
// "奖励" becomes "返利" for the rebate guide's answers.
std::vector<std::string> rebateWording(std::vector<std::string> lines) {
    const std::string from = "奖励", to = "返利";
    for (auto& line : lines) {
        // The search resumes after the inserted text, so a replacement is not scanned again.
        for (std::size_t at = line.find(from); at != std::string::npos; at = line.find(from, at + to.size()))
            line.replace(at, from.size(), to);
    }
    return lines;
}
}  // namespace

std::vector<FLGuideView::Entry> FLGuideView::entries() {
    // Answers are borrowed by position, so the prize list has to keep at least five entries in
    // this order. Entries 1 and 3 are taken word for word, the others reworded.
    const auto prize = H5FLGuideView::entries();
    return {
        {"充值了，但是『返利申请』没有可以申请的东西？", rebateWording(prize[0].second)},
        {"返利是返还到哪里呢？", prize[1].second},
        {"返利多久会到？【重要】", rebateWording(prize[2].second)},
        {"怎么知道会返还多少元宝？",
         {"返还元宝计算公式：充值金额*游戏充值比例*游戏返还比例",
          "举例：A游戏充值比例为1：300，你充值100元，参与返还10%，那么应得到元宝：100*300*10%=3000"}},
        {"角色ID怎么查看？", prize[3].second},
        {"道具奖励去哪里申请？", {"有线下道具奖励返还的游戏，申请返利时，请备注您要的道具奖励。我们会为您提交；或QQ联系客服咨询"}},
        {"什么情况下，我的返利无法到账？", rebateWording(prize[4].second)},
    };
}

std::shared_ptr<FLGuideView> FLGuideView::create(ui::Rect frame) {
    auto v = std::make_shared<FLGuideView>(frame);
    v->initSubview();
    return v;
}

FLGuideView::FLGuideView(ui::Rect frame) : FLGuideView(frame, entries()) {}

FLGuideView::FLGuideView(ui::Rect frame, const std::vector<Entry>& list) : ui::View(frame) {
    setBackgroundColor(ui::Color::white());
    for (const auto& [title, lines] : list) {
        std::string msg;
        // The break goes in front of a line once there is text before it, so the answer neither
        // starts nor ends with an empty line.
        for (const auto& line : lines) msg += (msg.empty() ? "" : "\n") + line;
        msgAry.push_back(MsgModel::modelWithDict(Json{{"title", title}, {"msg", msg}}));
    }
}

void FLGuideView::didMoveToSuperview() {
    ui::View::didMoveToSuperview();
    initSubview();
}

// The table needs the view's own shared pointer as its source, so it is built once the view is held.
void FLGuideView::initSubview() {
    // Makes repeated calls harmless: create() builds the table and the later didMoveToSuperview()
    // returns here. Without a shared owner sharedView() would have nothing to share, so the call
    // is left for later.
    if (guideTable || weak_from_this().expired()) return;
    guideTable = ui::TableView::create(bounds());
    guideTable->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    guideTable->setIdentifier("FLGuideView.table");
    auto self = std::static_pointer_cast<FLGuideView>(sharedView());
    guideTable->setDataSource(self);
    guideTable->setDelegate(self);
    addSubview(guideTable);
}

int FLGuideView::numberOfRows(ui::TableView&, int) { return static_cast<int>(msgAry.size()); }

ui::TableViewCellPtr FLGuideView::cellForRow(ui::TableView& tv, ui::IndexPath path) {
    auto cell = tv.dequeueReusableCell<FLGuideCell>("FLGuideCell");
    if (!cell) cell = std::make_shared<FLGuideCell>("FLGuideCell");
    const auto& model = msgAry.at(static_cast<std::size_t>(path.row));
    cell->setCellData(model, path);
    cell->setMsgModel(model);
    return cell;
}

double FLGuideView::heightForRow(ui::TableView&, ui::IndexPath path) {
    return FLGuideCell::rowHeight(*msgAry.at(static_cast<std::size_t>(path.row)));
}

void FLGuideView::didSelectRow(ui::TableView& tv, ui::IndexPath path) {
    tv.deselectRow(path, true);
    const auto row = static_cast<std::size_t>(path.row);
    if (row >= msgAry.size()) return;
    auto& model = msgAry[row];
    model->isExpand = model->isExpand ? 0 : 1;
    if (auto cell = std::dynamic_pointer_cast<FLGuideCell>(tv.cellForRow(path))) cell->setMsgModel(model);
    // The reload makes the table ask heightForRow() again; the new model state alone would leave
    // the row at its former height.
    tv.reloadRows({path}, ui::TableView::RowAnimation::None);
}
