/*
 * Shows a JSON list of banners in the toolkit's cycle pager. create() wires the pager's callbacks
 * to the delegate and the page control, and setDatas() gives it the item count and a function that
 * builds the cells. addPageControl() is optional and may come before or after setDatas(), since
 * each of them sets the number of dots from datas.
 */
#include "shell/LBPagerView.h"

#include "shell/BannerPagerCell.h"

std::shared_ptr<LBPagerView> LBPagerView::create(ui::Rect frame, const std::string& identifier) {
    auto v = std::make_shared<LBPagerView>(frame);
    v->cellID = identifier;
    v->pagerView = ui::CyclePager::create({0, 0, frame.width(), frame.height()});
    v->pagerView->itemInset = 50;
    v->pagerView->spacing = 10;
    v->pagerView->infiniteLoop = true;
    v->pagerView->setAutoScrollInterval(3);
    // The view owns the pager and the pager owns these callbacks, so a strong capture would keep
    // the view alive for good.
    std::weak_ptr<LBPagerView> weak = v;
    v->pagerView->onSelect = [weak](int index) {
        auto self = weak.lock();
        if (!self) return;
        if (auto d = self->delegate.lock()) d->didSelectedLBPageView(*self, index);
    };
    v->pagerView->onScrollToIndex = [weak](int index) {
        if (auto self = weak.lock(); self && self->pageControl) self->pageControl->setCurrentPage(index);
    };
    v->addSubview(v->pagerView);
    return v;
}

void LBPagerView::setDatas(const Json& list) {
    // Anything but an array counts as an empty list and gives zero pages.
    datas = list.is_array() ? list : Json::array();
    if (pageControl) pageControl->setNumberOfPages(static_cast<int>(datas.size()));
    // The cell function gets its own copies, so it does not depend on the view or on a later
    // change of datas.
    auto items = datas;
    const std::string id = cellID;
    pagerView->setItems(static_cast<int>(datas.size()), [items, id](int index, ui::Rect frame) {
        auto cell = BannerPagerCell::create(frame);
        cell->setReuseIdentifier(id);
        cell->setIdentifier("banner." + std::to_string(index));
        cell->imgView->setImageURL(foundation::toText(foundation::member(items[static_cast<std::size_t>(index)], "pic")),
                                   "bt_place_horizon");
        return std::static_pointer_cast<ui::View>(cell);
    });
}

void LBPagerView::addPageControl() {
    pageControl = std::make_shared<ui::PageControl>(ui::Rect{0, frame().height() - 26, frame().width(), 26});
    pageControl->setDotSize(8, 8);
    pageControl->setNumberOfPages(static_cast<int>(datas.size()));
    addSubview(pageControl);
}
