/*
 * Declares the welfare text section and the delegate that hears of its height changes; the
 * expanding itself is done by the base class.
 */
#pragma once
// The BT welfare text of a game ("变态福利"), read from its HTML.
#include <memory>
#include <string>

#include "game/WelfareTextSection.h"

class WelfareViewDelegate {
public:
    virtual ~WelfareViewDelegate() = default;
    // `height` is the change, not the new total: collapsing sends the expansion's amount back with
    // the opposite sign.
    virtual void showMoreWelfare(double height, const std::string& name) { (void)height; (void)name; }
};

class WelfareView : public WelfareTextSection {
public:
    // -initWithFrame:gameModel:
    static std::shared_ptr<WelfareView> create(ui::Rect frame, std::shared_ptr<GameModel> game);
    explicit WelfareView(ui::Rect frame) : WelfareTextSection(frame) {}

    std::weak_ptr<WelfareViewDelegate> delegate;
    void setDelegate(std::weak_ptr<WelfareViewDelegate> d) { delegate = std::move(d); }

protected:
    void report(double change) override;
};
