#pragma once
// A banner pager over the toolkit's cycle pager: pictures narrower than the view, endless, turning
// every 3 s; a tap reports the item's index to the delegate.
#include <memory>
#include <string>

#include "platform/foundation/Json.h"
#include "platform/ui/CyclePager.h"
#include "platform/ui/PageControl.h"

class LBPagerView;

class LBPageViewDelegate {
public:
    virtual ~LBPageViewDelegate() = default;
    virtual void didSelectedLBPageView(LBPagerView& view, int index) { (void)view; (void)index; }
};

class LBPagerView : public ui::View {
public:
    // -initWithFrame:identifier:
    static std::shared_ptr<LBPagerView> create(ui::Rect frame, const std::string& identifier);
    explicit LBPagerView(ui::Rect frame) : ui::View(frame) {}

    std::string cellID;
    Json datas = Json::array();
    std::shared_ptr<ui::CyclePager> pagerView;
    std::shared_ptr<ui::PageControl> pageControl;
    std::weak_ptr<LBPageViewDelegate> delegate;
    void setDelegate(std::weak_ptr<LBPageViewDelegate> d) { delegate = std::move(d); }

    void setDatas(const Json& list);
    void addPageControl();
};
