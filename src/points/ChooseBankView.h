#pragma once
// The bank chooser of the card binding: the one-tap line picker "请选择银行" in a 300-point scrolling
// card over the navigation container, one 40-point line per bank. A tap on a bank closes it and
// hands that bank to the delegate; a tap on the dimmed area closes it without a choice.
#include <memory>
#include <vector>

#include "kit/OverlayView.h"
#include "platform/foundation/Json.h"

class ChooseBankViewDelegate {
public:
    virtual ~ChooseBankViewDelegate() = default;
    // The chosen bank's dictionary (`bank_name`, `tel`).
    virtual void chooseBank(const Json& bank) = 0;
};

class ChooseBankView : public std::enable_shared_from_this<ChooseBankView> {
public:
    static constexpr double kCardHeight = 300;

    // Lays the chooser over `host` with the banks; the owner keeps the returned object while it shows.
    static std::shared_ptr<ChooseBankView> show(const std::shared_ptr<ui::View>& host, std::vector<Json> accAry,
                                                std::weak_ptr<ChooseBankViewDelegate> delegate);

    std::vector<Json> accAry;
    std::weak_ptr<ChooseBankViewDelegate> delegate;
    std::shared_ptr<OverlayView> overlay() const { return overlay_; }

private:
    std::shared_ptr<OverlayView> overlay_;
};
