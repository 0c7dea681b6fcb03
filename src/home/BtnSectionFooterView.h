#pragma once
// The footer of a home page's first section: three shortcut pictures (game hall, open-server
// calendar, rankings) and the heading "精选 · 大家都在玩". A tap reports 1, 2 or 3.
#include <functional>
#include <memory>

#include "platform/ui/TableViewHeaderFooterView.h"

class BtnSectionFooterView : public ui::TableViewHeaderFooterView {
public:
    static std::shared_ptr<BtnSectionFooterView> create(ui::Rect frame);
    explicit BtnSectionFooterView(ui::Rect frame);

    // The height its hosts give it at the screen's width.
    static double height();

    std::function<void(int)> btnClick;
    void setBtnClick(std::function<void(int)> f) { btnClick = std::move(f); }

private:
    void initSubview();
};
