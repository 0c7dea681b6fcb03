#pragma once
// The design the BT welfare text and the charge rebate share: an HTML text in an 80-point label and
// an expand button that is always there; expanded, the label shows the whole text and the section
// reports the change.
#include <memory>
#include <string>

#include "data/GameModel.h"
#include "game/CheckAllBtn.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class WelfareTextSection : public ui::View {
public:
    explicit WelfareTextSection(ui::Rect frame) : ui::View(frame) {}

    std::shared_ptr<GameModel> gameModel;
    std::shared_ptr<ui::View> textView;  // the inner white container
    std::shared_ptr<ui::Label> titleLab;
    std::shared_ptr<ui::Label> textLab;
    std::shared_ptr<CheckAllBtn> moreBtn;

    // The expand button's action.
    void showMore();
    // The whole text's height at the label's width.
    double fullTextHeight() const;

protected:
    // Builds header, text and button; `containerH` is the inner container's first height.
    void build(const std::string& icon, const std::string& title, const std::string& html,
               const std::string& moreTitle, double containerH, const std::string& id);
    virtual void report(double change) = 0;

private:
    ui::AttributedString text_;
};
