#pragma once
// The bar of a tab container: one slot per item, evenly across. A custom bar subclasses it and may
// carry extra subviews (call TabBar::layoutSubviews() first when overriding layout).
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/TabBarButton.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/View.h"

namespace ui {

class TabBar : public View {
public:
    explicit TabBar(Rect frame = {});

    // Items are shared with the screens' tabBarItem(); call reloadItems() after changing them.
    void setItems(std::vector<TabBarItem*> items);
    void reloadItems();
    const std::vector<TabBarItem*>& items() const { return items_; }
    int selectedIndex() const { return selected_; }
    void setSelectedIndex(int i);
    const std::vector<std::shared_ptr<TabBarButton>>& buttons() const { return buttons_; }

    // A tap on a slot (set by the tab container).
    std::function<void(int)> onTap;

    // The hairline along the top, drawn behind the slots so a raised button covers it.
    Color shadowColor = Color::fromHex(0xDDDDDD);
    bool shadowHidden = false;

    void layoutSubviews() override;

private:
    std::vector<TabBarItem*> items_;
    std::vector<std::shared_ptr<TabBarButton>> buttons_;
    int selected_ = 0;
};

}  // namespace ui
