#pragma once
// What a screen shows in the navigation bar while it is on top: a title or a title view, and bar
// items on the left and right (custom views or simple titled/image buttons).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace ui {

struct BarButtonItem {
    std::shared_ptr<View> customView;  // shown as it is, when set
    std::string title;
    std::string imageName;
    std::function<void()> action;      // for title/image items

    static std::shared_ptr<BarButtonItem> withView(std::shared_ptr<View> v) {
        auto item = std::make_shared<BarButtonItem>();
        item->customView = std::move(v);
        return item;
    }
    static std::shared_ptr<BarButtonItem> withTitle(std::string title, std::function<void()> action) {
        auto item = std::make_shared<BarButtonItem>();
        item->title = std::move(title);
        item->action = std::move(action);
        return item;
    }
    static std::shared_ptr<BarButtonItem> withImage(std::string imageName, std::function<void()> action) {
        auto item = std::make_shared<BarButtonItem>();
        item->imageName = std::move(imageName);
        item->action = std::move(action);
        return item;
    }
};

struct NavigationItem {
    std::string title;
    std::shared_ptr<View> titleView;
    std::vector<std::shared_ptr<BarButtonItem>> leftItems;   // from the left edge inwards
    std::vector<std::shared_ptr<BarButtonItem>> rightItems;  // from the right edge inwards
    bool hidesBackButton = false;

    void setLeftItem(std::shared_ptr<BarButtonItem> i) { leftItems = {std::move(i)}; }
    void setRightItem(std::shared_ptr<BarButtonItem> i) { rightItems = {std::move(i)}; }
    std::shared_ptr<BarButtonItem> leftItem() const { return leftItems.empty() ? nullptr : leftItems.front(); }
    std::shared_ptr<BarButtonItem> rightItem() const { return rightItems.empty() ? nullptr : rightItems.front(); }
};

}  // namespace ui
