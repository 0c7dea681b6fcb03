/*
 * Builds a titled card over the given frame with a list of tickable rows and a confirm button,
 * then reports the choice to a delegate. Ticking a row only stores its entry in chosedDic; the
 * delegate hears nothing until the confirm button runs containClick. The tick and confirm
 * callbacks hold the view weakly, so the subviews it owns do not keep it alive.
 */
#include "rebate/HistoryView.h"

#include "rebate/HistoryViewCell.h"

namespace {

constexpr double kTitleHeight = 40;
constexpr double kConfirmHeight = 46;
constexpr std::size_t kRowsAtOnce = 5;

}  // namespace

std::shared_ptr<HistoryView> HistoryView::create(ui::Rect frame, const Json& accAry, const std::string& name) {
    auto v = std::make_shared<HistoryView>(frame);
    if (accAry.is_array()) v->accAry.assign(accAry.begin(), accAry.end());
    v->gamename = name;
    // Runs after make_shared because initSubview takes a weak reference from sharedView(), which
    // needs the object to be shared already.
    v->initSubview();
    return v;
}

void HistoryView::initSubview() {
    const std::size_t n = accAry.size();
    // Up to four rows the card fits them; from five on it keeps five in view and the list scrolls.
    const double listH = rowHeight * static_cast<double>(n < kRowsAtOnce ? n : kRowsAtOnce);
    // The 96 covers the 40 title, the 46 button and 10 spare. Three rows give 216 + 96 = 312; five
    // or more give 360 + 96 = 456, the fixed value.
    const double cardH = n < kRowsAtOnce ? listH + 96 : 456;

    OverlayView::Options o;
    o.cardHeight = cardH;
    o.maskTap = MaskTap::Close;
    o.title = "请选择";
    o.titleHeight = kTitleHeight;
    o.titleSize = 15;
    o.titleBold = true;
    build(o);
    mask()->setIdentifier("HistoryView.mask");

    auto box = card();
    const double W = box->frame().width();
    std::weak_ptr<HistoryView> weak = std::static_pointer_cast<HistoryView>(sharedView());
    // The row builder gets its own copies, so it can make rows without reaching back into the
    // view.
    const auto entries = accAry;
    const auto name = gamename;
    mainScroll = TickListView::create(
        {0, kTitleHeight, W, listH}, n, rowHeight,
        [entries, name, W](std::size_t i, double y) -> std::shared_ptr<ui::View> {
            return HistoryViewCell::create({0, y, W, rowHeight}, name, entries[i]);
        },
        [](ui::View& row, bool ticked) {
            if (auto* cell = dynamic_cast<HistoryViewCell*>(&row)) cell->setChosed(ticked ? "1" : "0");
        });
    mainScroll->setIdentifier("HistoryView.list");
    mainScroll->onTick = [weak](std::size_t i) {
        auto s = weak.lock();
        if (s && i < s->accAry.size()) s->chosedDic = s->accAry[i];
    };
    box->addSubview(mainScroll);

    setActions({{"确定", 0xFF982C,
                 [weak] {
                     if (auto s = weak.lock()) s->containClick();
                 },
                 false}},
               kConfirmHeight, 16);
}

void HistoryView::btnClick(int tag) {
    if (tag >= 1000) mainScroll->tick(static_cast<std::size_t>(tag - 1000));
}

void HistoryView::containClick() {
    // Keeps the view alive through close(), since delegate and chosedDic are read afterwards.
    auto keep = sharedView();
    close();
    if (auto d = delegate.lock()) d->chooseHistoryAcc(chosedDic);
}

void HistoryView::closeView() { close(); }
