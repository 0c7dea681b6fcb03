#pragma once
// What the two welfare tabs share: the inner scroll view that holds their parts one under another,
// the content height, re-stacking when a part reports a change of its height (the parts below it
// move, hidden ones too), and the nested-scroll lock (held at its top until the detail screen's
// page pins; dragged back to its top it locks itself and posts leaveTop).
#include <memory>
#include <vector>

#include "data/GameModel.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

class WelfareTabScroll : public ui::View, public ui::ScrollViewDelegate {
public:
    explicit WelfareTabScroll(ui::Rect frame) : ui::View(frame) {}

    std::shared_ptr<ui::ScrollView> mainScroll;
    std::shared_ptr<GameModel> gameModel;
    double mainScrollH = 0;
    bool vcCanScroll = false;

    // Builds the tab for the game (again, replacing what was there).
    virtual void setGameModel(std::shared_ptr<GameModel> model) = 0;
    virtual void setVcCanScroll(bool can) { vcCanScroll = can; }
    // Resizes the tab and its inner scroll view to the detail screen's paging area.
    void setPageSize(ui::Size size);

    void scrollViewDidScroll(ui::ScrollView& sv) override;

protected:
    // Made by create(): the empty inner scroll view.
    void initScroll(const std::string& identifier);
    // Starts a new stack.
    void clearStack();
    // Adds a part under the last one with its height (a part of height 0 is hidden).
    void stack(const std::shared_ptr<ui::View>& part, double height, bool hidden = false);
    // A part changed its height by d: it grows, the parts below follow, the content grows.
    void restack(const ui::View& part, double d);
    void setContentHeight(double h);

private:
    std::vector<std::shared_ptr<ui::View>> parts_;
};
